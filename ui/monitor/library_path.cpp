/*
 * Turns the configured library value into an ordered list of paths to try, and gives an empty list
 * for a value that is neither a full path nor a bare name.
 */
#include "ui/monitor/library_path.h"

#include "common/library_path.h"

namespace vlo {

bool IsFullPath(const std::string& path) { return kvpath::IsFullPath(path); }

bool IsBareFileName(const std::string& name) { return kvpath::IsBareFileName(name); }

std::vector<std::string> LibraryCandidates(const std::string& value, const std::string& programFile,
                                           const std::string& systemDirectory) {
  std::vector<std::string> out;
  if (IsFullPath(value)) {
    out.push_back(value);
    return out;
  }
  if (!IsBareFileName(value)) return out;
  // The monitor's own folder first: its installer puts the library beside its program.
  const size_t cut = programFile.find_last_of("\\/");
  // A program path such as "v.exe" is skipped, since a folder taken from it would be relative.
  if (cut != std::string::npos && IsFullPath(programFile))
    out.push_back(kvpath::JoinPath(programFile.substr(0, cut), value));
  const std::string system = kvpath::SystemLibraryPath(value, systemDirectory);
  if (!system.empty()) out.push_back(system);
  return out;
}

}  // namespace vlo
