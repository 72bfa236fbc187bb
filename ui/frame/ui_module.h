// Module-wide state of the UI add-on that every part of it reads: the module handle for
// resources (dialogs, strings, bitmaps) and the help file beside the module.
#pragma once

#include <windows.h>

struct UiModuleState {
  HINSTANCE module = nullptr;
  wchar_t helpPath[261] = {};  // built on first use
};

UiModuleState& UiModule();

// The handle every resource is loaded from. A test program that carries the resources
// itself sets its own handle.
inline HINSTANCE UiInstance() { return UiModule().module; }
inline void SetUiInstance(HINSTANCE instance) { UiModule().module = instance; }

// The help file's path: the module's own path with its file name replaced by string 700
// ("KVA.HLP" / "KVB.HLP"). Empty when the string is missing.
const wchar_t* GetHelpFilePath();
