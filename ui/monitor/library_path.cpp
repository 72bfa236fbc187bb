#include "ui/monitor/library_path.h"

namespace vlo {
namespace {
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty()) return {};
  return IsSeparator(folder.back()) ? folder + name : folder + "\\" + name;
}
}  // namespace

bool IsFullPath(const std::string& path) {
  if (path.size() >= 3 && IsLetter(path[0]) && path[1] == ':' && IsSeparator(path[2])) return true;
  return path.size() >= 3 && IsSeparator(path[0]) && IsSeparator(path[1]) && !IsSeparator(path[2]);
}

bool IsBareFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("\\/:") == std::string::npos;
}

std::vector<std::string> LibraryCandidates(const std::string& value, const std::string& programFile,
                                           const std::string& systemDirectory) {
  std::vector<std::string> out;
  if (IsFullPath(value)) {
    out.push_back(value);
    return out;
  }
  if (!IsBareFileName(value)) return out;
  const size_t cut = programFile.find_last_of("\\/");
  if (cut != std::string::npos && IsFullPath(programFile))
    out.push_back(Join(programFile.substr(0, cut), value));
  if (IsFullPath(systemDirectory)) out.push_back(Join(systemDirectory, value));
  return out;
}

}  // namespace vlo
