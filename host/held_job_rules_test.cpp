/*
 * Exercises the held-job rules without showing a dialog: which problem an entry reports, which
 * message belongs to it, which characters a password keeps and how values are cut into their
 * fields. The storing tests put old content into the target first, because what must stay and what
 * must be wiped matters as much as the new value.
 */
#include "host/held_job_rules.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/host_values.h"
#include "ui/resources/held_jobs_ids.h"

using held_jobs::CheckEntry;
using held_jobs::Problem;
using host_values::kModeSamplePrint;
using host_values::kModeSecurePrint;

TEST(HeldJobRules, ChecksTheEntryInReadingOrder) {
  struct Case {
    int32_t mode;
    const char16_t* user;
    const char16_t* password;
    const char16_t* confirmation;
    Problem expected;
  };
  // The first row has a valid password pair, so only the user id can be at fault. In the last row
  // a password without confirmation is ignored because sample print does not use it.
  const Case cases[] = {
      {kModeSecurePrint, u"", u"1234", u"1234", Problem::kMissingUserId},
      {kModeSamplePrint, u"", u"", u"", Problem::kMissingUserId},
      {kModeSecurePrint, u"ana", u"1234", u"", Problem::kMissingConfirmation},
      {kModeSecurePrint, u"ana", u"1234", u"1243", Problem::kMismatch},
      {kModeSecurePrint, u"ana", u"", u"12", Problem::kMismatch},
      {kModeSecurePrint, u"ana", u"1234", u"1234", Problem::kNone},
      {kModeSecurePrint, u"ana", u"", u"", Problem::kNone},      // no password at all is legal
      {kModeSamplePrint, u"ana", u"1234", u"", Problem::kNone},  // sample print has none
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CheckEntry(c.mode, c.user, c.password, c.confirmation))
        << "mode " << c.mode << " password " << std::u16string(c.password).size();
}

TEST(HeldJobRules, EachProblemHasItsMessage) {
  EXPECT_EQ(IDS_HELD_NO_USER_CAPTION, held_jobs::MessageFor(Problem::kMissingUserId).caption);
  // Literal numbers pin the resource ids, so renumbering the header without updating these
  // expectations makes the test fail.
  EXPECT_EQ(3057, held_jobs::MessageFor(Problem::kMissingUserId).text);
  EXPECT_EQ(3061, held_jobs::MessageFor(Problem::kMissingConfirmation).caption);
  EXPECT_EQ(3062, held_jobs::MessageFor(Problem::kMissingConfirmation).text);
  EXPECT_EQ(3063, held_jobs::MessageFor(Problem::kMismatch).caption);
  EXPECT_EQ(3064, held_jobs::MessageFor(Problem::kMismatch).text);
  EXPECT_EQ(0, held_jobs::MessageFor(Problem::kNone).caption);
}

// The return value tells whether the text changed, so digits that were already fine must give
// false.
TEST(HeldJobRules, PasswordTextKeepsItsDigitsOnly) {
  std::u16string pasted = u"1a2-3 4";
  EXPECT_TRUE(held_jobs::KeepDigitsOnly(pasted));
  EXPECT_EQ(u"1234", pasted);
  std::u16string typed = u"0815";
  EXPECT_FALSE(held_jobs::KeepDigitsOnly(typed));
  EXPECT_EQ(u"0815", typed);
  std::u16string wide = u"\xFF11\x0661";  // fullwidth and Arabic-Indic digits are not 0-9
  EXPECT_TRUE(held_jobs::KeepDigitsOnly(wide));
  EXPECT_EQ(u"", wide);
}

TEST(HeldJobRules, StoresValuesCutToTheirFields) {
  FaxDS ds = DefaultFaxDS;
  // Five bytes include the terminator. The old password proves that the secure entry really
  // overwrites the field.
  std::memcpy(ds.holdKey, "9999", 5);
  // Every value is too long on purpose: 26 letters are cut after x, the 31-character document name
  // to 24, and the six digits to 1234.
  held_jobs::StoreEntry(kModeSecurePrint, "abcdefghijklmnopqrstuvwxyz",
                        "Relatorio mensal de vendas 2026", "123456", ds);
  EXPECT_STREQ("abcdefghijklmnopqrstuvwx", ds.userId);
  EXPECT_EQ(24u, std::strlen(ds.documentName));
  EXPECT_STREQ("1234", ds.holdKey);
  EXPECT_EQ(1, ds.resolution);  // the fax options are not touched

  // The second entry reuses the same record. An empty document name must clear the old one, while
  // the new password 5678 must not replace 1234.
  held_jobs::StoreEntry(kModeSamplePrint, "bia", "", "5678", ds);
  EXPECT_STREQ("bia", ds.userId);
  EXPECT_STREQ("", ds.documentName);
  EXPECT_STREQ("1234", ds.holdKey);  // the password belongs to secure print only
}

TEST(HeldJobRules, OwnerIsCutTo31Characters) {
  char owner[host_values::kJobOwnerSize];
  // With no zero byte in the field beforehand, a missing terminator could not go unnoticed.
  std::memset(owner, 'x', sizeof owner);
  held_jobs::StoreOwner("0123456789012345678901234567890123456789", owner);
  EXPECT_STREQ("0123456789012345678901234567890", owner);
  held_jobs::StoreOwner("", owner);
  EXPECT_STREQ("", owner);
  // Checking all 32 bytes matters, since EXPECT_STREQ stops at the first zero and would miss old
  // characters behind it.
  for (char c : owner) EXPECT_EQ(0, c);  // nothing of the old name is left behind
}
