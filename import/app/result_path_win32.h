// The result path as the program takes it from its wide command line (the UI add-on starts
// it with CreateProcessW): the path in the ANSI code page, in which the program works.
#pragma once

#include <string>

// The result path of the command line `commandLine` (GetCommandLineW's), in ANSI. A path
// whose characters the code page lacks is taken by the short name of its folder; empty when
// even that cannot be written in ANSI, so that no file is written at another path.
std::string ResultPathFromCommandLine(const wchar_t* commandLine);
