// Fuzz target of the version-2000 directory file as the store reads and rewrites it: the
// bytes (after the tag and line feed, unless they begin with a tag of their own) are the
// current directory on an in-memory file port. Listing is compared with a plain scan of the
// whole file; every listed individual is read back by its display string and must carry
// that string's key; every listed group's members are listed and counted; then one change
// (append, change, rename, group change or deletion, chosen by the last byte) must either
// do exactly what it says or leave the file byte for byte as it was, with no temporary file
// left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "common/ports_memory_test_support.h"
#include "common/ports_native.h"
#include "testing/fuzz_check.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"
#include "ui/directory/entry_list_test_support.h"

namespace {

const std::u16string kPath = u"C:\\W\\FUZZ.RFD";
const std::u16string kTemp = u"C:\\W\\FUZZ.TMP";

template <typename Char, size_t N>
bool Terminated(const Char (&field)[N]) {
  for (size_t i = 0; i < N; ++i) {
    if (field[i] == 0) return true;
  }
  return false;
}

struct Found {
  uint8_t kind;
  size_t begin, end;  // the record [begin, end), its 0x04 last
};

// The records of the whole file as a reader without windows finds them; `tooLong` when a
// record is longer than the window (the scan stops before it).
std::vector<Found> PlainScan(const std::string& file, unsigned kinds, bool& tooLong) {
  std::vector<Found> found;
  tooLong = false;
  const auto* d = reinterpret_cast<const uint8_t*>(file.data());
  const size_t size = file.size();
  size_t i = kTagLength;
  while (i < size) {
    if (!(d[i] <= kGroupMark && ((kinds >> d[i]) & 1u))) {
      ++i;
      continue;
    }
    const void* stop = std::memchr(d + i + 1, kRecordEnd, size - i - 1);
    if (stop == nullptr) break;
    const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(stop) - d) + 1;
    if (end - i > static_cast<size_t>(kWindowSize)) {
      tooLong = true;
      break;
    }
    found.push_back({d[i], i, end});
    i = end;
  }
  return found;
}

// A key field that survives the way through a display string and back: at most 30 bytes,
// no zero byte, and (for a fax number) no blank.
bool CleanField(const uint8_t* p, size_t n, bool fax) {
  if (n > 30) return false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == 0 || (fax && p[i] == ' ')) return false;
  }
  return true;
}

bool CleanGroupName(const uint8_t* p, size_t n) {
  if (!CleanField(p, n, false)) return false;
  for (size_t i = 0; i < n; ++i) {
    if (p[i] == ']') return false;
  }
  return true;
}

struct Prompts : MemberPrompts {
  int asked = 0, limit = 0;
  bool AddDuplicate(const std::u16string&, const std::u16string&) override {
    return (++asked & 1) != 0;
  }
  void LimitReached() override { ++limit; }
};

bool NoTemporary(MemoryFilePort& files) {
  for (const auto& [path, bytes] : files.Files()) {
    if (path != kPath) return false;
  }
  return files.OpenCount() == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file;
  if (size >= 4 && std::memcmp(data, "KOTA", 4) == 0) {
    file.assign(reinterpret_cast<const char*>(data), size);
  } else {
    file.assign(kEmptyDirectory, kEmptyDirectoryLength);
    file.append(reinterpret_cast<const char*>(data), size);
  }
  MemoryFilePort files;
  Cp1252CodePage cp;
  files.Put(kPath, file);
  DirectoryStore store(files, cp);
  store.SelectDirectoryFile(kPath);

  const bool valid =
      file.size() >= kTagLength && std::memcmp(file.data(), kTag2000, kTagLength) == 0;
  FUZZ_CHECK((store.VerifyCurrentDirectory() == DIR_OK) == valid);

  // Listing, against the plain scan.
  MemoryEntryList list;
  const ListResult listed = store.ListDirectoryEntries(list);
  FUZZ_CHECK(files.OpenCount() == 0);
  if (!valid) {
    FUZZ_CHECK(listed == ListResult::kBadFormat && list.items.empty());
    return 0;
  }
  bool tooLong = false;
  const std::vector<Found> records = PlainScan(file, kIndividuals | kGroups, tooLong);
  FUZZ_CHECK(listed == (tooLong ? ListResult::kTooLong : ListResult::kDone));
  FUZZ_CHECK(list.items.size() == records.size());
  const auto* d = reinterpret_cast<const uint8_t*>(file.data());
  for (size_t i = 0; i < records.size(); ++i) {
    const Found& r = records[i];
    const RecordKeyFields k = KeyFieldsOf(d + r.begin, r.end - r.begin);
    DisplayText display;
    if (r.kind == kGroupMark) {
      MakeGroupDisplay(cp, k.name, k.nameLength, display);
    } else {
      MakeIndividualDisplay(cp, k.name, k.nameLength, k.fax, k.faxLength, display);
    }
    FUZZ_CHECK(list.items[i].kind == r.kind);
    FUZZ_CHECK(list.items[i].display == display.View());
  }

  // Every listed individual reads back under its display string's key; every listed
  // group's members come out once each.
  const uint8_t* firstIndividual = nullptr;
  std::u16string individualDisplay, groupDisplay;
  int reads = 0, groups = 0;
  for (size_t i = 0; i < records.size(); ++i) {
    const Found& r = records[i];
    const RecordKeyFields k = KeyFieldsOf(d + r.begin, r.end - r.begin);
    if (r.kind == kIndividualMark) {
      if (!CleanField(k.name, k.nameLength, false) || !CleanField(k.fax, k.faxLength, true)) {
        continue;
      }
      if (firstIndividual == nullptr) {
        firstIndividual = d + r.begin;
        individualDisplay = list.items[i].display;
      }
      if (++reads > 3) continue;
      FaxRecipient recipient = EmptyFaxRecipient();
      recipient.speedDial = 77;
      FaxRecipientInfo info{};
      info.state = -5;
      FUZZ_CHECK(store.ReadIndividualEntry(list.items[i].display, recipient, info) == DIR_OK);
      IndividualKey key;
      FUZZ_CHECK(IndividualKeyFromDisplay(cp, list.items[i].display, key));
      FUZZ_CHECK(Terminated(recipient.name) && Terminated(recipient.faxNumber) &&
                 Terminated(recipient.mailboxId) && Terminated(recipient.mailboxPassword) &&
                 Terminated(recipient.relayStationId) && Terminated(recipient.fCode) &&
                 Terminated(recipient.fCodePassword));
      FUZZ_CHECK(Terminated(info.name) && Terminated(info.faxNumber) && Terminated(info.company) &&
                 Terminated(info.phone) && Terminated(info.eMail) && Terminated(info.memo));
      FUZZ_CHECK(recipient.relayDestCount >= 0 && recipient.relayDestCount <= 20);
      FUZZ_CHECK(recipient.speedDial == 77 && info.state == -5);
      FUZZ_CHECK(FieldMatches(reinterpret_cast<const uint8_t*>(recipient.name),
                              std::strlen(recipient.name), key.name));
      FUZZ_CHECK(FieldMatches(reinterpret_cast<const uint8_t*>(recipient.faxNumber),
                              std::strlen(recipient.faxNumber), key.fax));
    } else {
      if (!CleanGroupName(k.name, k.nameLength)) continue;
      if (groupDisplay.empty()) groupDisplay = list.items[i].display;
      if (++groups > 1) continue;
      // The first group of that name (letter case ignored) is the one listed.
      char name[kKeyBytes];
      GroupKeyFromDisplay(cp, list.items[i].display, name);
      FoldedEntryList expected;
      for (const Found& g : records) {
        if (g.kind != kGroupMark) continue;
        const RecordKeyFields gk = KeyFieldsOf(d + g.begin, g.end - g.begin);
        if (!FieldMatches(gk.name, gk.nameLength, name)) continue;
        ForEachGroupMember(d + g.begin, g.end - g.begin,
                           [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
                             DisplayText m;
                             MakeIndividualDisplay(cp, n, nl, f, fl, m);
                             if (!expected.Contains(m.View())) expected.Add(m.View(), 1);
                           });
        break;
      }
      const std::u16string groupName = GroupNameFromDisplay(list.items[i].display);
      FoldedEntryList members;
      FUZZ_CHECK(store.ListGroupMembers(members, groupName, 0, nullptr, nullptr) ==
                 ListResult::kDone);
      FUZZ_CHECK(members.items.size() == expected.items.size());
      for (size_t m = 0; m < members.items.size(); ++m) {
        FUZZ_CHECK(members.items[m].kind == kIndividualMark);
        FUZZ_CHECK(members.items[m].display == expected.items[m].display);
      }
      // Selection mode 1 never passes the 50 recipients of the working list.
      int32_t count = 40 + static_cast<int32_t>(size % 11);
      const int32_t start = count;
      static FaxRecipient slots[kMaxRecipients];
      static FaxRecipientInfo details[kMaxRecipients];
      WorkingSelection working{&count, slots, details};
      Prompts prompts;
      MemoryEntryList selected;
      const ListResult chosen = store.ListGroupMembers(selected, groupName, 1, &working, &prompts);
      FUZZ_CHECK(count <= kMaxRecipients);
      FUZZ_CHECK(chosen == (start >= kMaxRecipients ? ListResult::kFull : ListResult::kDone));
      FUZZ_CHECK(static_cast<size_t>(count - start) == selected.items.size());
    }
    FUZZ_CHECK(files.OpenCount() == 0);
  }

  // One change; it does what it says or leaves the file as it was.
  const int op = size > 0 ? data[size - 1] % 5 : 0;
  FaxRecipient recipient = EmptyFaxRecipient();
  std::strcpy(recipient.name, "Novo Nome");
  std::strcpy(recipient.faxNumber, "555");
  FaxRecipientInfo info{};
  uint8_t built[kMaxIndividualRecord];
  const int builtLength = BuildIndividualRecord(cp, recipient, info, built);
  const std::string newRecord(reinterpret_cast<const char*>(built), builtLength);
  int status = DIR_OK;
  std::string expectedEnd;
  switch (op) {
    case 0:  // append
      status = store.WriteIndividualEntry(nullptr, recipient, info, 0);
      FUZZ_CHECK(status != DIR_OK || *files.Get(kPath) == file + newRecord);
      break;
    case 1:  // rename the first clean individual
      if (firstIndividual == nullptr) return 0;
      status = store.WriteIndividualEntry(individualDisplay.c_str(), recipient, info, 2);
      expectedEnd = newRecord;
      break;
    case 2: {  // replace the first clean group
      if (groupDisplay.empty()) return 0;
      GroupRecordBuffer group;
      const std::u16string members[2] = {u"Novo Nome <555>",
                                         individualDisplay.empty() ? u"x <1>" : individualDisplay};
      FUZZ_CHECK(group.Build(cp, GroupNameFromDisplay(groupDisplay), members, 2));
      expectedEnd.assign(reinterpret_cast<const char*>(group.Data()), group.Length());
      status = store.WriteGroupEntry(groupDisplay.c_str(), group.Data(), group.Length(), 1);
      break;
    }
    case 3:  // delete the first clean individual
      if (firstIndividual == nullptr) return 0;
      status = store.DeleteDirectoryEntry(individualDisplay, kIndividualMark);
      break;
    default:  // delete the first clean group
      if (groupDisplay.empty()) return 0;
      status = store.DeleteDirectoryEntry(groupDisplay, kGroupMark);
      break;
  }
  FUZZ_CHECK(NoTemporary(files));
  const std::string* after = files.Get(kPath);
  FUZZ_CHECK(after != nullptr);
  if (status != DIR_OK) {
    // Only a record longer than the window stops a change on a port that never fails.
    FUZZ_CHECK(status == DIR_NO_MEMORY);
    FUZZ_CHECK(*after == file);
    return 0;
  }
  // A replacement writes the tag and line feed anew; an append keeps the file's start.
  FUZZ_CHECK(op == 0 || after->compare(0, kEmptyDirectoryLength, kEmptyDirectory) == 0);
  FUZZ_CHECK(after->size() >= expectedEnd.size() &&
             after->compare(after->size() - expectedEnd.size(), expectedEnd.size(), expectedEnd) ==
                 0);
  if (op == 1 || op == 3) {
    // The old key is gone from the individuals (unless renamed to itself) and, on deletion,
    // from every group's member pairs.
    IndividualKey old;
    FUZZ_CHECK(IndividualKeyFromDisplay(cp, individualDisplay, old));
    const bool same = FieldMatches(reinterpret_cast<const uint8_t*>(recipient.name),
                                   std::strlen(recipient.name), old.name) &&
                      FieldMatches(reinterpret_cast<const uint8_t*>(recipient.faxNumber),
                                   std::strlen(recipient.faxNumber), old.fax);
    FaxRecipient r = EmptyFaxRecipient();
    FaxRecipientInfo i{};
    if (!same) FUZZ_CHECK(store.ReadIndividualEntry(individualDisplay, r, i) == DIR_NOT_FOUND);
    if (op == 1) FUZZ_CHECK(store.ReadIndividualEntry(u"Novo Nome <555>", r, i) == DIR_OK);
    bool longAfter = false;
    const auto* a = reinterpret_cast<const uint8_t*>(after->data());
    for (const Found& g : PlainScan(*after, kIndividuals | kGroups, longAfter)) {
      if (g.kind != kGroupMark || same) continue;
      ForEachGroupMember(
          a + g.begin, g.end - g.begin,
          [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
            FUZZ_CHECK(!(FieldMatches(n, nl, old.name) && FieldMatches(f, fl, old.fax)));
          });
    }
  }
  if (op == 4) {
    MemoryEntryList relisted;
    FUZZ_CHECK(store.ListDirectoryEntries(relisted) != ListResult::kBadFormat);
    FUZZ_CHECK(relisted.items.size() + 1 == list.items.size() || tooLong);
  }
  return 0;
}
