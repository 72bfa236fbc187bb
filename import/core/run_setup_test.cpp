#include "import/core/run_setup.h"

#include <gtest/gtest.h>

TEST(RunSetup, ResultPathIsTheFirstBlankDelimitedToken) {
  struct Case {
    const char* tail;
    std::string path;
  } cases[] = {
      {"C:\\TEMP\\IMP1.TMP", "C:\\TEMP\\IMP1.TMP"},
      {"C:\\TEMP\\IMP1.TMP extra words", "C:\\TEMP\\IMP1.TMP"},
      {" C:\\TEMP\\IMP1.TMP", ""},
      {"", ""},
      {nullptr, ""},
      {"a\tb c", "a\tb"},  // only byte 32 delimits
  };
  for (const auto& c : cases) EXPECT_EQ(ResultPathFromTail(c.tail), c.path);
  const std::string longTail(300, 'p');
  EXPECT_EQ(ResultPathFromTail(longTail.c_str()), std::string(272, 'p'));
}

TEST(RunSetup, HelpFileBesideTheProgram) {
  EXPECT_EQ(HelpPathBeside("C:\\Program Files\\Fax\\KVAIMP.EXE", 'A'),
            "C:\\Program Files\\Fax\\KVA.HLP");
  EXPECT_EQ(HelpPathBeside("Z:\\b\\KVBIMP.HLP", 'B'), "Z:\\b\\KVB.HLP");
  EXPECT_EQ(HelpPathBeside("KVAIMP.EXE", 'A'), "KVA.HLP");
}
