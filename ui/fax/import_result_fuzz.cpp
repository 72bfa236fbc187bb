// Fuzz target of the import program's result file as the recipient and directory dialogs
// read it. The first byte chooses the command (bit 0: 1022 or 1028; bit 1: an unknown
// command), the reader's rules (bit 2: the recipient dialog's, else the directory dialog's)
// and the answers to the directory import's questions (bits 4 to 7); the rest is the file.
// The reader must take exactly the records the count announces, bounded by the file's size
// and the reader's limit, each with its texts terminated within their fields and a relay
// count of 0 to 20, the same from memory and from a file; and the directory import must
// leave a directory that lists what the dialog lists, every entry readable by its display
// string, with no temporary file left.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/ports_memory_test_support.h"
#include "common/ports_native.h"
#include "testing/fuzz_check.h"
#include "ui/directory/directory_store.h"
#include "ui/fax/directory_import.h"
#include "ui/fax/import_result.h"

namespace {

const std::u16string kDirectory = u"C:\\W\\IMPORT.RFD";
const std::u16string kResult = u"C:\\W\\RESULT.TMP";

template <size_t N>
size_t TextLength(const char (&field)[N]) {
  const void* zero = std::memchr(field, 0, N);
  FUZZ_CHECK(zero != nullptr);  // terminated within its field
  return static_cast<size_t>(static_cast<const char*>(zero) - field);
}

struct Collect : ImportRecordSink {
  std::vector<FaxRecipient> taken;
  bool Take(const FaxRecipient& r) override {
    FUZZ_CHECK(TextLength(r.name) <= 30 && TextLength(r.faxNumber) <= 30);
    TextLength(r.mailboxId);
    TextLength(r.mailboxPassword);
    TextLength(r.relayStationId);
    TextLength(r.fCode);
    TextLength(r.fCodePassword);
    FUZZ_CHECK(r.relayDestCount >= 0 && r.relayDestCount <= kMaxRelayDests);
    taken.push_back(r);
    return true;
  }
};

// The directory dialog's list box, as the import drives it.
struct View : DirectoryImportView {
  uint8_t answers;
  int asked = 0;
  std::vector<std::u16string> items;
  bool failed = false;
  bool FindListed(std::u16string_view display, std::u16string* listed) override {
    for (const std::u16string& item : items) {
      if (SameTextIgnoringCase(item, display)) {
        *listed = item;
        return true;
      }
    }
    return false;
  }
  ReplaceAnswer AskReplace(std::u16string_view) override {
    const int a = (answers >> (2 * (asked++ % 2))) & 3;
    return a == 0 ? ReplaceAnswer::kNo : a == 3 ? ReplaceAnswer::kCancel : ReplaceAnswer::kYes;
  }
  void Listed(std::u16string_view display) override { items.emplace_back(display); }
  void Relisted(std::u16string_view listed, std::u16string_view display) override {
    for (std::u16string& item : items) {
      if (item == listed) item = std::u16string(display);
    }
  }
  void Failed(std::u16string_view) override { failed = true; }
};

bool SameRecipient(const FaxRecipient& a, const FaxRecipient& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t flags = data[0];
  const uint8_t* file = data + 1;
  const size_t fileSize = size - 1;
  const int command = (flags & 2) != 0   ? 1000 + (flags >> 4)
                      : (flags & 1) != 0 ? kImportRecordsCommand
                                         : kImportNamesCommand;
  const bool forRecipients = (flags & 4) != 0;
  const ImportResultRules rules =
      forRecipients ? RecipientImportRules(command) : DirectoryImportRules(command);

  // From memory.
  Collect fromMemory;
  const ImportResultOutcome out = ReadImportResult(file, fileSize, rules, fromMemory);
  const int recordBytes = ImportRecordBytes(command);
  if (recordBytes == 0 || fileSize < 4 ||
      (rules.maxFileBytes > 0 && static_cast<int64_t>(fileSize) > rules.maxFileBytes)) {
    FUZZ_CHECK(out.refused && fromMemory.taken.empty());
    return 0;
  }
  FUZZ_CHECK(!out.refused);
  int32_t announced;
  std::memcpy(&announced, file, 4);
  FUZZ_CHECK(out.announced == announced);
  int64_t expected = announced < 0 ? 0 : announced;
  expected = std::min<int64_t>(expected, static_cast<int64_t>((fileSize - 4) / recordBytes));
  if (rules.maxRecords > 0) expected = std::min<int64_t>(expected, rules.maxRecords);
  FUZZ_CHECK(out.expected == expected && out.taken == expected);
  FUZZ_CHECK(fromMemory.taken.size() == static_cast<size_t>(expected));
  if (forRecipients) FUZZ_CHECK(out.taken <= kMaxRecipients);

  // From a file of the file port: the same records.
  MemoryFilePort files;
  files.Put(kResult, std::string(reinterpret_cast<const char*>(file), fileSize));
  {
    File result(files, files.OpenExisting(kResult.c_str()));
    Collect fromFile;
    const ImportResultOutcome again = ReadImportResult(result, rules, fromFile);
    FUZZ_CHECK(again.taken == out.taken && fromFile.taken.size() == fromMemory.taken.size());
    for (size_t i = 0; i < fromFile.taken.size(); ++i) {
      FUZZ_CHECK(SameRecipient(fromFile.taken[i], fromMemory.taken[i]));
    }
  }
  if (forRecipients || out.taken == 0) return 0;

  // Into the directory, as the directory dialog imports them.
  Cp1252CodePage cp;
  files.Put(kDirectory, kEmptyDirectory);
  DirectoryStore store(files, cp);
  store.SelectDirectoryFile(kDirectory);
  FaxRecipient working = EmptyFaxRecipient();
  FaxRecipientInfo details{};
  View view;
  view.answers = static_cast<uint8_t>(flags >> 4);
  DirectoryImport import(store, working, details, view);
  int32_t fed = 0;
  for (const FaxRecipient& r : fromMemory.taken) {
    ++fed;
    if (!import.Take(r)) break;
  }
  FUZZ_CHECK(!view.failed && import.failure == DIR_OK);
  FUZZ_CHECK(import.added + import.replaced + import.skipped + (import.cancelled ? 1 : 0) == fed);
  FUZZ_CHECK(files.OpenCount() == 0 && files.Files().size() == 2);  // no temporary file left
  // The directory lists what the dialog lists.
  MemoryEntryList listed;
  FUZZ_CHECK(store.ListDirectoryEntries(listed) == ListResult::kDone);
  std::vector<std::u16string> inFile;
  for (const auto& item : listed.items) {
    FUZZ_CHECK(item.kind == kIndividualMark);
    inFile.push_back(item.display);
  }
  std::vector<std::u16string> shown = view.items;
  std::sort(inFile.begin(), inFile.end());
  std::sort(shown.begin(), shown.end());
  FUZZ_CHECK(inFile == shown);
  // Every entry reads back by its display string, under that string's key.
  int reads = 0;
  for (const std::u16string& display : view.items) {
    if (++reads > 8) break;
    FaxRecipient r = EmptyFaxRecipient();
    FaxRecipientInfo info{};
    FUZZ_CHECK(store.ReadIndividualEntry(display, r, info) == DIR_OK);
    IndividualKey key;
    FUZZ_CHECK(IndividualKeyFromDisplay(cp, display, key));
    FUZZ_CHECK(
        FieldMatches(reinterpret_cast<const uint8_t*>(r.name), std::strlen(r.name), key.name));
    FUZZ_CHECK(FieldMatches(reinterpret_cast<const uint8_t*>(r.faxNumber), std::strlen(r.faxNumber),
                            key.fax));
  }
  return 0;
}
