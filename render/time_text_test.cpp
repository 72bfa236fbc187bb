/*
 * Compares the time text with whole expected strings, including zeros, round tens and the last
 * second of a day, and checks that the returned length matches.
 */
#include "render/time_text.h"

#include <gtest/gtest.h>

#include <string>

TEST(TimeText, HourPlainMinutesAndSecondsTwoDigits) {
  struct Case {
    TimeOfDay t;
    const char* want;
  } cases[] = {
      {{9, 5, 7}, "Time 9:05:07"},     {{14, 0, 0}, "Time 14:00:00"},   {{0, 0, 9}, "Time 0:00:09"},
      {{23, 59, 59}, "Time 23:59:59"}, {{10, 10, 10}, "Time 10:10:10"},
  };
  for (const Case& c : cases) {
    char out[64];
    const int n = FormatTimeText(out, c.t);
    EXPECT_STREQ(out, c.want);
    EXPECT_EQ(n, static_cast<int>(std::string(c.want).size()));
  }
}
