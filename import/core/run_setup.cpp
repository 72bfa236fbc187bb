/*
 * Cuts paths out of command-line text, with one template serving both character widths.
 * CommandLineTail drops the program's name and leaves the quotes of what follows, which
 * ResultPathFromTail needs to recognise a path with blanks.
 */
#include "import/core/run_setup.h"

namespace {
template <typename Char>
std::basic_string<Char> PathFromTail(const Char* tail) {
  std::basic_string<Char> path;
  if (tail == nullptr) return path;
  if (*tail == '"') {
    for (++tail; *tail != '\0' && *tail != '"'; ++tail) path.push_back(*tail);
    return path;
  }
  // The size is tested before each push, so a 300-character token yields its first 272.
  for (; *tail != '\0' && *tail != ' ' && path.size() < kResultPathMax; ++tail)
    path.push_back(*tail);
  return path;
}
}  // namespace

std::string ResultPathFromTail(const char* tail) { return PathFromTail(tail); }
std::u16string ResultPathFromTail(const char16_t* tail) { return PathFromTail(tail); }

std::u16string CommandLineTail(const char16_t* line) {
  if (line == nullptr) return {};
  if (*line == u'"') {
    for (++line; *line != u'\0' && *line != u'"'; ++line) {
    }
    // An unclosed quote leaves `line` on the terminator, which must not be stepped over.
    if (*line == u'"') ++line;
  } else {
    for (; *line != u'\0' && *line != u' ' && *line != u'\t'; ++line) {
    }
  }
  while (*line == u' ' || *line == u'\t') ++line;
  return line;
}

std::string HelpPathBeside(const std::string& programPath, char variant) {
  const size_t slash = programPath.rfind('\\');
  // `slash + 1` keeps the backslash; with none, the help name stays relative.
  std::string help = slash == std::string::npos ? std::string() : programPath.substr(0, slash + 1);
  help += "KV";
  help += variant;
  help += ".HLP";
  return help;
}
