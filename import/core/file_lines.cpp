#include "import/core/file_lines.h"

#include <cstdlib>
#include <cstring>

#include "import/core/import_list.h"

void FileLines::Free() {
  std::free(lines_);
  std::free(buffer_);
  lines_ = nullptr;
  buffer_ = nullptr;
  lineCount_ = 0;
  encoding_ = TextEncoding::kAnsi;
}

int FileLines::Load(ImportFiles& files, const char* path, LineDecoding decoding) {
  Free();
  std::unique_ptr<ReadableFile> file = files.OpenForRead(path);
  if (!file) return kErrOpen;
  uint64_t size = 0;
  if (!file->Size(&size)) return kErrSize;
  if (size >= SIZE_MAX) return kErrMemory;
  // Only the bytes read and their terminator count, so the buffer needs no zero-filling.
  buffer_ = static_cast<char*>(ImportUnfilled(static_cast<size_t>(size) + 1));
  if (buffer_ == nullptr) return kErrMemory;
  const size_t got = size == 0 ? 0 : file->Read(buffer_, static_cast<size_t>(size));
  file.reset();
  if (got == 0) {
    Free();
    return kErrRead;
  }
  return Decode(got, decoding);
}

int FileLines::LoadBytes(const char* data, size_t size, LineDecoding decoding) {
  Free();
  if (size == 0) return kErrRead;
  buffer_ = static_cast<char*>(ImportUnfilled(size + 1));
  if (buffer_ == nullptr) return kErrMemory;
  std::memcpy(buffer_, data, size);
  return Decode(size, decoding);
}

int FileLines::Decode(size_t size, LineDecoding decoding) {
  if (decoding.toAnsi != nullptr) {
    const DetectedEncoding detected = DetectTextEncoding(buffer_, size);
    encoding_ = detected.encoding;
    size = ConvertTextToAnsi(buffer_, size, detected, *decoding.toAnsi);
  } else if (decoding.skipUtf8Mark && size >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0) {
    size -= 3;
    std::memmove(buffer_, buffer_ + 3, size);
  }
  buffer_[size] = '\0';
  return CutLines(size);
}

int FileLines::CutLines(size_t size) {
  // Bytes after an embedded NUL still count: lines are found by their line feeds.
  size_t feeds = 0;
  for (const char* p = buffer_;
       (p = static_cast<const char*>(std::memchr(p, '\n', buffer_ + size - p))) != nullptr; ++p)
    ++feeds;
  // Every element of the table is set below.
  lines_ = feeds + 1 > SIZE_MAX / sizeof(char*)
               ? nullptr
               : static_cast<char**>(ImportUnfilled((feeds + 1) * sizeof(char*)));
  if (lines_ == nullptr) {
    Free();
    return kErrMemory;
  }
  lines_[0] = buffer_;
  size_t n = 1;
  char* const end = buffer_ + size;
  for (char* p = buffer_; (p = static_cast<char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) {
    if (p > buffer_ && p[-1] == '\r')
      p[-1] = '\0';
    else
      *p = '\0';
    lines_[n++] = p + 1;
  }
  lineCount_ = n;
  return 0;
}

size_t FileLines::HeaderIndex() const {
  for (size_t i = 0; i + 1 < lineCount_; ++i)
    if (lines_[i][0] != '\0') return i;
  return lineCount_ - 1;
}
