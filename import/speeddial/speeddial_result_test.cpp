/*
 * Takes CSV rows through splitting, row parsing, completion and result building, then compares the
 * bytes with a file laid out by hand. The selection dialog is left out: the tests write record
 * indexes into speedDialNumbers themselves, as the selection would. The expected buffer starts as
 * zeros, so each byte that is not set explicitly also checks the padding.
 */
#include "import/speeddial/speeddial_result.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "import/core/csv_text.h"
#include "import/core/result_file.h"
#include "import/speeddial/encode_for_test.h"

using namespace speeddial;

namespace {

using Bytes = std::vector<unsigned char>;

// Copies no terminator; the zeros already in the buffer end the text. The text has to fit between
// `at` and the end of the buffer.
void Put(Bytes& b, size_t at, const std::string& text) {
  std::memcpy(b.data() + at, text.data(), text.size());
}
// Writes the low byte first, so 3 becomes 03 00 00 00.
void PutInt(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<unsigned char>(v >> (8 * i));
}

// Takes rows (header excluded) through the reader's row rule into a record array.
void TakeRows(std::vector<std::string> rows, SpeedDialRecords& records, ImportList& list) {
  ASSERT_TRUE(records.Allocate(rows.size() + 1));
  char* fields[kMaxCsvFields];
  size_t slot = 0;
  for (std::string& row : rows) {
    // The splitter receives its line through fields[0], and the parsed fields are used only while
    // this row is alive.
    fields[0] = row.data();
    const int n = SplitCsvLine(fields);
    records[slot] = EmptyFaxRecipient();
    // The slot advances only for an accepted row, so the next row resets and reuses the slot of a
    // rejected one.
    if (ParseSpeedDialRow(fields, n, records[slot], list)) ++slot;
  }
}

}  // namespace

TEST(SpeedDialResult, RecordsByteForByteInSelectedOrder) {
  SpeedDialRecords records;
  ImportList list;
  TakeRows({"1,F,(11) 3456-7890,Ana [Vendas],,,4,,,,," + EncodeFieldText("12:3456") +
                ",P5/012/#3/**,," + EncodeFieldText("1234:*#9"),
            "2,F,0800 12,Bruno,,,3,,,,," + EncodeFieldText("7:12") + ",5,,",
            "3,F,21 5,Carla,,,x,,,,,,12/1/*,,"},
           records, list);
  // As the selection leaves it: record indexes in the order of the selected list.
  list.speedDialNumbers = {"2", "0", "1"};
  list.count = 3;
  std::vector<FaxRecipient> picked;
  ASSERT_TRUE(CompleteSelectedRecords(records, list, &picked));
  const std::vector<uint8_t> out = BuildRecordResult(picked);

  // A four-byte record count is followed by 236 bytes for each record: 4 + 3 * 236 = 712.
  Bytes expected(4 + 3 * 236, 0);
  PutInt(expected, 0, 3);
  // The offsets follow the selection "2", "0", "1", not the order of the rows: Carla at 4, Ana at
  // 240, Bruno at 476.
  const size_t carla = 4, ana = 4 + 236, bruno = 4 + 2 * 236;
  Put(expected, carla + 0, "Carla");
  Put(expected, carla + 31, "215");
  // The mode text "x" holds no number and gives 0; Ana's "4" gives 2 and Bruno's "3" gives 1.
  PutInt(expected, carla + 64, 0);
  Put(expected, carla + 68, "1");  // relay only
  Put(expected, carla + 80, "12");
  Put(expected, carla + 83, "0");
  PutInt(expected, carla + 84, 2);
  Put(expected, carla + 88, "00100*");

  // Square brackets in the name come out as parentheses, and the fax number loses its space but
  // keeps its punctuation.
  Put(expected, ana + 0, "Ana (Vendas)");
  Put(expected, ana + 31, "(11)3456-7890");
  PutInt(expected, ana + 64, 2);
  Put(expected, ana + 68, "0");  // relay and secure send both usable
  Put(expected, ana + 69, "12");
  Put(expected, ana + 73, "3456");
  Put(expected, ana + 80, "5");
  Put(expected, ana + 83, "1");
  PutInt(expected, ana + 84, 3);
  Put(expected, ana + 88, "0120#30**");
  // The F-code takes 20 characters and a terminator, which puts its password at 192 + 21 = 213.
  Put(expected, ana + 192, "1234");
  Put(expected, ana + 213, "*#9");

  Put(expected, bruno + 0, "Bruno");
  Put(expected, bruno + 31, "080012");
  PutInt(expected, bruno + 64, 1);
  Put(expected, bruno + 68, "0");  // neither usable: password of 2, relay without "/"
  Put(expected, bruno + 69, "7");
  Put(expected, bruno + 73, "12");
  Put(expected, bruno + 80, "5");
  Put(expected, bruno + 83, "0");

  ASSERT_EQ(out.size(), expected.size());
  // Stops at the first difference, so the message gives the offset of the field that is wrong.
  for (size_t i = 0; i < out.size(); ++i) ASSERT_EQ(out[i], expected[i]) << "byte " << i;
}

TEST(SpeedDialResult, IndexesThatNameNoRecordWriteNothing) {
  SpeedDialRecords records;
  ImportList list;
  TakeRows({"1,F,111,A"}, records, list);
  for (const char* bad : {"1", "-1", "", "0x", "99999999999"}) {
    // The valid "0" comes first, so a record has already been copied when the bad text is met and
    // the output must be emptied again.
    list.speedDialNumbers = {"0", bad};
    std::vector<FaxRecipient> picked;
    EXPECT_FALSE(CompleteSelectedRecords(records, list, &picked)) << bad;
    EXPECT_TRUE(picked.empty());
  }
  list.speedDialNumbers = {};
  // Starts with one element to show that an empty selection succeeds and still clears the output.
  std::vector<FaxRecipient> none(1);
  ASSERT_TRUE(CompleteSelectedRecords(records, list, &none));
  EXPECT_TRUE(none.empty());
}
