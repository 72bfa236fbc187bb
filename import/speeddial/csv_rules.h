// CSV file reading and the text rules the speed-dial reader needs. These follow the CSV
// source's rules exactly; they live here, in their own namespace, only until the CSV source
// of the import program provides them, and are then replaced by its versions.
#pragma once

#include <cstddef>

namespace sdcsv {

inline constexpr int kMaxCsvFields = 1025;

// Error codes shared with the other file sources.
inline constexpr int kOpenFailed = -1;
inline constexpr int kSizeFailed = -2;
inline constexpr int kNoMemory = -3;
inline constexpr int kNothingRead = -4;
inline constexpr int kUnclosedQuote = -6;

// The whole file, NUL-terminated, with a table of line starts. Lines are cut in place: the
// line feed (or a carriage return right before it) becomes NUL.
class FileLines {
 public:
  FileLines() = default;
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;
  ~FileLines() { Release(); }

  int count() const { return count_; }
  char* line(int i) const { return lines_[i]; }
  // Index of the header: the first non-empty line among all but the last; the last line
  // when all of them are empty.
  int HeaderIndex() const;
  void Release();

 private:
  friend int TakeFileImage(char* buffer, size_t size, FileLines& out);
  char* buffer_ = nullptr;
  char** lines_ = nullptr;
  int count_ = 0;
};

// Reads the file at `path` into `out`; 0 or kOpenFailed, kSizeFailed, kNoMemory, kNothingRead.
int LoadFileLines(const char* path, FileLines& out);
// Builds the line table over a NUL-terminated buffer of `size` bytes, taking it over (it
// must come from malloc); 0 or kNoMemory. Used by LoadFileLines and by the fuzz target.
int TakeFileImage(char* buffer, size_t size, FileLines& out);

// Splits the line that fields[0] points at, in place; fields has kMaxCsvFields elements.
// Returns the number of fields, 0 for an empty line, or kUnclosedQuote.
int SplitCsvLine(char** fields);
// Removes leading and trailing blanks (byte 32 only) in place.
void TrimBlanks(char* text);
// Square brackets become round ones; the second byte of a double-byte character is skipped.
void ReplaceBrackets(char* text);
// Upper-cases ASCII letters and removes every byte outside "!".."z" and every ",", "[", "]".
// Returns the new length.
int SanitizeFaxNumber(char* text);

// Allocation used for the file image and the line table; tests replace it to fail.
using CallocFn = void* (*)(size_t count, size_t size);
void SetCsvCalloc(CallocFn fn);

}  // namespace sdcsv
