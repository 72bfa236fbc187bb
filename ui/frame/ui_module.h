// Module-wide state of the UI add-on that every part of it reads: the module handle for
// resources (dialogs, strings, bitmaps), the help file beside the module, and the names the
// print-time handler notes at the start of a document for the document monitor.
#pragma once

#include <windows.h>

struct UiModuleState {
  HINSTANCE module = nullptr;
  wchar_t helpPath[261] = {};  // built on first use
  // ANSI, set at the start-document event of a job reported to the document monitor and
  // used at its first page; always terminated in the last byte.
  char portName[260] = {};
  char printerName[256] = {};
  char documentName[260] = {};
};

UiModuleState& UiModule();

// The handle every resource is loaded from. A test program that carries the resources
// itself sets its own handle.
inline HINSTANCE UiInstance() { return UiModule().module; }
inline void SetUiInstance(HINSTANCE instance) { UiModule().module = instance; }

// The help file's path: the module's own path with its file name replaced by string 700
// ("KVA.HLP" / "KVB.HLP"). Empty when the string is missing.
const wchar_t* GetHelpFilePath();
