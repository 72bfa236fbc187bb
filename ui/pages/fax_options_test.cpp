/*
 * Checks the fax page's logic without opening a window: how a control id and the shown ticks
 * become one field of a FaxDS block, and how the page lists, help id tables and radio lists agree.
 * The field tests start from a Block with known values, pass it to the function under test and
 * compare the fields afterwards. The table tests walk what PageListFor returns. Control and help
 * ids are written as plain numbers, so a renumbered constant fails here.
 */
#include "ui/pages/fax_options.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ui/pagekit/help_ids.h"
#include "ui/pages/page_tables.h"

namespace {
// Starts from the defaults, so fields not named here keep their default values. faxJobType 3 and
// userId "ana" are marks that the tests look for afterwards to see that the rest of the block
// survived.
FaxDS Block(int32_t resolution, int32_t report, int32_t header) {
  FaxDS ds = DefaultFaxDS;
  ds.faxJobType = 3;
  ds.resolution = resolution;
  ds.txReport = report;
  ds.txHeader = header;
  std::strcpy(ds.userId, "ana");
  return ds;
}
}  // namespace

TEST(TakeFaxChoice, EachControlChangesOnlyItsOwnField) {
  // The ticks stand for 2, 2 and 0, all different from the starting 1, 1, 1, so a field taken by
  // mistake would show.
  const FaxChoices superfineNoneNoHeader = {
      {false, false, true, false}, {false, false, true}, false};
  const struct {
    int control;
    bool changed;
    int32_t resolution, report, header;
  } cases[] = {
      {202, true, 2, 1, 1}, {205, true, 2, 1, 1},  // any resolution radio reads the group
      {207, true, 1, 2, 1}, {209, true, 1, 2, 1},  // any report radio reads its group
      {210, true, 1, 1, 0}, {211, false, 1, 1, 1}, {1010, false, 1, 1, 1}, {201, false, 1, 1, 1},
  };
  for (const auto& c : cases) {
    FaxDS ds = Block(1, 1, 1);
    EXPECT_EQ(TakeFaxChoice(ds, c.control, superfineNoneNoHeader), c.changed) << c.control;
    EXPECT_EQ(ds.resolution, c.resolution) << c.control;
    EXPECT_EQ(ds.txReport, c.report) << c.control;
    EXPECT_EQ(ds.txHeader, c.header) << c.control;
    EXPECT_EQ(ds.faxJobType, 3);
    EXPECT_STREQ(ds.userId, "ana");
  }
}

TEST(TakeFaxChoice, TheValueAlreadyStoredIsNoChange) {
  // 3, 0 and 1 are the same values that the ticks below give.
  FaxDS ds = Block(3, 0, 1);
  const FaxChoices same = {{false, false, false, true}, {true, false, false}, true};
  EXPECT_FALSE(TakeFaxChoice(ds, 205, same));
  EXPECT_FALSE(TakeFaxChoice(ds, 207, same));
  EXPECT_FALSE(TakeFaxChoice(ds, 210, same));
  const FaxDS expected = Block(3, 0, 1);
  // The byte comparison also covers the fields this test does not name.
  EXPECT_EQ(std::memcmp(&ds, &expected, sizeof ds), 0);
}

TEST(PositionOfChoice, FirstTickedElseTheLast) {
  const bool none[4] = {false, false, false, false};
  const bool second[4] = {false, true, false, false};
  const bool two[4] = {false, true, true, false};
  // With nothing ticked in a group of four the result is 4 - 1 = 3, so it is still a valid
  // position.
  EXPECT_EQ(PositionOfChoice(none, 4), 3);
  EXPECT_EQ(PositionOfChoice(second, 4), 1);
  EXPECT_EQ(PositionOfChoice(two, 4), 1);
}

TEST(RestoreFaxDefaults, SetsFineOnErrorWithHeaderAndKeepsTheRest) {
  // All three values differ from the defaults, so each has to be written.
  FaxDS ds = Block(3, 2, 0);
  RestoreFaxDefaults(ds);
  EXPECT_EQ(ds.resolution, 1);
  EXPECT_EQ(ds.txReport, 1);
  EXPECT_EQ(ds.txHeader, 1);
  EXPECT_EQ(ds.faxJobType, 3);
  EXPECT_STREQ(ds.userId, "ana");
}

TEST(PageLists, TheFaxPageComesFirstOnlyWithAFaxModule) {
  const PageList& with = PageListFor(true);
  ASSERT_EQ(with.count, 3u);
  EXPECT_EQ(with.first[0].templateId, 102u);
  EXPECT_EQ(with.first[0].sheetFlags, 3u);
  EXPECT_EQ(with.first[1].templateId, 109u);
  EXPECT_EQ(with.first[1].sheetFlags, 3u);
  // Both About entries share template 109; the sheet flags tell them apart.
  EXPECT_EQ(with.first[2].templateId, 109u);
  EXPECT_EQ(with.first[2].sheetFlags, 1u);
  const PageList& without = PageListFor(false);
  ASSERT_EQ(without.count, 2u);
  EXPECT_EQ(without.first[0].templateId, 109u);
  EXPECT_EQ(without.first[0].sheetFlags, 3u);
  EXPECT_EQ(without.first[1].sheetFlags, 1u);
}

TEST(PageLists, EveryDescribedControlHasTheHelpIdOfItsPagesTable) {
  // The help ids handed to the host agree with the tables help is opened from; the two
  // buttons carry none in their descriptors.
  for (bool fax : {true, false}) {
    const PageList& list = PageListFor(fax);
    for (uint32_t p = 0; p < list.count; ++p) {
      const PageDescriptor& d = list.first[p];
      EXPECT_EQ(d.helpIds[0].controlId, d.templateId);
      EXPECT_EQ(d.helpIds[0].helpId, d.helpId);
      EXPECT_EQ(d.reserved4, -1);
      for (uint32_t c = 0; c < d.controlCount; ++c) {
        const ControlDescriptor& cd = d.controls[c];
        // A help id of 0 is skipped because it need not match: the directory button has 0 here but
        // 215 in the table.
        if (cd.helpId != 0) {
          EXPECT_EQ(HelpIdFor(d.helpIds, cd.id), cd.helpId) << cd.id;
        }
      }
    }
  }
  EXPECT_EQ(HelpIdFor(FaxPageHelpIds(), 203), 212u);
  EXPECT_EQ(HelpIdFor(FaxPageHelpIds(), 1010), 215u);
  // Control 211 gets 111, the page's own id from the first pair.
  EXPECT_EQ(HelpIdFor(FaxPageHelpIds(), 211), 111u);
  EXPECT_EQ(HelpIdFor(AboutPageHelpIds(), 903), 15000u);
}

TEST(RadioLists, PositionsAreTheFieldValues) {
  const int* lists[] = {kResolutionRadios, kReportRadios};
  const int counts[] = {4, 3};
  for (int l = 0; l < 2; ++l) {
    int n = 0;
    while (lists[l][n] != -1) ++n;
    EXPECT_EQ(n, counts[l]);
  }
  EXPECT_EQ(kResolutionRadios[1], 203);  // fine = 1
  EXPECT_EQ(kReportRadios[1], 208);      // on error = 1
}
