/*
 * Turns the index texts of the selection back into array positions, completes those records in
 * place and copies them out. A bad element empties the output, but records completed before it
 * stay completed in the array.
 */
#include "import/speeddial/speeddial_result.h"

namespace speeddial {

int SelectedRecordIndex(const std::string& text, const ImportList& list,
                        const SpeedDialRecords& records) {
  // Nine digits give at most 999999999, which fits a 32-bit int, so the loop below cannot
  // overflow.
  if (text.empty() || text.size() > 9) return -1;
  int index = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  const size_t i = static_cast<size_t>(index);
  // The index has to lie within both the relay texts and the slots; the smaller of the two sets
  // the limit.
  return i < list.relayTexts.size() && i < records.slots() ? index : -1;
}

bool CompleteSelectedRecords(SpeedDialRecords& records, const ImportList& list,
                             std::vector<FaxRecipient>* out) {
  out->clear();
  for (const std::string& text : list.speedDialNumbers) {
    const int index = SelectedRecordIndex(text, list, records);
    if (index < 0) {
      out->clear();
      return false;
    }
    // Completion comes before the copy, because push_back takes the record as it is at that
    // moment.
    CompleteSpeedDialRecord(records, list, static_cast<size_t>(index));
    out->push_back(records[static_cast<size_t>(index)]);
  }
  return true;
}

}  // namespace speeddial
