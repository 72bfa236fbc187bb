// Where the monitor's interface library is loaded from. The registry names it by a full
// path or by a bare file name; a bare name is looked for beside the monitor's program file
// and then in the system directory only, so that a library of the same name in the current
// directory or on PATH is never loaded in its place.
#pragma once

#include <string>
#include <vector>

namespace vlo {

// "X:\..." (or "X:/...") and "\\server\share\..." are full paths.
bool IsFullPath(const std::string& path);
// A name without any directory part or drive.
bool IsBareFileName(const std::string& name);

// The paths to try, in order: the full path itself; for a bare name the program file's
// folder, then the system directory. Empty when the value names neither (a relative path
// would be resolved against the current directory).
std::vector<std::string> LibraryCandidates(const std::string& value, const std::string& programFile,
                                           const std::string& systemDirectory);

}  // namespace vlo
