// The window scan: a directory file of any size is read in windows of at most 16,384
// bytes. A record counts only when its 0x04 lies in the data read; a record cut by the end
// of a window is kept and found whole with the next window, and a record longer than the
// window cannot be handled. The file is read at offsets that are multiples of the window
// size (the cut record is carried over in memory instead of being read again), so every
// read covers whole pages of the file.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/ports.h"
#include "ui/directory/directory_record.h"

inline constexpr int32_t kWindowSize = 16384;

// Which record kinds a scan hands to its visitor; records of the other kind are passed over.
inline constexpr unsigned kIndividuals = 1u << kIndividualMark;
inline constexpr unsigned kGroups = 1u << kGroupMark;

enum class ScanEnd { kDone, kStopped, kTooLong, kReadFailed, kWriteFailed };

// The visitor:
//   void Start(const uint8_t* data, size_t begin)  a window's data begins at `begin`;
//   bool Record(const uint8_t* data, size_t begin, size_t end)  one wanted record
//        [begin, end) with its first byte and its 0x04; false stops the scan;
//   bool WindowDone(const uint8_t* data, size_t end)  every byte before `end` has been
//        seen (records or plain bytes); false (a failed write) stops the scan.
// `buffer` holds 2 x windowSize bytes: a cut record and the next window. Bytes after the
// last 0x04 at the end of the file (a cut record) are never seen.
template <typename Visitor>
ScanEnd ScanWindows(File& file, uint8_t* buffer, int32_t windowSize, int64_t from, int64_t size,
                    unsigned kinds, Visitor& visitor) {
  const size_t window = static_cast<size_t>(windowSize);
  int64_t pos = from - from % windowSize;  // the window that holds `from`
  if (!file.Seek(pos)) return ScanEnd::kReadFailed;
  size_t skip = static_cast<size_t>(from - pos);  // bytes before `from` in the first window
  size_t carried = 0;                             // a cut record at the buffer's start
  // Inside a record of the unwanted kind that is longer than the window: its bytes pass as
  // plain bytes up to its 0x04, so nothing inside it is taken for a record.
  bool passing = false;
  while (pos < size) {
    const int64_t left = size - pos;
    const int32_t want = left < windowSize ? static_cast<int32_t>(left) : windowSize;
    if (file.ReadFull(buffer + carried, want) != want) return ScanEnd::kReadFailed;
    pos += want;
    const bool more = pos < size;
    const size_t count = carried + static_cast<size_t>(want);
    size_t i = skip, seen = count;
    carried = 0;
    skip = 0;
    visitor.Start(buffer, i);
    if (passing) {
      const void* stop = std::memchr(buffer + i, kRecordEnd, count - i);
      passing = stop == nullptr;
      i = passing ? count : static_cast<size_t>(static_cast<const uint8_t*>(stop) - buffer) + 1;
    }
    while (i < count) {
      size_t begin = i;
      // Records of both kinds are framed even when only one kind is wanted: a framing byte
      // inside another record (a damaged file) must not start a record of its own, or a
      // reader of one kind would see records that the others do not.
      while (begin < count && !(buffer[begin] == kIndividualMark || buffer[begin] == kGroupMark)) {
        ++begin;
      }
      if (begin == count) break;
      const bool wanted = ((kinds >> buffer[begin]) & 1u) != 0;
      const void* stop = std::memchr(buffer + begin + 1, kRecordEnd, count - begin - 1);
      if (stop == nullptr) {
        seen = begin;  // found whole with the next window (at the end of the file: dropped)
        if (more) {
          carried = count - begin;
          if (carried > window) {
            if (wanted) return ScanEnd::kTooLong;
            seen = count;
            carried = 0;
            passing = true;
          }
        }
        break;
      }
      const size_t end = static_cast<size_t>(static_cast<const uint8_t*>(stop) - buffer) + 1;
      if (wanted) {
        if (end - begin > window) return ScanEnd::kTooLong;
        if (!visitor.Record(buffer, begin, end)) {
          return visitor.WindowDone(buffer, end) ? ScanEnd::kStopped : ScanEnd::kWriteFailed;
        }
      }
      i = end;
    }
    if (!visitor.WindowDone(buffer, seen)) return ScanEnd::kWriteFailed;
    if (carried > 0) std::memmove(buffer, buffer + seen, carried);
  }
  return ScanEnd::kDone;
}
