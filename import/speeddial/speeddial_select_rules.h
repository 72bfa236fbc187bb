// Decision rules of the speed-dial selection dialog, apart from its windows: what adding a
// record to the selected list does, the texts of its lines, and what OK and Cancel leave in
// the list.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/speeddial/speeddial_reader.h"

namespace speeddial {

enum class AddDecision {
  kAdd,         // append the record
  kPassOver,    // the record is already selected: nothing, silently
  kAskReplace,  // another record with the same name and number is selected: ask
};

struct AddCheck {
  AddDecision decision;
  size_t line;  // kAskReplace: the selected line that would be replaced
};

// Walks the selected lines (their record indexes, in order) and stops at the first one that
// is record `r` or has the same fax number and the same name (exact comparison).
AddCheck CheckAddition(const SpeedDialRecords& records, const std::vector<size_t>& selected,
                       size_t r);

// A line of the selected list: speed-dial number, tab, entry text "name <number>".
std::string SelectedLineText(std::string_view speedDialNumber, const FaxRecipient& record);
// The entry text of a selected line: everything after its first tab.
std::string EntryTextOfLine(std::string_view line);
// OK: the entries and record indexes of the selected lines, in their order.
void TakeSelection(const std::vector<std::string>& lines, const std::vector<size_t>& recordIndexes,
                   ImportList& list);
// Cancel: nothing selected.
void DropSelection(ImportList& list);

}  // namespace speeddial
