/*
 * Checks the byte images that the result builders give and the way they reach a file. Expected
 * images are spelled out by hand as a four-byte little-endian count followed by fixed-width,
 * zero-padded fields, so a change of width, order or padding shows as a byte difference. The file
 * tests write once through the system's files and then through an in-memory fake whose failures
 * are switched on one at a time.
 */
#include "import/core/result_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "import/core/test_files.h"

namespace {
std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }
// The text must not be longer than `width`: the subtraction is unsigned and would wrap to a huge
// count.
std::string Field(const std::string& text, size_t width) {
  return text + std::string(width - text.size(), '\0');
}
}  // namespace

TEST(ResultFile, EntryRecordsAre62Bytes) {
  ImportList list;
  // An empty name still takes its full 31 bytes, and 31 characters come out as 30, which leaves
  // room for the closing zero.
  list.entries = {"Ana (Vendas) <(11)555-12R.3>", " <4444>",
                  std::string(31, 'n') + " <" + std::string(31, '9') + ">"};
  list.count = 3;
  // The length 4 is given because a string built from the literal alone would end at its first
  // zero byte.
  const std::string want = std::string("\x03\x00\x00\x00", 4) + Field("Ana (Vendas)", 31) +
                           Field("(11)555-12R.3", 31) + Field("", 31) + Field("4444", 31) +
                           Field(std::string(30, 'n'), 31) + Field(std::string(30, '9'), 31);
  EXPECT_EQ(Bytes(BuildEntryResult(list)), want);
}

TEST(ResultFile, SpeedDialRecordsAre236BytesAsTheyStand) {
  FaxRecipient a = EmptyFaxRecipient();
  std::strcpy(a.name, "Ana");
  std::strcpy(a.faxNumber, "0123");
  a.commMode = 2;
  a.sendKind = '1';
  std::strcpy(a.relayStationId, "5");
  a.printAtRelay = '1';
  a.relayDestCount = 2;
  std::memcpy(a.relayDests, "0120#3", 6);
  std::strcpy(a.fCode, "77");
  FaxRecipient b = EmptyFaxRecipient();
  std::strcpy(b.name, "Bia");
  // Four different bytes, so that a swapped order can't pass.
  b.commMode = 0x01020304;
  const std::string bytes = Bytes(BuildRecordResult({a, b}));
  // Stops the test here on a wrong size, since the offsets below rely on 4 + 2 * 236 = 476 bytes.
  ASSERT_EQ(bytes.size(), 4u + 2 * 236u);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\x00\x00\x00", 4));
  const std::string ra = bytes.substr(4, 236);
  EXPECT_EQ(ra.substr(0, 31), Field("Ana", 31));
  EXPECT_EQ(ra.substr(31, 33), Field("0123", 33));
  EXPECT_EQ(ra.substr(64, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(ra.substr(68, 1), "1");
  EXPECT_EQ(ra.substr(80, 3), Field("5", 3));
  EXPECT_EQ(ra.substr(83, 1), "1");
  EXPECT_EQ(ra.substr(84, 4), std::string("\x02\x00\x00\x00", 4));
  EXPECT_EQ(ra.substr(88, 100), Field("0120#3", 100));
  EXPECT_EQ(ra.substr(188, 4), std::string(4, '\0'));
  EXPECT_EQ(ra.substr(192, 21), Field("77", 21));
  EXPECT_EQ(ra.substr(234, 2), std::string(2, '\0'));
  const std::string rb = bytes.substr(240, 236);
  EXPECT_EQ(rb.substr(64, 4), "\x04\x03\x02\x01");  // little-endian
  // `b` never sets this field or the one at 83, so both "0" characters are what an empty recipient
  // starts with.
  EXPECT_EQ(rb.substr(68, 1), "0");
  EXPECT_EQ(rb.substr(83, 1), "0");
}

TEST(ResultFile, WritesAndReplacesARealFile) {
  const std::string path = ::testing::TempDir() + "imp_result.bin";
  {
    // The old content is longer than the 66 new bytes, so a file that was not truncated would show
    // leftover x's. The inner scope closes the stream before the rewrite.
    std::ofstream old(path, std::ios::binary);
    old << std::string(1000, 'x');
  }
  ImportList list;
  list.entries = {"A <1>"};
  ASSERT_TRUE(WriteResultFile(SystemImportFiles(), path.c_str(), BuildEntryResult(list)));
  std::ifstream in(path, std::ios::binary);
  const std::string got((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(got, std::string("\x01\0\0\0", 4) + Field("A", 31) + Field("1", 31));
  std::remove(path.c_str());
  EXPECT_FALSE(WriteResultFile(SystemImportFiles(), "/no/such/dir/result.bin", {1, 2}));
}

TEST(ResultFile, AFailedWriteLeavesNoFile) {
  const std::vector<uint8_t> bytes(66, 7);
  FakeFiles files;
  files.failCreate = true;
  EXPECT_FALSE(WriteResultFile(files, "r", bytes));
  files.failCreate = false;
  files.failWriteAfter = 10;  // a short write
  EXPECT_FALSE(WriteResultFile(files, "r", bytes));
  // The fake enters "r" on creation and keeps the first 10 bytes, so a count of 0 means that
  // WriteResultFile deleted the partial file.
  EXPECT_EQ(files.written.count("r"), 0u);
  files.failWriteAfter = -1;
  // Here all 66 bytes are taken and just the close fails, which must still count as a failed
  // write.
  files.failClose = true;
  EXPECT_FALSE(WriteResultFile(files, "r", bytes));
  EXPECT_EQ(files.written.count("r"), 0u);
  files.failClose = false;
  EXPECT_TRUE(WriteResultFile(files, "r", bytes));
  EXPECT_EQ(files.written["r"].size(), 66u);
}
