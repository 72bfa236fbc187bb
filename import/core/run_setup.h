// Start-up rules of the import program that need no window: the result path from the
// command-line tail and the help file beside the program.
#pragma once

#include <string>

inline constexpr int kResultPathMax = 272;

// Every character of the tail up to the first blank or the end, at most 272 of them. A tail
// that begins with a blank gives an empty path.
std::string ResultPathFromTail(const char* tail);

// The program's own path cut right after its last backslash, followed by the help file of
// the model variant ("KVA.HLP" or "KVB.HLP").
std::string HelpPathBeside(const std::string& programPath, char variant);
