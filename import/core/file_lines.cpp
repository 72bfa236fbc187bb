#include "import/core/file_lines.h"

#include <cstdint>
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

namespace {
// Counts the line feeds of a text that is all ASCII and sets *firstHigh to `size`: in the
// same pass the encoding's check of such a text costs next to nothing beyond the count the
// line table needs anyway. Otherwise stops at the first byte of 128 or more, sets
// *firstHigh to its place and returns no count.
size_t CountAsciiLineFeeds(const char* data, size_t size, size_t* firstHigh) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(data);
  size_t feeds = 0;
  size_t i = 0;
  *firstHigh = size;
  // Blocks of 64 bytes, written so that the compiler can use vector instructions.
  for (; i + 64 <= size; i += 64) {
    unsigned char high = 0, blockFeeds = 0;
    for (size_t k = 0; k < 64; ++k) {
      high |= bytes[i + k];
      blockFeeds += bytes[i + k] == '\n';
    }
    if ((high & 0x80) != 0) break;  // found below
    feeds += blockFeeds;
  }
  for (; i < size; ++i) {
    if (bytes[i] >= 0x80) {
      *firstHigh = i;
      return 0;
    }
    feeds += bytes[i] == '\n';
  }
  return feeds;
}
}  // namespace

int FileLines::Decode(size_t size, LineDecoding decoding) {
  size_t feeds = SIZE_MAX;  // not counted yet
  if (decoding.toAnsi != nullptr) {
    size_t firstHigh = size;
    const size_t counted = CountAsciiLineFeeds(buffer_, size, &firstHigh);
    DetectedEncoding detected;
    if (firstHigh == size) {
      feeds = counted;  // ASCII only: the code page's text as it is
    } else if (firstHigh == 0) {
      detected = DetectTextEncoding(buffer_, size);  // a mark is looked for
    } else if (IsMultiByteUtf8(buffer_ + firstHigh, size - firstHigh)) {
      detected.encoding = TextEncoding::kUtf8;  // what comes before is ASCII
    }
    encoding_ = detected.encoding;
    size = ConvertTextToAnsi(buffer_, size, detected, *decoding.toAnsi);
  } else if (decoding.skipUtf8Mark && size >= 3 && std::memcmp(buffer_, "\xEF\xBB\xBF", 3) == 0) {
    size -= 3;
    std::memmove(buffer_, buffer_ + 3, size);
  }
  buffer_[size] = '\0';
  return CutLines(size, feeds);
}

int FileLines::CutLines(size_t size, size_t feeds) {
  // Bytes after an embedded NUL still count: lines are found by their line feeds.
  if (feeds == SIZE_MAX) {
    feeds = 0;
    for (const char* p = buffer_;
         (p = static_cast<const char*>(std::memchr(p, '\n', buffer_ + size - p))) != nullptr; ++p)
      ++feeds;
  }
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
  // The table holds feeds + 1 elements, whatever the text: no element is written past it.
  for (char* p = buffer_;
       n <= feeds && (p = static_cast<char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p) {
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
