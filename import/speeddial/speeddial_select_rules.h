// Decision rules of the speed-dial selection dialog, apart from its windows: what adding a
// record to the selected list does, the texts of its lines and questions, and what OK and
// Cancel leave in the list.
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
// The replace question for the record already in the selection.
std::string ReplaceQuestion(const FaxRecipient& existing);
// The caption of the detail dialog for a speed-dial number.
std::string DetailCaption(std::string_view speedDialNumber);
// The caption of the selection dialog for the chosen file.
std::string SelectCaption(std::string_view path);

// Type-ahead: the first item from `start` on, wrapping around, whose text begins with
// `typed`, ignoring the case of ASCII letters; -1 when none does.
int FindTypeAheadItem(const std::vector<std::string>& items, int start, std::string_view typed);

// OK: the entries and record indexes of the selected lines, in their order.
void TakeSelection(const std::vector<std::string>& lines, const std::vector<size_t>& recordIndexes,
                   SpeedDialList& list);
// Cancel: nothing selected.
void DropSelection(SpeedDialList& list);

}  // namespace speeddial
