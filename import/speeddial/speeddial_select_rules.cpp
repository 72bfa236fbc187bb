/*
 * Decides what adding a record to the selection does, and moves the selection between its
 * displayed lines and the import list. A line is joined with a tab and taken apart at its first
 * tab, so the speed-dial number itself must not contain one. Records are identified by index; the
 * number shown in a line is not used to find them.
 */
#include "import/speeddial/speeddial_select_rules.h"

#include <cstring>

#include "import/core/entry_text.h"

namespace speeddial {

AddCheck CheckAddition(const SpeedDialRecords& records, const std::vector<size_t>& selected,
                       size_t r) {
  const FaxRecipient& candidate = records[r];
  for (size_t line = 0; line < selected.size(); ++line) {
    // This test has to come before the text comparison: a record equals itself in name and number
    // and would otherwise lead to a replace question.
    if (selected[line] == r) return {AddDecision::kPassOver, line};
    const FaxRecipient& other = records[selected[line]];
    if (std::strcmp(other.faxNumber, candidate.faxNumber) == 0 &&
        std::strcmp(other.name, candidate.name) == 0)
      return {AddDecision::kAskReplace, line};
  }
  return {AddDecision::kAdd, selected.size()};
}

std::string SelectedLineText(std::string_view speedDialNumber, const FaxRecipient& record) {
  return std::string(speedDialNumber) + '\t' + MakeEntryText(record.name, record.faxNumber);
}

std::string EntryTextOfLine(std::string_view line) {
  const size_t tab = line.find('\t');
  return tab == std::string_view::npos ? std::string() : std::string(line.substr(tab + 1));
}

void TakeSelection(const std::vector<std::string>& lines, const std::vector<size_t>& recordIndexes,
                   ImportList& list) {
  list.count = static_cast<int32_t>(lines.size());
  list.speedDialNumbers.clear();
  list.entries.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    list.entries.push_back(EntryTextOfLine(lines[i]));
    // recordIndexes runs parallel to lines and needs at least as many elements. From here on
    // speedDialNumbers holds record indexes, no longer the numbers that were read.
    list.speedDialNumbers.push_back(std::to_string(recordIndexes[i]));
  }
}

// speedDialNumbers keeps what it held; count and entries are what show an empty selection.
void DropSelection(ImportList& list) {
  list.count = 0;
  list.entries.clear();
}

}  // namespace speeddial
