/*
 * Reads a CSV file into one zero-filled buffer and cuts it up in place. LoadFileLines hands the
 * buffer to TakeFileImage, which ends each line with NUL and records where it starts; SplitCsvLine
 * then cuts one line into fields. Lines and fields point into that buffer, so they die with
 * FileLines::Release.
 */
#include "import/speeddial/csv_rules.h"

#include <cstdio>
#include <cstdlib>

namespace sdcsv {
namespace {

struct CsvState {
  CallocFn calloc_fn = &std::calloc;
};
CsvState& State() {
  static CsvState state;
  return state;
}

struct FileCloser {
  std::FILE* f;
  ~FileCloser() {
    if (f != nullptr) std::fclose(f);
  }
};

}  // namespace

void SetCsvCalloc(CallocFn fn) { State().calloc_fn = fn != nullptr ? fn : &std::calloc; }

void FileLines::Release() {
  std::free(lines_);
  std::free(buffer_);
  lines_ = nullptr;
  buffer_ = nullptr;
  count_ = 0;
}

int FileLines::HeaderIndex() const {
  for (int i = 0; i + 1 < count_; ++i)
    if (lines_[i][0] != '\0') return i;
  return count_ - 1;
}

int TakeFileImage(char* buffer, size_t size, FileLines& out) {
  out.Release();
  out.buffer_ = buffer;
  // One line more than there are line feeds, so the table is sized exactly.
  size_t feeds = 0;
  for (size_t i = 0; i < size; ++i)
    if (buffer[i] == '\n') ++feeds;
  out.lines_ = static_cast<char**>(State().calloc_fn(feeds + 1, sizeof(char*)));
  // The buffer already belongs to out, so Release frees it on failure too and the caller must not.
  if (out.lines_ == nullptr) {
    out.Release();
    return kNoMemory;
  }
  int n = 0;
  out.lines_[n++] = buffer;
  for (size_t i = 0; i < size; ++i) {
    if (buffer[i] != '\n') continue;
    // For "a\r\nb" the NUL replaces the "\r", the line feed stays unused behind it, and the next
    // line starts at "b".
    if (i > 0 && buffer[i - 1] == '\r')
      buffer[i - 1] = '\0';
    else
      buffer[i] = '\0';
    out.lines_[n++] = buffer + i + 1;
  }
  out.count_ = n;
  return 0;
}

int LoadFileLines(const char* path, FileLines& out) {
  out.Release();
  FileCloser file{std::fopen(path, "rb")};
  if (file.f == nullptr) return kOpenFailed;
  if (std::fseek(file.f, 0, SEEK_END) != 0) return kSizeFailed;
  const long size = std::ftell(file.f);
  if (size < 0 || std::fseek(file.f, 0, SEEK_SET) != 0) return kSizeFailed;
  // The extra zero byte ends the last line, also when fread delivers less than the measured size.
  auto* buffer = static_cast<char*>(State().calloc_fn(static_cast<size_t>(size) + 1, 1));
  if (buffer == nullptr) return kNoMemory;
  const size_t got = std::fread(buffer, 1, static_cast<size_t>(size), file.f);
  if (got == 0) {
    std::free(buffer);
    return kNothingRead;
  }
  return TakeFileImage(buffer, got, out);
}

// A quote counts only as the first character of a field. `"a""b",c` gives `a"b` and `c`; a
// trailing comma gives a last empty field.
int SplitCsvLine(char** fields) {
  char* p = fields[0];
  if (*p == '\0') return 0;
  for (int n = 0;; ++n) {
    if (n == kMaxCsvFields - 1) {
      fields[n] = p;  // the last field keeps the rest of the line, commas included
      return kMaxCsvFields;
    }
    if (*p == '"') {
      char* src = p + 1;
      // dst never overtakes src, because a doubled quote shrinks to one.
      char* dst = p + 1;
      fields[n] = dst;
      for (;;) {
        if (*src == '\0') return kUnclosedQuote;
        if (*src == '"') {
          if (src[1] == '"') {
            *dst++ = '"';
            src += 2;
            continue;
          }
          *dst = '\0';
          ++src;
          break;
        }
        *dst++ = *src++;
      }
      while (*src != '\0' && *src != ',') ++src;  // text after the closing quote is ignored
      p = src;
    } else {
      fields[n] = p;
      while (*p != '\0' && *p != ',') ++p;
    }
    if (*p == '\0') return n + 1;
    *p++ = '\0';
  }
}

void TrimBlanks(char* text) {
  int start = 0;
  while (text[start] == ' ') ++start;
  int len = 0;
  while (text[start + len] != '\0') {
    text[len] = text[start + len];
    ++len;
  }
  while (len > 0 && text[len - 1] == ' ') --len;
  text[len] = '\0';
}

void ReplaceBrackets(char* text) {
  for (char* p = text; *p != '\0'; ++p) {
    if (static_cast<unsigned char>(*p) >= 128) {
      // A lead byte just before the NUL must stop the loop, or the skip would jump over the
      // terminator.
      if (p[1] == '\0') break;
      ++p;
    } else if (*p == '[') {
      *p = '(';
    } else if (*p == ']') {
      *p = ')';
    }
  }
}

// "fax 12-34[5]" becomes "FAX12-345" and returns 9.
int SanitizeFaxNumber(char* text) {
  int out = 0;
  for (int i = 0; text[i] != '\0'; ++i) {
    char c = text[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    const auto u = static_cast<unsigned char>(c);
    if (u < 33 || u > 122 || c == ',' || c == '[' || c == ']') continue;
    text[out++] = c;
  }
  text[out] = '\0';
  return out;
}

}  // namespace sdcsv
