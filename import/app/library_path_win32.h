// The libraries the import program loads at run time (MAPI32.DLL and the address-book
// library) are loaded by full path only, by one rule (common/library_path.h): the current
// directory and PATH are never searched, so a library planted there never runs.
#pragma once

#include <windows.h>

#include <string>

// The full path for a value naming a library: itself when it is a full path, the system
// directory's file for a bare name; empty when the value is refused.
std::string RunTimeLibraryPath(const std::string& value);

// The address-book library: the default value of HKLM "Software\Microsoft\WAB\DLLPath"
// (expanded when it is REG_EXPAND_SZ), or "WAB32.DLL" when the value is missing or empty,
// through RunTimeLibraryPath. Empty when the value is refused.
std::string AddressBookLibraryPath();

// Whether the file of a library is there, without loading it (no code of it runs).
bool LibraryPresent(const std::string& fullPath);

// Loads a library by its full path; its own dependencies are looked for in its folder. Null
// when the path is not a full path or the library does not load.
HMODULE LoadRunTimeLibrary(const std::string& fullPath);
