// Fuzz target of the conversion of old directory files: the first byte chooses the version
// (even 0000, odd 1000), the rest follows that version's tag. The conversion runs on an
// in-memory file port and must leave the old file as it was and no temporary file behind;
// a converted file lists whole; and when the old file holds no framing bytes of the new
// version, each individual is written once and every member pair of a group names one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "common/ports_memory_test_support.h"
#include "common/ports_native.h"
#include "testing/fuzz_check.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"
#include "ui/directory/entry_list_test_support.h"

namespace {

const std::u16string kOld = u"C:\\W\\ANTIGO.RFD";
const std::u16string kNew = u"C:\\W\\NOVO.RFD";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool v1000 = (data[0] & 1) != 0;
  std::string old(v1000 ? kTag1000 : kTag0000, kTagLength);
  old.append(reinterpret_cast<const char*>(data + 1), size - 1);
  bool clean = !v1000;
  for (size_t i = 1; i < size && clean; ++i) clean = data[i] == 0 || data[i] > kRecordEnd;

  MemoryFilePort files;
  Cp1252CodePage cp;
  files.Put(kOld, old);
  DirectoryStore store(files, cp);
  FUZZ_CHECK(store.CheckDirectoryFile(kOld.c_str()) == (v1000 ? DIR_OLD_1000 : DIR_OLD_0000));
  FoldedEntryList scratch;
  const int status = store.ConvertOldDirectory(kOld.c_str(), kNew.c_str(),
                                               v1000 ? DIR_OLD_1000 : DIR_OLD_0000, scratch);
  FUZZ_CHECK(files.OpenCount() == 0);
  FUZZ_CHECK(*files.Get(kOld) == old);
  FUZZ_CHECK(files.Files().size() == (status == DIR_OK ? 2u : 1u));
  if (status != DIR_OK) {
    FUZZ_CHECK(status == DIR_NO_MEMORY);  // a group larger than the window
    return 0;
  }
  const std::string converted = *files.Get(kNew);
  FUZZ_CHECK(converted.compare(0, kEmptyDirectoryLength, kEmptyDirectory) == 0);

  store.SelectDirectoryFile(kNew);
  MemoryEntryList listed;
  FUZZ_CHECK(store.ListDirectoryEntries(listed) == ListResult::kDone);
  if (!clean) return 0;
  // Each individual once (letter case ignored), and as many as the scratch list holds.
  FoldedEntryList individuals;
  for (const auto& item : listed.items) {
    if (item.kind != kIndividualMark) continue;
    FUZZ_CHECK(!individuals.Contains(item.display));
    individuals.Add(item.display, item.kind);
  }
  // The set agrees with the store's own comparison.
  for (size_t k = 1; k < individuals.items.size() && k < 4; ++k) {
    FUZZ_CHECK(
        !SameTextIgnoringCase(individuals.items[k - 1].display, individuals.items[k].display));
  }
  FUZZ_CHECK(individuals.items.size() == scratch.items.size());
  // Every group's member pairs name individuals of the file, and the group names hold no
  // brackets.
  const auto* d = reinterpret_cast<const uint8_t*>(converted.data());
  size_t i = kEmptyDirectoryLength;
  while (i < converted.size()) {
    FUZZ_CHECK(d[i] == kIndividualMark || d[i] == kGroupMark);
    const void* stop = std::memchr(d + i, kRecordEnd, converted.size() - i);
    FUZZ_CHECK(stop != nullptr);
    const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(stop) - d) + 1;
    if (d[i] == kGroupMark) {
      const RecordKeyFields k = KeyFieldsOf(d + i, end - i);
      FUZZ_CHECK(std::memchr(k.name, '[', k.nameLength) == nullptr &&
                 std::memchr(k.name, ']', k.nameLength) == nullptr);
      ForEachGroupMember(d + i, end - i,
                         [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
                           DisplayText m;
                           MakeIndividualDisplay(cp, n, nl, f, fl, m);
                           FUZZ_CHECK(individuals.Contains(m.View()));
                         });
    }
    i = end;
  }
  return 0;
}
