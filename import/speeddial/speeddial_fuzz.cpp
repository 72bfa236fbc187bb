// Fuzz target: the speed-dial reader over any file, the completion of every accepted
// record, and DecodeFieldText over the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "import/speeddial/field_decode.h"
#include "import/speeddial/speeddial_reader.h"
#include "import/speeddial/speeddial_result.h"

namespace {
// Gives each accepted record its own number, "0" to count - 1, in place of those read from the
// file, where two rows may share one. list.count stays as it is and the answer is true, so the
// reader returns the number of accepted records.
bool SelectAll(speeddial::SpeedDialRecords&, ImportList& list, const char*, void*) {
  list.speedDialNumbers.clear();
  for (int i = 0; i < list.count; ++i) list.speedDialNumbers.push_back(std::to_string(i));
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  speeddial::DecodeFieldText(bytes);
  speeddial::SpeedDialRecords records;
  ImportList list;
  int32_t rejected = 0;
  const int n = speeddial::ReadSpeedDialBytes(bytes.data(), size, "fuzz", records, list, &rejected,
                                              &SelectAll, nullptr);
  // Zero means no accepted row and a negative value an error; neither leaves anything to complete.
  if (n > 0) {
    std::vector<FaxRecipient> picked;
    if (!speeddial::CompleteSelectedRecords(records, list, &picked)) std::abort();
    if (picked.size() != static_cast<size_t>(n)) std::abort();
  }
  return 0;
}
