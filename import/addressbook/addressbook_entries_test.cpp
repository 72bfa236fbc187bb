/*
 * Runs the collector on persons built in memory and compares the entry texts, their order and the
 * valid and rejected counters. Each test starts from a fresh list, counters and collector, then
 * feeds persons through AddFaxNumbers or single entries through AddEntry. Covered are the cleaning
 * of names and numbers, repeats, and lists with and without a limit.
 */
#include "import/addressbook/addressbook_entries.h"

#include <gtest/gtest.h>

using addressbook::EntryCollector;
using addressbook::PersonFax;
using Texts = std::vector<std::string>;

namespace {
PersonFax Person(std::optional<std::string> name, std::optional<std::string> primary,
                 std::optional<std::string> business = std::nullopt,
                 std::optional<std::string> home = std::nullopt) {
  PersonFax p;
  p.name = std::move(name);
  p.numbers[0] = std::move(primary);
  p.numbers[1] = std::move(business);
  p.numbers[2] = std::move(home);
  return p;
}

// The collector keeps references to the two members above it, so they must be declared first and
// the struct must not be copied: a copy's collector would still write to the original's list and
// counters.
struct Collecting {
  ImportList list;
  ImportStats stats;
  EntryCollector collector{list, stats};
};
}  // namespace

TEST(AddressBookEntries, OnePersonGivesOneEntryPerDistinctUsableNumber) {
  const struct {
    const char* what;
    PersonFax person;
    Texts entries;
    int32_t valid, rejected;
  } cases[] = {
      {"equal primary and business", Person("Ana", "555-1", "555-1"), {"Ana <555-1>"}, 1, 0},
      {"three numbers", Person("Bia", "1", "2", "3"), {"Bia <1>", "Bia <2>", "Bia <3>"}, 3, 0},
      {"home only", Person("Caio", std::nullopt, std::nullopt, "9"), {"Caio <9>"}, 1, 0},
      {"no fax number", Person("Davi", std::nullopt), {}, 0, 1},
      {"blanks, commas, brackets", Person("Eva", "   ", ",,,", "[ ]"), {}, 0, 1},
      {"cleaned number", Person("Fabio", " (11) 5a,5[5] "), {"Fabio <(11)5A55>"}, 1, 0},
      {"name trimmed, brackets", Person("  Gil [TI] ", "7"), {"Gil (TI) <7>"}, 1, 0},
      {"no name", Person(std::nullopt, "8"), {" <8>"}, 1, 0},
      // Cut to 30 first, then trimmed: the blank that starts the name costs a character.
      {"long name", Person(" " + std::string(40, 'n'), "1"), {std::string(29, 'n') + " <1>"}, 1, 0},
      {"long number",
       Person("Hugo", std::string(35, '4')),
       {"Hugo <" + std::string(30, '4') + ">"},
       1,
       0},
  };
  for (const auto& c : cases) {
    // A new run for each case: the collector remembers what it has met, and the counters would add
    // up from case to case.
    Collecting run;
    // With equal primary and business numbers the first call raises valid to 1 and the second adds
    // nothing; valid still differs from its value at the start, so the person is not rejected.
    run.collector.AddFaxNumbers(c.person);
    EXPECT_EQ(run.list.entries, c.entries) << c.what;
    EXPECT_EQ(run.list.count, static_cast<int32_t>(c.entries.size())) << c.what;
    EXPECT_EQ(run.stats.valid, c.valid) << c.what;
    EXPECT_EQ(run.stats.rejected, c.rejected) << c.what;
  }
}

TEST(AddressBookEntries, APersonMetTwiceIsRejectedTheSecondTime) {
  Collecting run;
  run.collector.AddFaxNumbers(Person("Ana", "1", "2"));
  // The same two numbers in the other order: both texts are already met, yet the person counts as
  // one rejection, not two.
  run.collector.AddFaxNumbers(Person("Ana", "2", "1"));
  EXPECT_EQ(run.list.entries, (Texts{"Ana <1>", "Ana <2>"}));
  EXPECT_EQ(run.stats.valid, 2);
  EXPECT_EQ(run.stats.rejected, 1);
  // A new number of the same person is added; the known one is not.
  run.collector.AddFaxNumbers(Person("Ana", "1", "3"));
  EXPECT_EQ(run.list.count, 3);
  EXPECT_EQ(run.stats.valid, 3);
  EXPECT_EQ(run.stats.rejected, 1);
}

TEST(AddressBookEntries, BeyondTheLimitNumbersCountAsValidOnce) {
  Collecting run;
  run.list.limit = 50;
  // The numbers run from 100 to 159; the first 50 fill the list up to 149, and the last ten only
  // raise valid.
  for (int i = 0; i < 60; ++i) run.collector.AddFaxNumbers(Person("P", std::to_string(100 + i)));
  EXPECT_EQ(run.list.count, 50);
  EXPECT_EQ(run.list.entries.size(), 50u);
  EXPECT_EQ(run.list.entries.back(), "P <149>");
  EXPECT_EQ(run.stats.valid, 60);
  EXPECT_EQ(run.stats.rejected, 0);
  // One beyond the limit met again, and one within it: both rejected, valid unchanged.
  run.collector.AddFaxNumbers(Person("P", "155"));
  run.collector.AddFaxNumbers(Person("P", "100"));
  EXPECT_EQ(run.stats.valid, 60);
  EXPECT_EQ(run.stats.rejected, 2);
  // A direct AddEntry call shows its result without touching the counters; the first call records
  // the text, so the second finds it already met.
  EXPECT_EQ(run.collector.AddEntry("P", "170"), addressbook::kListFull);
  EXPECT_EQ(run.collector.AddEntry("P", "170"), addressbook::kNotAdded);
}

// The limit keeps its default here, and AddEntry caps the list only for a limit above zero.
TEST(AddressBookEntries, WithoutALimitEveryEntryIsAdded) {
  Collecting run;
  for (int i = 0; i < 120; ++i)
    EXPECT_EQ(run.collector.AddEntry("P", std::to_string(i)), addressbook::kAdded);
  EXPECT_EQ(run.list.count, 120);
}
