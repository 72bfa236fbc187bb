// Text helpers of the kvdir tool: UTF-8 and UTF-16, ANSI text through the code page port,
// the letter-case fold the directory's lists compare with, and whole files read at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/ports.h"

std::string Utf8(std::u16string_view text);
// Invalid sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
std::u16string AnsiToUtf16(CodePagePort& cp, std::string_view ansi);
std::string Utf16ToAnsi(CodePagePort& cp, std::u16string_view text);

// The text with letter case folded as the list boxes' exact search ignores it (ASCII and
// Latin-1 letters): two texts are equal after folding exactly when SameTextIgnoringCase
// says they are.
std::u16string Folded(std::u16string_view text);
// The key of an individual as the dialogs compare it: its display string, folded.
std::u16string IndividualKeyText(CodePagePort& cp, std::string_view name, std::string_view fax);
std::u16string GroupKeyText(CodePagePort& cp, std::string_view name);

// Appends the ANSI text, converted and folded, to `out`.
void AppendFoldedAnsi(CodePagePort& cp, std::string_view ansi, std::u16string& out);
// A well-mixed hash of a key.
uint64_t KeyHash(std::u16string_view key);

// Folded keys of entries with a value each, in one open-addressing table over one buffer
// of key text, so that a directory of any size is indexed without an allocation per key.
class KeySet {
 public:
  explicit KeySet(CodePagePort& cp) : cp_(cp) {}
  // The key of an individual ("name <fax>" folded) or a group (its name folded), built in
  // a scratch buffer that the next call reuses.
  std::u16string_view IndividualKey(std::string_view name, std::string_view fax);
  std::u16string_view GroupKey(std::string_view name);
  // Adds the key with its value; when an equal key is there already, keeps it and returns
  // its value instead (else -1).
  int64_t Insert(std::u16string_view key, int64_t value);
  // The value of an equal key, or -1.
  int64_t Find(std::u16string_view key) const;
  size_t Size() const { return count_; }
  // Room for `count` keys without growing. Values and the key text stay below 2^31.
  void Reserve(size_t count);

 private:
  // 16 bytes, so that a lookup touches one cache line of a small table.
  struct Slot {
    uint32_t hash = 0;
    uint32_t offset = 0;
    uint32_t length = 0;
    int32_t value = -1;  // -1: empty
  };
  void AppendFolded(std::string_view ansi);
  size_t Locate(std::u16string_view key, uint32_t hash) const;
  void Rehash(size_t slots);

  CodePagePort& cp_;
  std::u16string scratch_;
  std::u16string text_;
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

std::u16string Decimal(int64_t value);

// The ANSI text cut to at most `max` bytes without splitting a double-byte character.
std::string_view CutAnsi(CodePagePort& cp, std::string_view text, size_t max);

// A whole file in memory (checked allocation), opened for reading only.
class FileBytes {
 public:
  FileBytes() = default;
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  ~FileBytes() { std::free(data_); }
  enum Result { kOk, kOpenFailed, kReadFailed, kNoMemory };
  Result Load(FilePort& files, const char16_t* path);
  const uint8_t* Data() const { return data_; }
  size_t Size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};
