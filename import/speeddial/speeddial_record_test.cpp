/*
 * Feeds relay, secure-send, F-code and comm-mode texts to the record parsers and checks the fixed
 * character fields they fill. Relay texts go in as plain text, while secure-send and F-code texts
 * pass through EncodeFieldText first because those parsers decode their input. A parser's return
 * value tells only whether the result is usable, so the fields are checked after a false result as
 * well. Several tests parse more than one text into the same record and rely on each call
 * replacing what the call before it stored.
 */
#include "import/speeddial/speeddial_record.h"

#include <gtest/gtest.h>

#include <string>

#include "import/speeddial/encode_for_test.h"

using namespace speeddial;

namespace {
// The destinations stand side by side, three characters each, so the length comes from the count
// and not from a terminator: a count of 3 gives 9 characters.
std::string Dests(const FaxRecipient& r) {
  return std::string(r.relayDests, static_cast<size_t>(3 * r.relayDestCount));
}
// Looks from the first byte after the counted destinations to the end of the array, so leftovers
// of a longer earlier parse are found too.
bool RestOfDestsZero(const FaxRecipient& r) {
  for (size_t i = static_cast<size_t>(3 * r.relayDestCount); i < sizeof r.relayDests; ++i)
    if (r.relayDests[i] != 0) return false;
  return true;
}
}  // namespace

TEST(ParseRelay, PrintAtRelayStationAndThreeDestinationForms) {
  FaxRecipient r = EmptyFaxRecipient();
  // The leading P sets the print flag and is not part of the station. The destinations become
  // "012", "0#3" and "0**", each filled with zeros on the left to three characters.
  EXPECT_TRUE(ParseRelay(r, "P5/012/#3/**"));
  EXPECT_EQ(r.printAtRelay, '1');
  EXPECT_STREQ(r.relayStationId, "5");
  EXPECT_EQ(r.relayDestCount, 3);
  EXPECT_EQ(Dests(r), "0120#30**");
  EXPECT_TRUE(RestOfDestsZero(r));
}

TEST(ParseRelay, StationWithoutDestinationsIsNotUsable) {
  FaxRecipient r = EmptyFaxRecipient();
  // The station is stored although the result is false: a relay needs at least one destination to
  // be usable.
  EXPECT_FALSE(ParseRelay(r, "5"));
  EXPECT_STREQ(r.relayStationId, "5");
  EXPECT_EQ(r.printAtRelay, '0');
  EXPECT_EQ(r.relayDestCount, 0);
  // An empty text must also remove the "5" stored by the call above.
  EXPECT_FALSE(ParseRelay(r, ""));
  EXPECT_STREQ(r.relayStationId, "");
}

TEST(ParseRelay, KeepsTheFirstTwentyDestinations) {
  std::string text = "12";
  for (int i = 1; i <= 25; ++i) text += "/" + std::to_string(i);
  FaxRecipient r = EmptyFaxRecipient();
  // Surplus destinations are dropped without making the relay unusable.
  EXPECT_TRUE(ParseRelay(r, text));
  EXPECT_STREQ(r.relayStationId, "12");
  ASSERT_EQ(r.relayDestCount, 20);
  EXPECT_EQ(Dests(r).substr(0, 9), "001002003");
  // Offset 57 is 19 * 3, the start of the twentieth and last destination.
  EXPECT_EQ(Dests(r).substr(57), "020");
  EXPECT_TRUE(RestOfDestsZero(r));
}

TEST(ParseRelay, DestinationTokens) {
  struct Case {
    const char* token;
    // A plain number of three digits is refused unless leading zeros make up the length, so "099"
    // would fit but "123" does not. "0#10" is accepted and loses its fourth character, whereas
    // "#12" is refused.
    const char* stored;  // nullptr: refused
  } cases[] = {
      {"0", "000"},     {"000", "000"},   {"7", "007"},    {"99", "099"},   {"#9", "0#9"},
      {"0#1", "0#1"},   {"*", "00*"},     {"**", "0**"},   {"3*", "03*"},   {"0#10", "0#1"},
      {"#0", nullptr},  {"#", nullptr},   {"#a", nullptr}, {"*1", nullptr}, {"a", nullptr},
      {"1a", nullptr},  {"123", nullptr},  // three significant characters
      {"**1", nullptr}, {"#12", nullptr},
  };
  for (const auto& c : cases) {
    FaxRecipient r = EmptyFaxRecipient();
    // The station "5" is valid in each case, so the result depends on the token alone.
    const bool usable = ParseRelay(r, std::string("5/") + c.token);
    if (c.stored == nullptr) {
      EXPECT_FALSE(usable) << c.token;
      EXPECT_EQ(r.relayDestCount, 0) << c.token;
    } else {
      EXPECT_TRUE(usable) << c.token;
      EXPECT_EQ(Dests(r), c.stored) << c.token;
    }
  }
}

TEST(ParseRelay, StationRulesAndEmptyTokens) {
  FaxRecipient r = EmptyFaxRecipient();
  // Station 0 is no station; the destinations are still kept.
  EXPECT_FALSE(ParseRelay(r, "0/12"));
  EXPECT_STREQ(r.relayStationId, "");
  EXPECT_EQ(r.relayDestCount, 1);
  // The station is cut to two characters; empty tokens are passed over.
  EXPECT_TRUE(ParseRelay(r, "P123//4//"));
  EXPECT_STREQ(r.relayStationId, "12");
  EXPECT_EQ(r.printAtRelay, '1');
  EXPECT_EQ(Dests(r), "004");
  // A station that is not a number makes the relay unusable, although a destination follows it.
  EXPECT_FALSE(ParseRelay(r, "x5/1"));
  EXPECT_STREQ(r.relayStationId, "");
  // A second parse clears what the first one left.
  EXPECT_FALSE(ParseRelay(r, "P"));
  // The flag is set by the P alone, even with no station or destination after it.
  EXPECT_EQ(r.printAtRelay, '1');
  EXPECT_EQ(r.relayDestCount, 0);
  // With a count of 0 this covers the whole array, so nothing of the earlier destinations may
  // remain.
  EXPECT_TRUE(RestOfDestsZero(r));
}

TEST(ParseRelay, TextBeyondTheLongestRelayFormIsCut) {
  // 255 characters are read: the destination that starts at 256 is not.
  std::string text = "5/" + std::string(250, '/') + "/12";  // "12" at 253-254
  ASSERT_EQ(text.size(), 255u);
  FaxRecipient r = EmptyFaxRecipient();
  EXPECT_TRUE(ParseRelay(r, text));
  EXPECT_EQ(Dests(r), "012");
  // "5/" and 253 slashes fill the 255 characters exactly. Only empty tokens are read, and the
  // "012" kept by the call before must be gone.
  EXPECT_FALSE(ParseRelay(r, "5/" + std::string(253, '/') + "12"));
  EXPECT_EQ(r.relayDestCount, 0);
}

TEST(ParseSecureSend, IdAndPasswordRules) {
  struct Case {
    std::string plain;
    // The id keeps three characters and the password four. An absent password is accepted, but one
    // of two characters makes the result false, and so does an empty id.
    bool usable;
    const char* id;
    const char* password;
  } cases[] = {
      {"12:3456", true, "12", "3456"},
      {"12:34", false, "12", "34"},  // too short: unusable, stored anyway
      {"200:123456", true, "200", "1234"},
      {"1234:5678", true, "123", "5678"},
      {"7", true, "7", ""},
      {"7:", true, "7", ""},
      {":1234", false, "", "1234"},
      {"ab:cdef", true, "ab", "cdef"},  // taken as decoded, no digit check
  };
  for (const auto& c : cases) {
    FaxRecipient r = EmptyFaxRecipient();
    EXPECT_EQ(ParseSecureSend(r, EncodeFieldText(c.plain)), c.usable) << c.plain;
    EXPECT_STREQ(r.mailboxId, c.id) << c.plain;
    EXPECT_STREQ(r.mailboxPassword, c.password) << c.plain;
  }
}

TEST(ParseSecureSend, TextsThatDoNotDecodeClearTheFields) {
  FaxRecipient r = EmptyFaxRecipient();
  // Fills both fields first, so that the empty strings expected below prove that a failed decode
  // clears them.
  ASSERT_TRUE(ParseSecureSend(r, EncodeFieldText("12:3456")));
  EXPECT_FALSE(ParseSecureSend(r, "ZGV6ZmD1A"));  // 9 characters
  EXPECT_STREQ(r.mailboxId, "");
  EXPECT_STREQ(r.mailboxPassword, "");
  EXPECT_FALSE(ParseSecureSend(r, ""));
  EXPECT_FALSE(ParseSecureSend(r, "NNNN"));  // decodes to NUL bytes only
}

TEST(ParseFCode, CodeAndPasswordCutToTwenty) {
  FaxRecipient r = EmptyFaxRecipient();
  // The code has 23 characters and loses its last three; the password has exactly 20 and stays
  // whole.
  ParseFCode(r, EncodeFieldText("12345678901234567890123:*#123456789012345678"));
  EXPECT_STREQ(r.fCode, "12345678901234567890");
  EXPECT_STREQ(r.fCodePassword, "*#123456789012345678");
  // Without a colon the whole text is the code, and the password of the call before is cleared.
  ParseFCode(r, EncodeFieldText("555"));
  EXPECT_STREQ(r.fCode, "555");
  EXPECT_STREQ(r.fCodePassword, "");
  // A text that does not decode must not leave the "555" in place.
  ParseFCode(r, "bad");
  EXPECT_STREQ(r.fCode, "");
}

TEST(CompleteRecordFields, SendKindFromWhatIsUsable) {
  const std::string secure = EncodeFieldText("12:3456");
  const std::string shortPassword = EncodeFieldText("12:34");
  struct Case {
    const char* relay;
    std::string secure;
    // '1' stands for a usable relay alone and '4' for a usable secure send alone; both or neither
    // give '0'.
    char sendKind;
  } cases[] = {
      {"P5/012/#3/**", "", '1'},
      {"P5/012/#3/**", shortPassword, '1'},
      {"5", secure, '4'},
      {"P5/012/#3/**", secure, '0'},  // both usable
      {"", "", '0'},
  };
  for (const auto& c : cases) {
    FaxRecipient r = EmptyFaxRecipient();
    // The F-code is the same in each case and must be stored whatever send kind results.
    CompleteRecordFields(r, c.relay, c.secure, EncodeFieldText("99:11"));
    EXPECT_EQ(r.sendKind, c.sendKind) << c.relay << " / " << c.secure;
    EXPECT_STREQ(r.fCode, "99");
  }
}

TEST(CommModeFromText, FourTwoThreeAndTheRest) {
  struct Case {
    const char* text;
    // Only the leading number counts, with an optional sign: "4G" reads as 4, while "G4" has no
    // leading number and gives 0. The last text is too large for a 64-bit integer and must give 0
    // as well.
    int mode;
  } cases[] = {
      {"4", 2}, {"+4", 2}, {"4G", 2}, {"3", 1}, {"2", 1}, {"1", 0},
      {"", 0},  {"G4", 0}, {"-4", 0}, {"0", 0}, {"5", 0}, {"40000000000000000004", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommModeFromText(c.text), c.mode) << c.text;
}
