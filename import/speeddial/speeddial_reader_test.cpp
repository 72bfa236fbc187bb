/*
 * Checks the reader by writing small exports to temporary files, reading them through
 * ReadSpeedDialFile and looking at the result code, the records and the list texts. ReadText does
 * the writing and reading and fills a Read, whose Selection tells how often the callback ran and
 * what it saw. The callback's answer is set beforehand through Selection::ok, so accepting and
 * cancelling take the same path. The last test reads a stored export instead.
 */
#include "import/speeddial/speeddial_reader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "import/core/test_files.h"
#include "import/speeddial/encode_for_test.h"

using namespace speeddial;

namespace {

class TempFile {
 public:
  explicit TempFile(const std::string& content) {
    // Process id and serial together keep the names apart within a run and between test processes
    // running at once.
    static int serial = 0;
    path_ =
        (std::filesystem::temp_directory_path() /
         ("speeddial_test_" + std::to_string(::getpid()) + "_" + std::to_string(++serial) + ".csv"))
            .string();
    // The stream is a temporary, so the file is closed at the end of this statement, before it is
    // read. Binary mode keeps "\r\n" and "\n" as the test wrote them.
    std::ofstream(path_, std::ios::binary) << content;
  }
  ~TempFile() { std::remove(path_.c_str()); }
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

struct Selection {
  bool ok = true;
  int calls = 0;
  int countOnEntry = -1;
  std::string path;
};

bool Choose(SpeedDialRecords&, ImportList& list, const char* path, void* context) {
  auto* s = static_cast<Selection*>(context);
  ++s->calls;
  s->countOnEntry = list.count;
  // A copy, since the TempFile that owns the path is gone when the test looks at it.
  s->path = path;
  if (!s->ok) list.count = 0;
  return s->ok;
}

// result and rejected have no initial value; ReadText or the test sets them. A Read cannot be
// copied because its records cannot, so it is passed by reference.
struct Read {
  int result;
  int32_t rejected;
  Selection selection;
  SpeedDialRecords records;
  ImportList list;
};

void ReadText(const std::string& content, Read& r) {
  TempFile file(content);
  r.rejected = 0;
  r.result = ReadSpeedDialFile(SystemImportFiles(), file.path(), r.records, r.list, &r.rejected,
                               &Choose, &r.selection);
}

constexpr const char* kHeader = "*,1,0,1\r\n";
const std::string kRow = "1,F,123,Ana\r\n";

}  // namespace

TEST(ReadSpeedDialFile, HeaderChecks) {
  struct Case {
    const char* header;
    int result;
  } cases[] = {
      {"*,1,0,1", 1},
      {"*, 1 , 0,1  ,x,y", 1},
      {"\n\n*,1,0,1", 1},  // first non-empty line
      {"*,1,0", -7},
      {" *,1,0,1", -7},
      {"* ,1,0,1", -7},
      {"*,2,0,1", -7},
      {"*,1,1,1", -7},
      {"*,1,0,0", -7},
      {"\"*\",1,0,1", 1},
      {"\"*,1,0,1", -6},
      {"Nome,Fax", -7},
      // A UTF-8 mark at the start of the file is skipped; anywhere else it is text.
      {"\xEF\xBB\xBF*,1,0,1", 1},
      {"\xEF\xBB\xBF\n*,1,0,1", 1},
      {"\n\xEF\xBB\xBF*,1,0,1", -7},
      {"\xEF\xBB\xBF\xEF\xBB\xBF*,1,0,1", -7},
      {"\xFF\xFE*,1,0,1", -7},  // only one, only UTF-8
  };
  // The one good row makes an accepted header give exactly 1; the blank line at the end adds
  // nothing.
  for (const auto& c : cases) {
    Read r;
    ReadText(std::string(c.header) + "\r\n" + kRow + "\r\n", r);
    EXPECT_EQ(r.result, c.result) << c.header;
    EXPECT_EQ(r.selection.calls, c.result > 0 ? 1 : 0) << c.header;
    if (c.result < 0) {
      EXPECT_TRUE(r.list.speedDialNumbers.empty()) << c.header;
    }
  }
}

TEST(ReadSpeedDialFile, EndMarkerStopsTheRows) {
  Read r;
  // The row after "*" is well formed, so a result of 2 would mean that reading went past the
  // marker.
  ReadText(std::string(kHeader) + "1,F,111,A\n*\n2,F,222,B\n", r);
  EXPECT_EQ(r.result, 1);
  ASSERT_EQ(r.list.speedDialNumbers.size(), 1u);
  EXPECT_STREQ(r.records[0].faxNumber, "111");
  // "*" with more fields is no end marker, and an empty line counts for nothing: the row is
  // read and rejected (its number column is "*" but its fax column is missing).
  Read more;
  ReadText(std::string(kHeader) + "\n*,\n2,F,222,B\n", more);
  EXPECT_EQ(more.result, 1);
  EXPECT_EQ(more.rejected, 1);
}

TEST(ReadSpeedDialFile, RejectedRowsAreCounted) {
  Read r;
  ReadText(std::string(kHeader) +
               "1,I,111,Internet\n"          // type "I"
               "2,F,,Sem numero\n"           // empty number
               "3,F, [ ] ,Brancos\n"         // nothing left after cleaning
               "   ,F,444,Sem discagem\n"    // blank speed-dial number
               "5\n"                         // no type column
               "6,I ,666,Tipo com branco\n"  // not exactly "I": accepted
               "7,F,777\n",                  // no name column: accepted
           r);
  // The first five rows are refused and the last two kept; the kept ones take slots 0 and 1.
  EXPECT_EQ(r.result, 2);
  EXPECT_EQ(r.rejected, 5);
  EXPECT_EQ(r.selection.countOnEntry, 2);
  ASSERT_EQ(r.list.speedDialNumbers.size(), 2u);
  EXPECT_EQ(r.list.speedDialNumbers[0], "6");
  EXPECT_STREQ(r.records[0].faxNumber, "666");
  EXPECT_STREQ(r.records[1].name, "");
  // Slots keep the record template.
  EXPECT_EQ(r.records[1].sendKind, '0');
  EXPECT_EQ(r.records[1].printAtRelay, '0');
}

TEST(ReadSpeedDialFile, ColumnsGoIntoTheRecordAndTheTexts) {
  const std::string secure = EncodeFieldText("12:3456");
  const std::string fcode = EncodeFieldText("99:11");
  std::string row =
      "  42 ,F,(11) 555-12 r.3,Ana [Vendas] com um nome bem mais longo,idx, x , 4 ,"
      "7,8,9,10," +
      secure + ",P5/012/#3/**,13," + fcode + ",15,16,17,18\n";
  Read r;
  // The row has 19 columns, with secure send at index 11, relay at 12 and F code at 14; those
  // after index 16 are ignored.
  ReadText(std::string(kHeader) + row, r);
  ASSERT_EQ(r.result, 1);
  const FaxRecipient& rec = r.records[0];
  EXPECT_STREQ(rec.name, "Ana (Vendas) com um nome bem m");
  EXPECT_STREQ(rec.faxNumber, "(11)555-12R.3");
  EXPECT_EQ(rec.commMode, 2);
  EXPECT_EQ(r.list.speedDialNumbers[0], "42");
  EXPECT_EQ(r.list.commModeTexts[0], "4");
  EXPECT_EQ(r.list.secureTexts[0], secure);
  EXPECT_EQ(r.list.relayTexts[0], "P5/012/#3/**");
  EXPECT_EQ(r.list.fCodeTexts[0], fcode);
  // Relay, secure send and F code wait for the record to be picked.
  EXPECT_EQ(rec.relayDestCount, 0);
  EXPECT_STREQ(rec.mailboxId, "");
  EXPECT_EQ(rec.speedDial, 0);
  // Absent columns leave empty texts; the record array has a slot per line after the
  // header plus one.
  Read shortRow;
  ReadText(std::string(kHeader) + "1,F,123\n", shortRow);
  ASSERT_EQ(shortRow.result, 1);
  EXPECT_EQ(shortRow.list.commModeTexts[0], "");
  EXPECT_EQ(shortRow.list.relayTexts[0], "");
  // Header, row and the empty rest after the last newline are three lines: 3 - 0 - 1 + 1 = 3.
  EXPECT_EQ(shortRow.records.slots(), 3u);
}

TEST(ReadSpeedDialFile, FileErrors) {
  Read missing;
  missing.rejected = 0;
  EXPECT_EQ(ReadSpeedDialFile(SystemImportFiles(), "/nonexistent/speeddial.csv", missing.records,
                              missing.list, &missing.rejected, &Choose, &missing.selection),
            -1);
  Read empty;
  ReadText("", empty);
  EXPECT_EQ(empty.result, -4);
  Read unclosed;
  // The quote opens in the second row, after a good one, so this shows that a row already staged
  // does not reach the list.
  ReadText(std::string(kHeader) + kRow + "2,F,\"222,B\n3,F,333,C\n", unclosed);
  EXPECT_EQ(unclosed.result, -6);
  EXPECT_EQ(unclosed.selection.calls, 0);
  EXPECT_TRUE(unclosed.list.speedDialNumbers.empty());
  EXPECT_TRUE(unclosed.list.relayTexts.empty());
  // The array had been allocated by then; 0 shows that the error released it.
  EXPECT_EQ(unclosed.records.slots(), 0u);
}

TEST(ReadSpeedDialFile, NoMemoryForTheFileItsLinesOrTheRecords) {
  // The file image, the line table and the record array, in that order.
  for (int nth = 1; nth <= 3; ++nth) {
    Read r;
    {
      // The inner block ends the failing allocation before the checks run.
      FailingAllocation failing(nth);
      ReadText(std::string(kHeader) + kRow, r);
    }
    EXPECT_EQ(r.result, -3) << nth;
    EXPECT_EQ(r.selection.calls, 0);
    EXPECT_TRUE(r.list.speedDialNumbers.empty());
  }
}

TEST(ReadSpeedDialFile, CancelledSelectionKeepsTheRecords) {
  Read r;
  r.selection.ok = false;
  ReadText(std::string(kHeader) + kRow, r);
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.records.slots(), 3u);
  EXPECT_STREQ(r.records[0].name, "Ana");
}

TEST(ReadSpeedDialFile, PrinterExportFixture) {
  Read r;
  // KV_TESTDATA must be a string literal, as it is joined to the file name at compile time.
  const std::string path = KV_TESTDATA "/speeddial_export.csv";
  r.rejected = 0;
  r.result = ReadSpeedDialFile(SystemImportFiles(), path.c_str(), r.records, r.list, &r.rejected,
                               &Choose, &r.selection);
  EXPECT_EQ(r.result, 6);
  EXPECT_EQ(r.rejected, 3);  // the e-mail entry, no number, no speed-dial number
  EXPECT_EQ(r.selection.path, path);
  // The reader keeps file order; it does not sort the numbers.
  const std::vector<std::string> numbers = {"1", "2", "3", "11", "20", "21"};
  EXPECT_EQ(r.list.speedDialNumbers, numbers);
  EXPECT_STREQ(r.records[0].name, "Escrit\xF3rio Central");
  EXPECT_EQ(r.records[0].commMode, 2);
  EXPECT_STREQ(r.records[1].name, "Silva, Ana (Vendas)");
  EXPECT_STREQ(r.records[1].faxNumber, "08005551234");
  EXPECT_EQ(r.records[1].commMode, 1);
  EXPECT_STREQ(r.records[3].name, "Jos\xE9 Ara\xFAjo");
  EXPECT_EQ(r.list.relayTexts[2], "P5/012/#3/**");
  // Number "20" has no mode text, but the empty text still takes its place in the vector.
  EXPECT_EQ(r.list.commModeTexts[4], "");
  // Numbers "3" and "21" carry the same name and fax number; the reader keeps both and leaves
  // duplicates to the selection.
  EXPECT_STREQ(r.records[2].faxNumber, r.records[5].faxNumber);
  EXPECT_STREQ(r.records[2].name, r.records[5].name);
}
