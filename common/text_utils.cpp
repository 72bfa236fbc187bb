/*
 * Small routines for zero-terminated text and raw bytes that work in the caller's buffers and
 * allocate nothing. Apart from the bounded CopyStringA, they rely on the caller for enough room.
 */
#include "common/text_utils.h"

void memcpyn(void* dst, const void* src, int count) {
  auto* d = static_cast<unsigned char*>(dst);
  const auto* s = static_cast<const unsigned char*>(src);
  // Copies upwards, one byte at a time; a count of zero or less copies nothing.
  for (int i = 0; i < count; ++i) d[i] = s[i];
}

int memcpys(char* dst, const char* src) {
  int n = 0;
  while ((dst[n] = src[n]) != '\0') ++n;
  // The terminator is copied but not counted.
  return n;
}

int ASCIIstrlen(const char* s) {
  int n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

int myatoi(const char* text) {
  int value = 0;
  // Expects digits only; "42" goes from 4 to 4 * 10 + 2, and empty text gives 0.
  for (; *text != '\0'; ++text) value = value * 10 + (*text - '0');
  return value;
}

namespace {
signed char FoldCase(signed char c) { return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c; }
}  // namespace

int ASCIIstrcmpi(const char* a, const char* b) {
  for (;;) {
    const signed char ca = static_cast<signed char>(*a);
    const signed char cb = static_cast<signed char>(*b);
    // The end of either text decides: the shorter one sorts first against ASCII, and two ends give
    // 0.
    if (ca == 0 || cb == 0) return ca - cb;
    if (static_cast<unsigned char>(ca) >= 128) {
      // Lead byte of a double-byte character: both bytes compare exactly.
      if (ca != cb) return ca - cb;
      const signed char ta = static_cast<signed char>(a[1]);
      const signed char tb = static_cast<signed char>(b[1]);
      // A missing second byte ends the comparison here, so the step by two never passes a
      // terminator.
      if (ta == 0 || tb == 0 || ta != tb) return ta - tb;
      a += 2;
      b += 2;
      continue;
    }
    const int d = FoldCase(ca) - FoldCase(cb);
    if (d != 0) return d;
    ++a;
    ++b;
  }
}

void DecodeFaxNum(const char* src, char* dst) {
  // Keypad digit for each capital letter A..Z.
  static const char kKeypad[26] = {'2', '2', '2', '3', '3', '3', '4', '4', '4',
                                   '5', '5', '5', '6', '6', '6', '7', '7', '7',
                                   '7', '8', '8', '8', '9', '9', '9', '9'};
  // "FAX" becomes "329"; digits, signs and small letters pass unchanged.
  for (; *src != '\0'; ++src, ++dst) *dst = (*src >= 'A' && *src <= 'Z') ? kKeypad[*src - 'A'] : *src;
  *dst = '\0';
}

void CopyStringA(char* dst, const char* src, int size) {
  int i = 0;
  for (; i < size - 1 && src[i] != '\0'; ++i) dst[i] = src[i];
  // Fills the rest with zeros, so the whole field is defined: size 4 turns "abcdef" into "abc" and
  // a zero.
  for (; i < size; ++i) dst[i] = '\0';
}

namespace {
template <typename Char>
void PadZero(Char* buf, int len, int width) {
  if (len >= width) return;
  const int shift = width - len;
  // Moves from the right end, since source and target overlap. "7" with width 3 goes to index 2,
  // then two zeros fill the front. No terminator is written.
  for (int i = len - 1; i >= 0; --i) buf[i + shift] = buf[i];
  for (int i = 0; i < shift; ++i) buf[i] = Char('0');
}
}  // namespace

void padzeroA(char* buf, int len, int width) { PadZero(buf, len, width); }
void padzeroW(char16_t* buf, int len, int width) { PadZero(buf, len, width); }

void TrimBlanksW(char16_t* text) {
  int start = 0;
  while (text[start] == u' ') ++start;
  int end = start;
  while (text[end] != u'\0') ++end;
  while (end > start && text[end - 1] == u' ') --end;
  int i = 0;
  // Moving down from the front is right for the overlap, as i never exceeds j. Text of blanks only
  // ends up empty.
  for (int j = start; j < end; ++i, ++j) text[i] = text[j];
  text[i] = u'\0';
}
