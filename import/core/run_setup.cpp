#include "import/core/run_setup.h"

std::string ResultPathFromTail(const char* tail) {
  std::string path;
  if (tail == nullptr) return path;
  for (; *tail != '\0' && *tail != ' ' && path.size() < kResultPathMax; ++tail)
    path.push_back(*tail);
  return path;
}

std::string HelpPathBeside(const std::string& programPath, char variant) {
  const size_t slash = programPath.rfind('\\');
  std::string help = slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
  help += "KV";
  help += variant;
  help += ".HLP";
  return help;
}
