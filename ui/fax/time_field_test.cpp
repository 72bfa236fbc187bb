/*
 * Judges a table of field texts, each with the bound and the previous valid value, and compares
 * the verdict with the expected one.
 */
#include "ui/fax/time_field.h"

#include <gtest/gtest.h>

namespace {
TEST(TimeField, AcceptsRemovesAndRestores) {
  using V = TimeFieldVerdict;
  // The same text can end differently: 60 over bound 60 selects all after 6, but restores the
  // number after 0, because 60 % 10 is 0.
  const struct {
    std::u16string text;
    int bound, last;
    V::Kind kind;
    int index, value;
  } cases[] = {
      {u"2", 24, 0, V::kAccept, -1, 2},
      {u"23", 24, 2, V::kAccept, -1, 23},
      {u"", 24, 7, V::kAccept, -1, 0},  // an empty hour is 0
      {u"00", 24, 0, V::kAccept, -1, 0},
      {u"25", 24, 2, V::kRestoreSelectAll, -1, 2},  // 2 then 5
      {u"97", 24, 7, V::kRestoreNumber, -1, 7},     // 9 in front of 7
      {u"24", 24, 4, V::kRestoreNumber, -1, 4},
      {u"a", 24, 3, V::kRemoveChar, 0, 3},
      {u"1-", 24, 1, V::kRemoveChar, 1, 1},
      {u"59", 60, 5, V::kAccept, -1, 59},
      {u"60", 60, 6, V::kRestoreSelectAll, -1, 6},
      {u"60", 60, 0, V::kRestoreNumber, -1, 0},
  };
  for (const auto& c : cases) {
    const V v = JudgeTimeField(c.text, c.bound, c.last);
    EXPECT_EQ(v.kind, c.kind) << std::string(c.text.begin(), c.text.end());
    EXPECT_EQ(v.value, c.value) << std::string(c.text.begin(), c.text.end());
    // Only a removal uses the index; the -1 in the other rows is not compared.
    if (c.kind == V::kRemoveChar) {
      EXPECT_EQ(v.index, c.index);
    }
  }
}
}  // namespace
