#include "import/speeddial/speeddial_select_rules.h"

#include <cstring>

#include "import/speeddial/speeddial_texts.h"

namespace speeddial {

AddCheck CheckAddition(const SpeedDialRecords& records, const std::vector<size_t>& selected,
                       size_t r) {
  const FaxRecipient& candidate = records[r];
  for (size_t line = 0; line < selected.size(); ++line) {
    if (selected[line] == r) return {AddDecision::kPassOver, line};
    const FaxRecipient& other = records[selected[line]];
    if (std::strcmp(other.faxNumber, candidate.faxNumber) == 0 &&
        std::strcmp(other.name, candidate.name) == 0)
      return {AddDecision::kAskReplace, line};
  }
  return {AddDecision::kAdd, selected.size()};
}

std::string SelectedLineText(std::string_view speedDialNumber, const FaxRecipient& record) {
  std::string line(speedDialNumber);
  line += '\t';
  line += record.name;
  line += " <";
  line += record.faxNumber;
  line += '>';
  return line;
}

std::string EntryTextOfLine(std::string_view line) {
  const size_t tab = line.find('\t');
  return tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1));
}

std::string ReplaceQuestion(const FaxRecipient& existing) {
  std::string text = "Nome: ";
  text += existing.name;
  text += "\nN\xFAm. Fax: ";
  text += existing.faxNumber;
  text += "\n\nO destinat\xE1rio j\xE1 existe na sele\xE7\xE3o atual.\nDeseja substitu\xED-lo?";
  return text;
}

std::string DetailCaption(std::string_view speedDialNumber) {
  return std::string(kDetailCaptionPrefix) + std::string(speedDialNumber);
}

std::string SelectCaption(std::string_view path) {
  return std::string(kSelectTitle) + " - " + std::string(path);
}

namespace {
char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (Fold(text[i]) != Fold(prefix[i])) return false;
  return true;
}
}  // namespace

int FindTypeAheadItem(const std::vector<std::string>& items, int start, std::string_view typed) {
  const int n = static_cast<int>(items.size());
  if (start < 0 || start >= n) start = 0;
  for (int k = 0; k < n; ++k)
    if (StartsWithFolded(items[static_cast<size_t>((start + k) % n)], typed))
      return (start + k) % n;
  return -1;
}

void TakeSelection(const std::vector<std::string>& lines, const std::vector<size_t>& recordIndexes,
                   SpeedDialList& list) {
  list.count = static_cast<int>(lines.size());
  list.speedDialNumbers.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    list.entries.push_back(EntryTextOfLine(lines[i]));
    list.speedDialNumbers.push_back(std::to_string(recordIndexes[i]));
  }
}

void DropSelection(SpeedDialList& list) {
  list.count = 0;
  list.entries.clear();
}

}  // namespace speeddial
