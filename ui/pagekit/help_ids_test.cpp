/*
 * Checks the help id lookup on small literal tables: listed ids, the fallback to the first pair, a
 * null table and the end marker.
 */
#include "ui/pagekit/help_ids.h"

#include <gtest/gtest.h>

namespace {
// 102 stands only in the first pair, which the search skips, so it gets 111 through the fallback.
constexpr HelpIdPair kTable[] = {{102, 111}, {201, 212}, {202, 212}, {1010, 215}, {0, 0}};
}

TEST(HelpIdFor, ListedControlsGetTheirOwnIdOthersThePages) {
  const struct {
    uint32_t control;
    uint32_t helpId;
  } cases[] = {{201, 212}, {202, 212}, {1010, 215}, {211, 111}, {0, 111}, {102, 111}};
  for (const auto& c : cases) EXPECT_EQ(HelpIdFor(kTable, c.control), c.helpId) << c.control;
}

TEST(HelpIdFor, NoTableGivesNoId) { EXPECT_EQ(HelpIdFor(nullptr, 201), 0u); }

TEST(HelpIdFor, AZeroControlIdInsideTheListDoesNotEndItEarly) {
  // Only a pair that is zero in both words ends the table.
  constexpr HelpIdPair table[] = {{109, 10000}, {0, 5}, {901, 15000}, {0, 0}};
  EXPECT_EQ(HelpIdFor(table, 901), 15000u);
}
