/*
 * Joins strings only: nothing here asks whether a folder or program exists. The caller makes the
 * result path and the program path first, then passes both to the command line builder. The two
 * builders that return bool clear `out` before their checks, so a refusal leaves no earlier text
 * in it.
 */
#include "ui/fax/import_launch.h"

namespace {
void AppendTwoDigits(std::u16string& out, int value) {
  // Keeps the name at two digits per part: a negative value gives 00, and 107 gives 07.
  value = value < 0 ? 0 : value % 100;
  out.push_back(static_cast<char16_t>(u'0' + value / 10));
  out.push_back(static_cast<char16_t>(u'0' + value % 10));
}

bool Quotable(std::u16string_view path) {
  return !path.empty() && path.find(u'"') == std::u16string_view::npos;
}
}  // namespace

std::u16string ImportResultFileName(const TimeOfDay& time) {
  std::u16string name = u"DB";
  AppendTwoDigits(name, time.hour);
  AppendTwoDigits(name, time.minute);
  AppendTwoDigits(name, time.second);
  name += u".TMP";
  return name;
}

std::u16string ImportResultPath(std::u16string_view folder, const TimeOfDay& time) {
  std::u16string path(folder);
  if (!path.empty() && path.back() != u'\\') path.push_back(u'\\');
  return path + ImportResultFileName(time);
}

bool ImportProgramPath(std::u16string_view modulePath, std::u16string_view programName,
                       std::u16string& out) {
  out.clear();
  const size_t slash = modulePath.rfind(u'\\');
  if (slash == std::u16string_view::npos || programName.empty()) return false;
  out.assign(modulePath.substr(0, slash + 1));
  out.append(programName);
  return true;
}

bool ImportCommandLine(std::u16string_view program, std::u16string_view result,
                       std::u16string& out) {
  out.clear();
  if (!Quotable(program) || !Quotable(result)) return false;
  // The 5 is four quotes and the blank between the paths.
  if (program.size() + result.size() + 5 > kMaxImportCommandLine) return false;
  out.reserve(program.size() + result.size() + 5);
  out += u'"';
  out += program;
  out += u"\" \"";
  out += result;
  out += u'"';
  return true;
}
