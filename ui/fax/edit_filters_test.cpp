/*
 * Runs the edit-field scans over tables of texts and expected indexes, with no window involved.
 * One test goes through the filter modes, one tries the framing codes in each mode, and the others
 * cover fax numbers and relay destination ids.
 */
#include "ui/fax/edit_filters.h"

#include <gtest/gtest.h>

namespace {
// Takes the place of the system's lowercase test, so the results do not depend on the machine.
// 0xDF to 0xFF holds the small letters of Latin-1, apart from 0xF7, the division sign.
bool AsciiOrLatinLower(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= 0xDF && c <= 0xFF && c != 0xF7);
}

struct FilterCase {
  std::u16string text;
  char16_t low, high;
  FilterMode mode;
  int refused;
};

TEST(FilterEditText, FirstRefusedCharacterByMode) {
  const FilterCase cases[] = {
      {u"0123456789", u'0', u'9', FilterMode::kRange, -1},
      {u"12a4", u'0', u'9', FilterMode::kRange, 2},
      {u"*", u'0', u'9', FilterMode::kRange, 0},
      {u"", u'0', u'9', FilterMode::kRange, -1},
      {u"José Silva", u'[', u']', FilterMode::kExcludeTwo, -1},
      {u"ab[c", u'[', u']', FilterMode::kExcludeTwo, 2},
      {u"abc]", u'[', u']', FilterMode::kExcludeTwo, 3},
      {u"a]b[", u'[', u']', FilterMode::kExcludeOne, 3},
      {u"a]b", u'[', u']', FilterMode::kExcludeOne, -1},
      {u"12*", u'0', u'9', FilterMode::kRangeStar, -1},
      {u"1#", u'0', u'9', FilterMode::kRangeStar, 1},
      {u"*#09", u'0', u'9', FilterMode::kRangeStarHash, -1},
      {u"*#0a", u'0', u'9', FilterMode::kRangeStarHash, 3},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(FirstRefusedChar(c.text, c.low, c.high, c.mode), c.refused)
        << static_cast<int>(c.mode) << " at " << c.refused;
  }
}

TEST(FilterEditText, FramingCodesAreRefusedInEveryMode) {
  // Bounds under which every other character passes: only the framing rule refuses.
  const struct {
    FilterMode mode;
    char16_t low, high;
  } modes[] = {{FilterMode::kRange, 0, 0xFFFF},
               {FilterMode::kExcludeOne, u'[', u']'},
               {FilterMode::kExcludeTwo, u'[', u']'},
               {FilterMode::kRangeStar, 0, 0xFFFF},
               {FilterMode::kRangeStarHash, 0, 0xFFFF}};
  for (const auto& m : modes) {
    // Codes 0, 5 and 6 border the framing range and have to pass. Appending with += makes even
    // code 0 a real second character, so a refusal is expected at index 1.
    for (char16_t code = 0; code <= 6; ++code) {
      std::u16string text = u"x";
      text += code;
      const int expected = (code >= 1 && code <= 4) ? 1 : -1;
      EXPECT_EQ(FirstRefusedChar(text, m.low, m.high, m.mode), expected)
          << "mode " << static_cast<int>(m.mode) << " code " << int(code);
    }
  }
}

TEST(FilterFaxNum, PassesCapitalisesOrRemoves) {
  struct Case {
    std::u16string text;
    int index;
    bool capitalise;
  } cases[] = {
      {u"0800-123/ABC#*", -1, false},
      {u"12a3", 2, true},
      {u"12 3", 2, false},
      {u"1,2", 1, false},
      {u"[1", 0, false},
      {u"1]", 1, false},
      {u"12{", 2, false},  // above 'z'
      {u"1\x01", 1, false},
      {u"1é", 1, true},   // lowercase outside ASCII: capitalised first
      {u"1É", 1, false},  // then removed, being above 'z'
      {u"!z", 1, true},
  };
  for (const Case& c : cases) {
    const FaxNumVerdict v = JudgeFaxNumber(c.text, &AsciiOrLatinLower);
    EXPECT_EQ(v.index, c.index);
    // When the whole text passes there is no character to capitalise, so only the index is
    // compared.
    if (c.index >= 0) {
      EXPECT_EQ(v.capitalise, c.capitalise) << c.index;
    }
  }
}

TEST(RelayDestTyping, DigitsAndStarUnlessGroupSend) {
  EXPECT_EQ(FirstRefusedDestChar(u"12", false), -1);
  EXPECT_EQ(FirstRefusedDestChar(u"*5", false), -1);
  // The '5' passes and the star at index 1 is refused because group send is on; the star in the
  // line above passes with it off.
  EXPECT_EQ(FirstRefusedDestChar(u"5*", true), 1);
  EXPECT_EQ(FirstRefusedDestChar(u"1a", false), 1);
  EXPECT_EQ(FirstRefusedDestChar(u"#", false), 0);
}
}  // namespace
