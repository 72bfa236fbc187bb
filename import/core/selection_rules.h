// Decision rules of the selection dialogs, apart from their windows: type-ahead search and
// which picked candidates reach the list of selected recipients.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "import/core/csv_reader.h"

// The first line from `start` on, wrapping around, whose text begins with `typed`, ignoring
// the case of ASCII and Windows-1252 letters; -1 when none does.
int FindTypeAhead(const std::vector<std::string>& lines, int start, std::string_view typed);

struct AddOutcome {
  std::vector<int> added;     // candidate indexes to append to the selected list, in order
  bool limitMessage = false;  // the list reached its limit before every pick was handled
};

// Adding the picked candidates (indexes, in list order) to a selected list that already
// holds `selected` (candidate indexes). With a limit (0: none) nothing goes past it;
// candidates without a number and those whose name and number equal a selected one are
// passed over.
AddOutcome AddPickedCandidates(const ImportEntryRecord* candidates, const std::vector<int>& picked,
                               const std::vector<int>& selected, int limit);
