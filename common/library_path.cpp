/*
 * Judges a library value by its text alone, without looking at the disk; a refused value comes out
 * as an empty string.
 */
#include "common/library_path.h"

namespace kvpath {
namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
}  // namespace

bool IsFullPath(const std::string& path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
  // Exactly two leading separators: \\\WAB32.DLL has a third and is refused.
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The colon counts too, since C:WAB32.DLL has no separator yet depends on the drive's current
  // directory.
  return name.find_first_of("\\/:") == std::string::npos;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return {};
  return IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}

std::string SystemLibraryPath(const std::string& value, const std::string& systemDirectory) {
  if (IsFullPath(value)) return value;
  if (!IsBareFileName(value) || !IsFullPath(systemDirectory)) return {};
  return JoinPath(systemDirectory, value);
}

}  // namespace kvpath
