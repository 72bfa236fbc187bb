#include "import/core/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "common/utf8.h"

namespace {
constexpr char16_t kReplacement = 0xFFFD;  // a broken sequence: the code page's "?"

bool StartsWith(const char* data, size_t size, const char* mark, size_t length) {
  return size >= length && std::memcmp(data, mark, length) == 0;
}

// Whether the eight bytes at `p` are all ASCII.
bool AllAscii8(const unsigned char* p) {
  uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return (word & 0x8080808080808080ull) == 0;
}

// The same for 32 bytes.
bool AllAscii32(const unsigned char* p) {
  uint64_t w[4];
  std::memcpy(w, p, sizeof w);
  return ((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ull) == 0;
}

// Combining marks that compose with the character before them: a run of converted text is
// never cut in front of one.
bool IsCombining(char32_t cp) {
  return (cp >= 0x300 && cp <= 0x36F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F);
}

// Converts runs of non-ASCII text through the code page port, a bounded piece at a time;
// ASCII bytes are copied as they are. The text is written over itself: `out` never passes
// the next byte still to be read.
class RunConverter {
 public:
  RunConverter(char* out, CodePagePort& ansi) : out_(out), ansi_(ansi) {}
  char* out() const { return out_; }
  // An ASCII character of the source.
  void Ascii(char c) {
    *out_++ = c;
    lastAscii_ = true;
  }
  void CopyAscii(const void* from, size_t n) {
    std::memmove(out_, from, n);
    out_ += n;
    lastAscii_ = true;
  }
  // A byte of the code page for a character already converted.
  void Converted(char c) {
    *out_++ = c;
    lastAscii_ = false;
  }
  // Starts a run; the ASCII character of the source written just before it (when there is
  // one) is taken back into the run, so that a combining mark after it composes with it.
  void Begin() {
    units_ = 0;
    if (lastAscii_) {
      --out_;
      Add(static_cast<unsigned char>(*out_));
    }
    lastAscii_ = false;
  }
  // Whether the run should be written before `cp` is added: when it is nearly full, except
  // in front of a combining mark, and always when it has no room for two more units.
  bool FullBefore(char32_t cp) const {
    return units_ + 2 > kUnits || (units_ + 16 > kUnits && !IsCombining(cp));
  }
  void Add(char32_t cp) { units_ += EncodeUtf16(cp, units_16_ + units_); }
  // Writes the run's ANSI text; `unread` is the first byte not yet read.
  void End(const char* unread) {
    if (units_ == 0) return;
    char ansi[kUnits * 3 + 1];
    const int n = ansi_.ToAnsi(units_16_, static_cast<int>(units_), ansi, sizeof ansi);
    if (n >= 0 && out_ + n <= unread) {
      std::memcpy(out_, ansi, static_cast<size_t>(n));
      out_ += n;
    } else {
      // A code page whose characters take more bytes than their source: one "?" for each
      // unit keeps the text in its place.
      for (size_t i = 0; i < units_ && out_ < unread; ++i) *out_++ = '?';
    }
    units_ = 0;
    lastAscii_ = false;
  }

 private:
  static constexpr size_t kUnits = 256;
  char* out_;
  CodePagePort& ansi_;
  char16_t units_16_[kUnits];
  size_t units_ = 0;
  bool lastAscii_ = false;
};

// The first byte of a two-byte UTF-8 sequence that is no combining mark: the marks of two
// bytes (U+0300 to U+036F) all start with CC or CD; the other marks take three bytes.
bool IsPlainTwoByteLead(unsigned char b) {
  return b >= 0xC2 && b <= 0xDF && b != 0xCC && b != 0xCD;
}

// The single ANSI byte of each character of two UTF-8 bytes (U+0080 to U+07FF) standing
// alone, asked of the code page port the first time it is met: most accented letters of a
// file are the same few, and a letter followed by an ASCII byte converts on its own.
class TwoByteCache {
 public:
  explicit TwoByteCache(CodePagePort& ansi) : ansi_(ansi) {
    for (int16_t& b : bytes_) b = kUnknown;
  }
  // The byte, or -1 when the character takes more than one byte in the code page.
  int Byte(char16_t cp) {
    int16_t& b = bytes_[cp - 0x80];
    if (b == kUnknown) {
      char out[4];
      const int n = ansi_.ToAnsi(&cp, 1, out, sizeof out);
      b = n == 1 ? static_cast<unsigned char>(out[0]) : -1;
    }
    return b;
  }

 private:
  static constexpr int16_t kUnknown = -2;
  CodePagePort& ansi_;
  int16_t bytes_[0x800 - 0x80];
};

size_t Utf8ToAnsi(char* data, size_t size, size_t mark, CodePagePort& ansi) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(data) + mark;
  const unsigned char* const end = reinterpret_cast<const unsigned char*>(data) + size;
  RunConverter conv(data, ansi);
  TwoByteCache cache(ansi);
  while (in < end) {
    // ASCII text up to the next byte of 128 or more, moved as one piece.
    const unsigned char* ascii = in;
    while (end - in >= 8 && AllAscii8(in)) in += 8;
    while (in < end && *in < 0x80) ++in;
    if (in > ascii) conv.CopyAscii(ascii, static_cast<size_t>(in - ascii));
    if (in == end) break;
    // A letter of two bytes with no combining mark after it: its one byte.
    if (IsPlainTwoByteLead(in[0]) && end - in >= 2 && (in[1] & 0xC0) == 0x80 &&
        (end - in == 2 || in[2] < 0x80 || IsPlainTwoByteLead(in[2]))) {
      const int b = cache.Byte(static_cast<char16_t>(((in[0] & 0x1F) << 6) | (in[1] & 0x3F)));
      if (b >= 0) {
        conv.Converted(static_cast<char>(b));
        in += 2;
        continue;
      }
    }
    conv.Begin();
    while (in < end && *in >= 0x80) {
      char32_t cp = kReplacement;
      size_t length = DecodeUtf8(in, end, &cp);
      if (length == 0) length = 1, cp = kReplacement;
      if (conv.FullBefore(cp)) conv.End(reinterpret_cast<const char*>(in));
      conv.Add(cp);
      in += length;
    }
    conv.End(reinterpret_cast<const char*>(in));
  }
  return static_cast<size_t>(conv.out() - data);
}

size_t Utf16ToAnsi(char* data, size_t size, bool bigEndian, CodePagePort& ansi) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(data) + 2;
  // An odd last byte is half a unit: it is dropped.
  const unsigned char* const end = in + (size - 2) / 2 * 2;
  const auto unit = [bigEndian](const unsigned char* p) {
    return static_cast<char16_t>(bigEndian ? (p[0] << 8) | p[1] : p[0] | (p[1] << 8));
  };
  RunConverter conv(data, ansi);
  while (in < end) {
    char16_t u = unit(in);
    if (u < 0x80) {
      conv.Ascii(static_cast<char>(u));
      in += 2;
      continue;
    }
    conv.Begin();
    while (in < end && (u = unit(in)) >= 0x80) {
      char32_t cp = u;
      size_t length = 2;
      if (IsHighSurrogate(u) && end - in >= 4) {
        const char16_t low = unit(in + 2);
        if (IsLowSurrogate(low)) cp = FromSurrogates(u, low);
        if (cp >= 0x10000) length = 4;
      }
      if (IsSurrogate(cp)) cp = kReplacement;  // a lone surrogate
      if (conv.FullBefore(cp)) conv.End(reinterpret_cast<const char*>(in));
      conv.Add(cp);
      in += length;
    }
    conv.End(reinterpret_cast<const char*>(in));
  }
  return static_cast<size_t>(conv.out() - data);
}
}  // namespace

bool IsMultiByteUtf8(const char* data, size_t size) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  const unsigned char* const end = p + size;
  bool multiByte = false;
  while (p < end) {
    if (end - p >= 32 && AllAscii32(p)) {
      p += 32;
      continue;
    }
    if (end - p >= 8 && AllAscii8(p)) {
      p += 8;
      continue;
    }
    if (*p < 0x80) {
      ++p;
      continue;
    }
    char32_t cp;
    const size_t length = DecodeUtf8(p, end, &cp);
    if (length == 0) return false;
    multiByte = true;
    p += length;
  }
  return multiByte;
}

DetectedEncoding DetectTextEncoding(const char* data, size_t size) {
  if (StartsWith(data, size, "\xEF\xBB\xBF", 3)) return {TextEncoding::kUtf8, 3};
  if (StartsWith(data, size, "\xFF\xFE", 2)) return {TextEncoding::kUtf16Le, 2};
  if (StartsWith(data, size, "\xFE\xFF", 2)) return {TextEncoding::kUtf16Be, 2};
  if (IsMultiByteUtf8(data, size)) return {TextEncoding::kUtf8, 0};
  return {TextEncoding::kAnsi, 0};
}

size_t ConvertTextToAnsi(char* data, size_t size, DetectedEncoding detected, CodePagePort& ansi) {
  switch (detected.encoding) {
    case TextEncoding::kUtf8:
      return Utf8ToAnsi(data, size, detected.markLength, ansi);
    case TextEncoding::kUtf16Le:
    case TextEncoding::kUtf16Be:
      return Utf16ToAnsi(data, size, detected.encoding == TextEncoding::kUtf16Be, ansi);
    case TextEncoding::kAnsi:
      break;
  }
  return size;
}
