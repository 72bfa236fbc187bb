/*
 * Runs tables of command lines and tails against the exact text each must give, with null, empty
 * and unclosed input among them. The type of a table's `tail` decides whether the narrow or the
 * wide overload is tested.
 */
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
  // A token with no blank, 28 characters over the limit that unquoted tails have.
  const std::string longTail(300, 'p');
  EXPECT_EQ(ResultPathFromTail(longTail.c_str()), std::string(272, 'p'));
}

TEST(RunSetup, AQuotedFirstTokenIsTheWholePath) {
  // The quote counts just as the very first character: in the case with a blank before it, the
  // unquoted rule applies and that blank ends the path at once.
  struct Case {
    const char16_t* tail;
    std::u16string path;
  } cases[] = {
      {u"\"C:\\Documents and Settings\\ana\\Temp\\DB142530.TMP\"",
       u"C:\\Documents and Settings\\ana\\Temp\\DB142530.TMP"},
      {u"\"C:\\a b\\DB1.TMP\" ignored words", u"C:\\a b\\DB1.TMP"},
      {u"\"C:\\a b\\DB1.TMP", u"C:\\a b\\DB1.TMP"},  // not closed: up to the end
      {u"\"\"", u""},
      {u"\"C:\\Временная папка\\DB000000.TMP\"", u"C:\\Временная папка\\DB000000.TMP"},
      {u"C:\\TEMP\\IMP1.TMP extra", u"C:\\TEMP\\IMP1.TMP"},  // unquoted: as before
      {u" \"C:\\x\"", u""},
      {nullptr, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultPathFromTail(c.tail), c.path);
  // A quoted path is never cut.
  const std::u16string deep = u"C:\\" + std::u16string(600, u'p') + u"\\DB000000.TMP";
  // The path has 3 + 600 + 13 = 616 characters, far beyond the 272 allowed without quotes.
  EXPECT_EQ(ResultPathFromTail((u"\"" + deep + u"\"").c_str()), deep);
  // The same rule through the narrow overload, with 403 characters.
  EXPECT_EQ(ResultPathFromTail(("\"C:\\" + std::string(400, 'q') + "\"").c_str()),
            "C:\\" + std::string(400, 'q'));
}

TEST(RunSetup, CommandLineTailSkipsTheProgramName) {
  // The quotes around the second argument must survive, and so must blanks inside the tail: just
  // the run of blanks and tabs between the program's name and the tail is dropped.
  struct Case {
    const char16_t* line;
    std::u16string tail;
  } cases[] = {
      {u"\"C:\\Program Files\\Kv\\KVAIMP.EXE\" \"C:\\T\\DB1.TMP\"", u"\"C:\\T\\DB1.TMP\""},
      {u"C:\\Kv\\KVAIMP.EXE C:\\T\\DB1.TMP", u"C:\\T\\DB1.TMP"},
      {u"KVAIMP.EXE \t  x y", u"x y"},
      {u"KVAIMP.EXE", u""},
      {u"\"C:\\Kv\\KVAIMP.EXE\"", u""},
      {u"\"C:\\Kv\\KVAIMP.EXE", u""},
      {u"", u""},
      {nullptr, u""},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLineTail(c.line), c.tail);
}

TEST(RunSetup, HelpFileBesideTheProgram) {
  EXPECT_EQ(HelpPathBeside("C:\\Program Files\\Fax\\KVAIMP.EXE", 'A'),
            "C:\\Program Files\\Fax\\KVA.HLP");
  // Whatever follows the last backslash is replaced, its extension included, so the program's file
  // name has no effect on the result.
  EXPECT_EQ(HelpPathBeside("Z:\\b\\KVBIMP.HLP", 'B'), "Z:\\b\\KVB.HLP");
  EXPECT_EQ(HelpPathBeside("KVAIMP.EXE", 'A'), "KVA.HLP");
}
