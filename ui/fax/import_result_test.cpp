/*
 * Runs the reader over files built in memory, a source that fails midway, and real files in a
 * temporary folder. The builders write the announced count and the records independently, so a
 * file can claim more or fewer records than it holds. Collect keeps what the reader hands on, and
 * the tests compare that with the outcome's numbers. The conversion of a single record is tested
 * apart from the reading, on raw bytes.
 */
#include "ui/fax/import_result.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/ports_fault.h"
#include "common/ports_native.h"

namespace {
using Bytes = std::vector<uint8_t>;

// Writes the lowest byte first, as the reader expects. The unsigned copy gives negative counts
// their two's complement bytes: -1 becomes four FF bytes.
void PutCount(Bytes& b, int32_t n) {
  const auto u = static_cast<uint32_t>(n);
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(u >> (8 * i)));
}

// A file of entry records "Nome i" / "100i" (1022).
Bytes Entries(int32_t count, int records) {
  // `count` is only what the file announces; `records` decides how many are really there.
  Bytes b;
  PutCount(b, count);
  for (int i = 0; i < records; ++i) {
    uint8_t rec[kImportEntryBytes] = {};
    std::snprintf(reinterpret_cast<char*>(rec), 31, "Nome %d", i);
    std::snprintf(reinterpret_cast<char*>(rec + 31), 31, "%d", 1000 + i);
    b.insert(b.end(), rec, rec + sizeof rec);
  }
  return b;
}

// Every text fits its field and the relay count is within 0 to 20, so conversion must leave this
// record unchanged. The memcpy calls bring no terminator; the zeroed record supplies it.
FaxRecipient SpeedDialRecord(int i) {
  FaxRecipient r{};
  std::snprintf(r.name, sizeof r.name, "Filial %d", i);
  std::snprintf(r.faxNumber, sizeof r.faxNumber, "55%d", i);
  r.commMode = 2;
  r.sendKind = '1';
  std::memcpy(r.relayStationId, "05", 2);
  r.printAtRelay = '1';
  r.relayDestCount = 2;
  std::memcpy(r.relayDests, "001010", 6);
  std::memcpy(r.fCode, "987654", 6);
  std::memcpy(r.fCodePassword, "*12#", 4);
  return r;
}

// A file of whole records (1028).
Bytes Records(int32_t count, int records) {
  Bytes b;
  PutCount(b, count);
  for (int i = 0; i < records; ++i) {
    const FaxRecipient r = SpeedDialRecord(i);
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    b.insert(b.end(), p, p + sizeof r);
  }
  return b;
}

Bytes Cut(Bytes b, size_t size) {
  b.resize(size);
  return b;
}

// Keeps each record and then answers. With `stopAfter` 2 the first Take returns true and the
// second false, with both records kept; the default of -1 lets the reading run on.
struct Collect : ImportRecordSink {
  explicit Collect(int stopAfter = -1) : stopAfter(stopAfter) {}
  bool Take(const FaxRecipient& r) override {
    got.push_back(r);
    return stopAfter < 0 || static_cast<int>(got.size()) < stopAfter;
  }
  int stopAfter;
  std::vector<FaxRecipient> got;
};

enum Reader { kRecipient, kDirectory };

// `taken` is also the value wanted for `expected`, because no case here has a failing read or a
// sink that stops. A refused file has 0 for both numbers.
struct Case {
  const char* what;
  Reader reader;
  int command;
  Bytes file;
  bool refused;
  int32_t announced;
  int32_t taken;
};

TEST(ReadImportResult, CountsSizesAndLimits) {
  const int32_t big = 0x7fffffff;
  // The recipient dialog's size limit is 4 + 50 x 236 = 11804 bytes. 191 entries make 4 + 191 x 62
  // = 11846 and are refused although the count says 1, while 60 entries make 3724 and pass, to be
  // bounded by the record limit instead. Three entries read as 1028 records leave 186 bytes, less
  // than one record of 236, so none is taken and the file is still not refused.
  const Case cases[] = {
      {"three entries", kRecipient, 1022, Entries(3, 3), false, 3, 3},
      {"three records", kRecipient, 1028, Records(3, 3), false, 3, 3},
      {"a count above 50 takes the first 50", kRecipient, 1022, Entries(60, 60), false, 60, 50},
      {"the directory takes them all", kDirectory, 1022, Entries(60, 60), false, 60, 60},
      {"50 whole records fit the recipient dialog", kRecipient, 1028, Records(50, 50), false, 50,
       50},
      {"51 whole records are a file too large for it", kRecipient, 1028, Records(51, 51), true, 0,
       0},
      {"the directory has no size limit", kDirectory, 1028, Records(51, 51), false, 51, 51},
      {"a large file refused before its count", kRecipient, 1022, Entries(1, 191), true, 0, 0},
      {"a file shorter than its count", kRecipient, 1022, Cut(Entries(5, 3), 4 + 62 * 2 + 30),
       false, 5, 2},
      {"a record cut short is not taken", kDirectory, 1028, Cut(Records(2, 2), 4 + 236 + 235),
       false, 2, 1},
      {"a huge count with one record", kDirectory, 1022, Entries(big, 1), false, big, 1},
      {"a huge count, recipient dialog", kRecipient, 1028, Records(big, 2), false, big, 2},
      {"a negative count is 0", kRecipient, 1022, Entries(-1, 2), false, -1, 0},
      {"the lowest count is 0", kDirectory, 1028, Records(INT32_MIN, 1), false, INT32_MIN, 0},
      {"a count of 0", kRecipient, 1022, Entries(0, 0), false, 0, 0},
      {"bytes behind the records are not read", kRecipient, 1022, Cut(Entries(1, 2), 4 + 62 + 7),
       false, 1, 1},
      {"a 1022 count read as 1028 records", kRecipient, 1028, Entries(3, 3), false, 3, 0},
      {"an empty file", kRecipient, 1022, Bytes{}, true, 0, 0},
      {"no whole count", kDirectory, 1028, Bytes{3, 0, 0}, true, 0, 0},
      {"another command", kRecipient, 1023, Entries(1, 1), true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ImportResultRules rules =
        c.reader == kRecipient ? RecipientImportRules(c.command) : DirectoryImportRules(c.command);
    Collect sink;
    const ImportResultOutcome out = ReadImportResult(c.file.data(), c.file.size(), rules, sink);
    EXPECT_EQ(out.refused, c.refused);
    EXPECT_EQ(out.announced, c.announced);
    EXPECT_EQ(out.taken, c.taken);
    // The count is bounded by what the file's size holds before anything is read.
    EXPECT_EQ(out.expected, c.taken);
    ASSERT_EQ(sink.got.size(), static_cast<size_t>(c.taken));
    // The number in each name shows that the records arrive in file order, starting with the
    // first.
    for (int i = 0; i < c.taken; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, c.command == 1022 ? "Nome %d" : "Filial %d", i);
      EXPECT_STREQ(sink.got[i].name, name) << i;
    }
  }
}

TEST(ImportedRecipient, EntryRecordsStartAsTheNewRecipientTemplate) {
  // The 4 bytes skipped below are the count; ImportedRecipient wants a pointer to the record
  // itself.
  const Bytes file = Entries(1, 1);
  const FaxRecipient r = ImportedRecipient(file.data() + 4, kImportNamesCommand);
  FaxRecipient want = EmptyFaxRecipient();
  std::strcpy(want.name, "Nome 0");
  std::strcpy(want.faxNumber, "1000");
  // Compares the whole record, so a byte that differs from the template outside the name and
  // number fails too.
  EXPECT_EQ(std::memcmp(&r, &want, sizeof r), 0);
  EXPECT_EQ(r.sendKind, '0');
  EXPECT_EQ(r.printAtRelay, '0');
  EXPECT_EQ(r.commMode, 0);
}

TEST(ImportedRecipient, WholeRecordsKeepTheirCommunicationSettings) {
  const FaxRecipient sent = SpeedDialRecord(7);
  const FaxRecipient r =
      ImportedRecipient(reinterpret_cast<const uint8_t*>(&sent), kImportRecordsCommand);
  // The texts are already within their limits, so bounding them must not change a single byte.
  EXPECT_EQ(std::memcmp(&r, &sent, sizeof r), 0);
}

TEST(ImportedRecipient, EveryTextIsTerminatedWithinItsFieldAndTheRelayCountBounded) {
  struct Field {
    size_t offset, width, kept;
  };
  // Offset, width and characters kept for the seven text fields of the record. `kept` is the width
  // less one, except in the second row: the fax number is 33 bytes wide but still ends at 30
  // characters.
  const Field texts[] = {{0, 31, 30}, {31, 33, 30},  {69, 4, 3},   {73, 7, 6},
                         {80, 3, 2},  {192, 21, 20}, {213, 21, 20}};
  const struct {
    int32_t count, kept;
  } counts[] = {{21, 20}, {1000, 20}, {-5, 0}, {INT32_MIN, 0}, {20, 20}, {0, 0}};
  for (const auto& count : counts) {
    uint8_t raw[kImportRecordBytes];
    // No byte of the texts is zero, so a terminator found later can come only from the conversion.
    std::memset(raw, 'A', sizeof raw);
    // The relay count lies at offset 84 of the record.
    std::memcpy(raw + 84, &count.count, 4);
    const FaxRecipient r = ImportedRecipient(raw, kImportRecordsCommand);
    const auto* got = reinterpret_cast<const uint8_t*>(&r);
    for (const Field& f : texts) {
      SCOPED_TRACE(f.offset);
      EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(got + f.offset)), f.kept);
      // Checks every byte behind the text, not just the first zero, so nothing of the file stays
      // hidden after the terminator.
      for (size_t i = f.kept; i < f.width; ++i) EXPECT_EQ(got[f.offset + i], 0) << i;
    }
    EXPECT_EQ(r.relayDestCount, count.kept) << count.count;
    EXPECT_EQ(r.sendKind, 'A');  // single characters are what the file says
  }
  // Entry records: name and number each end within their 31 bytes.
  uint8_t entry[kImportEntryBytes];
  std::memset(entry, '9', sizeof entry);
  const FaxRecipient e = ImportedRecipient(entry, kImportNamesCommand);
  EXPECT_EQ(std::string(e.name), std::string(30, '9'));
  EXPECT_EQ(std::string(e.faxNumber), std::string(30, '9'));
  // The entry supplies 31 bytes for a field of 33, so these last two must be zero and not
  // leftovers.
  EXPECT_EQ(e.faxNumber[31], 0);
  EXPECT_EQ(e.faxNumber[32], 0);
}

TEST(ReadImportResult, TheSinkStopsTheReading) {
  const Bytes file = Records(5, 5);
  Collect sink(2);  // Cancel at the second record's question
  const ImportResultOutcome out =
      ReadImportResult(file.data(), file.size(), DirectoryImportRules(1028), sink);
  // `expected` is settled before the first record and stays 5 when the sink stops; `taken`
  // includes the record that was answered with false.
  EXPECT_EQ(out.expected, 5);
  EXPECT_EQ(out.taken, 2);
  EXPECT_EQ(sink.got.size(), 2u);
}

// A source that gives a few bytes per call and then fails.
struct Trickle : ImportResultSource {
  Trickle(Bytes b, size_t failAt) : bytes(std::move(b)), failAt(failAt) {}
  int32_t Read(void* buffer, int32_t count) override {
    // Tested only at the start of a call, so a read that begins below `failAt` may run up to 6
    // bytes past it.
    if (at >= failAt) return -1;
    // At most 7 bytes a call, so that even one record of 62 bytes takes nine calls and the reader
    // has to join the pieces.
    size_t n = std::min<size_t>({static_cast<size_t>(count), 7, bytes.size() - at});
    std::memcpy(buffer, bytes.data() + at, n);
    at += n;
    return static_cast<int32_t>(n);
  }
  Bytes bytes;
  size_t failAt;
  size_t at = 0;
};

TEST(ReadImportResult, AFailingReadKeepsTheRecordsRead) {
  const Bytes file = Entries(4, 4);
  // The failure point is 138. Two records end at byte 128; the third gets reads up to 135 and 142,
  // and the next call fails. Its 14 bytes are dropped and the two whole records stay.
  Trickle in(file, 4 + 62 * 2 + 10);  // small reads, then a failure in the third record
  Collect sink;
  const ImportResultOutcome out =
      ReadImportResult(in, static_cast<int64_t>(file.size()), RecipientImportRules(1022), sink);
  EXPECT_FALSE(out.refused);
  EXPECT_EQ(out.expected, 4);
  EXPECT_EQ(out.taken, 2);
  ASSERT_EQ(sink.got.size(), 2u);
  EXPECT_STREQ(sink.got[1].faxNumber, "1001");

  // Fails on the first call, so the count itself cannot be read: the file is refused although the
  // size of 100 would do.
  Trickle none(file, 0);
  Collect nothing;
  EXPECT_TRUE(ReadImportResult(none, 100, RecipientImportRules(1022), nothing).refused);
  EXPECT_TRUE(nothing.got.empty());
  Collect unknown;
  // A size of -1 is refused before the source is asked for anything.
  EXPECT_TRUE(ReadImportResult(none, -1, DirectoryImportRules(1022), unknown).refused);
}

class ImportResultFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the folder, so the tests of this fixture do not meet in one
    // folder even when they run at the same time.
    dir_ =
        std::filesystem::temp_directory_path() /
        ("kv_import_result_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
    path_ = std::u16string(u"") + dir_.u16string() + u"/DB142530.TMP";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  void Write(const Bytes& b) {
    std::FILE* f = std::fopen(NativePath(path_.c_str()).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
  }
  std::filesystem::path dir_;
  std::u16string path_;
  NativeFilePort files_;
};

TEST_F(ImportResultFile, ReadsFromTheStartOfAFileOfThePort) {
  Write(Records(3, 3));
  File file(files_, files_.OpenExisting(path_.c_str()));
  ASSERT_TRUE(file.IsOpen());
  uint8_t skip[10];
  // Moves the file to byte 10. Without the reader's seek to 0 the count would be taken from the
  // middle of the first name.
  ASSERT_EQ(file.Read(skip, 10), 10);  // wherever the file stood
  Collect sink;
  const ImportResultOutcome out = ReadImportResult(file, RecipientImportRules(1028), sink);
  EXPECT_EQ(out.taken, 3);
  ASSERT_EQ(sink.got.size(), 3u);
  const FaxRecipient want = SpeedDialRecord(2);
  EXPECT_EQ(std::memcmp(&sink.got[2], &want, sizeof want), 0);
}

TEST_F(ImportResultFile, ReadFailuresOfThePortEndTheRecords) {
  Write(Entries(3, 3));
  // Calls: open 1, size 2, seek 3, count 4, records 5, 6, 7.
  for (int failing = 2; failing <= 7; ++failing) {
    SCOPED_TRACE(failing);
    // A new wrapper each round, so that the calls are numbered from the open again.
    FaultyFilePort faulty(files_);
    faulty.FailOnce(failing);
    File file(faulty, faulty.OpenExisting(path_.c_str()));
    ASSERT_TRUE(file.IsOpen());
    Collect sink;
    const ImportResultOutcome out = ReadImportResult(file, RecipientImportRules(1022), sink);
    // Calls 2 to 4 come before the first record, so failing there refuses the file. From 5 on the
    // records read before stay: failing call 7 leaves 7 - 5 = 2.
    EXPECT_EQ(out.refused, failing <= 4);
    EXPECT_EQ(out.taken, failing <= 4 ? 0 : failing - 5);
    EXPECT_EQ(sink.got.size(), static_cast<size_t>(out.taken));
  }
}
}  // namespace
