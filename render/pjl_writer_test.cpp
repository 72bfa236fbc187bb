/*
 * Calls WriteStage directly with a sink that stores each write as its own string, so a test can
 * check both the split into calls and the joined text. The fixture owns a zeroed settings record,
 * the two fax blocks and a job name. A test changes those first, then Run builds a new job and a
 * new recorder for a single stage. Runs share only the fixture's data, so one test can run several
 * stages, or change a field and run again.
 */
#include "render/pjl_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The stage logic with a recording sink. The whole job streams of every kind of job are
// compared through the built DLL in render_addon_test; here the pieces themselves.
namespace {

// Write and Time are static because PjlOutput takes plain function pointers; the recorder itself
// travels through `context`.
struct Recorder {
  std::vector<std::string> pieces;
  // Copies `count` bytes at once, so the stored piece needs no terminator and does not depend on
  // the writer's buffer after the call.
  static void Write(void* self, const char* bytes, int count) {
    static_cast<Recorder*>(self)->pieces.emplace_back(bytes, static_cast<size_t>(count));
  }
  // The returned 12 must match the text: 5 characters of "Time " and 7 of "9:05:07".
  static int Time(char* out) {
    std::strcpy(out, "Time 9:05:07");
    return 12;
  }
  std::string Joined() const {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
  }
};

class PjlWriter : public testing::Test {
 protected:
  // The record holds the offsets of its own inner blocks. They are stored first, at bytes 2048 and
  // 3072 of the 4096, which leaves 1024 bytes for each block.
  PjlWriter() : record_(4096, 0), ss_(std::make_unique<FaxSS>()) {
    HostSettingsView::Set(record_.data(), host_values::kDeviceBlockOffsetAt, 2048);
    HostSettingsView::Set(record_.data(), host_values::kPassThroughOffsetAt, 3072);
    std::strcpy(view().jobOwner(), "maria");
  }
  // A view over the live bytes of record_: text copied in through it is what the next Run hands to
  // the writer.
  HostSettingsView view() { return HostSettingsView(record_.data()); }
  void Set(size_t at, int32_t v) { HostSettingsView::Set(record_.data(), at, v); }
  void SetDevice(size_t at, int32_t v) { HostSettingsView::Set(view().device(), at, v); }
  // The default gate of 0 is the value that lets stages 0 and 1 write.
  Recorder Run(int32_t stage, int32_t gate = 0) {
    Recorder rec;
    const PjlJob job = {&ds_, ss_.get(), view(), jobName_};
    WriteStage(stage, gate, job, PjlOutput{&Recorder::Write, &rec, &Recorder::Time});
    return rec;
  }

  std::vector<uint8_t> record_;
  // A copy of the default image, so a test can change fields without touching the shared constant.
  FaxDS ds_ = DefaultFaxDS;
  std::unique_ptr<FaxSS> ss_;
  // Longer than 24 characters on purpose: with no document name the header shows it cut to
  // "Microsoft Word - Relator".
  const char* jobName_ = "Microsoft Word - Relatorio anual.doc";
};

}  // namespace

TEST_F(PjlWriter, EveryTextIsOneWrite) {
  Set(host_values::kJobMode, host_values::kModeSecurePrint);
  std::strcpy(ds_.userId, "ana");
  std::strcpy(ds_.holdKey, "1234");
  // The "@" before the owner belongs to the fixed text, so the owner's name stays a piece of its
  // own, at index 4.
  const std::vector<std::string> start = {
      "@PJL COMMENT - Job started at \"", "Time 9:05:07", "\"\r\n",
      "@PJL JOBINFO ACCTUSER=\"@",        "maria",        "\"\r\n"};
  EXPECT_EQ(Run(0).pieces, start);
  const std::vector<std::string> header = {"@PJL SET USERNAME=\"",
                                           "ana",
                                           "\"\r\n",
                                           "@PJL SET JOBNAME=\"",
                                           "Microsoft Word - Relator",
                                           "\"\r\n",
                                           "@PJL SET HOLDKEY=\"",
                                           "1234",
                                           "\"\r\n",
                                           "@PJL SET HOLD=STORE\r\n"};
  EXPECT_EQ(Run(1).pieces, header);
  const std::vector<std::string> end = {"@PJL COMMENT - Job ended at \"", "Time 9:05:07", "\"\r\n"};
  EXPECT_EQ(Run(2).pieces, end);
  EXPECT_EQ(Run(3).pieces, end);
}

// The plain recipient gets the groups {20}{30} after its number. The speed dial one is wrapped in
// single quotes and gets no groups.
TEST_F(PjlWriter, FaxLinesOnePairPerRecipient) {
  Set(host_values::kJobMode, host_values::kModeFax);
  ss_->recipientCount = 2;
  ss_->recipients[0] = EmptyFaxRecipient();
  std::strcpy(ss_->recipients[0].faxNumber, "111");
  ss_->recipients[1] = EmptyFaxRecipient();
  std::strcpy(ss_->recipients[1].faxNumber, "22");
  ss_->recipients[1].speedDial = 1;
  // Hour 9 and minute 5 must come out padded to two digits each, as "09:05".
  ss_->delaySend = 1;
  ss_->delayHour = 9;
  ss_->delayMinute = 5;
  const std::vector<std::string> want = {"@PJL ORBSND FAXNUM = ",
                                         "111{20}{30}\n",
                                         "@PJL ORBSND FAXNUM = ",
                                         "'22'\n",
                                         "@PJL ORBSND FAXRES = ",
                                         "FINE",
                                         "\r\n",
                                         "@PJL ORBSND TXRPT = ",
                                         "ONERROR",
                                         "\r\n",
                                         "@PJL ORBSND TXHDR = ",
                                         "ON\n",
                                         "@PJL ORBSND DELAYSEND = ",
                                         "09:05\n"};
  EXPECT_EQ(Run(1).pieces, want);
}

TEST_F(PjlWriter, DamagedRecordStaysInsideItsFields) {
  Set(host_values::kJobMode, host_values::kModeFax);
  ss_->recipientCount = 1000;  // more than the block holds: 50 lines
  for (FaxRecipient& r : ss_->recipients) r = EmptyFaxRecipient();
  ds_.resolution = 9;  // outside the keyword tables: the default's keywords
  ds_.txReport = -1;
  // With the whole field filled, only a length limit can stop the read; the last check expects 31
  // characters of it.
  std::memset(view().jobOwner(), 'o', host_values::kJobOwnerSize);  // no terminator
  const std::string header = Run(1).Joined();
  std::string want;
  for (int i = 0; i < kMaxRecipients; ++i) want += "@PJL ORBSND FAXNUM = {20}{30}\n";
  want += "@PJL ORBSND FAXRES = FINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n@PJL ORBSND TXHDR = ON\n";
  EXPECT_EQ(header, want);
  EXPECT_EQ(Run(0).pieces.at(4), std::string(31, 'o'));
}

// Stages 2 and 3 ignore the gate and still write their three pieces, while any non-zero gate,
// negative ones included, silences stages 0 and 1.
TEST_F(PjlWriter, GateAndStageLimits) {
  Set(host_values::kJobMode, host_values::kModeSamplePrint);
  EXPECT_TRUE(Run(0, 1).pieces.empty());
  EXPECT_TRUE(Run(1, -1).pieces.empty());
  EXPECT_EQ(Run(2, 1).pieces.size(), 3u);
  EXPECT_EQ(Run(3, 7).pieces.size(), 3u);
  EXPECT_TRUE(Run(4).pieces.empty());
  EXPECT_TRUE(Run(-1).pieces.empty());
}

// In quoted values a double quote becomes a single quote and each control character becomes one
// space, so the length stays the same: 1, quote, line feed, 2 turns into "1' 2". Text that looks
// like a command then stays inside the value on the same line.
TEST_F(PjlWriter, QuotedValuesCannotEndTheirQuotesOrStartALine) {
  const char kInjected[] = "a\"\r\n@PJL SET QTY=999\r\n";
  std::strcpy(view().jobOwner(), "m\"x\ty");
  std::strcpy(ds_.userId, "an\"a\r\n@PJL");
  std::strcpy(ds_.documentName, kInjected);
  std::strcpy(ds_.holdKey, "1\"\n2");
  Set(host_values::kJobMode, host_values::kModeSecurePrint);
  EXPECT_EQ(Run(0).Joined(),
            "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n"
            "@PJL JOBINFO ACCTUSER=\"@m'x y\"\r\n");
  EXPECT_EQ(Run(1).Joined(),
            "@PJL SET USERNAME=\"an'a  @PJL\"\r\n"
            "@PJL SET JOBNAME=\"a'  @PJL SET QTY=999  \"\r\n"
            "@PJL SET HOLDKEY=\"1' 2\"\r\n"
            "@PJL SET HOLD=STORE\r\n");

  // The host's job name, when there is no document name, and a sample print.
  ds_.documentName[0] = '\0';
  // The byte F3 is negative where char is signed, so a plain "less than space" comparison would
  // wrongly blank it; it has to pass unchanged. The name has 23 characters and is therefore not
  // cut.
  jobName_ = "Relat\xF3rio \"final\"\r\n@PJL";
  Set(host_values::kJobMode, host_values::kModeSamplePrint);
  const std::string header = Run(1).Joined();
  EXPECT_NE(header.find("@PJL SET JOBNAME=\"Relat\xF3rio 'final'  @PJL\"\r\n"), std::string::npos)
      << header;

  // A fax number line drops such bytes.
  Set(host_values::kJobMode, host_values::kModeFax);
  ss_->recipientCount = 1;
  ss_->recipients[0] = EmptyFaxRecipient();
  std::strcpy(ss_->recipients[0].faxNumber, "5\r\n@pjl set qty=9");
  // Piece 0 is the fixed line start, piece 1 the number. Here CR and LF vanish instead of turning
  // into spaces. The text is in small letters because capitals would be turned into keypad digits.
  EXPECT_EQ(Run(1).pieces[1], "5@pjl set qty=9{20}{30}\n");
}
