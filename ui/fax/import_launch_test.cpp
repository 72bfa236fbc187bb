/*
 * Checks the launch strings by value, without starting a program or touching a disk. The command
 * line test covers both sides of the length limit and reuses one `out` throughout, so that text
 * left over from an earlier call would show.
 */
#include "ui/fax/import_launch.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Narrows unit by unit, which is right for ASCII only; the tests pass it nothing else.
std::string A(const std::u16string& s) { return std::string(s.begin(), s.end()); }

TEST(ImportResultFileName, SixDigitsOfTheTimeOfDay) {
  const struct {
    TimeOfDay time;
    const char16_t* name;
  } cases[] = {
      {{14, 25, 30}, u"DB142530.TMP"},
      {{0, 0, 0}, u"DB000000.TMP"},
      {{23, 59, 59}, u"DB235959.TMP"},
      {{9, 5, 7}, u"DB090507.TMP"},
  };
  for (const auto& c : cases) EXPECT_EQ(A(ImportResultFileName(c.time)), A(c.name));
  // Two launches within one second: the same name.
  EXPECT_EQ(ImportResultFileName({14, 25, 30}), ImportResultFileName({14, 25, 30}));
  EXPECT_NE(ImportResultFileName({14, 25, 30}), ImportResultFileName({14, 25, 31}));
}

TEST(ImportResultPath, InTheFolderGiven) {
  // One folder ends in a backslash and the other does not; both paths must have exactly one before
  // the name.
  EXPECT_EQ(A(ImportResultPath(u"C:\\Users\\Ana\\Temp\\", {8, 1, 2})),
            "C:\\Users\\Ana\\Temp\\DB080102.TMP");
  EXPECT_EQ(A(ImportResultPath(u"C:\\Documents and Settings\\ana\\Temp", {8, 1, 2})),
            "C:\\Documents and Settings\\ana\\Temp\\DB080102.TMP");
}

TEST(ImportProgramPath, BesideTheAddOn) {
  std::u16string out;
  ASSERT_TRUE(ImportProgramPath(u"C:\\Program Files\\Kv Driver\\KVAUI.DLL", u"KVAIMP.EXE", out));
  EXPECT_EQ(A(out), "C:\\Program Files\\Kv Driver\\KVAIMP.EXE");
  EXPECT_FALSE(ImportProgramPath(u"KVAUI.DLL", u"KVAIMP.EXE", out));
  // `out` held the path of the successful call above, so this shows that a refusal clears it.
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(ImportProgramPath(u"C:\\x\\KVAUI.DLL", u"", out));
}

TEST(ImportCommandLine, BothPathsWholeAndQuoted) {
  std::u16string out;
  ASSERT_TRUE(ImportCommandLine(u"C:\\Program Files\\Kv\\KVAIMP.EXE",
                                u"C:\\Documents and Settings\\ana\\Temp\\DB142530.TMP", out));
  EXPECT_EQ(A(out),
            "\"C:\\Program Files\\Kv\\KVAIMP.EXE\" "
            "\"C:\\Documents and Settings\\ana\\Temp\\DB142530.TMP\"");

  // A deep folder: far beyond 272 characters, still whole.
  const std::u16string deep = u"C:\\" + std::u16string(600, u'p') + u"\\KVAIMP.EXE";
  // The paths are 614 and 416 characters, which makes a line of 1035 with quotes and blank.
  const std::u16string result = u"C:\\" + std::u16string(400, u't') + u"\\DB142530.TMP";
  ASSERT_TRUE(ImportCommandLine(deep, result, out));
  EXPECT_EQ(out, u"\"" + deep + u"\" \"" + result + u"\"");

  // Refused, never cut.
  const std::u16string tooLong(kMaxImportCommandLine, u'x');
  // In the last case the two paths alone are exactly 32766 characters, so the line is too long
  // just by its 5 characters of quotes and blank.
  const struct {
    std::u16string program, result;
  } refused[] = {
      {u"", u"C:\\T\\DB000000.TMP"},
      {u"C:\\KVAIMP.EXE", u""},
      {u"C:\\a\"b\\KVAIMP.EXE", u"C:\\T\\DB000000.TMP"},
      {u"C:\\KVAIMP.EXE", u"C:\\T\"\\DB000000.TMP"},
      {u"C:\\KVAIMP.EXE", tooLong},
      {std::u16string(kMaxImportCommandLine - 20, u'p'), u"C:\\Temp\\DB000000.TMP"},
  };
  for (const auto& c : refused) {
    // Filled anew for each case, since the previous refusal has already emptied it.
    out = u"stale";
    EXPECT_FALSE(ImportCommandLine(c.program, c.result, out)) << A(c.program.substr(0, 20));
    EXPECT_TRUE(out.empty());
  }
  // The longest line that fits is taken.
  const std::u16string fits(kMaxImportCommandLine - 5 - 20, u'p');
  // 32741 characters of program, 20 of result and 5 of quotes and blank make 32766, so the limit
  // itself is still allowed.
  EXPECT_TRUE(ImportCommandLine(fits, u"C:\\Temp\\DB000000.TMP", out));
  EXPECT_EQ(out.size(), kMaxImportCommandLine);
}
}  // namespace
