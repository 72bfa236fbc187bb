#include "import/core/entry_text.h"

#include "common/text_utils.h"
#include "import/core/import_list.h"

std::string MakeEntryText(std::string_view name, std::string_view number) {
  std::string text;
  text.reserve(name.size() + number.size() + 3);
  text.append(name).append(" <").append(number).push_back('>');
  return text;
}

namespace {
void CopyField(std::string_view part, char field[kEntryTextMax + 1]) {
  const std::string cut(part.substr(0, kEntryTextMax));
  CopyStringA(field, cut.c_str(), kEntryTextMax + 1);
}
}  // namespace

void SplitEntryText(std::string_view entry, char name[31], char number[31]) {
  // The separator is the blank and "<" that MakeEntryText put before the number. A fax
  // number never holds a blank (the number rules remove them), so the last " <" is that
  // separator even when the name itself holds "<" (a name such as "Ana <ana@x.com>").
  size_t open = entry.rfind(" <");
  size_t nameEnd = open;
  if (open == std::string_view::npos) {
    open = entry.find('<');
    nameEnd = (open == std::string_view::npos || open == 0) ? 0 : open - 1;
  } else {
    open += 1;
  }
  if (open == std::string_view::npos) {
    CopyField(entry, name);
    CopyField({}, number);
    return;
  }
  std::string_view rest = entry.substr(open + 1);
  // The number ends at the ">" that closes the entry text.
  size_t close = (!rest.empty() && rest.back() == '>') ? rest.size() - 1 : rest.find('>');
  CopyField(entry.substr(0, nameEnd), name);
  CopyField(rest.substr(0, close), number);
}
