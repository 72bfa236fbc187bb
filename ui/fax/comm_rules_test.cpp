/*
 * Runs the relay destination and validation rules directly, without a window. The first test feeds
 * a table of typed texts to MakeRelayDest and compares both the error and the stored form. The
 * validation tests build small records with Secure and Relay and expect the first problem in
 * checking order.
 */
#include "ui/fax/comm_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {
TEST(RelayDest, StoredFormsAndErrors) {
  const struct {
    std::u16string typed;
    bool group;
    RelayDestError error;
    std::u16string stored;
  } cases[] = {
      {u"5", false, RelayDestError::kNone, u"005"},
      {u"12", false, RelayDestError::kNone, u"012"},
      {u"99", false, RelayDestError::kNone, u"099"},
      {u"*", false, RelayDestError::kNone, u"00*"},
      {u"**", false, RelayDestError::kNone, u"0**"},
      {u"5*", false, RelayDestError::kNone, u"05*"},
      {u"*5", false, RelayDestError::kDigitAfterStar, u""},
      {u"0", false, RelayDestError::kRange, u""},
      {u"00", false, RelayDestError::kRange, u""},
      {u"5", true, RelayDestError::kNone, u"0#5"},
      {u"9", true, RelayDestError::kNone, u"0#9"},
      {u"0", true, RelayDestError::kGroupRange, u""},
      {u"12", true, RelayDestError::kGroupRange, u""},  // left from before group send
      {u"5*", true, RelayDestError::kGroupRange, u""},
      {u"*", true, RelayDestError::kGroupRange, u""},
  };
  for (const auto& c : cases) {
    // Filled with a marker so that a failed conversion can be shown to leave the output alone: it
    // must still read "xxx" afterwards.
    char16_t out[3] = {u'x', u'x', u'x'};
    // The message narrows the typed text character by character, which works because the table
    // holds ASCII only.
    EXPECT_EQ(MakeRelayDest(c.typed, c.group, out), c.error)
        << std::string(c.typed.begin(), c.typed.end()) << " group " << c.group;
    if (c.error == RelayDestError::kNone) {
      EXPECT_EQ(std::u16string(out, 3), c.stored);
    } else {
      EXPECT_EQ(std::u16string(out, 3), u"xxx");
    }
  }
}

// A record with secure send selected; the strings are copied unchecked, so they must fit the
// record's fields.
FaxRecipient Secure(const char* id, const char* password) {
  FaxRecipient r = EmptyFaxRecipient();
  r.sendKind = '4';
  std::strcpy(r.mailboxId, id);
  std::strcpy(r.mailboxPassword, password);
  return r;
}

// Sets only the number of destinations, not the ids, because the validation looks at nothing but
// the count.
FaxRecipient Relay(const char* station, int32_t dests) {
  FaxRecipient r = EmptyFaxRecipient();
  r.sendKind = '1';
  std::strcpy(r.relayStationId, station);
  r.relayDestCount = dests;
  return r;
}

TEST(CommValidation, SecureSendMailboxIdThenPassword) {
  EXPECT_EQ(ValidateCommSettings(Secure("0", "")), CommProblem::kMailboxId);
  EXPECT_EQ(ValidateCommSettings(Secure("201", "")), CommProblem::kMailboxId);
  EXPECT_EQ(ValidateCommSettings(Secure("", "")), CommProblem::kMailboxId);
  // An empty password is accepted; only a partly filled one such as "1" or "123" is refused.
  EXPECT_EQ(ValidateCommSettings(Secure("1", "")), CommProblem::kNone);
  EXPECT_EQ(ValidateCommSettings(Secure("200", "")), CommProblem::kNone);
  EXPECT_EQ(ValidateCommSettings(Secure("12", "1")), CommProblem::kMailboxPassword);
  EXPECT_EQ(ValidateCommSettings(Secure("12", "123")), CommProblem::kMailboxPassword);
  EXPECT_EQ(ValidateCommSettings(Secure("12", "1234")), CommProblem::kNone);
  // The id is checked first.
  EXPECT_EQ(ValidateCommSettings(Secure("0", "12")), CommProblem::kMailboxId);
}

TEST(CommValidation, RelaySendStationThenDestinations) {
  EXPECT_EQ(ValidateCommSettings(Relay("0", 1)), CommProblem::kRelayStation);
  EXPECT_EQ(ValidateCommSettings(Relay("", 1)), CommProblem::kRelayStation);
  EXPECT_EQ(ValidateCommSettings(Relay("7", 0)), CommProblem::kNoDestinations);
  // Both parts are missing here, and the station is the one reported.
  EXPECT_EQ(ValidateCommSettings(Relay("", 0)), CommProblem::kRelayStation);
  EXPECT_EQ(ValidateCommSettings(Relay("99", 20)), CommProblem::kNone);
}

TEST(CommValidation, OrdinarySendIgnoresTheOtherFields) {
  // Mailbox 0 and a one-digit password would both fail under secure send; kind '0' skips these
  // checks altogether.
  FaxRecipient r = Secure("0", "1");
  r.sendKind = '0';
  r.relayDestCount = 0;
  EXPECT_EQ(ValidateCommSettings(r), CommProblem::kNone);
}
}  // namespace
