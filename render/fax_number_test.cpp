/*
 * Builds fax recipient records, runs them through DoFaxNumParam and checks the number lines that
 * come out. Number makes the base record and Relay and Mailbox add the fields of one send kind.
 * WithFCode and SpeedDial take a record by value and return the changed copy, so the helpers can
 * be nested. Line does the encoding for the tests that compare whole lines. Later tests overwrite
 * fields directly to reach states that the helpers do not make, such as a field without a
 * terminator.
 */
#include "render/fax_number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

namespace {

FaxRecipient Number(const char* number, int commMode = 0) {
  FaxRecipient r = EmptyFaxRecipient();
  // Copies at most one byte less than the field holds, so a long text leaves the last byte as
  // EmptyFaxRecipient set it.
  std::strncpy(r.faxNumber, number, sizeof r.faxNumber - 1);
  r.commMode = commMode;
  return r;
}

FaxRecipient Relay(const char* number, const char* station, char printAt, const char* dests) {
  FaxRecipient r = Number(number);
  r.sendKind = '1';
  std::strncpy(r.relayStationId, station, sizeof r.relayStationId - 1);
  r.printAtRelay = printAt;
  // Destinations are 3 characters each and stand back to back without a separator, so "001002"
  // counts as 2. The encoder goes by this count, so the copy below needs no terminator.
  r.relayDestCount = static_cast<int32_t>(std::strlen(dests) / 3);
  std::memcpy(r.relayDests, dests, std::strlen(dests));
  return r;
}

FaxRecipient Mailbox(const char* number, const char* box, const char* password) {
  FaxRecipient r = Number(number);
  r.sendKind = '4';
  std::strncpy(r.mailboxId, box, sizeof r.mailboxId - 1);
  std::strncpy(r.mailboxPassword, password, sizeof r.mailboxPassword - 1);
  return r;
}

FaxRecipient WithFCode(FaxRecipient r, const char* code, const char* password) {
  std::strncpy(r.fCode, code, sizeof r.fCode - 1);
  std::strncpy(r.fCodePassword, password, sizeof r.fCodePassword - 1);
  return r;
}

FaxRecipient SpeedDial(FaxRecipient r) {
  r.speedDial = 1;
  return r;
}

std::string Line(const FaxRecipient& r) {
  char out[kFaxLineBufferSize + 16];
  // The buffer starts without a zero byte, so the terminator that strlen finds was written by the
  // encoder. The returned length has to agree with it.
  std::memset(out, 'x', sizeof out);
  const int n = DoFaxNumParam(r, out);
  EXPECT_EQ(n, static_cast<int>(std::strlen(out)));
  return out;
}

// Sixty characters: the 20 destinations that the field can hold.
const char kTwentyDests[] = "001002003004005006007008009010011012013014015016017018019020";

}  // namespace

// Whole lines, since the order of the groups matters as much as their contents. In "{1000510A12}"
// the parts are send kind 1, station 0005, print-at-relay 1 and destination 0A12.
TEST(FaxNumberLine, EncodesNumberAndBraceGroups) {
  struct Case {
    const char* what;
    FaxRecipient r;
    const char* want;
  } cases[] = {
      {"G3 auto", Number("5551234"), "5551234{20}{30}\n"},
      {"F4800", Number("5551234", 1), "5551234{20}{32}\n"},
      {"G4 auto", Number("5551234", 2), "5551234{20}{34}\n"},
      {"capitals become keypad digits", Number("0800-FLOWERS"), "0800-3569377{20}{30}\n"},
      {"small letters pass", Number("0800-flowers"), "0800-flowers{20}{30}\n"},
      {"empty number", Number(""), "{20}{30}\n"},
      {"relay, one-digit station, one destination", Relay("123", "5", '1', "A12"),
       "123{1000510A12}{20}{30}\n"},
      {"relay, two-digit station, no destinations", Relay("123", "42", '0', ""),
       "123{100420}{20}{30}\n"},
      {"mailbox id padded, no password", Mailbox("99", "200", ""), "99{20}{30}{40200}\n"},
      {"mailbox id and password", Mailbox("99", "7", "1234"), "99{20}{30}{400071234}\n"},
      {"secure send without mailbox id writes no group", Mailbox("99", "", "1234"), "99{20}{30}\n"},
      {"F code and password", WithFCode(Number("321"), "12345678901234567890", "*#09"),
       "321{20}{30}{512345678901234567890}{6*#09}\n"},
      {"F code only", WithFCode(Number("321"), "77", ""), "321{20}{30}{577}\n"},
      {"mailbox then F code", WithFCode(Mailbox("1", "12", "0000"), "5", "6"),
       "1{20}{30}{400120000}{55}{66}\n"},
      {"other send kind writes no relay or mailbox group",
       [] {
         // The relay fields stay filled and only the send kind changes, so it alone has to
         // suppress the group.
         FaxRecipient r = Relay("8", "5", '1', "001");
         r.sendKind = '2';
         return r;
       }(),
       "8{20}{30}\n"},
      {"speed dial ignores every setting",
       SpeedDial(WithFCode(Relay("12", "5", '1', "001"), "1", "2")), "'12'\n"},
      {"speed dial number is mapped too", SpeedDial(Number("AB1", 2)), "'221'\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.r), c.want) << c.what;
}

// The group is 2 braces, the send kind, 4 station digits, the print-at-relay character and 20
// destinations of 4: 2 + 1 + 4 + 1 + 80 = 88.
TEST(FaxNumberLine, TwentyRelayDestinationsMakeAGroupOf88) {
  const std::string line = Line(Relay("1", "99", '1', kTwentyDests));
  std::string group = "{100991";
  // Each destination is a "0" and its three digits, so 7 gives "0007" and 20 gives "0020".
  for (int i = 1; i <= 20; ++i) group += (i < 10 ? "000" : "00") + std::to_string(i);
  group += "}";
  EXPECT_EQ(group.size(), 88u);
  EXPECT_EQ(line, "1" + group + "{20}{30}\n");
}

TEST(FaxNumberLine, FieldsAreCutAtTheEncodersWidths) {
  FaxRecipient r = Number("");
  // A number field filled to the brim (32 characters, no terminator before byte 32).
  std::memset(r.faxNumber, '1', sizeof r.faxNumber - 1);
  // The encoder copies into 31 bytes with the terminator, so 30 of the digits remain.
  EXPECT_EQ(Line(r), std::string(30, '1') + "{20}{30}\n");

  FaxRecipient box = Mailbox("5", "", "");
  std::memcpy(box.mailboxId, "1234", 4);  // no terminator: the id takes 4 characters
  // Seven bytes take the terminator along. The encoder still keeps four characters, so id 1234 and
  // password 5678 make "{412345678}".
  std::memcpy(box.mailboxPassword, "567890", 7);
  EXPECT_EQ(Line(box), "5{20}{30}{412345678}\n");

  FaxRecipient fcodes = Number("1");
  std::memset(fcodes.fCode, '5', sizeof fcodes.fCode);  // 21 characters, no terminator
  std::memset(fcodes.fCodePassword, '6', sizeof fcodes.fCodePassword);
  // Each field is cut to 20 characters, one less than its width, which makes room for a terminator
  // in the copy.
  EXPECT_EQ(Line(fcodes),
            "1{20}{30}{5" + std::string(20, '5') + "}{6" + std::string(20, '6') + "}\n");

  FaxRecipient relay = Relay("1", "12", '1', kTwentyDests);
  // The count is clamped before the destinations are copied, so 33 gives the same line as 20.
  relay.relayDestCount = 33;  // more than the field's 20 entries: only 20 are taken
  EXPECT_EQ(Line(relay), Line(Relay("1", "12", '1', kTwentyDests)));
}

TEST(FaxNumberLine, LongestLineFitsTheBuffer) {
  FaxRecipient r = WithFCode(Relay("", "99", '1', kTwentyDests), "", "");
  std::memset(r.faxNumber, '9', 30);
  std::memset(r.fCode, '5', 20);
  std::memset(r.fCodePassword, '6', 20);
  // Mode 2 becomes the code 4. Every mode gives a single digit, so the choice does not change the
  // length.
  r.commMode = 2;
  const std::string line = Line(r);
  // Relay and mailbox exclude each other, so this is the longest line the encoder makes.
  EXPECT_EQ(line.size(), 30u + 88 + 4 + 4 + 23 + 23 + 1);
  EXPECT_LE(line.size(), static_cast<size_t>(kFaxLineMax));
}

// The range is tested before the mode is doubled, so INT32_MAX and INT32_MIN cannot overflow. Mode
// 3 gives code 0, not 6.
TEST(FaxNumberLine, ModeOutsideItsRangeReadsAsG3Auto) {
  struct Case {
    int32_t mode;
    const char* want;
  } cases[] = {
      {0, "555{20}{30}\n"},         {2, "555{20}{34}\n"},           {3, "555{20}{30}\n"},
      {-1, "555{20}{30}\n"},        {-1000000000, "555{20}{30}\n"}, {INT32_MAX, "555{20}{30}\n"},
      {INT32_MIN, "555{20}{30}\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(Number("555", c.mode)), c.want) << c.mode;
}

TEST(FaxNumberLine, NeverWritesPastTheBufferItIsGiven) {
  // The longest line with a damaged mode, into a buffer of exactly the line size.
  FaxRecipient r = WithFCode(Relay("", "99", '1', kTwentyDests), "", "");
  std::memset(r.faxNumber, '9', 30);
  std::memset(r.fCode, '5', 20);
  std::memset(r.fCodePassword, '6', 20);
  r.commMode = -1000000000;
  // Both members are char arrays, so the guard follows the line directly and the first byte
  // written too far would change it.
  struct {
    char line[kFaxLineBufferSize];
    char guard[32];
  } buffer;
  std::memset(&buffer, 'x', sizeof buffer);
  // The array overload passes the array's own size, which is exactly the longest line and its
  // terminator.
  const int n = DoFaxNumParam(r, buffer.line);
  EXPECT_EQ(n, kFaxLineMax);
  // The number's 30 characters and the relay group's 88 come first, so the fixed groups start at
  // 118.
  EXPECT_EQ(std::string(buffer.line, static_cast<size_t>(n)).find("{20}{30}{5"), 118u);
  EXPECT_EQ(buffer.line[n], '\0');
  EXPECT_EQ(std::string(buffer.guard, sizeof buffer.guard), std::string(32, 'x'));

  // A smaller buffer gets a cut line, and nothing past it.
  char out[16];
  std::memset(out, 'x', sizeof out);
  // Six bytes hold five characters and the terminator. A cut line loses its line feed as well, and
  // the returned length is that of the cut text.
  EXPECT_EQ(DoFaxNumParam(Number("5551234"), out, 6), 5);
  EXPECT_STREQ(out, "55512");
  EXPECT_EQ(out[6], 'x');
}

// The injected command is in small letters because capitals in a number become keypad digits.
// Control bytes are dropped from the finished line, after padding: mailbox id "1\r" is padded to
// "001\r" and so ends as "001", one digit short of four.
TEST(FaxNumberLine, BytesBelow32AreLeftOut) {
  FaxRecipient crlf = Number("555\r\n@pjl set qty=999\r\n1");
  FaxRecipient fcode = WithFCode(Number("1"), "7\n@PJL X", "\t2");
  FaxRecipient mailbox = Mailbox("9", "1\r", "2\n");
  FaxRecipient speed = SpeedDial(Number("1\n2"));
  FaxRecipient relay = Relay("3", "5", '1', "0\r1");
  relay.printAtRelay = '\n';
  EXPECT_EQ(Line(crlf), "555@pjl set qty=9991{20}{30}\n");
  EXPECT_EQ(Line(fcode), "1{20}{30}{57@PJL X}{62}\n");
  EXPECT_EQ(Line(mailbox), "9{20}{30}{40012}\n");
  EXPECT_EQ(Line(speed), "'12'\n");
  // The print-at-relay character is itself a line feed and disappears, leaving station 0005 and
  // destination "0" + "01".
  EXPECT_EQ(Line(relay), "3{10005001}{20}{30}\n");
}
