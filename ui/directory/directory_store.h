// The fax directory store: which file is the current directory and how it is remembered,
// the file check, and the operations that list, read, add, change and delete entries. Every
// operation opens and closes the current file itself and reads it in windows of at most
// 16,384 bytes. New entries are appended in place; every change or deletion writes a
// complete copy into a temporary file that then replaces the current file in one step, so
// the directory is never lost: after any failure the file is exactly as it was.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/ports.h"
#include "ui/directory/directory_record.h"

enum DirStatus : int {
  DIR_OK = 0,
  DIR_ACCESS_FAILED = 1,  // cannot be opened (missing, read-only, in use elsewhere)
  DIR_NO_MEMORY = 2,      // no window buffer, or a record (old-format group) larger than it
  DIR_WRITE_FAILED = 3,   // temporary or target file not created, or a write fell short
  DIR_NOT_FOUND = 4,      // the entry to be read is not in the file
  DIR_BAD_FORMAT = 5,     // not a directory file (name or tag)
  DIR_OLD_0000 = 6,
  DIR_OLD_1000 = 7,
};

inline constexpr int kMaxPath = 360;

// 1 when the name ends in ".RFD" in any letter case and has at least 5 characters.
int HasDirectoryExtension(std::u16string_view name);
// The path with its last four characters replaced by ".TMP".
std::u16string TemporaryPathFor(std::u16string_view path);
// Whole strings equal with letter case ignored (ASCII and Latin-1 letters), as the list
// box's exact search compares them.
bool SameTextIgnoringCase(std::u16string_view a, std::u16string_view b);

// Creates the temporary file that is to replace `target`, exclusively: `first` (X.TMP), or
// when a file of that name stays in the way, one of a few numbered names (X.TM1 ... X.TM4).
// A leftover of an operation cut short is removed when it can be, never opened. The new
// file has the target's access rights before anything is written into it. `used` names it;
// kNoFile (and `used` empty) when no name could be created.
FileId CreateTemporaryFile(FilePort& files, const char16_t* target, const std::u16string& first,
                           std::u16string& used);

// A list of display strings: a list box in the Win32 shell, a vector in tests.
class EntryList {
 public:
  virtual ~EntryList() = default;
  virtual int Count() = 0;
  // True when an equal string (letter case ignored) is in the list.
  virtual bool Contains(std::u16string_view display) = 0;
  // Adds the string with its item data (1 individual, 2 group).
  virtual void Add(std::u16string_view display, int kind) = 0;
  virtual void Clear() = 0;
};

class MemoryEntryList : public EntryList {
 public:
  struct Item {
    std::u16string display;
    int kind;
  };
  int Count() override { return static_cast<int>(items.size()); }
  bool Contains(std::u16string_view display) override;
  void Add(std::u16string_view display, int kind) override {
    items.push_back({std::u16string(display), kind});
  }
  void Clear() override { items.clear(); }
  std::vector<Item> items;
};

// What listing reports; the shell turns it into its message.
enum class ListResult {
  kDone,
  kMissing,       // the file cannot be opened: "not found" message (code 4)
  kAccessFailed,  // size or data cannot be read: code 1
  kBadFormat,     // empty or not a version-2000 file: code 5
  kNoMemory,      // no window buffer: out-of-memory text, warning icon
  kTooLong,       // a record longer than the window: out-of-memory text, error icon
  kFull,          // selection mode 1 with 50 recipients already: no message
};

// The directory dialog's working list, filled by ListGroupMembers in selection mode 1.
struct WorkingSelection {
  int32_t* count;
  FaxRecipient* slots;        // kMaxRecipients
  FaxRecipientInfo* details;  // kMaxRecipients
};

// The questions of ListGroupMembers in selection mode 1.
class MemberPrompts {
 public:
  virtual ~MemberPrompts() = default;
  // The member is in the list already: true to add it again.
  virtual bool AddDuplicate(const std::u16string& name, const std::u16string& fax) = 0;
  // The list reached 50 recipients and more members follow.
  virtual void LimitReached() = 0;
};

// Offers to convert an old directory file; 1 with `path` naming the new file, else 0. It
// also tells the user what locating the directory did to the default file.
class ConversionOffer {
 public:
  virtual ~ConversionOffer() = default;
  virtual int Offer(std::u16string& path, int status) = 0;
  // The default file was no directory file: it now has the name `backup`, and an empty
  // directory was created in its place.
  virtual void DefaultMovedAside(const std::u16string& path, const std::u16string& backup) {
    (void)path;
    (void)backup;
  }
  // The default file cannot be used and was left as it was: code 1 when it cannot be
  // opened or renamed (in use elsewhere), 5 when it is no directory file and every name to
  // keep it under is taken. No directory is current for this opening.
  virtual void DefaultLeftAlone(const std::u16string& path, int code) {
    (void)path;
    (void)code;
  }
};

class DirectoryStore {
 public:
  using Allocator = void* (*)(size_t);

  DirectoryStore(FilePort& files, CodePagePort& codePage);

  FilePort& Files() { return files_; }
  CodePagePort& CodePage() { return cp_; }
  // Window buffers come from here (checked allocation, released with free).
  void SetAllocator(Allocator allocate) { allocate_ = allocate; }

  const std::u16string& CurrentPath() const { return current_; }
  const std::u16string& TemporaryPath() const { return temporary_; }
  const std::u16string& RememberedPathFile() const { return rememberedFile_; }
  // The drive root of the Windows directory: the folder of import result files.
  const std::u16string& ImportFolder() const { return importFolder_; }

  // Status 0, 1, 5, 6 or 7. By name, the file is opened and closed; an open file is read
  // from its position and left after the tag.
  int CheckDirectoryFile(const char16_t* path);
  int CheckDirectoryFile(File& file);
  // Replaces the file's content by the text and one line feed, in one step (a copy that
  // replaces the file), so the old content stays whole when writing fails. False then.
  bool WriteLineFile(const char16_t* path, std::string_view text);

  // Chooses the current directory from "RFD.INI" in `windowsDir` (empty when the system
  // gave none), falling back to "DEFAULT.RFD", created empty when it does not exist; old
  // files go through `offer`. A default file that is no directory file is renamed aside
  // (DEFAULT.BAK, DEFAULT1.BAK, ...) before the empty one is created; one that cannot be
  // opened is left as it is. Both are told through `offer`. 1 when a directory is current,
  // 0 when none.
  int LocateCurrentDirectory(std::u16string_view windowsDir, ConversionOffer& offer);
  // 0 when the current file opens, is not empty and is a version-2000 file; else the code
  // to report (4 not openable, 1 size unknown, 5 empty or other format).
  int VerifyCurrentDirectory();
  // Makes the path current and remembers it; the file itself is not touched.
  void SelectDirectoryFile(std::u16string_view path);

  ListResult ListDirectoryEntries(EntryList& list);
  // Status 0, 1, 2, 4 or 5; on 0 the records hold the entry (speedDial and state are kept).
  int ReadIndividualEntry(std::u16string_view display, FaxRecipient& recipient,
                          FaxRecipientInfo& info);
  // Selection mode 0: members not yet in the list are added. Mode 1 also fills `working`
  // and asks through `prompts`. kDone also when no such group exists.
  ListResult ListGroupMembers(EntryList& list, std::u16string_view groupName, int selectionMode,
                              WorkingSelection* working, MemberPrompts* prompts);
  // Mode 0 (or no old display string) appends; modes 1 and 2 replace the entry named by
  // the old display string (mode 2 under a new key, with its member pairs in every group).
  // Status 0, 1, 2, 3 or 5.
  int WriteIndividualEntry(const char16_t* oldDisplay, const FaxRecipient& recipient,
                           const FaxRecipientInfo& info, int mode);
  int WriteGroupEntry(const char16_t* oldDisplay, const uint8_t* record, int length, int mode);
  // Kind 1 individual (its pairs leave every group), 2 group. An entry already gone is no
  // error. Status 0, 1, 2, 3 or 5.
  int DeleteDirectoryEntry(std::u16string_view display, int kind);

  // Converts an old file (status 6 or 7) into a new version-2000 file at `destination`,
  // writing each individual once (duplicates by `scratch`, which the caller empties).
  // Status 0, 1 (source unreadable), 2 or 3. The source's content is never changed.
  int ConvertOldDirectory(const char16_t* source, const char16_t* destination, int status,
                          EntryList& scratch);

 private:
  struct Edit;
  // A window buffer from the store's allocator, freed on every way out.
  class Buffer {
   public:
    Buffer(Allocator allocate, size_t size)
        : data_(static_cast<uint8_t*>(allocate(size == 0 ? 1 : size))) {}
    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;
    ~Buffer() { std::free(data_); }
    uint8_t* Data() const { return data_; }

   private:
    uint8_t* data_;
  };
  int OpenCurrent(File& file);
  // Opens the current file for reading and checks its size and tag, as every reader must.
  ListResult OpenChecked(File& file, int64_t& size);
  int Append(File& file, const uint8_t* record, int length);
  int ReplaceByCopy(File& current, int64_t size, uint8_t* window, int32_t windowSize,
                    const Edit& edit, const uint8_t* appended, int appendedLength);
  std::u16string ReadRememberedPath();
  FileId CreateTemporary(const char16_t* target, const std::u16string& first,
                         std::u16string& used) {
    return CreateTemporaryFile(files_, target, first, used);
  }
  // Renames a default file that is no directory file to a free backup name, given back in
  // `backup`. DIR_OK; DIR_ACCESS_FAILED when the rename failed, DIR_BAD_FORMAT when every
  // name was taken (the file stays as it is in both).
  int MoveAside(const std::u16string& path, std::u16string& backup);
  // Step 4 of locating: the default file, created, converted or moved aside. 1 when it is
  // current, 0 when no directory is current.
  int UseDefaultDirectory(ConversionOffer& offer);

  FilePort& files_;
  CodePagePort& cp_;
  Allocator allocate_;
  std::u16string current_;
  std::u16string temporary_;
  std::u16string rememberedFile_;
  std::u16string importFolder_;
};
