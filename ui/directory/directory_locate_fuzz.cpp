// Fuzz target of the files the store reads when it chooses the current directory:
// "RFD.INI" and "DEFAULT.RFD", and the file that "RFD.INI" names. The first byte holds the
// answer to a conversion offer (bit 0) and which files exist (bits 1 to 3); the rest is
// split at the first 0xFF 0xFF into the contents of RFD.INI, DEFAULT.RFD and C:\W\A.RFD.
// Whatever they hold, a located directory is a version-2000 file that RFD.INI names, no
// other file is changed (a damaged default file is kept whole under another name), and no
// temporary file is left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/ports_memory_test_support.h"
#include "common/ports_native.h"
#include "testing/fuzz_check.h"
#include "ui/directory/directory_store.h"

namespace {

const std::u16string kIni = u"C:\\W\\RFD.INI";
const std::u16string kDefault = u"C:\\W\\DEFAULT.RFD";
const std::u16string kNamed = u"C:\\W\\A.RFD";
const std::u16string kConverted = u"C:\\W\\CONV.RFD";

// Converts on yes, into CONV.RFD.
class ConvertingOffer : public ConversionOffer {
 public:
  ConvertingOffer(DirectoryStore& store, bool yes) : store_(store), yes_(yes) {}
  int Offer(std::u16string& path, int status) override {
    FUZZ_CHECK(status == DIR_OLD_0000 || status == DIR_OLD_1000);
    ++asked;
    if (!yes_) return 0;
    MemoryEntryList scratch;
    if (store_.ConvertOldDirectory(path.c_str(), kConverted.c_str(), status, scratch) != DIR_OK) {
      return 0;
    }
    path = kConverted;
    return 1;
  }
  void DefaultMovedAside(const std::u16string& path, const std::u16string& to) override {
    FUZZ_CHECK(path == kDefault && backup.empty());
    backup = to;
  }
  void DefaultLeftAlone(const std::u16string& path, int) override {
    FUZZ_CHECK(path == kDefault);
    ++leftAlone;
  }
  int asked = 0, leftAlone = 0;
  std::u16string backup;  // where a damaged default file was put

 private:
  DirectoryStore& store_;
  bool yes_;
};

std::string_view Next(std::string_view& rest) {
  const size_t cut = rest.find("\xff\xff");
  const std::string_view part = rest.substr(0, cut);
  rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 2);
  return part;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string ini(Next(rest)), def(Next(rest)), named(rest);
  MemoryFilePort files;
  Cp1252CodePage cp;
  if ((flags & 2) == 0) files.Put(kIni, ini);
  if ((flags & 4) == 0) files.Put(kDefault, def);
  if ((flags & 8) == 0) files.Put(kNamed, named);
  const auto before = files.Files();

  DirectoryStore store(files, cp);
  ConvertingOffer offer(store, (flags & 1) != 0);
  const int located = store.LocateCurrentDirectory((flags & 16) ? u"C:\\W\\" : u"C:\\W", offer);
  FUZZ_CHECK(files.OpenCount() == 0);
  FUZZ_CHECK(store.ImportFolder() == u"C:\\");
  for (const auto& [path, bytes] : files.Files()) {
    // Only these may be written, and no temporary file stays.
    if (path == kIni || path == kDefault || path == kConverted) continue;
    if (path == offer.backup) {
      // A damaged default file is kept whole under a new name.
      FUZZ_CHECK(before.count(path) == 0 && before.count(kDefault) != 0 &&
                 before.at(kDefault) == bytes);
      continue;
    }
    FUZZ_CHECK(before.count(path) != 0 && before.at(path) == bytes);
  }
  if (located == 0) {
    FUZZ_CHECK(offer.asked > 0 || offer.leftAlone > 0);
    return 0;
  }
  FUZZ_CHECK(store.VerifyCurrentDirectory() == DIR_OK);
  char ansi[kMaxPath + 1];
  const int n = cp.ToAnsi(store.CurrentPath().c_str(), static_cast<int>(store.CurrentPath().size()),
                          ansi, kMaxPath + 1);
  const std::string* remembered = files.Get(kIni);
  FUZZ_CHECK(remembered != nullptr &&
             *remembered == std::string(ansi, static_cast<size_t>(n)) + "\n");
  FUZZ_CHECK(store.TemporaryPath() == TemporaryPathFor(store.CurrentPath()));
  if (store.CurrentPath() == kDefault && before.count(kDefault) != 0 &&
      *files.Get(kDefault) != before.at(kDefault)) {
    // Replaced only by an empty directory, with the old one kept aside.
    FUZZ_CHECK(*files.Get(kDefault) == kEmptyDirectory && !offer.backup.empty());
  }
  MemoryEntryList list;
  const ListResult listed = store.ListDirectoryEntries(list);
  FUZZ_CHECK(listed == ListResult::kDone || listed == ListResult::kTooLong);
  return 0;
}
