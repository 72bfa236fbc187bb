#include "import/core/entry_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
std::pair<std::string, std::string> Split(const std::string& entry) {
  char name[31], number[31];
  SplitEntryText(entry, name, number);
  return {name, number};
}
}  // namespace

TEST(EntryText, MakeAndSplitBack) {
  EXPECT_EQ(MakeEntryText("Ana (Vendas)", "(11)555-12R.3"), "Ana (Vendas) <(11)555-12R.3>");
  using P = std::pair<std::string, std::string>;
  struct Case {
    const char* entry;
    P parts;
  } cases[] = {
      {"Ana <123>", P{"Ana", "123"}},
      {" <123>", P{"", "123"}},                                // a candidate without a name
      {"Ana <ana@x.com> <123>", P{"Ana <ana@x.com>", "123"}},  // "<" inside the name
      {"Ana <1<2>3>", P{"Ana", "1<2>3"}},                      // "<" and ">" inside the number
      {"Ana<123>", P{"An", "123"}},  // no blank: the byte before "<" is dropped
      {"Ana", P{"Ana", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.entry), c.parts) << c.entry;
}

TEST(EntryText, PartsAreCutTo30AndZeroFilled) {
  char name[31], number[31];
  std::memset(name, 'x', sizeof name);
  std::memset(number, 'x', sizeof number);
  SplitEntryText(std::string(35, 'n') + " <" + std::string(35, '9') + ">", name, number);
  EXPECT_EQ(std::string(name, 31), std::string(30, 'n') + '\0');
  EXPECT_EQ(std::string(number, 31), std::string(30, '9') + '\0');
  SplitEntryText("A <1>", name, number);
  EXPECT_EQ(std::string(name, 31), "A" + std::string(30, '\0'));
  EXPECT_EQ(std::string(number, 31), "1" + std::string(30, '\0'));
}
