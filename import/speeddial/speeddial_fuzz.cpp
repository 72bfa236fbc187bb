// Fuzz target: the speed-dial reader over any file image, the record completion of every
// accepted row, and DecodeFieldText over the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "import/speeddial/field_decode.h"
#include "import/speeddial/speeddial_reader.h"
#include "import/speeddial/speeddial_result.h"

namespace {
bool SelectAll(speeddial::SpeedDialRecords&, speeddial::SpeedDialList& list, const char*, void*) {
  list.speedDialNumbers.clear();
  for (int i = 0; i < list.count; ++i) list.speedDialNumbers.push_back(std::to_string(i));
  return true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  speeddial::DecodeFieldText(std::string_view(reinterpret_cast<const char*>(data), size));
  auto* image = static_cast<char*>(std::malloc(size + 1));
  if (image == nullptr) return 0;
  if (size > 0) std::memcpy(image, data, size);
  image[size] = '\0';
  speeddial::SpeedDialRecords records;
  speeddial::SpeedDialList list;
  int rejected = 0;
  const int n = speeddial::ReadSpeedDialImage(image, size, "fuzz", records, list, rejected,
                                              &SelectAll, nullptr);
  if (n > 0) {
    std::vector<unsigned char> out;
    if (!speeddial::BuildSpeedDialResult(records, list, out)) std::abort();
    if (out.size() != 4 + 236 * static_cast<size_t>(n)) std::abort();
  }
  return 0;
}
