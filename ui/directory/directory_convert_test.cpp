/*
 * Converts old directory files through the store and checks the status, the bytes written and, in
 * some tests, the files left behind. Old files come from fixtures or are built in code. The result
 * is compared with records assembled by Converted and GroupBytes, or read back through the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_test_support.h"

namespace {

// Binary mode matters: text mode on Windows would turn CR LF into LF, and the CR LF fixtures would
// lose their line ends.
std::string Fixture(const char* name) {
  std::ifstream in(std::string(KV_TESTDATA) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A record converted from an old member line: its fields, each ended by 0x03, then 0x04.
std::string Converted(const std::vector<std::string>& fields) {
  std::string s = "\x01";
  for (const std::string& f : fields) s += f + "\x03";
  return s + "\x04";
}

using ConvertTest = DirectoryTest;

TEST_F(ConvertTest, OldVersionsConvertWithDuplicatesWrittenOnce) {
  // Filiais names the same two people as Vendas, one of them as ANA. That adds no third
  // individual, since duplicates are found ignoring letter case, but the group's pair keeps the
  // spelling of its own line.
  const std::string expected = Directory({
      Converted({"Ana", "11", "Acme", "555", "ana@x", "nota", "0", "0", "", "0", "0", "", ""}),
      Converted({"Bia (chefe)", "22", "", "", "", "", "1", "1", "7", "2", "ABC", "DEF", "1", "12",
                 "1234"}),
      GroupBytes("Vendas (SP)", {"Ana", "11", "Bia (chefe)", "22"}),
      GroupBytes("Filiais", {"ANA", "11", "Bia (chefe)", "22"}),
  });
  struct Case {
    const char* file;
    int status;
  } cases[] = {{"old_0000_crlf.rfd", DIR_OLD_0000},
               {"old_0000_lf.rfd", DIR_OLD_0000},
               {"old_1000_crlf.rfd", DIR_OLD_1000}};
  for (const Case& c : cases) {
    const std::string old = Fixture(c.file);
    Write("old.RFD", old);
    ASSERT_EQ(store_.CheckDirectoryFile(Path("old.RFD").c_str()), c.status);
    // The list must start empty for each file: the conversion skips individuals already in it, so
    // a reused one would suppress their records.
    MemoryEntryList scratch;
    ASSERT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(), c.status,
                                         scratch),
              DIR_OK)
        << c.file;
    EXPECT_EQ(Read("new.RFD"), expected) << c.file;
    EXPECT_EQ(Read("old.RFD"), old);
    EXPECT_EQ(scratch.Count(), 2);
    EXPECT_EQ(Files(), (std::vector<std::string>{"new.RFD", "old.RFD"}));
  }

  // The converted short-form records read back with empty F codes.
  UseDirectory("new.RFD", expected);
  FaxRecipient r{};
  FaxRecipientInfo info{};
  ASSERT_EQ(store_.ReadIndividualEntry(u"Bia (chefe) <22>", r, info), DIR_OK);
  // Bia's count field is 2, so two codes follow it and her record has 15 fields against Ana's 13.
  // The codes read back joined.
  EXPECT_EQ(r.relayDestCount, 2);
  EXPECT_EQ(std::string(r.relayDests), "ABCDEF");
  EXPECT_EQ(r.commMode, 1);
  EXPECT_STREQ(r.mailboxPassword, "1234");
  EXPECT_STREQ(r.fCode, "");
}

TEST_F(ConvertTest, ExistingDestinationIsReplaced) {
  Write("old.RFD", Fixture("old_0000_lf.rfd"));
  Write("new.RFD", "whatever was here");
  MemoryEntryList scratch;
  ASSERT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                       DIR_OLD_0000, scratch),
            DIR_OK);
  EXPECT_EQ(Read("new.RFD").substr(0, 35), Directory({}));
  EXPECT_GT(Read("new.RFD").size(), 35u);
}

TEST_F(ConvertTest, MalformedOldFilesConvertWhatIsComplete) {
  // All cases return DIR_OK and differ in what is written. With a count of 5, reading stops at the
  // next group's opening brace, so B is still found. An unended last line is dropped but its group
  // stays. Without a count line or closer nothing is written; a line without separators leaves its
  // group empty.
  struct Case {
    const char* what;
    std::string old;
    std::string expected;
  } cases[] = {
      {"count larger than the lines",
       std::string(kTag0000) + "{A}\n5\nX|1|||||0|0||0|0|||\n{B}\n1\nY|2|||||0|0||0|0|||\n",
       Directory({Converted({"X", "1", "", "", "", "", "0", "0", "", "0", "0", "", ""}),
                  GroupBytes("A", {"X", "1"}),
                  Converted({"Y", "2", "", "", "", "", "0", "0", "", "0", "0", "", ""}),
                  GroupBytes("B", {"Y", "2"})})},
      {"last line without line end",
       std::string(kTag0000) + "{A}\r\n2\r\nX|1|||||0|0||0|0|||\r\nY|2|||||0|0",
       Directory({Converted({"X", "1", "", "", "", "", "0", "0", "", "0", "0", "", ""}),
                  GroupBytes("A", {"X", "1"})})},
      {"count without its line", std::string(kTag0000) + "{A}\r\n7", Directory({})},
      {"name without closer", std::string(kTag0000) + "{Sem fim", Directory({})},
      {"line without separators", std::string(kTag0000) + "{A}\n1\nlixo\n",
       Directory({GroupBytes("A", {})})},
  };
  for (const Case& c : cases) {
    Write("old.RFD", c.old);
    MemoryEntryList scratch;
    ASSERT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                         DIR_OLD_0000, scratch),
              DIR_OK)
        << c.what;
    EXPECT_EQ(Read("new.RFD"), c.expected) << c.what;
  }
}

std::string OldMember(int i) {
  return "Pessoa " + std::to_string(i) + "|" + std::to_string(7000 + i) +
         "|Empresa|||||0|0||0|0|||\r\n";
}

TEST_F(ConvertTest, LargeOldFilesGoThroughWindows) {
  // 80 groups of 10 members: about 34 KB, so groups straddle the window boundary.
  std::string old(kTag1000);
  for (int g = 0; g < 80; ++g) {
    old += "\x01Grupo " + std::to_string(g) + "\x02\r\n10\r\n";
    for (int m = 0; m < 10; ++m) {
      std::string line = OldMember(g * 7 + m);  // overlapping members: duplicates
      for (char& ch : line) ch = ch == '|' ? '\x03' : ch;
      old += line;
    }
  }
  ASSERT_GT(old.size(), 2u * kWindowSize);
  Write("old.RFD", old);
  MemoryEntryList scratch;
  ASSERT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                       DIR_OLD_1000, scratch),
            DIR_OK);
  UseDirectory("new.RFD", Read("new.RFD"));
  const std::vector<std::u16string> listed = Listed();
  // Group 79 starts at member 79 * 7 = 553 and ends at 562, so the 800 member lines yield 563
  // individuals.
  const int individuals = 79 * 7 + 10;  // members 0 .. 79*7+9, each once
  ASSERT_EQ(listed.size(), static_cast<size_t>(individuals + 80));
  MemoryEntryList members;
  // Members 553 to 555 were already written with group 78, yet this group must list all ten:
  // skipping a duplicate record keeps its pair.
  ASSERT_EQ(store_.ListGroupMembers(members, u"Grupo 79", 0, nullptr, nullptr), ListResult::kDone);
  EXPECT_EQ(members.Count(), 10);
}

TEST_F(ConvertTest, GroupLargerThanTheWindowFails) {
  std::string old = std::string(kTag0000) + "{Enorme}\n500\n";
  for (int i = 0; i < 500; ++i) old += OldMember(i);
  old += "{Outro}\n0\n";
  ASSERT_GT(old.size(), static_cast<size_t>(kWindowSize));
  Write("old.RFD", old);
  MemoryEntryList scratch;
  // The first group starts at offset 0 of the window and does not end inside it. Moving the window
  // to that start would reread the same bytes forever, so the conversion gives up.
  EXPECT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                       DIR_OLD_0000, scratch),
            DIR_NO_MEMORY);
  EXPECT_EQ(Files(), (std::vector<std::string>{"old.RFD"}));
  // A missing source fails on opening, before any temporary file is created.
  EXPECT_EQ(store_.ConvertOldDirectory(Path("gone.RFD").c_str(), Path("new.RFD").c_str(),
                                       DIR_OLD_0000, scratch),
            DIR_ACCESS_FAILED);
}

}  // namespace
