// A text file read whole into one NUL-terminated buffer and cut into lines in place.
#pragma once

#include <cstddef>

#include "common/ports.h"
#include "import/core/import_files.h"
#include "import/core/text_encoding.h"

// How the bytes read become the text that is cut into lines.
struct LineDecoding {
  // Drops a UTF-8 mark at the start and reads the rest as it is.
  bool skipUtf8Mark = false;
  // When set, the encoding is found (DetectTextEncoding) and Unicode text is converted to
  // this ANSI code page, its mark dropped.
  CodePagePort* toAnsi = nullptr;
};

class FileLines {
 public:
  FileLines() = default;
  FileLines(const FileLines&) = delete;
  FileLines& operator=(const FileLines&) = delete;
  ~FileLines() { Free(); }

  // LoadFileLines: 0, or -1 (open), -2 (size), -3 (memory), -4 (nothing read).
  int Load(ImportFiles& files, const char* path, LineDecoding decoding = {});
  // The same from bytes already in memory: 0, -3 or -4.
  int LoadBytes(const char* data, size_t size, LineDecoding decoding = {});
  void Free();

  // One element per line feed plus one for the text after the last line feed.
  size_t LineCount() const { return lineCount_; }
  char* Line(size_t i) const { return lines_[i]; }
  // The first non-empty line among all but the last element; the last element when all of
  // them are empty.
  size_t HeaderIndex() const;
  // Data rows run from the line after the header up to the last line feed: the text after
  // the last line feed is not a row.
  size_t DataEnd() const { return lineCount_ - 1; }
  // What the text was read as (kAnsi unless decoding was asked for).
  TextEncoding Encoding() const { return encoding_; }

 private:
  int Decode(size_t size, LineDecoding decoding);
  // `feeds`: the text's line feeds when already counted, SIZE_MAX otherwise.
  int CutLines(size_t size, size_t feeds);

  char* buffer_ = nullptr;
  char** lines_ = nullptr;
  size_t lineCount_ = 0;
  TextEncoding encoding_ = TextEncoding::kAnsi;
};
