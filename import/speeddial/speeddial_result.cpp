#include "import/speeddial/speeddial_result.h"

#include <cstdint>
#include <cstring>

namespace speeddial {

int SelectedRecordIndex(const std::string& text, const SpeedDialList& list) {
  if (text.empty() || text.size() > 9) return -1;
  int index = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    index = index * 10 + (c - '0');
  }
  return static_cast<size_t>(index) < list.relayTexts.size() ? index : -1;
}

bool BuildSpeedDialResult(SpeedDialRecords& records, const SpeedDialList& list,
                          std::vector<unsigned char>& out) {
  out.clear();
  const int32_t n = static_cast<int32_t>(list.speedDialNumbers.size());
  out.resize(4 + sizeof(FaxRecipient) * static_cast<size_t>(n));
  for (int b = 0; b < 4; ++b)
    out[b] = static_cast<unsigned char>(static_cast<uint32_t>(n) >> (8 * b));
  unsigned char* at = out.data() + 4;
  for (const std::string& text : list.speedDialNumbers) {
    const int index = SelectedRecordIndex(text, list);
    if (index < 0 || static_cast<size_t>(index) >= records.slots()) {
      out.clear();
      return false;
    }
    CompleteSpeedDialRecord(records, list, static_cast<size_t>(index));
    std::memcpy(at, &records[static_cast<size_t>(index)], sizeof(FaxRecipient));
    at += sizeof(FaxRecipient);
  }
  return true;
}

}  // namespace speeddial
