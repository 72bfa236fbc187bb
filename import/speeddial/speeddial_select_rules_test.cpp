/*
 * Checks the addition rules against a small record array and the conversion of selected lines into
 * the import list. The four records differ in one respect at a time, so each comparison rule is
 * tried separately. No window is needed, since the rules work on indexes and texts alone.
 */
#include "import/speeddial/speeddial_select_rules.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace speeddial;

namespace {
void Set(FaxRecipient& r, const char* name, const char* number) {
  // The reset clears longer texts of an earlier use; name and number must fit their fields,
  // terminator included.
  r = EmptyFaxRecipient();
  std::strcpy(r.name, name);
  std::strcpy(r.faxNumber, number);
}
}  // namespace

TEST(SpeedDialSelectRules, SameRecordPassesOverSameNameAndNumberAsks) {
  SpeedDialRecords records;
  ASSERT_TRUE(records.Allocate(5));
  Set(records[0], "Filial Rio", "212233-4455");
  Set(records[1], "Filial Rio", "212233-4455");  // other speed-dial number, same recipient
  Set(records[2], "Filial Rio", "114000-2000");  // same name, other number
  Set(records[3], "filial rio", "212233-4455");  // names compare exactly
  struct Case {
    std::vector<size_t> selected;
    size_t r;
    AddDecision decision;
    size_t line;
  } cases[] = {
      {{}, 0, AddDecision::kAdd, 0},
      {{2, 3}, 0, AddDecision::kAdd, 2},
      {{2, 0}, 0, AddDecision::kPassOver, 1},
      {{2, 0}, 1, AddDecision::kAskReplace, 1},
      // The walk stops at the first line that decides.
      {{1, 0}, 0, AddDecision::kAskReplace, 0},
      {{0, 1}, 0, AddDecision::kPassOver, 0},
  };
  for (const auto& c : cases) {
    const AddCheck check = CheckAddition(records, c.selected, c.r);
    EXPECT_EQ(check.decision, c.decision) << c.r;
    EXPECT_EQ(check.line, c.line) << c.r;
  }
}

TEST(SpeedDialSelectRules, SelectedLines) {
  FaxRecipient r;
  Set(r, "Jos\xE9 Ara\xFAjo", "319876-5432");
  EXPECT_EQ(SelectedLineText("11", r), "11\tJos\xE9 Ara\xFAjo <319876-5432>");
  // Only the first tab separates; the second belongs to the entry text and is kept.
  EXPECT_EQ(EntryTextOfLine("11\tJos\xE9 <1\t2>"), "Jos\xE9 <1\t2>");
  EXPECT_EQ(EntryTextOfLine("no tab"), "");
}

TEST(SpeedDialSelectRules, OkTakesTheLinesCancelDropsThem) {
  ImportList list;
  list.speedDialNumbers = {"1", "2", "3"};  // as read: one per record
  // The indexes 2 and 0 go into the list, not the numbers 3 and 1 shown in the lines.
  TakeSelection({"3\tC <333>", "1\tA <111>"}, {2, 0}, list);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"C <333>", "A <111>"}));
  EXPECT_EQ(list.speedDialNumbers, (std::vector<std::string>{"2", "0"}));
  DropSelection(list);
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.entries.empty());
}
