/*
 * Runs one table of typed numbers through the check and compares both the verdict and the buffer,
 * because the check edits its argument in place.
 */
#include "ui/fax/speed_dial.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct Case {
  std::u16string typed;
  int range;
  int result;
  std::u16string stored;  // the buffer after the check
};

TEST(CheckSpeedDial, FormsRangesAndPadding) {
  // Boundary pairs show the range: 200 passes and 201 fails for 200, while 201 passes for 999.
  const Case cases[] = {
      {u"5", 200, kSpeedDialOk, u"005"},         {u"42", 200, kSpeedDialOk, u"042"},
      {u"12*", 200, kSpeedDialOk, u"12*"},       {u"***", 200, kSpeedDialOk, u"***"},
      {u"20*", 200, kSpeedDialOk, u"20*"},       {u"200", 200, kSpeedDialOk, u"200"},
      {u"00*", 200, kSpeedDialOk, u"00*"},       {u"1*2", 200, kSpeedDialWildcard, u"1*2"},
      {u"*5", 200, kSpeedDialWildcard, u"*5"},   {u"*", 200, kSpeedDialWildcard, u"*"},
      {u"5*", 200, kSpeedDialWildcard, u"5*"},   {u"**5", 200, kSpeedDialWildcard, u"**5"},
      {u"*12", 200, kSpeedDialWildcard, u"*12"}, {u"000", 200, kSpeedDialRange, u"000"},
      {u"0", 200, kSpeedDialRange, u"000"},      {u"201", 200, kSpeedDialRange, u"201"},
      {u"21*", 200, kSpeedDialRange, u"21*"},    {u"99*", 200, kSpeedDialRange, u"99*"},
      {u"999", 200, kSpeedDialRange, u"999"},    {u"999", 999, kSpeedDialOk, u"999"},
      {u"99*", 999, kSpeedDialOk, u"99*"},       {u"201", 999, kSpeedDialOk, u"201"},
      {u"000", 999, kSpeedDialRange, u"000"},    {u"1234", 999, kSpeedDialRange, u"1234"},
  };
  for (const Case& c : cases) {
    // Eight zeroed characters keep every entry terminated and leave room for padding and for the
    // four-character 1234.
    char16_t buf[8] = {};
    for (size_t i = 0; i < c.typed.size(); ++i) buf[i] = c.typed[i];
    EXPECT_EQ(CheckSpeedDial(buf, c.range), c.result)
        << std::string(c.typed.begin(), c.typed.end()) << " range " << c.range;
    // Refused numbers are compared too: 0 is padded to 000 before the range refuses it, while 5*
    // keeps its two characters.
    EXPECT_EQ(std::u16string(buf), c.stored);
  }
}
}  // namespace
