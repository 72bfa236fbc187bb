// The language module's two exports. The host driver finds them by name or ordinal:
// 1 DllInitialize, 2000 ModuleInfo; ordinals 2 to 1999 are empty slots.
#pragma once

#include <windows.h>

inline constexpr int kModuleInfoLines = 7;
inline constexpr int kOrdinalDllInitialize = 1;
inline constexpr int kOrdinalModuleInfo = 2000;

// Entry routine: keeps the instance handle at process attach (reason 1); 1 for every reason.
extern "C" BOOL WINAPI DllInitialize(HINSTANCE instance, DWORD reason, LPVOID reserved);
// The module identification record: seven 8-bit lines and a null pointer.
extern "C" const char* const* WINAPI ModuleInfo();
