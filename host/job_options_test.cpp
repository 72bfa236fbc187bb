/*
 * Checks the print options from the argument list to the stored JobOptions fields, including the
 * exact text of error messages. The tests mostly go through ParsePrintOptions by way of Parse; the
 * last one calls ParsePrintOption directly to watch the index it moves. Recipient cases also read
 * files below KV_TESTDATA, which must be a string literal because it is joined to the file names
 * at compile time.
 */
#include "host/job_options.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
bool Parse(std::vector<std::string> args, JobOptions* o, std::string* error) {
  return ParsePrintOptions(args, o, error);
}
}  // namespace

// Mixes "--name value" with "--name=value" and includes an empty value and a value with a leading
// dash.
TEST(PrintOptions, SetsHostValuesFaxBlocksAndCallback) {
  JobOptions o;
  std::string error;
  ASSERT_TRUE(Parse({"--variant",
                     "b",
                     "--job-mode=secure",
                     "--copies",
                     "3",
                     "--qty-gate",
                     "1",
                     "--owner",
                     "José",
                     "--user-id",
                     "ana",
                     "--hold-key",
                     "",
                     "--document-name",
                     "Relatório",
                     "--resolution",
                     "3",
                     "--delay",
                     "9:05",
                     "--arg7",
                     "-1",
                     "--stages",
                     "1,4",
                     "--no-addon-entry",
                     "--clock",
                     "14:00:09",
                     "--job-name",
                     "Doc",
                     "--output-tray",
                     "1",
                     "--option-b=1",
                     "--bypass",
                     "1"},
                    &o, &error))
      << error;
  // Given as "b" and stored in upper case.
  EXPECT_EQ(o.variant, 'B');
  EXPECT_EQ(o.host.jobMode, 1);
  EXPECT_EQ(o.host.copies, 3);
  EXPECT_EQ(o.host.hostQtyGate, 1);
  EXPECT_EQ(o.host.outputTray, 1);
  EXPECT_EQ(o.host.hostOptionB, 1);
  EXPECT_EQ(o.host.hostBypass, 1);
  EXPECT_EQ(o.host.jobOwner, "José");
  EXPECT_STREQ(o.faxDS.userId, "ana");
  // The empty argument counts as a value, so this is not the "needs a value" error.
  EXPECT_STREQ(o.faxDS.holdKey, "");
  EXPECT_STREQ(o.faxDS.documentName, "Relatório");
  EXPECT_EQ(o.faxDS.resolution, 3);
  EXPECT_EQ(o.faxDS.txReport, 1);  // untouched: the default image's value
  // Set by --delay along with the hour and minute, though --delay-send is not given.
  EXPECT_EQ(o.delaySend, 1);
  EXPECT_EQ(o.delayHour, 9);
  EXPECT_EQ(o.delayMinute, 5);
  EXPECT_EQ(o.gate, -1);
  // The given stages replace the default four.
  EXPECT_EQ(o.stages, (std::vector<int32_t>{1, 4}));
  EXPECT_TRUE(o.noAddonEntry);
  ASSERT_TRUE(o.clock.has_value());
  EXPECT_EQ(o.clock->hour, 14);
  EXPECT_EQ(o.clock->second, 9);
  EXPECT_EQ(o.jobName, "Doc");
}

// Each message starts with the option name, followed by the reason from the function that refused
// the value. 99999999999 fails because it exceeds the int32_t maximum of 2147483647, "24:00"
// because hours end at 23, and "9:05" as a clock because the seconds are missing.
TEST(PrintOptions, BadOptionsSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    // Compared as a whole, so a change of wording in the parser has to be made here too.
    const char* error;
  } cases[] = {
      {{"--frobnicate"}, "unknown option '--frobnicate'"},
      {{"--copies"}, "--copies needs a value"},
      {{"--copies", "three"}, "--copies: 'three' is not a number"},
      {{"--copies", "3x"}, "--copies: '3x' is not a number"},
      {{"--copies", "99999999999"}, "--copies: '99999999999' is not a number"},
      {{"--job-mode", "faxx"},
       "--job-mode: 'faxx' is not a job mode (print, secure, sample, fax or a number)"},
      {{"--variant", "C"}, "--variant: 'C' is not a model variant (A or B)"},
      {{"--hold-key", "12345"}, "--hold-key: value: too long (at most 4 characters)"},
      {{"--owner", std::string(32, 'x')}, "--owner: too long (at most 31 characters)"},
      {{"--delay", "24:00"}, "--delay: '24:00' is not a time H:MM"},
      {{"--delay", "9"}, "--delay: '9' is not a time H:MM"},
      {{"--clock", "9:05"}, "--clock: '9:05' is not a time H:MM:SS"},
      {{"--stages", "0,x"}, "--stages: 'x' is not a stage number"},
      {{"--no-addon-entry=1"}, "--no-addon-entry takes no value"},
      {{"--recipient", "number=1;colour=red"}, "--recipient: unknown recipient key 'colour'"},
      {{"--recipient", "number"}, "--recipient: recipient: 'key=value' expected, got 'number'"},
      {{"--recipient", "dests=01"},
       "--recipient: dests: each destination id has exactly 3 characters, got '01'"},
      {{"--recipient", "kind=14"}, "--recipient: kind: one character expected, got '14'"},
      {{"--recipient", "mailbox=1234"}, "--recipient: mailbox: too long (at most 3 characters)"},
      {{"--recipients", KV_TESTDATA "/bad_key.txt"},
       "--recipients: " KV_TESTDATA "/bad_key.txt:2: unknown recipient key 'bogus'"},
      {{"--recipients", KV_TESTDATA "/missing.txt"},
       "--recipients: cannot open recipient file '" KV_TESTDATA "/missing.txt'"},
  };
  for (const Case& c : cases) {
    // Fresh options for each case keep values stored by one from affecting the next.
    JobOptions o;
    std::string error;
    EXPECT_FALSE(Parse(c.args, &o, &error)) << c.args[0];
    EXPECT_EQ(error, c.error);
  }
}

TEST(PrintOptions, RecipientsFromTheCommandLineAndAFile) {
  JobOptions o;
  std::string error;
  ASSERT_TRUE(Parse(
      {"--recipient", "number=5551234;mode=1", "--recipients", KV_TESTDATA "/three_recipients.txt"},
      &o, &error))
      << error;
  // One recipient from the command line plus three from the file, kept in the order in which the
  // options came.
  ASSERT_EQ(o.recipients.size(), 4u);
  EXPECT_STREQ(o.recipients[0].faxNumber, "5551234");
  EXPECT_EQ(o.recipients[0].commMode, 1);
  // No kind was given, so this is the default, and it is the character '0' rather than the number
  // 0.
  EXPECT_EQ(o.recipients[0].sendKind, '0');

  const FaxRecipient& speed = o.recipients[1];
  EXPECT_STREQ(speed.name, "Central");
  EXPECT_EQ(speed.speedDial, 1);

  const FaxRecipient& relay = o.recipients[2];
  EXPECT_EQ(relay.sendKind, '1');
  EXPECT_STREQ(relay.relayStationId, "5");
  EXPECT_EQ(relay.printAtRelay, '1');
  EXPECT_EQ(relay.relayDestCount, 3);
  // The three ids are stored without separators, 3 x 3 = 9 characters, and the tenth byte compared
  // is the zero after them. memcmp is used so that this byte is checked too.
  EXPECT_EQ(std::memcmp(relay.relayDests, "001002A12\0", 10), 0);

  const FaxRecipient& secure = o.recipients[3];
  EXPECT_EQ(secure.sendKind, '4');
  EXPECT_STREQ(secure.mailboxId, "200");
  EXPECT_STREQ(secure.mailboxPassword, "1234");
  EXPECT_STREQ(secure.fCode, "987");
  EXPECT_STREQ(secure.fCodePassword, "*#1");
  EXPECT_EQ(secure.commMode, 2);
}

TEST(PrintOptions, FiftyRecipientsAtMost) {
  JobOptions o;
  std::string error;
  std::vector<std::string> args;
  // Each pass adds two arguments, an option and its value, which makes 50 recipients from 100
  // arguments.
  for (int i = 0; i < 50; ++i) args.insert(args.end(), {"--recipient", "number=1"});
  ASSERT_TRUE(Parse(args, &o, &error)) << error;
  // The limit counts what the options already hold, so it also applies across separate parse
  // calls.
  EXPECT_FALSE(Parse({"--recipient", "number=2"}, &o, &error));
  EXPECT_EQ(error, "--recipient: at most 50 recipients");
  // The refused recipient left the list as it was.
  EXPECT_EQ(o.recipients.size(), 50u);
}

TEST(PrintOptions, OtherCommandsCanTakeTheirOwnOptions) {
  JobOptions o;
  std::string error;
  const std::vector<std::string> args = {"--copies", "2", "--show-dialogs", "--copies=4"};
  size_t i = 0;
  EXPECT_EQ(ParsePrintOption(args, &i, &o, &error), OptionResult::kTaken);
  // The option and its separate value take two arguments.
  EXPECT_EQ(i, 2u);
  EXPECT_EQ(ParsePrintOption(args, &i, &o, &error), OptionResult::kNotMine);
  // The index still points at "--show-dialogs", so another parser can try the same argument.
  EXPECT_EQ(i, 2u);
  // Steps over the foreign option by hand, as the parser that owns it would.
  i = 3;
  EXPECT_EQ(ParsePrintOption(args, &i, &o, &error), OptionResult::kTaken);
  // The later "--copies=4" overrides the earlier 2.
  EXPECT_EQ(o.host.copies, 4);
}
