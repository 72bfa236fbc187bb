/*
 * Checks the codec in both directions at the edges where the encoded length changes, then with
 * input the decoder must refuse. Each valid code point is encoded to UTF-8 and UTF-16 and decoded
 * back, so an error in one direction cannot hide behind a matching one in the other. The expected
 * bytes are written out by hand for the same reason.
 */
#include "common/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// DecodeUtf8 takes unsigned bytes. The pointer is into the string itself, so the string must
// outlive its use.
const unsigned char* Bytes(const std::string& s) {
  return reinterpret_cast<const unsigned char*>(s.data());
}
}  // namespace

TEST(Utf8, EncodesAndDecodesEveryLength) {
  struct Case {
    char32_t cp;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {0x41, "A", u"A"},
      {0x7F, "\x7F", u"\x7F"},
      {0x80, "\xC2\x80", u"\x80"},
      {0xE9, "\xC3\xA9", u"\xE9"},
      {0x7FF, "\xDF\xBF", u"\x7FF"},
      {0x800, "\xE0\xA0\x80", u"\x800"},
      {0x20AC, "\xE2\x82\xAC", u"\x20AC"},
      {0xFFFD, "\xEF\xBF\xBD", u"\xFFFD"},
      {0x10000, "\xF0\x90\x80\x80", u"\xD800\xDC00"},
      {0x1F600, "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
  };
  // For 0x1F600 the UTF-16 path subtracts 0x10000 to get 0xF600; its upper bits 0x3D give 0xD83D
  // and its lower ten bits 0x200 give 0xDE00.
  for (const auto& c : cases) {
    char bytes[4];
    EXPECT_EQ(std::string(bytes, EncodeUtf8(c.cp, bytes)), c.utf8)
        << std::hex << static_cast<unsigned>(c.cp);
    char16_t units[2];
    EXPECT_EQ(std::u16string(units, EncodeUtf16(c.cp, units)), c.utf16)
        << std::hex << static_cast<unsigned>(c.cp);
    char32_t cp = 0;
    EXPECT_EQ(DecodeUtf8(Bytes(c.utf8), Bytes(c.utf8) + c.utf8.size(), &cp), c.utf8.size());
    EXPECT_EQ(cp, c.cp) << std::hex << static_cast<unsigned>(c.cp);
    if (c.utf16.size() == 2) {
      EXPECT_TRUE(IsHighSurrogate(c.utf16[0]) && IsLowSurrogate(c.utf16[1]));
      EXPECT_EQ(FromSurrogates(c.utf16[0], c.utf16[1]), c.cp);
    }
  }
}

// Encoding and decoding are not symmetric here: the encoder writes ED A0 80 for 0xD800, but the
// decoder refuses those same bytes.
TEST(Utf8, ALoneSurrogateIsWrittenAsItsThreeBytes) {
  char bytes[4];
  EXPECT_EQ(std::string(bytes, EncodeUtf8(0xD800, bytes)), "\xED\xA0\x80");
  EXPECT_EQ(std::string(bytes, EncodeUtf8(0xDFFF, bytes)), "\xED\xBF\xBF");
  EXPECT_TRUE(IsSurrogate(0xD800) && IsSurrogate(0xDFFF));
  EXPECT_FALSE(IsSurrogate(0xD7FF) || IsSurrogate(0xE000));
}

TEST(Utf8, RefusesWhatIsNotUtf8) {
  const std::string cases[] = {
      "\x80",              // a continuation byte first
      "\xC0\x80",          // overlong forms
      "\xC1\xBF",          //
      "\xE0\x80\x80",      //
      "\xF0\x80\x80\x80",  //
      "\xC3",              // cut short
      "\xE2\x82",          //
      "\xF0\x9F\x98",      //
      "\xC3(",             // no continuation
      "\xE2\x82(",         //
      "\xED\xA0\x80",      // a surrogate
      "\xED\xBF\xBF",      //
      "\xF4\x90\x80\x80",  // above U+10FFFF
      "\xF5\x80\x80\x80",  //
      "\xFF",              //
  };
  for (const std::string& c : cases) {
    // The start value shows that a refused sequence leaves *cp alone. F4 90 80 80, for instance,
    // adds up to 0x110000 and is dropped by the range check before *cp is set.
    char32_t cp = 0x41;
    EXPECT_EQ(DecodeUtf8(Bytes(c), Bytes(c) + c.size(), &cp), 0u) << c;
    EXPECT_EQ(cp, 0x41u) << c;
  }
}

TEST(Utf8, ReadsOnlyTheFirstSequence) {
  const std::string text = "\xC3\xA9\xC3\xA9";
  char32_t cp = 0;
  EXPECT_EQ(DecodeUtf8(Bytes(text), Bytes(text) + text.size(), &cp), 2u);
  EXPECT_EQ(cp, 0xE9u);
  // The end bounds the read: a sequence that goes past it is cut short.
  EXPECT_EQ(DecodeUtf8(Bytes(text), Bytes(text) + 1, &cp), 0u);
}
