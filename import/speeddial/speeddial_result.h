// The records of a speed-dial import's result file: the picked records, completed, in the
// order of the selected list.
#pragma once

#include <string>
#include <vector>

#include "import/speeddial/speeddial_reader.h"

namespace speeddial {

// Record index held by an element of speedDialNumbers after the selection; -1 when the text
// is not the decimal index of an accepted record.
int SelectedRecordIndex(const std::string& text, const ImportList& list,
                        const SpeedDialRecords& records);

// Completes every picked record and gives them in result-file order. False (and `out`
// empty) when an element of speedDialNumbers names no accepted record.
bool CompleteSelectedRecords(SpeedDialRecords& records, const ImportList& list,
                             std::vector<FaxRecipient>* out);

}  // namespace speeddial
