// Conversion of the old, line-structured directory versions 0000 and 1000 into a new
// version-2000 file. The old file is read in windows like the current one and changed only
// in memory: each member line becomes an individual record in place, and the group's
// member pairs are gathered behind it in the same window.
#include <cstdlib>
#include <cstring>

#include "common/text_utils.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"

namespace {

struct OldBytes {
  uint8_t open, close, separator;  // G, E, S
};

OldBytes OldBytesFor(int status) {
  if (status == DIR_OLD_0000) return {'{', '}', '|'};
  return {0x01, 0x02, 0x03};
}

bool IsLineEnd(uint8_t b) { return b == '\r' || b == '\n'; }

// One group of an old file within the data of a window.
class OldGroup {
 public:
  OldGroup(uint8_t* data, size_t count, bool atFileEnd, const OldBytes& bytes, CodePagePort& cp)
      : d_(data), n_(count), atFileEnd_(atFileEnd), b_(bytes), cp_(cp) {}

  enum class Fit { kComplete, kCut };

  // Walks the group starting at `g` without changing anything: kCut when its data runs
  // past the window while the file goes on. `end` is where the next search begins.
  Fit Measure(size_t g, size_t& end) { return Walk(g, end, static_cast<NoEmit*>(nullptr)); }

  // Writes the group's new individuals and its group record; false on a failed write.
  template <typename Sink>
  bool Convert(size_t g, size_t& end, Sink& sink) {
    bool ok = true;
    auto emit = [&](const uint8_t* p, size_t len, const uint8_t* name, size_t nl,
                    const uint8_t* fax, size_t fl) {
      if (ok) ok = sink.Member(p, len, name, nl, fax, fl);
    };
    Walk(g, end, &emit);
    if (!ok) return false;
    return !finished_ || sink.Group(d_ + g, groupLength_);  // a malformed tail writes nothing
  }

 private:
  struct NoEmit {
    void operator()(const uint8_t*, size_t, const uint8_t*, size_t, const uint8_t*, size_t) {}
  };
  static constexpr int kLineEnd = -1;

  // Scans from `p` to the byte `stop` (kLineEnd: a CR or LF), stepping over the second byte
  // of double-byte characters; with `brackets` and `apply`, '[' and ']' become '(' and ')'.
  // Returns the position of the stop byte, or `limit` when there is none.
  size_t ScanTo(size_t p, size_t limit, int stop, bool brackets, bool apply) {
    while (p < limit) {
      const uint8_t c = d_[p];
      if (stop == kLineEnd ? IsLineEnd(c) : c == stop) return p;
      if (cp_.IsLeadByte(c)) {
        p += 2;
        continue;
      }
      if (apply && brackets && c == '[') d_[p] = '(';
      if (apply && brackets && c == ']') d_[p] = ')';
      ++p;
    }
    return limit;
  }

  size_t SkipLineEnd(size_t p) const { return p < n_ && IsLineEnd(d_[p]) ? p + 1 : p; }

  template <typename Emit>
  Fit Walk(size_t g, size_t& end, Emit* emit) {
    const bool apply = emit != nullptr;
    finished_ = false;
    end = n_;
    const size_t e = ScanTo(g + 1, n_, b_.close, true, apply);
    if (e >= n_) return Cut();
    // Skip one byte, and one more if it is a line end; then the member count line.
    const size_t countStart = SkipLineEnd(e + 2 > n_ ? n_ : e + 2);
    size_t q = countStart;
    while (q < n_ && !IsLineEnd(d_[q])) ++q;
    if (q >= n_) return Cut();
    char digits[9] = {};
    std::memcpy(digits, d_ + countStart, q - countStart < 8 ? q - countStart : 8);
    const int count = myatoi(digits);
    size_t p = SkipLineEnd(q + 1);
    size_t memberPos = e + 1;
    for (int k = 0; k < count; ++k) {
      if (p >= n_) {
        if (!atFileEnd_) return Cut();
        break;
      }
      if (d_[p] == b_.open) break;  // fewer lines than the count: the next group begins
      const size_t lineEnd = ScanTo(p, n_, kLineEnd, false, false);
      if (lineEnd >= n_) {
        if (!atFileEnd_) return Cut();
        break;  // a last line without its line end is not converted
      }
      if (apply) Line(p, lineEnd, memberPos, *emit);
      p = SkipLineEnd(lineEnd + 1);
    }
    end = p;
    if (apply) {
      d_[g] = kGroupMark;
      d_[e] = kFieldEnd;
      d_[memberPos] = kRecordEnd;  // memberPos never passes the last line end read
      groupLength_ = memberPos + 1 - g;
    }
    finished_ = true;
    return Fit::kComplete;
  }

  Fit Cut() { return atFileEnd_ ? Fit::kComplete : Fit::kCut; }

  // One member line [p, lineEnd): it becomes an individual record in place (marker on the
  // byte before it, separators to 0x03, line end to 0x04), and its pair moves to memberPos.
  template <typename Emit>
  void Line(size_t p, size_t lineEnd, size_t& memberPos, Emit& emit) {
    const size_t nameEnd = ScanTo(p, lineEnd, b_.separator, true, true);
    if (nameEnd >= lineEnd) return;  // no fax number: not a member line
    const size_t faxEnd = ScanTo(nameEnd + 1, lineEnd, b_.separator, false, false);
    if (faxEnd >= lineEnd) return;
    for (size_t i = nameEnd; i < lineEnd; i = ScanTo(i + 1, lineEnd, b_.separator, false, false)) {
      d_[i] = kFieldEnd;
    }
    d_[lineEnd] = kRecordEnd;
    d_[p - 1] = kIndividualMark;
    emit(d_ + p - 1, lineEnd - p + 2, d_ + p, nameEnd - p, d_ + nameEnd + 1, faxEnd - nameEnd - 1);
    const size_t pair = faxEnd + 1 - p;
    std::memmove(d_ + memberPos, d_ + p, pair);
    memberPos += pair;
  }

  uint8_t* d_;
  size_t n_;
  bool atFileEnd_;
  OldBytes b_;
  CodePagePort& cp_;
  bool finished_ = false;
  size_t groupLength_ = 0;
};

// Writes what the converter produces into the temporary file, each individual only once.
class ConvertSink {
 public:
  ConvertSink(File& out, CodePagePort& cp, EntryList& scratch)
      : out_(out), cp_(cp), scratch_(scratch) {}
  bool Member(const uint8_t* record, size_t length, const uint8_t* name, size_t nameLength,
              const uint8_t* fax, size_t faxLength) {
    DisplayText display;
    MakeIndividualDisplay(cp_, name, nameLength, fax, faxLength, display);
    if (scratch_.Contains(display.View())) return true;
    scratch_.Add(display.View(), kIndividualMark);
    return out_.WriteAll(record, static_cast<int32_t>(length));
  }
  bool Group(const uint8_t* record, size_t length) {
    return out_.WriteAll(record, static_cast<int32_t>(length));
  }

 private:
  File& out_;
  CodePagePort& cp_;
  EntryList& scratch_;
};

}  // namespace

int DirectoryStore::ConvertOldDirectory(const char16_t* source, const char16_t* destination,
                                        int status, EntryList& scratch) {
  const OldBytes bytes = OldBytesFor(status);
  files_.SetNormalAttributes(source);
  File in(files_, files_.OpenExisting(source));
  if (!in.IsOpen()) return DIR_ACCESS_FAILED;
  const int64_t size = in.Size();
  if (size < 0) return DIR_ACCESS_FAILED;
  const int32_t windowSize = size < kWindowSize ? static_cast<int32_t>(size) : kWindowSize;
  Buffer window(allocate_, static_cast<size_t>(windowSize));
  if (window.Data() == nullptr) return DIR_NO_MEMORY;

  std::u16string temp;
  File out(files_, CreateTemporary(destination, TemporaryPathFor(destination), temp));
  if (!out.IsOpen()) return DIR_WRITE_FAILED;
  int result = out.WriteAll(kEmptyDirectory, kEmptyDirectoryLength) ? DIR_OK : DIR_WRITE_FAILED;

  ConvertSink sink(out, cp_, scratch);
  int64_t pos = kTagLength;
  if (result == DIR_OK && size > pos && !in.Seek(pos)) result = DIR_ACCESS_FAILED;
  while (result == DIR_OK && pos < size) {
    const int32_t want = size - pos < windowSize ? static_cast<int32_t>(size - pos) : windowSize;
    if (in.ReadFull(window.Data(), want) != want) {
      result = DIR_ACCESS_FAILED;
      break;
    }
    const bool atFileEnd = pos + want >= size;
    OldGroup group(window.Data(), static_cast<size_t>(want), atFileEnd, bytes, cp_);
    size_t i = 0, next = static_cast<size_t>(want);
    while (result == DIR_OK) {
      const void* g = std::memchr(window.Data() + i, bytes.open, static_cast<size_t>(want) - i);
      if (g == nullptr) break;
      const size_t start = static_cast<size_t>(static_cast<const uint8_t*>(g) - window.Data());
      size_t end = 0;
      if (group.Measure(start, end) == OldGroup::Fit::kCut) {
        if (start == 0) result = DIR_NO_MEMORY;  // the group is larger than the window
        next = start;
        break;
      }
      if (!group.Convert(start, end, sink)) {
        result = DIR_WRITE_FAILED;
        break;
      }
      i = end;
    }
    if (result != DIR_OK || atFileEnd) break;
    pos += static_cast<int64_t>(next);
    if (next != static_cast<size_t>(want) && !in.Seek(pos)) result = DIR_ACCESS_FAILED;
  }
  if (result == DIR_OK && !files_.Flush(out.Id())) result = DIR_WRITE_FAILED;
  out.Close();
  in.Close();
  if (result == DIR_OK) {
    if (files_.Exists(destination)) files_.SetNormalAttributes(destination);
    if (!files_.Replace(destination, temp.c_str())) result = DIR_WRITE_FAILED;
  }
  if (result != DIR_OK) files_.Delete(temp.c_str());
  return result;
}
