/*
 * Checks SPRINTF from three sides: the text and count for each conversion, the use of the count to
 * append a second piece, and the cut at the end of a short buffer. Buffers are filled with 'x'
 * beforehand, so a missing terminator or a byte written too far shows up.
 */
#include "render/sprintf.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {
// The formatted text and SPRINTF's result, as "length|text".
template <typename... Args>
std::string Format(const char* format, Args... args) {
  char out[128];
  std::memset(out, 'x', sizeof out);
  const int n = SPRINTF(out, sizeof out, format, args...);
  return std::to_string(n) + "|" + out;
}
}  // namespace

TEST(Sprintf, FormatsDecimalStringAndCharacter) {
  struct Case {
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {Format("plain"), "5|plain"},
      {Format(""), "0|"},
      {Format("%d", 0), "1|0"},
      {Format("%d", 7), "1|7"},
      {Format("%d", -42), "3|-42"},
      {Format("%d", INT_MAX), "10|2147483647"},
      {Format("%d", INT_MIN), "11|-2147483648"},
      {Format("{3%d}", 4), "4|{34}"},
      {Format("[%s]", "abc"), "5|[abc]"},
      {Format("[%s]", ""), "2|[]"},
      {Format("%c%s%c\n", '\'', "12", '\''), "5|'12'\n"},
      {Format("%c", 0x141), "1|A"},  // only the low byte counts
      {Format("Time %d:%d%d:%d%d", 9, 0, 5, 0, 7), "12|Time 9:05:07"},
      // No widths, precisions or flags: the character after '%' stands for itself.
      {Format("100%%"), "4|100%"},
      {Format("%5d", 3), "2|5d"},
      {Format("%x%u"), "2|xu"},
      {Format("%-s"), "2|-s"},
      {Format("ab%"), "2|ab"},  // a '%' that ends the format writes nothing
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Sprintf, ResultIsWhereTheNextPieceGoes) {
  char out[32];
  std::memset(out, 'x', sizeof out);
  int n = SPRINTF(out, sizeof out, "%s", "ab");
  // The first call returns 2, so this one starts on its terminator with 30 bytes left and brings
  // the sum to 4.
  n += SPRINTF(out + n, static_cast<int>(sizeof out) - n, "%d", 12);
  EXPECT_EQ(n, 4);
  EXPECT_STREQ(out, "ab12");
}

TEST(Sprintf, NeverWritesPastTheBufferItIsGiven) {
  // One byte of each size goes to the terminator: size 12 leaves 11 characters, so "x-1000000000"
  // loses its last zero.
  struct Case {
    int size;
    const char* format;
    const char* text;
    int value;
    const char* want;
  } cases[] = {
      {8, "%s", "abcdefghij", 0, "abcdefg"},
      {8, "%sab%dcd", "", -2000000000, "ab-2000"},
      {1, "%s", "abc", 0, ""},
      {5, "%s{3%d}", "", 4, "{34}"},
      {4, "%s{3%d}", "", 4, "{34"},
      {12, "%s%d", "x", -1000000000, "x-100000000"},
  };
  for (const Case& c : cases) {
    char out[32];
    std::memset(out, 'x', sizeof out);
    // A value of 0 marks the rows whose format has no "%d".
    const int n = c.value != 0 ? SPRINTF(out, c.size, c.format, c.text, c.value)
                               : SPRINTF(out, c.size, c.format, c.text);
    EXPECT_STREQ(out, c.want) << c.format << " in " << c.size;
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.want)));
    // Bytes from the stated size onwards must still hold the fill, although the real array is
    // larger.
    for (size_t i = static_cast<size_t>(c.size); i < sizeof out; ++i) {
      ASSERT_EQ(out[i], 'x') << "byte " << i << " written with size " << c.size;
    }
  }
  char untouched = 'x';
  // With size 0 not even a terminator may be written.
  EXPECT_EQ(SPRINTF(&untouched, 0, "abc"), 0);
  EXPECT_EQ(untouched, 'x');
}
