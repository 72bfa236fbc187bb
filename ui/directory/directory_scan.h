// The window scan: a directory file of any size is read in windows of at most 16,384
// bytes. A record counts only when its 0x04 lies in the data read; a record cut by the end
// of a window is read again whole at the start of the next one, and a record longer than
// the window cannot be handled.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/ports.h"
#include "ui/directory/directory_record.h"

inline constexpr int32_t kWindowSize = 16384;

// Which record kinds a scan looks at; the bytes of other records pass as plain bytes.
inline constexpr unsigned kIndividuals = 1u << kIndividualMark;
inline constexpr unsigned kGroups = 1u << kGroupMark;

enum class ScanEnd { kDone, kStopped, kTooLong, kReadFailed, kWriteFailed };

// The visitor:
//   bool Record(const uint8_t* window, size_t begin, size_t end)  one wanted record
//        [begin, end) with its first byte and its 0x04; false stops the scan;
//   bool WindowDone(const uint8_t* window, size_t end)  every byte before `end` has been
//        seen (records or plain bytes); false (a failed write) stops the scan.
// Bytes after the last 0x04 at the end of the file (a cut record) are never seen.
template <typename Visitor>
ScanEnd ScanWindows(File& file, uint8_t* window, int32_t windowSize, int64_t from, int64_t size,
                    unsigned kinds, Visitor& visitor) {
  int64_t pos = from;
  if (!file.Seek(pos)) return ScanEnd::kReadFailed;
  while (pos < size) {
    const int64_t left = size - pos;
    const int32_t want = left < windowSize ? static_cast<int32_t>(left) : windowSize;
    const int32_t n = file.ReadFull(window, want);
    if (n != want) return ScanEnd::kReadFailed;
    const bool more = pos + n < size;
    const size_t count = static_cast<size_t>(n);
    size_t i = 0, seen = count;
    bool cut = false;
    while (i < count) {
      size_t begin = i;
      while (begin < count && !(window[begin] <= kGroupMark && ((kinds >> window[begin]) & 1u))) {
        ++begin;
      }
      if (begin == count) break;
      const void* stop = std::memchr(window + begin + 1, kRecordEnd, count - begin - 1);
      if (stop == nullptr) {
        if (more && begin == 0) return ScanEnd::kTooLong;
        seen = begin;  // read again from here (or, at the end of the file, dropped)
        cut = more;
        break;
      }
      const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(stop) - window) + 1;
      if (!visitor.Record(window, begin, end)) {
        return visitor.WindowDone(window, end) ? ScanEnd::kStopped : ScanEnd::kWriteFailed;
      }
      i = end;
    }
    if (!visitor.WindowDone(window, seen)) return ScanEnd::kWriteFailed;
    if (!more) break;
    pos += static_cast<int64_t>(seen);
    if (cut && !file.Seek(pos)) return ScanEnd::kReadFailed;
  }
  return ScanEnd::kDone;
}
