// Text helpers of the kvdir tool: UTF-8 and UTF-16, ANSI text through the code page port,
// the letter-case fold the directory's lists compare with, and whole files read at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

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

std::u16string Decimal(int64_t value);

// The ANSI text cut to at most `max` bytes without splitting a double-byte character.
std::string_view CutAnsi(CodePagePort& cp, std::string_view text, size_t max);

// A whole file in memory (checked allocation).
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
