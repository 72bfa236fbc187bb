/*
 * Exercises the type-ahead search on a small mixed-case list and the adding of picks on two
 * candidate sets: 60 distinct ones for the limit, and five chosen for empty numbers and near
 * duplicates. Results are compared as candidate indexes, so order counts as well.
 */
#include "import/core/selection_rules.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
ImportEntryRecord Rec(const char* name, const char* number) {
  // Zeroes the fields that the tests leave unset.
  ImportEntryRecord r{};
  std::strcpy(r.name, name);
  std::strcpy(r.faxNumber, number);
  return r;
}
}  // namespace

TEST(TypeAhead, FindsFromTheSelectionOnWrappingAroundIgnoringCase) {
  const std::vector<std::string> lines = {"Ana <1>", "bruno <2>", "Bia <3>", "\xC9rica <4>",
                                          "ana <5>"};
  EXPECT_EQ(FindTypeAhead(lines, 0, "b"), 1);
  // The starting line itself is tried first, so a selected line that still matches stays selected.
  EXPECT_EQ(FindTypeAhead(lines, 2, "B"), 2);
  EXPECT_EQ(FindTypeAhead(lines, 3, "bru"), 1);  // wraps around
  EXPECT_EQ(FindTypeAhead(lines, 1, "ANA"), 4);
  EXPECT_EQ(FindTypeAhead(lines, 0, "\xE9r"), 3);  // é finds É
  EXPECT_EQ(FindTypeAhead(lines, 0, "zz"), -1);
  EXPECT_EQ(FindTypeAhead(lines, -1, "a"), 0);  // nothing selected: from the top
  EXPECT_EQ(FindTypeAhead({}, 0, "a"), -1);
}

TEST(AddPicked, LimitEmptyNumbersAndDuplicates) {
  std::vector<ImportEntryRecord> c;
  // The names are all equal and the numbers differ, so none of the 60 is a duplicate.
  for (int i = 0; i < 60; ++i) c.push_back(Rec("N", std::to_string(i).c_str()));
  std::vector<int> picked;
  for (int i = 0; i < 60; ++i) picked.push_back(i);
  AddOutcome o = AddPickedCandidates(c.data(), picked, {}, 50);
  EXPECT_EQ(o.added.size(), 50u);
  EXPECT_EQ(o.added.back(), 49);
  // The pick with index 50 meets a list of 50 and ends the loop.
  EXPECT_TRUE(o.limitMessage);
  // Exactly up to the limit: no message.
  o = AddPickedCandidates(c.data(), std::vector<int>(picked.begin(), picked.begin() + 50), {}, 50);
  EXPECT_EQ(o.added.size(), 50u);
  EXPECT_FALSE(o.limitMessage);
  // Already full.
  o = AddPickedCandidates(c.data(), {55}, std::vector<int>(picked.begin(), picked.begin() + 50),
                          50);
  EXPECT_TRUE(o.added.empty());
  EXPECT_TRUE(o.limitMessage);
  // No limit.
  o = AddPickedCandidates(c.data(), picked, {}, 0);
  EXPECT_EQ(o.added.size(), 60u);
  EXPECT_FALSE(o.limitMessage);

  std::vector<ImportEntryRecord> d = {Rec("Ana", "1"), Rec("Ana", ""), Rec("Ana", "1"),
                                      Rec("ana", "1"), Rec("Bia", "2")};
  // Index 1 has no number, 2 equals the accepted 0, and the last 0 repeats a pick of the same
  // call.
  o = AddPickedCandidates(d.data(), {0, 1, 2, 3, 0}, {}, 50);
  EXPECT_EQ(o.added, (std::vector<int>{0, 3}));  // exact comparison: "ana" differs
  // Index 2 is not in the selection, yet its name and number equal those of 0, so it is passed
  // over.
  o = AddPickedCandidates(d.data(), {2, 4}, {0}, 50);
  EXPECT_EQ(o.added, (std::vector<int>{4}));
}
