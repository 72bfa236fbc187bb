/*
 * Keeps a fax directory in one file: a tag line, then individual and group records stored in a
 * code page. The path in use comes from a remembered line, from the user's choice or from a
 * default, and current_ and temporary_ hold it for the later operations. Listing and reading open
 * that file, test its tag and pass a small visitor to ScanWindows, which hands it the records
 * window by window. A new entry is appended in place, while a change or deletion copies the file
 * through Copier and TempWriter into a temporary file that then replaces the old one by a rename.
 * LocateCurrentDirectory or SelectDirectoryFile must therefore have set the path before entries
 * are read or written.
 */
#include "ui/directory/directory_store.h"

#include <cstdlib>
#include <cstring>

#include "common/text_utils.h"
#include "ui/directory/directory_scan.h"

namespace {

void* DefaultAllocate(size_t size) { return std::malloc(size); }

// Names tried for a temporary file, and for keeping a damaged default file.
constexpr int kTemporaryNames = 5;
// MoveAside writes the number with at most two digits, so 100 (no number, then 1 to 99) is the
// most it can form; at i = 100 the tens digit would become ':'.
constexpr int kBackupNames = 100;

// Folds a to z and the Latin-1 letters 0xE0 to 0xFE by taking 32 away, so 0xE9 becomes 0xC9. 0xF7
// is left out because it is the division sign and 0xD7 the multiplication sign, not a pair of
// cases. 0xFF stays too, since its capital lies outside Latin-1. Other alphabets are compared
// exactly.
char16_t FoldCase(char16_t c) {
  if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<char16_t>(c - 32);
  return c;
}

// The capacity must not exceed kMaxPath + 1, the size of the local buffer. The count returned by
// the port is taken as the length of the text.
std::u16string Utf16(CodePagePort& cp, const uint8_t* text, size_t length, int capacity) {
  char16_t buf[kMaxPath + 1];
  const int n =
      cp.ToUtf16(reinterpret_cast<const char*>(text), static_cast<int>(length), buf, capacity);
  return std::u16string(buf, static_cast<size_t>(n));
}

}  // namespace

// At least one character must stand before the extension: "A.RFD" and "a.rfd" pass, ".RFD" alone
// does not.
int HasDirectoryExtension(std::u16string_view name) {
  if (name.size() < 5) return 0;
  const std::u16string_view ext = name.substr(name.size() - 4);
  return SameTextIgnoringCase(ext, u".RFD") ? 1 : 0;
}

// Cuts the last four characters whatever they are, so the path is expected to end in a dot and
// three letters: C:\X.RFD gives C:\X.TMP, in the same folder as its target. A path shorter than
// four characters gives just ".TMP".
std::u16string TemporaryPathFor(std::u16string_view path) {
  std::u16string t(path.substr(0, path.size() >= 4 ? path.size() - 4 : 0));
  return t + u".TMP";
}

// Comparing the sizes first is sound because folding maps one character to one character and never
// changes a length.
bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

// Entries that differ only in case count as the same, which is what makes ListGroupMembers treat
// them as duplicates.
bool MemoryEntryList::Contains(std::u16string_view display) {
  for (const Item& item : items) {
    if (SameTextIgnoringCase(item.display, display)) return true;
  }
  return false;
}

DirectoryStore::DirectoryStore(FilePort& files, CodePagePort& codePage)
    : files_(files), cp_(codePage), allocate_(DefaultAllocate) {}

// The extension is tested before the file is opened, so a wrong name gives DIR_BAD_FORMAT even
// when no such file exists. A missing file and one that cannot be opened both give
// DIR_ACCESS_FAILED.
int DirectoryStore::CheckDirectoryFile(const char16_t* path) {
  if (HasDirectoryExtension(path) == 0) return DIR_BAD_FORMAT;
  File file(files_, files_.OpenExisting(path));
  if (!file.IsOpen()) return DIR_ACCESS_FAILED;
  return CheckDirectoryFile(file);
}

// Reads from the present position, so the file must have just been opened. A file shorter than the
// tag is a bad format. The two older tags get codes of their own so that the callers can offer a
// conversion instead of treating the file as damaged.
int DirectoryStore::CheckDirectoryFile(File& file) {
  char tag[kTagLength];
  if (file.ReadFull(tag, kTagLength) != kTagLength) return DIR_BAD_FORMAT;
  if (std::memcmp(tag, kTag2000, kTagLength) == 0) return DIR_OK;
  if (std::memcmp(tag, kTag1000, kTagLength) == 0) return DIR_OLD_1000;
  if (std::memcmp(tag, kTag0000, kTagLength) == 0) return DIR_OLD_0000;
  return DIR_BAD_FORMAT;
}

// On success the open file is returned and its name is in used; on failure used is empty, which
// tells the caller that there is nothing to delete. The access rights of the target are copied
// before any data is written, as the new file is going to take its place.
FileId CreateTemporaryFile(FilePort& files, const char16_t* target, const std::u16string& first,
                           std::u16string& used) {
  for (int i = 0; i < kTemporaryNames; ++i) {
    used = first;
    if (i > 0) used.back() = static_cast<char16_t>(u'0' + i);  // X.TMP, X.TM1, X.TM2, ...
    // A file of that name is a leftover of an operation cut short, or was put there by
    // someone else: it is removed when it can be, never opened, and the new file is created
    // exclusively, so what becomes the directory is always a file made here.
    if (files.Exists(used.c_str())) {
      files.SetNormalAttributes(used.c_str());
      files.Delete(used.c_str());
    }
    const FileId id = files.CreateNew(used.c_str());
    if (id == kNoFile) continue;
    if (files.CopyAccessRights(target, used.c_str())) return id;
    files.Close(id);
    files.Delete(used.c_str());
    // A name that cannot be created leads to the next one, but a failure to copy the rights ends
    // the search.
    break;
  }
  used.clear();
  return kNoFile;
}

// Writes the text and a line feed to a neighbouring file and renames that over the target, so the
// target holds either the old line or the new one, never a part. It serves for the remembered path
// and also for an empty directory, which is just the tag as a line. The inner block ends the life
// of the File before the rename.
bool DirectoryStore::WriteLineFile(const char16_t* path, std::string_view text) {
  const std::u16string target(path);
  std::u16string fresh;
  bool ok;
  {
    File file(files_, CreateTemporary(path, target + u".NEW", fresh));
    ok = file.IsOpen() && file.WriteAll(text.data(), static_cast<int32_t>(text.size())) &&
         file.WriteAll("\n", 1) && files_.Flush(file.Id());
  }
  if (ok) {
    // A read-only attribute on the old file would stop the rename.
    if (files_.Exists(target.c_str())) files_.SetNormalAttributes(target.c_str());
    ok = files_.Replace(target.c_str(), fresh.c_str());
  }
  if (!ok && !fresh.empty()) files_.Delete(fresh.c_str());
  return ok;
}

// Returns an empty string when there is no file or no line feed within the first kMaxPath bytes;
// the caller then turns to the default directory. For "C:\A.RFD", a blank, a carriage return and
// the line feed at index 10, end goes from 10 to 9 to 8, and the eight bytes of the path are
// converted.
std::u16string DirectoryStore::ReadRememberedPath() {
  File file(files_, files_.OpenExisting(rememberedFile_.c_str()));
  if (!file.IsOpen()) return {};
  char text[kMaxPath];
  const int32_t n = file.ReadFull(text, kMaxPath);
  for (int32_t i = 0; i < n; ++i) {
    if (text[i] != '\n') continue;
    // The path is the whole line, blanks included; a carriage return before the line feed
    // and blanks at its end (which no Windows path has) are not part of it.
    int32_t end = i;
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == ' ')) --end;
    char16_t path[kMaxPath + 1];
    const int length = cp_.ToUtf16(text, end, path, kMaxPath + 1);
    return std::u16string(path, static_cast<size_t>(length));
  }
  return {};  // no line end: as if there were no file
}

// Renames the file to the first free backup name. The search for a free name is needed because
// Replace puts a file over an existing one. On success backup holds the name chosen; otherwise it
// is empty, with DIR_ACCESS_FAILED for a failed rename and DIR_BAD_FORMAT when all the names are
// taken.
int DirectoryStore::MoveAside(const std::u16string& path, std::u16string& backup) {
  const std::u16string base = path.substr(0, path.size() >= 4 ? path.size() - 4 : 0);
  for (int i = 0; i < kBackupNames; ++i) {
    backup = base;
    // The tens digit is written from 10 on, so 7 gives "7" and not "07", and 12 gives '1' and then
    // '2'.
    if (i >= 10) backup += static_cast<char16_t>(u'0' + i / 10);
    if (i > 0) backup += static_cast<char16_t>(u'0' + i % 10);
    backup += u".BAK";  // DEFAULT.BAK, DEFAULT1.BAK, ... DEFAULT99.BAK
    if (files_.Exists(backup.c_str())) continue;
    if (files_.Replace(backup.c_str(), path.c_str())) return DIR_OK;
    backup.clear();
    return DIR_ACCESS_FAILED;
  }
  backup.clear();
  return DIR_BAD_FORMAT;
}

// Returns 1 when LocateCurrentDirectory may go on with current_ and 0 when it must give up. A good
// file is used as it is, one in an older format is offered for conversion, a missing one is
// created empty, and a damaged one is moved aside before an empty one is created.
int DirectoryStore::UseDefaultDirectory(ConversionOffer& offer) {
  // The file is held open only within the next block, so that it can be converted or renamed
  // afterwards.
  bool missing = false;
  int status = DIR_OK;
  {
    File file(files_, files_.OpenExisting(current_.c_str()));
    // Existing but not opening means read-only or in use, which must not be mistaken for missing:
    // a missing file is replaced by an empty directory further down.
    if (!file.IsOpen() && files_.Exists(current_.c_str())) {
      // A read-only file opens once its attributes are normal, as for every operation; a
      // file in use elsewhere stays as it is, and so does the directory it may hold.
      files_.SetNormalAttributes(current_.c_str());
      file.Reset(files_.OpenExisting(current_.c_str()));
      if (!file.IsOpen()) {
        offer.DefaultLeftAlone(current_, DIR_ACCESS_FAILED);
        return 0;
      }
    }
    missing = !file.IsOpen();
    if (!missing) status = CheckDirectoryFile(file);
  }
  if (status == DIR_OLD_0000 || status == DIR_OLD_1000) {
    // The offer works on a copy, so current_ keeps its value unless the offer returns 1.
    std::u16string path = current_;
    if (offer.Offer(path, status) != 1) return 0;
    current_ = path;
    return 1;
  }
  // The status is still DIR_OK for a missing file because no tag was read, hence the test of both
  // values.
  if (!missing && status == DIR_OK) return 1;
  if (!missing) {
    // Damaged, or another program's file: kept under another name, never wiped.
    std::u16string backup;
    // A file of zero length also comes here, as no tag can be read from it.
    const int moved = MoveAside(current_, backup);
    if (moved != DIR_OK) {
      offer.DefaultLeftAlone(current_, moved);
      return 0;
    }
    WriteLineFile(current_.c_str(), kTag2000);
    offer.DefaultMovedAside(current_, backup);
    return 1;
  }
  files_.SetNormalAttributes(current_.c_str());
  WriteLineFile(current_.c_str(), kTag2000);
  return 1;
}

int DirectoryStore::LocateCurrentDirectory(std::u16string_view windowsDir, ConversionOffer& offer) {
  // The fallback keeps folder from being empty, which folder.back() below relies on. "C:\WINDOWS"
  // gives the import folder "C:\" and the remembered file "C:\WINDOWS\RFD.INI"; "C:\" already ends
  // in a backslash and gets no second one.
  std::u16string folder(windowsDir.empty() || windowsDir.size() > kMaxPath ? u"C:\\" : windowsDir);
  importFolder_ = folder.substr(0, 3);
  if (folder.back() != u'\\') folder += u'\\';
  rememberedFile_ = folder + u"RFD.INI";

  bool useDefault = true;
  // Stays DIR_OK when nothing is remembered, so that oldRemembered below is then false.
  int status = DIR_OK;
  std::u16string remembered = ReadRememberedPath();
  if (!remembered.empty()) {
    status = CheckDirectoryFile(remembered.c_str());
    if (status == DIR_OK) {
      current_ = remembered;
      useDefault = false;
    } else if (status == DIR_OLD_0000 || status == DIR_OLD_1000) {
      std::u16string path = remembered;
      if (offer.Offer(path, status) == 1) {
        current_ = path;
        useDefault = false;
      }
    }
  }
  if (useDefault) {
    current_ = folder + u"DEFAULT.RFD";
    // Declining to convert some other old file still leads to the default. Only when the declined
    // file is the default itself does the search end, as UseDefaultDirectory would ask the same
    // question again.
    const bool oldRemembered = status == DIR_OLD_0000 || status == DIR_OLD_1000;
    // The user has just declined to convert this very file.
    if (oldRemembered && SameTextIgnoringCase(remembered, current_)) return 0;
    if (UseDefaultDirectory(offer) != 1) return 0;
  }
  temporary_ = TemporaryPathFor(current_);
  char ansi[kMaxPath + 1];
  const int n = cp_.ToAnsi(current_.c_str(), static_cast<int>(current_.size()), ansi, kMaxPath + 1);
  WriteLineFile(rememberedFile_.c_str(), std::string_view(ansi, static_cast<size_t>(n)));
  return 1;
}

// On kDone the file is left open in the caller's File and size is set. An older format counts as
// kBadFormat here, with no offer to convert. Unlike OpenCurrent, this neither changes the
// attributes nor looks at the extension, so listing leaves the file as it is.
ListResult DirectoryStore::OpenChecked(File& file, int64_t& size) {
  file.Reset(files_.OpenExisting(current_.c_str()));
  if (!file.IsOpen()) return ListResult::kMissing;
  size = file.Size();
  if (size < 0) return ListResult::kAccessFailed;
  if (size == 0 || CheckDirectoryFile(file) != DIR_OK) return ListResult::kBadFormat;
  return ListResult::kDone;
}

int DirectoryStore::VerifyCurrentDirectory() {
  File file(files_, kNoFile);
  int64_t size = 0;
  switch (OpenChecked(file, size)) {
    case ListResult::kDone:
      return DIR_OK;
    case ListResult::kMissing:
      return DIR_NOT_FOUND;
    case ListResult::kAccessFailed:
      return DIR_ACCESS_FAILED;
    default:
      return DIR_BAD_FORMAT;
  }
}

// The file itself is not tested here; the next operation that opens it does that. current_ and
// temporary_ must change together, because ReplaceByCopy builds its copy at temporary_ and renames
// it to current_.
void DirectoryStore::SelectDirectoryFile(std::u16string_view path) {
  current_.assign(path);
  temporary_ = TemporaryPathFor(current_);
  if (rememberedFile_.empty()) return;  // not located yet: nowhere to remember it
  char ansi[kMaxPath + 1];
  const int n = cp_.ToAnsi(current_.c_str(), static_cast<int>(current_.size()), ansi, kMaxPath + 1);
  WriteLineFile(rememberedFile_.c_str(), std::string_view(ansi, static_cast<size_t>(n)));
}

// ---- listing and reading ----

namespace {

// A file smaller than a window gets a buffer of its own size. The callers have already found a
// tag, so the size is above zero, and the cast is made only below kWindowSize.
int32_t WindowFor(int64_t size) {
  return size < kWindowSize ? static_cast<int32_t>(size) : kWindowSize;
}

// A scan that a visitor stopped early is kDone as well, and so is one that found nothing:
// ListGroupMembers reports an unknown group as an empty success.
ListResult ListResultOf(ScanEnd end) {
  switch (end) {
    case ScanEnd::kTooLong:
      return ListResult::kTooLong;
    case ScanEnd::kReadFailed:
    case ScanEnd::kWriteFailed:
      return ListResult::kAccessFailed;
    default:
      return ListResult::kDone;
  }
}

}  // namespace

ListResult DirectoryStore::ListDirectoryEntries(EntryList& list) {
  File file(files_, kNoFile);
  int64_t size = 0;
  if (const ListResult opened = OpenChecked(file, size); opened != ListResult::kDone) {
    return opened;
  }
  const int32_t window = WindowFor(size);
  // ScanWindows works on two windows side by side, hence twice the size.
  Buffer buffer(allocate_, 2 * static_cast<size_t>(window));
  if (buffer.Data() == nullptr) return ListResult::kNoMemory;

  // The visitor for ScanWindows. A record lies at w[begin] up to, but not including, w[end], with
  // its mark as the first byte; returning true asks for the next record.
  struct Lister {
    CodePagePort& cp;
    EntryList& list;
    DisplayText display;
    bool Record(const uint8_t* w, size_t begin, size_t end) {
      const RecordKeyFields k = KeyFieldsOf(w + begin, end - begin);
      if (w[begin] == kGroupMark) {
        MakeGroupDisplay(cp, k.name, k.nameLength, display);
      } else {
        MakeIndividualDisplay(cp, k.name, k.nameLength, k.fax, k.faxLength, display);
      }
      list.Add(display.View(), w[begin]);
      return true;
    }
    void Start(const uint8_t*, size_t) {}
    bool WindowDone(const uint8_t*, size_t) { return true; }
  } lister{cp_, list, {}};
  return ListResultOf(
      ScanWindows(file, buffer.Data(), window, kTagLength, size, kIndividuals | kGroups, lister));
}

// The attributes are made normal first, as a read-only file would not open for a change. The test
// by path uses a File of its own, so the one handed back is freshly opened, with its position at
// the start. Older formats are reported as DIR_BAD_FORMAT, and a missing file as
// DIR_ACCESS_FAILED.
int DirectoryStore::OpenCurrent(File& file) {
  files_.SetNormalAttributes(current_.c_str());
  const int status = CheckDirectoryFile(current_.c_str());
  if (status == DIR_ACCESS_FAILED) return DIR_ACCESS_FAILED;
  if (status != DIR_OK) return DIR_BAD_FORMAT;
  file.Reset(files_.OpenExisting(current_.c_str()));
  return file.IsOpen() ? DIR_OK : DIR_ACCESS_FAILED;
}

namespace {

// Finds the individual records with one key (none without a key). The quick tests on the
// bytes where the key's fields must end pass over nearly every other record before its
// fields are isolated.
class IndividualMatcher {
 public:
  // The key is not copied, so it must outlive the matcher.
  explicit IndividualMatcher(const IndividualKey* key) : key_(key) {
    if (key != nullptr) {
      name_ = KeyTextOf(key->name);
      fax_ = KeyTextOf(key->fax);
    }
  }
  // The quick tests may let a wrong record through but must not turn a right one away; the
  // comparison of the isolated fields decides. The name begins at record + 1, after the mark.
  bool operator()(const uint8_t* record, size_t length) const {
    if (key_ == nullptr) return false;
    const uint8_t* end = record + length;
    const uint8_t* name = record + 1;
    if (!FieldMayMatch(name, end, name_)) return false;
    // This byte may be read only because FieldMayMatch has accepted the name field. If it is not
    // the field end, the key's length does not tell where the fax field begins, and the full
    // comparison has to settle it.
    if (name[name_.length] == kFieldEnd && !FieldMayMatch(name + name_.length + 1, end, fax_)) {
      return false;
    }
    const RecordKeyFields k = KeyFieldsOf(record, length);
    return FieldMatches(k.name, k.nameLength, key_->name) &&
           FieldMatches(k.fax, k.faxLength, key_->fax);
  }

 private:
  const IndividualKey* key_;
  KeyText name_{}, fax_{};
};

// Finds the group records with one name (none without a name), as IndividualMatcher does.
class GroupMatcher {
 public:
  // Keeps a pointer to the name's text, which must live as long as the matcher.
  explicit GroupMatcher(const char* name) : name_(name != nullptr ? KeyTextOf(name) : KeyText{}) {}
  bool operator()(const uint8_t* record, size_t length) const {
    if (name_.text == nullptr || !FieldMayMatch(record + 1, record + length, name_)) return false;
    const RecordKeyFields k = KeyFieldsOf(record, length);
    return FieldMatches(k.name, k.nameLength, name_.text);
  }

 private:
  KeyText name_;
};

}  // namespace

// The first record with the key wins, and recipient and info are filled only when it is found.
int DirectoryStore::ReadIndividualEntry(std::u16string_view display, FaxRecipient& recipient,
                                        FaxRecipientInfo& info) {
  File file(files_, kNoFile);
  const int status = OpenCurrent(file);
  if (status != DIR_OK) return status;
  const int64_t size = file.Size();
  if (size < 0) return DIR_ACCESS_FAILED;
  const int32_t window = WindowFor(size);
  Buffer buffer(allocate_, 2 * static_cast<size_t>(window));
  if (buffer.Data() == nullptr) return DIR_NO_MEMORY;
  IndividualKey key;
  // A display text that cannot be turned back into a key can belong to no record.
  if (!IndividualKeyFromDisplay(cp_, display, key)) return DIR_NOT_FOUND;

  struct Finder {
    CodePagePort& cp;
    IndividualMatcher matches;
    FaxRecipient& recipient;
    FaxRecipientInfo& info;
    bool found = false;
    bool Record(const uint8_t* w, size_t begin, size_t end) {
      if (!matches(w + begin, end - begin)) return true;
      ParseIndividualRecord(cp, w + begin, end - begin, recipient, info);
      found = true;
      return false;
    }
    void Start(const uint8_t*, size_t) {}
    bool WindowDone(const uint8_t*, size_t) { return true; }
  } finder{cp_, IndividualMatcher(&key), recipient, info};
  const ScanEnd end =
      ScanWindows(file, buffer.Data(), window, kTagLength, size, kIndividuals, finder);
  // Tested before the scan's end, because a scan stopped by the find says nothing about success. A
  // record too long for the window is reported as lack of memory.
  if (finder.found) return DIR_OK;
  if (end == ScanEnd::kTooLong) return DIR_NO_MEMORY;
  if (end == ScanEnd::kReadFailed) return DIR_ACCESS_FAILED;
  return DIR_NOT_FOUND;
}

// Lists the members of the first group with this name. In selection mode 1 each member added also
// takes a slot in the working selection, when there is one. A selection that is already full is
// refused before the file is opened.
ListResult DirectoryStore::ListGroupMembers(EntryList& list, std::u16string_view groupName,
                                            int selectionMode, WorkingSelection* working,
                                            MemberPrompts* prompts) {
  const bool selecting = selectionMode == 1;
  if (selecting && working != nullptr && *working->count >= kMaxRecipients) {
    return ListResult::kFull;
  }
  File file(files_, kNoFile);
  int64_t size = 0;
  if (const ListResult opened = OpenChecked(file, size); opened != ListResult::kDone) {
    return opened;
  }
  const int32_t window = WindowFor(size);
  Buffer buffer(allocate_, 2 * static_cast<size_t>(window));
  if (buffer.Data() == nullptr) return ListResult::kNoMemory;
  char key[kKeyBytes];
  cp_.ToAnsi(groupName.data(), static_cast<int>(groupName.size()), key, kKeyBytes);

  struct Members {
    CodePagePort& cp;
    EntryList& list;
    GroupMatcher matches;
    bool selecting;
    WorkingSelection* working;
    MemberPrompts* prompts;
    bool full = false, stopped = false;

    // The limit is announced only when a member is left over. With one slot free and a group of
    // three, the first member takes the slot and sets full, the second brings up LimitReached once
    // and sets stopped, and the third returns at once. The limit is tested before the duplicates,
    // so a member already listed can also set it off.
    void Member(const uint8_t* name, size_t nameLength, const uint8_t* fax, size_t faxLength) {
      if (stopped) return;
      if (full) {  // the list is at its limit and this member would be one more
        if (prompts != nullptr) prompts->LimitReached();
        stopped = true;
        return;
      }
      DisplayText display;
      MakeIndividualDisplay(cp, name, nameLength, fax, faxLength, display);
      // A duplicate is skipped silently unless members are being selected and there is someone to
      // ask; then the answer decides for this one member.
      if (list.Contains(display.View())) {
        if (!selecting || prompts == nullptr) return;
        const std::u16string n = Utf16(cp, name, nameLength, kKeyBytes);
        const std::u16string f = Utf16(cp, fax, faxLength, kKeyBytes);
        if (!prompts->AddDuplicate(n, f)) return;
      }
      list.Add(display.View(), kIndividualMark);
      if (!selecting || working == nullptr) return;
      // The old count is the index of the new slot. It is within range because a full selection
      // was refused at the start and full is set as soon as the last slot is taken.
      const int32_t slot = (*working->count)++;
      working->slots[slot] = EmptyFaxRecipient();
      working->details[slot] = FaxRecipientInfo{};
      working->details[slot].state = 1;  // details to be read from the directory at OK
      full = *working->count >= kMaxRecipients;
    }
    bool Record(const uint8_t* w, size_t begin, size_t end) {
      if (!matches(w + begin, end - begin)) return true;
      ForEachGroupMember(w + begin, end - begin,
                         [this](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
                           Member(n, nl, f, fl);
                         });
      // Ends the scan, so a second group of the same name is not listed.
      return false;
    }
    void Start(const uint8_t*, size_t) {}
    bool WindowDone(const uint8_t*, size_t) { return true; }
  } members{cp_, list, GroupMatcher(key), selecting, working, prompts};
  return ListResultOf(ScanWindows(file, buffer.Data(), window, kTagLength, size, kGroups, members));
}

// ---- writing ----

struct DirectoryStore::Edit {
  // The kinds of record that ScanWindows hands to Copier::Record. Records of other kinds are still
  // copied, as part of the unchanged bytes, but a drop or a pair change cannot reach them. The
  // pointers below are borrowed and must stay valid until ReplaceByCopy returns.
  unsigned kinds = 0;
  const IndividualKey* dropIndividual = nullptr;  // individual records with this key go
  const char* dropGroup = nullptr;                // group records with this name go
  bool firstGroupOnly = false;                    // after it the rest is copied unchanged
  const IndividualKey* pairKey = nullptr;         // member pairs with this key...
  const IndividualKey* newPair = nullptr;         // ...become this pair; removed when null
};

namespace {

// The temporary file written in whole windows at multiples of the window size, so every
// write covers whole pages; the rest goes out at the end.
class TempWriter {
 public:
  // The buffer belongs to the caller. The capacity must be above zero, or Put would never get
  // ahead.
  TempWriter(File& file, uint8_t* buffer, size_t capacity)
      : file_(file), buffer_(buffer), capacity_(capacity) {}
  // With a capacity of 8 and 6 bytes waiting, 5 more are split: 2 fill the buffer, all 8 are
  // written, and 3 wait. Writing as soon as the buffer is full means there is room at the start of
  // each round.
  bool Put(const void* data, size_t length) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
      const size_t room = capacity_ - used_;
      const size_t n = length < room ? length : room;
      std::memcpy(buffer_ + used_, p, n);
      used_ += n;
      p += n;
      length -= n;
      if (used_ == capacity_ && !Drain()) return false;
    }
    return true;
  }
  // Must be called once more after the last Put, or the bytes still waiting never reach the file.
  // After a failed write they are dropped, so the copy has to be given up.
  bool Drain() {
    const bool ok = used_ == 0 || file_.WriteAll(buffer_, static_cast<int32_t>(used_));
    used_ = 0;
    return ok;
  }

 private:
  File& file_;
  uint8_t* buffer_;
  size_t capacity_;
  size_t used_ = 0;
};

// Copies the scanned bytes into the temporary file, leaving out and changing what the edit
// says. Unchanged bytes go out in runs straight from the window.
class Copier {
 public:
  // A null drop key gives a matcher that accepts nothing, so the same code serves edits that drop
  // only one kind or none.
  template <typename Edit>
  Copier(TempWriter& out, const Edit& edit)
      : out_(out),
        dropIndividual_(edit.dropIndividual),
        dropGroup_(edit.dropGroup),
        firstGroupOnly_(edit.firstGroupOnly),
        pairKey_(edit.pairKey),
        newPair_(edit.newPair) {
    if (pairKey_ != nullptr) {
      pairName_ = KeyTextOf(pairKey_->name);
      pairFax_ = KeyTextOf(pairKey_->fax);
    }
  }

  // run_ is the offset of the first byte not yet copied. It counts from the start of the present
  // window and so has to be set anew when the window changes.
  void Start(const uint8_t* w, size_t begin) {
    run_ = begin;
    // The line feed after the tag is written with the new tag.
    if (first_ && w[begin] == '\n') run_ = begin + 1;
    first_ = false;
  }

  // An unchanged record needs no action: it stays in the run and goes out later. With records at
  // 10 to 30, 30 to 55 and 55 to 80 and the middle one dropped, Leave writes 10 to 30 and sets
  // run_ to 55, and WindowDone writes 55 to 80.
  bool Record(const uint8_t* w, size_t begin, size_t end) {
    const uint8_t* record = w + begin;
    const size_t length = end - begin;
    if (*record == kIndividualMark) {
      if (dropIndividual_(record, length)) {
        return Leave(w, begin, end);
      }
      return true;
    }
    // Set once the first matching group is dropped under firstGroupOnly; later groups then stay in
    // the run untouched.
    if (groupsDone_) return true;
    if (dropGroup_(record, length)) {
      groupsDone_ = firstGroupOnly_;
      return Leave(w, begin, end);
    }
    if (pairKey_ != nullptr) {
      ForEachGroupMember(
          record, length, [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
            // The walk over the members goes on after a failed write, so failed_ makes the
            // remaining calls do nothing.
            if (failed_ || nl != pairName_.length || fl != pairFax_.length ||
                !FieldMatches(n, nl, pairKey_->name) || !FieldMatches(f, fl, pairKey_->fax)) {
              return;
            }
            // Writes everything before the pair and then steps over the pair and its last field
            // end. For a name at 40 and a three-byte fax at 44, run_ becomes 44 + 3 + 1 = 48. A
            // new pair goes out right here, which keeps the member's place in the group.
            failed_ = !Emit(w, static_cast<size_t>(n - w));
            run_ = static_cast<size_t>(f + fl + 1 - w);
            if (!failed_ && newPair_ != nullptr) failed_ = !WritePair(*newPair_);
          });
    }
    return !failed_;
  }

  bool WindowDone(const uint8_t* w, size_t end) { return !failed_ && Emit(w, end); }

 private:
  // run_ never moves back, so a position at or before it writes nothing.
  bool Emit(const uint8_t* w, size_t to) {
    if (to > run_ && !out_.Put(w + run_, to - run_)) return false;
    run_ = to > run_ ? to : run_;
    return true;
  }
  bool Leave(const uint8_t* w, size_t begin, size_t end) {
    failed_ = !Emit(w, begin);
    run_ = end;
    return !failed_;
  }
  // Each text ends within kKeyBytes including its zero, and the field end takes the place of that
  // zero, so two fields fit the array. "Ann" and "123" give 3 + 3 + 2 = 8 bytes.
  bool WritePair(const IndividualKey& pair) {
    uint8_t bytes[2 * kKeyBytes];
    const size_t n = std::strlen(pair.name), f = std::strlen(pair.fax);
    std::memcpy(bytes, pair.name, n);
    bytes[n] = kFieldEnd;
    std::memcpy(bytes + n + 1, pair.fax, f);
    bytes[n + 1 + f] = kFieldEnd;
    return out_.Put(bytes, n + f + 2);
  }

  TempWriter& out_;
  IndividualMatcher dropIndividual_;
  GroupMatcher dropGroup_;
  bool firstGroupOnly_;
  const IndividualKey* pairKey_;
  const IndividualKey* newPair_;
  KeyText pairName_{}, pairFax_{};
  size_t run_ = 0;
  bool first_ = true;
  bool groupsDone_ = false;
  bool failed_ = false;
};

}  // namespace

// Adds a record without touching the ones already there, so no temporary copy is needed.
int DirectoryStore::Append(File& file, const uint8_t* record, int length) {
  const int64_t size = file.Size();
  if (size < 0 || !file.Seek(size)) return DIR_WRITE_FAILED;
  if (!file.WriteAll(record, length)) {
    // No partial record may stay behind: the file goes back to its old size.
    files_.Truncate(file.Id(), size);
    return DIR_WRITE_FAILED;
  }
  return DIR_OK;
}

// The window must hold three times windowSize: at 1000, the scan uses bytes 0 to 1999 and the
// writer 2000 to 2999. Once the temporary file exists, current is closed on success and failure
// alike, so the caller cannot go on using it. The size is the one taken before the copy and marks
// where the scan ends.
int DirectoryStore::ReplaceByCopy(File& current, int64_t size, uint8_t* window, int32_t windowSize,
                                  const Edit& edit, const uint8_t* appended, int appendedLength) {
  std::u16string tempPath;
  File temp(files_, CreateTemporary(current_.c_str(), temporary_, tempPath));
  if (!temp.IsOpen()) return DIR_WRITE_FAILED;
  // The buffer holds the scan's two windows and then the writer's one.
  TempWriter out(temp, window + 2 * static_cast<size_t>(windowSize),
                 static_cast<size_t>(windowSize));
  // The tag is written first because the scan begins after the old one.
  int status = out.Put(kEmptyDirectory, kEmptyDirectoryLength) ? DIR_OK : DIR_WRITE_FAILED;
  if (status == DIR_OK) {
    Copier copier(out, edit);
    switch (ScanWindows(current, window, windowSize, kTagLength, size, edit.kinds, copier)) {
      case ScanEnd::kTooLong:
        status = DIR_NO_MEMORY;
        break;
      case ScanEnd::kReadFailed:
        status = DIR_ACCESS_FAILED;
        break;
      case ScanEnd::kWriteFailed:
        status = DIR_WRITE_FAILED;
        break;
      default:
        break;
    }
  }
  // The new record goes after all the copied ones, so a changed entry moves to the end of the
  // file.
  if (status == DIR_OK && appended != nullptr &&
      !out.Put(appended, static_cast<size_t>(appendedLength))) {
    status = DIR_WRITE_FAILED;
  }
  // Drain comes before Flush, since Flush knows nothing of the bytes still in the writer's buffer.
  // Both files are then closed, as an open file can block the rename.
  if (status == DIR_OK && !out.Drain()) status = DIR_WRITE_FAILED;
  if (status == DIR_OK && !files_.Flush(temp.Id())) status = DIR_WRITE_FAILED;
  temp.Close();
  current.Close();
  // One rename puts the complete copy in place; on failure the old file stays as it was.
  if (status == DIR_OK && !files_.Replace(current_.c_str(), tempPath.c_str())) {
    status = DIR_WRITE_FAILED;
  }
  if (status != DIR_OK) files_.Delete(tempPath.c_str());
  return status;
}

namespace {
// The fax number may fill its field with no zero at the end, so it first goes into a zeroed array
// one byte longer.
IndividualKey KeyOf(const FaxRecipient& r) {
  IndividualKey key;
  CopyStringA(key.name, r.name, kKeyBytes);
  char fax[sizeof(r.faxNumber) + 1] = {};
  std::memcpy(fax, r.faxNumber, sizeof(r.faxNumber));
  CopyStringA(key.fax, fax, kKeyBytes);
  return key;
}
}  // namespace

// Mode 0, or no old entry, appends the record. Other modes rewrite the file without the individual
// records that have the old key and put the new record at the end; if the old text gives no key,
// nothing is dropped.
int DirectoryStore::WriteIndividualEntry(const char16_t* oldDisplay, const FaxRecipient& recipient,
                                         const FaxRecipientInfo& info, int mode) {
  File file(files_, kNoFile);
  const int status = OpenCurrent(file);
  if (status != DIR_OK) return status;
  Buffer window(allocate_, 3 * kWindowSize);
  if (window.Data() == nullptr) return DIR_NO_MEMORY;
  uint8_t record[kMaxIndividualRecord];
  const int length = BuildIndividualRecord(cp_, recipient, info, record);
  if (mode == 0 || oldDisplay == nullptr) return Append(file, record, length);

  const int64_t size = file.Size();
  if (size < 0) return DIR_ACCESS_FAILED;
  IndividualKey oldKey;
  const bool known = IndividualKeyFromDisplay(cp_, oldDisplay, oldKey);
  const IndividualKey newKey = KeyOf(recipient);
  Edit edit;
  edit.kinds = kIndividuals;
  edit.dropIndividual = known ? &oldKey : nullptr;
  // Mode 2 also carries the change into the groups: if Ann with 123 becomes Ann with 456, her pair
  // is rewritten in each group that names her. In the other rewriting modes the groups keep the
  // old pair.
  if (mode == 2 && known) {
    edit.kinds |= kGroups;
    edit.pairKey = &oldKey;
    edit.newPair = &newKey;
  }
  return ReplaceByCopy(file, size, window.Data(), kWindowSize, edit, record, length);
}

// The record comes ready built and is written as it is. A null or empty one is refused with
// DIR_NO_MEMORY before anything is changed. On a rewrite, all groups with the old name go, whereas
// DeleteDirectoryEntry drops just the first.
int DirectoryStore::WriteGroupEntry(const char16_t* oldDisplay, const uint8_t* record, int length,
                                    int mode) {
  File file(files_, kNoFile);
  const int status = OpenCurrent(file);
  if (status != DIR_OK) return status;
  Buffer window(allocate_, 3 * kWindowSize);
  if (window.Data() == nullptr || record == nullptr || length <= 0) return DIR_NO_MEMORY;
  if (mode == 0 || oldDisplay == nullptr) return Append(file, record, length);

  const int64_t size = file.Size();
  if (size < 0) return DIR_ACCESS_FAILED;
  char oldName[kKeyBytes];
  GroupKeyFromDisplay(cp_, oldDisplay, oldName);
  Edit edit;
  edit.kinds = kGroups;
  edit.dropGroup = oldName;
  return ReplaceByCopy(file, size, window.Data(), kWindowSize, edit, record, length);
}

int DirectoryStore::DeleteDirectoryEntry(std::u16string_view display, int kind) {
  File file(files_, kNoFile);
  const int status = OpenCurrent(file);
  if (status != DIR_OK) return status;
  const int64_t size = file.Size();
  if (size < 0) return DIR_ACCESS_FAILED;
  const int32_t windowSize = WindowFor(size);
  Buffer window(allocate_, 3 * static_cast<size_t>(windowSize));
  if (window.Data() == nullptr) return DIR_NO_MEMORY;

  Edit edit;
  // Declared outside the branches because edit keeps pointers to them until the copy is done.
  IndividualKey key;
  char groupName[kKeyBytes];
  if (kind == kIndividualMark) {
    // The individual leaves the file and every group that names it.
    edit.kinds = kIndividuals | kGroups;
    // With newPair left null, matching pairs are removed from the groups rather than replaced. If
    // the text gives no key, the file is copied with its records unchanged.
    if (IndividualKeyFromDisplay(cp_, display, key)) {
      edit.dropIndividual = &key;
      edit.pairKey = &key;
    }
  } else {
    GroupKeyFromDisplay(cp_, display, groupName);
    edit.kinds = kGroups;
    edit.dropGroup = groupName;
    edit.firstGroupOnly = true;
  }
  return ReplaceByCopy(file, size, window.Data(), windowSize, edit, nullptr, 0);
}
