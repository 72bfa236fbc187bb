// Start-up rules of the import program that need no window: the result path from the
// command-line tail and the help file beside the program.
#pragma once

#include <string>

inline constexpr int kResultPathMax = 272;

// The result path from the command-line tail. A tail that begins with a double quote names
// the whole path up to the next double quote (or the end), blanks included, never cut. Any
// other tail: every character up to the first blank or the end, at most 272 of them; a tail
// that begins with a blank gives an empty path.
std::string ResultPathFromTail(const char* tail);
std::u16string ResultPathFromTail(const char16_t* tail);

// The tail of a whole command line as the program's start-up code gives it: the program's
// name (quoted or up to the first blank or tab) and the blanks and tabs after it skipped.
std::u16string CommandLineTail(const char16_t* commandLine);

// The program's own path cut right after its last backslash, followed by the help file of
// the model variant ("KVA.HLP" or "KVB.HLP").
std::string HelpPathBeside(const std::string& programPath, char variant);
