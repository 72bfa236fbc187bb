/*
 * Runs the shared text routines over small tables of inputs and expected outputs, one routine or
 * group of routines per test. Where a routine writes into a field, the buffer is prefilled or
 * zeroed first, so that bytes it left alone can be told from bytes it wrote. The tests share no
 * state and can run in any order.
 */
#include "common/text_utils.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The expected text "\xE7" "9" is split in two literals because a hex escape takes in every hex
// digit after it; joined, the 9 would become part of the escape.
TEST(TextUtils, DecodeFaxNumMapsCapitalsToKeypadDigits) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "22233344455566677778889999"},
      {"0800-FLOWERS", "0800-3569377"},
      {"0800-flowers", "0800-flowers"},  // small letters pass unchanged
      {"(11) 5555*#,", "(11) 5555*#,"},
      {"\xC9\xE7Z", "\xC9\xE7" "9"},     // bytes above 127 pass unchanged
      {"", ""},
  };
  for (const auto& c : cases) {
    char out[64];
    DecodeFaxNum(c.in, out);
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(TextUtils, CopyStringACutsAndZeroFillsTheField) {
  char buf[6];
  std::memset(buf, 'x', sizeof buf);
  CopyStringA(buf, "ab", 6);
  EXPECT_EQ(std::string(buf, 6), std::string("ab\0\0\0\0", 6));
  // Size 6 leaves room for 5 characters, so "abcdefgh" is cut to "abcde" and the sixth byte must
  // be the terminator.
  CopyStringA(buf, "abcdefgh", 6);
  EXPECT_EQ(std::string(buf, 6), std::string("abcde\0", 6));
  std::memset(buf, 'x', sizeof buf);
  // With size 0 not even a terminator may be written, so the 'x' has to survive.
  CopyStringA(buf, "abc", 0);
  EXPECT_EQ(buf[0], 'x');
}

TEST(TextUtils, PadZeroRightAlignsOrLeavesAlone) {
  struct Case {
    const char* in;
    int width;
    const char* out;
  } cases[] = {{"5", 4, "0005"}, {"200", 4, "0200"}, {"1234", 4, "1234"}, {"12345", 4, "12345"},
               {"", 3, "000"}};
  for (const auto& c : cases) {
    char buf[16] = {};
    std::strcpy(buf, c.in);
    // For "5" in width 4 the digit moves to index 3 behind three zeros; the zeroed buffer already
    // holds a terminator at index 4.
    padzeroA(buf, static_cast<int>(std::strlen(c.in)), c.width);
    EXPECT_STREQ(buf, c.out) << c.in;
    char16_t wbuf[16] = {};
    for (size_t i = 0; c.in[i]; ++i) wbuf[i] = static_cast<char16_t>(c.in[i]);
    padzeroW(wbuf, static_cast<int>(std::strlen(c.in)), c.width);
    std::u16string want(c.out, c.out + std::strlen(c.out));
    EXPECT_EQ(std::u16string(wbuf), want) << c.in;
  }
}

TEST(TextUtils, ASCIIstrcmpiFoldsOnlyAsciiLettersAndComparesDoubleByteExactly) {
  EXPECT_EQ(ASCIIstrcmpi("Vendas", "vENDAS"), 0);
  EXPECT_LT(ASCIIstrcmpi("abc", "abd"), 0);
  EXPECT_GT(ASCIIstrcmpi("abd", "ABC"), 0);
  EXPECT_EQ(ASCIIstrcmpi("ab", "abc"), -'c');   // ends where either string ends
  EXPECT_EQ(ASCIIstrcmpi("abc", "ab"), 'c');
  EXPECT_EQ(ASCIIstrcmpi("", ""), 0);
  // A lead byte takes the next byte with it unfolded: 'a' after it differs from 'A'.
  EXPECT_NE(ASCIIstrcmpi("\x81" "a", "\x81" "A"), 0);
  EXPECT_EQ(ASCIIstrcmpi("\x81" "ax", "\x81" "aX"), 0);
  // Differences are of signed bytes: 0xE9 is negative.
  EXPECT_LT(ASCIIstrcmpi("\xE9", "a"), 0);
}

TEST(TextUtils, SmallStringRoutines) {
  EXPECT_EQ(ASCIIstrlen(""), 0);
  EXPECT_EQ(ASCIIstrlen("abc"), 3);
  EXPECT_EQ(myatoi(""), 0);
  EXPECT_EQ(myatoi("0200"), 200);
  // The '*' counts as 42 - 48 = -6, so the result is 4.
  EXPECT_EQ(myatoi("1*"), 10 + ('*' - '0'));  // unchecked, by design of the format
  char dst[8] = {};
  EXPECT_EQ(memcpys(dst, "abc"), 3);
  EXPECT_STREQ(dst, "abc");
  char a[4] = {'1', '2', '3', '4'};
  memcpyn(a, "xy", 0);
  memcpyn(a, "xy", -3);
  EXPECT_EQ(std::string(a, 4), "1234");
  memcpyn(a, "xy", 2);
  EXPECT_EQ(std::string(a, 4), "xy34");
}

TEST(TextUtils, TrimBlanksW) {
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"  ab c  ", u"ab c"}, {u"    ", u""}, {u"", u""}, {u"x", u"x"}, {u" x", u"x"}};
  for (const auto& c : cases) {
    char16_t buf[16] = {};
    // copy() adds no terminator; taking at most 15 characters into a zeroed buffer of 16 leaves
    // one.
    std::u16string(c.in).copy(buf, 15);
    TrimBlanksW(buf);
    EXPECT_EQ(std::u16string(buf), std::u16string(c.out));
  }
}
