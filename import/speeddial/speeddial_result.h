// The result file of a speed-dial import: the record count, then the picked records as
// complete 236-byte FaxRecipient records, in the order of the selected list.
#pragma once

#include <string>
#include <vector>

#include "import/speeddial/speeddial_reader.h"

namespace speeddial {

// Record index held by an element of speedDialNumbers after the selection; -1 when the text
// is not a decimal index of an accepted record.
int SelectedRecordIndex(const std::string& text, const SpeedDialList& list);

// Completes every picked record and lays out the whole result file in `out`. False (and
// `out` empty) when an element of speedDialNumbers names no accepted record.
bool BuildSpeedDialResult(SpeedDialRecords& records, const SpeedDialList& list,
                          std::vector<unsigned char>& out);

}  // namespace speeddial
