/*
 * Checks the dialog decisions against tables of cases, with no window or list box involved. Key
 * rows pass an old key, a new key and the entries a list would report as alike, and expect one
 * EntryOutcome; Cp1252CodePage supplies the byte form in which keys are compared. The type-ahead
 * rows run FindPrefixFrom over a fixed vector through a lambda, and the last test pins the integer
 * division of the separator heights. Cases share no state, so rows can be added or reordered
 * freely.
 */
#include "ui/directory/entry_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ports_native.h"

namespace {

// One row: the edited entry's key before and after, and what the owner list would answer.
// `listedLikeNew` is written by hand, so a row must itself keep to the list's rule that letter
// case is ignored, accented letters included.
struct IndividualCase {
  const char* what;
  std::u16string oldName, oldFax, newName, newFax;
  std::vector<std::u16string> listedLikeNew;
  bool oldListed;
  // The expected EntryOutcome, held as int because that is what the Decide functions return.
  int outcome;
};

TEST(EntryOutcome, IndividualKeyAsTheStoreComparesIt) {
  Cp1252CodePage cp;
  const IndividualCase cases[] = {
      {"same key", u"Ana", u"123", u"Ana", u"123", {u"Ana <123>"}, true, kOutcomeSameKey},
      {"ASCII case only", u"Ana", u"123", u"ANA", u"123", {u"Ana <123>"}, true, kOutcomeSameKey},
      {"ASCII case in the number",
       u"Ana",
       u"12A",
       u"Ana",
       u"12a",
       {u"Ana <12A>"},
       true,
       kOutcomeSameKey},
      // The store compares bytes of 0x80 and above exactly: a new key for the file.
      {"accented case only",
       u"Élida",
       u"123",
       u"élida",
       u"123",
       {u"Élida <123>"},
       true,
       kOutcomeChangedKey},
      // A byte of 0x80 or above and the byte after it compare exactly.
      {"ASCII case right after an accented letter",
       u"Élida",
       u"1",
       u"ÉLIDA",
       u"1",
       {u"Élida <1>"},
       true,
       kOutcomeChangedKey},
      {"accented case, the list shows the old text in other ASCII case",
       u"ANA É",
       u"1",
       u"ANA é",
       u"1",
       {u"Ana É <1>"},
       true,
       kOutcomeChangedKey},
      {"accented case onto another entry that differs only so",
       u"Élida",
       u"1",
       u"élida",
       u"1",
       {u"Élida <1>", u"élida <1>"},
       true,
       kOutcomeTaken},
      {"renamed onto another entry", u"Ana", u"1", u"Bia", u"2", {u"bia <2>"}, true, kOutcomeTaken},
      {"renamed onto an entry in accented case",
       u"Ana",
       u"1",
       u"ÉLIDA",
       u"1",
       {u"élida <1>"},
       true,
       kOutcomeTaken},
      {"renamed, old listed", u"Ana", u"1", u"Bia", u"2", {}, true, kOutcomeChangedKey},
      {"renamed, old not listed", u"Ana", u"1", u"Bia", u"2", {}, false, kOutcomeNewKey},
      {"new entry", u"", u"", u"Bia", u"2", {}, false, kOutcomeNewKey},
      {"new entry that exists", u"", u"", u"Bia", u"2", {u"BIA <2>"}, false, kOutcomeTaken},
      {"new number only", u"Ana", u"1", u"Ana", u"2", {}, true, kOutcomeChangedKey},
      {"blank name", u"", u"", u"", u"5", {}, false, kOutcomeNewKey},
  };
  // All rows run in one test, so `what` is streamed to tell which row failed.
  for (const IndividualCase& c : cases) {
    EXPECT_EQ(DecideIndividualOutcome(cp, {c.oldName, c.oldFax}, {c.newName, c.newFax},
                                      c.listedLikeNew, c.oldListed),
              c.outcome)
        << c.what;
  }
}

// The two long names differ only in their 31st character, which the cut to 30 bytes drops, so they
// are one key. The second check shows that a short key is compared whole: "1" is not equal to "12"
// although it begins it.
TEST(EntryOutcome, KeysCutToThirtyBytesAsStored) {
  Cp1252CodePage cp;
  const std::u16string longName(30, u'a');
  EXPECT_TRUE(SameStoredIndividualKey(cp, {longName + u"x", u"1"}, {longName + u"y", u"1"}));
  EXPECT_FALSE(SameStoredIndividualKey(cp, {u"a", u"1"}, {u"a", u"12"}));
}

// The group form of the table: names are given bare, while `listedLikeNew` holds them in brackets
// as the list shows them.
struct GroupCase {
  const char* what;
  std::u16string oldName, newName;
  std::vector<std::u16string> listedLikeNew;
  bool oldListed;
  int outcome;
};

TEST(EntryOutcome, GroupNameAsTheStoreComparesIt) {
  Cp1252CodePage cp;
  const GroupCase cases[] = {
      {"same name", u"Filiais", u"Filiais", {u"[Filiais]"}, true, kOutcomeSameKey},
      {"ASCII case only", u"Filiais", u"FILIAIS", {u"[Filiais]"}, true, kOutcomeSameKey},
      {"accented case only", u"Éguas", u"éguas", {u"[Éguas]"}, true, kOutcomeChangedKey},
      {"onto another group", u"Filiais", u"Matriz", {u"[matriz]"}, true, kOutcomeTaken},
      {"renamed", u"Filiais", u"Lojas", {}, true, kOutcomeChangedKey},
      {"new group", u"", u"Lojas", {}, false, kOutcomeNewKey},
      {"new group that exists", u"", u"Lojas", {u"[LOJAS]"}, false, kOutcomeTaken},
  };
  for (const GroupCase& c : cases) {
    EXPECT_EQ(DecideGroupOutcome(cp, c.oldName, c.newName, c.listedLikeNew, c.oldListed), c.outcome)
        << c.what;
  }
}

// The expected indexes count from 0 in `items`. Typing "b" from 3 tries 3, 4, 5, 0 and then finds
// "bruno" at 1, while "B" from 2 stays on "Beto" because the start entry itself is tried first.
TEST(TypeAhead, FirstFromTheSelectionOnwardWrappingLetterCaseIgnored) {
  const std::vector<std::u16string> items = {u"Ana <1>",   u"bruno <2>", u"Beto <3>",
                                             u"Élida <4>", u"élcio <5>", u"Zé <6>"};
  // Returns a view into `items`, which outlives every search below.
  const auto at = [&](int i) { return std::u16string_view(items[static_cast<size_t>(i)]); };
  const int n = static_cast<int>(items.size());
  const struct {
    const char16_t* typed;
    // A start of -1 or 99 lies outside the list and counts as 0. Empty text matches whatever entry
    // the search starts on, hence 2 from 2.
    int start, found;
  } cases[] = {
      {u"b", 0, 1},  {u"B", 2, 2},   {u"b", 3, 1},  {u"é", 0, 3},  {u"É", 4, 4},
      {u"éL", 0, 3}, {u"ÉLC", 0, 4}, {u"zé", 0, 5}, {u"ZÉ", 0, 5}, {u"x", 0, -1},
      {u"a", 5, 0},  {u"", 2, 2},    {u"b", -1, 1}, {u"b", 99, 1}, {u"Ana <1>x", 0, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindPrefixFrom(n, c.start, c.typed, at), c.found)
        << "typed " << std::string(c.typed, c.typed + std::char_traits<char16_t>::length(c.typed))
        << " from " << c.start;
  }
  // An empty list must return before the index is taken modulo the count.
  EXPECT_EQ(FindPrefixFrom(0, 0, u"a", at), -1);
}

// Empty text counts as ASCII, so an empty type-ahead field also takes the list's own search.
TEST(TypeAhead, AsciiTextUsesTheListsOwnSearch) {
  EXPECT_TRUE(IsAsciiText(u"Ana <1>"));
  EXPECT_TRUE(IsAsciiText(u""));
  EXPECT_FALSE(IsAsciiText(u"é"));
}

// 360 divides evenly by nine; 100 shows the rounding down, 800 / 9 to 88 and 100 / 9 to 11.
TEST(Separator, EightNinthsAndOneNinthOfTheClientHeight) {
  EXPECT_EQ(SeparatorY(360, 8), 320);
  EXPECT_EQ(SeparatorY(360, 1), 40);
  EXPECT_EQ(SeparatorY(100, 8), 88);
  EXPECT_EQ(SeparatorY(100, 1), 11);
}

}  // namespace
