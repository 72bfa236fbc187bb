// Where a library that the system loads at run time is taken from. Only full paths are
// loaded; a bare file name stands for that file in the system directory. Anything else (a
// relative or drive-relative path, ".", "..") is refused, so that the current directory and
// PATH, where another user can plant a library of the same name, are never searched.
#pragma once

#include <string>

namespace kvpath {

// "X:\..." (or "X:/...") and "\\server\share\..." are full paths.
bool IsFullPath(const std::string& path);
// A name without any directory part or drive.
bool IsBareFileName(const std::string& name);

// The full path to load for a value that names a library: a full path itself, a bare name in
// the system directory. Empty when the value is refused or the system directory is not a
// full path.
std::string SystemLibraryPath(const std::string& value, const std::string& systemDirectory);

// `name` in `folder`, with one separator between them; empty when the folder is empty.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace kvpath
