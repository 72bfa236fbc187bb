/*
 * Exercises the record format in memory: what the writer emits, what the reader restores or cuts,
 * how display strings turn into keys, and how group records are built and walked. Built and Parse
 * wrap the writer and reader so that a test can hold a record as a std::string, and all text
 * passes through a Windows-1252 code page. Expected bytes are spelled out as literals or made by
 * shared helpers, which the first test compares with a literal.
 */
#include "ui/directory/directory_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "common/ports_native.h"
#include "ui/directory/directory_test_support.h"

namespace {

// The returned length, not a terminator, bounds the string. The buffer has the size that the
// writer requires of its caller.
std::string Built(const FaxRecipient& r, const FaxRecipientInfo& info) {
  Cp1252CodePage cp;
  uint8_t out[kMaxIndividualRecord];
  const int n = BuildIndividualRecord(cp, r, info, out);
  return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
}

// Neither structure is cleared here, so values set beforehand show what the reader overwrites and
// what it keeps. The string's size is the record length, which lets a test pass a record without
// its 0x04.
void Parse(const std::string& record, FaxRecipient& r, FaxRecipientInfo& info) {
  Cp1252CodePage cp;
  ParseIndividualRecord(cp, reinterpret_cast<const uint8_t*>(record.data()), record.size(), r,
                        info);
}

TEST(DirectoryRecordTest, VendasIsThirtyBytes) {
  const std::string bytes = Built(Recipient("Vendas", "123"), FaxRecipientInfo{});
  // Literals are split where a hex digit follows an escape: "\x03123" would be read as one long
  // escape. The pieces hold 8 + 8 + 2 + 3 + 2 + 7 = 30 bytes.
  const std::string expected =
      "\x01Vendas\x03"
      "123\x03\x03\x03\x03\x03"
      "0\x03"
      "0\x03\x03"
      "0\x03"
      "0\x03\x03\x03\x03\x03\x04";
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(bytes.size(), 30u);
  EXPECT_EQ(bytes, IndividualBytes("Vendas", "123"));
}

TEST(DirectoryRecordTest, EveryFieldAtItsLimitRoundTrips) {
  FaxRecipient r = Recipient("Nome com trinta caracteres abc", "012345678901234567890123456789");
  r.commMode = 2;
  r.sendKind = '1';
  r.printAtRelay = '1';
  std::strcpy(r.relayStationId, "99");
  r.relayDestCount = 20;
  // Three digits per destination without separators: each terminator is overwritten by the next
  // number, and the last one lands at offset 60.
  for (int i = 0; i < 20; ++i) std::snprintf(r.relayDests + 3 * i, 4, "%03d", i + 1);
  std::strcpy(r.mailboxId, "200");
  std::strcpy(r.mailboxPassword, "123456");
  std::strcpy(r.fCode, "12345678901234567890");
  std::strcpy(r.fCodePassword, "*#*#*#*#*#0123456789");
  FaxRecipientInfo info{};
  // 58 letters and one "ç" make 59 characters, the most that fits in 60 with a terminator. In
  // Windows-1252 "ç" is one byte, so the byte length stays 59.
  const std::u16string company = std::u16string(58, u'c') + u"ç";
  const std::u16string phone(46, u'9');
  const std::u16string mail = std::u16string(58, u'e') + u"@";
  std::u16string memo = u"Observação\r\nlinha 2";
  memo.resize(254, u'm');
  std::copy(company.begin(), company.end(), info.company);
  std::copy(phone.begin(), phone.end(), info.phone);
  std::copy(mail.begin(), mail.end(), info.eMail);
  std::copy(memo.begin(), memo.end(), info.memo);

  const std::string bytes = Built(r, info);
  // The mark, each field at its limit plus its 0x03, and the closing 0x04: 631 bytes, within
  // kMaxIndividualRecord.
  EXPECT_EQ(bytes.size(),
            1u + 31 + 31 + 60 + 47 + 60 + 255 + 2 + 2 + 3 + 3 + 20 * 4 + 2 + 4 + 7 + 21 + 21 + 1);
  EXPECT_NE(bytes.find("ccc\xE7\x03"), std::string::npos);  // ANSI text in the file

  // The target starts zeroed because the memcmp below covers the whole structure, including the
  // bytes behind each terminator.
  FaxRecipient back{};
  back.speedDial = 7;  // kept by the reader
  FaxRecipientInfo backInfo{};
  backInfo.state = 3;
  Parse(bytes, back, backInfo);
  r.speedDial = 7;
  EXPECT_EQ(std::memcmp(&back, &r, sizeof(r)), 0);
  EXPECT_EQ(std::u16string(backInfo.name), u"Nome com trinta caracteres abc");
  EXPECT_EQ(std::u16string(backInfo.faxNumber), u"012345678901234567890123456789");
  EXPECT_EQ(std::u16string(backInfo.company), company);
  EXPECT_EQ(std::u16string(backInfo.phone), phone);
  EXPECT_EQ(std::u16string(backInfo.eMail), mail);
  EXPECT_EQ(std::u16string(backInfo.memo), memo);
  EXPECT_EQ(backInfo.state, 3);
}

TEST(DirectoryRecordTest, ShortFormHasEmptyFCodes) {
  FaxRecipient r{};
  // A value left from before must be cleared when the record ends ahead of the F code fields.
  std::strcpy(r.fCode, "stale");
  FaxRecipientInfo info{};
  // Ends with 0x04 right after the mailbox password's 0x03, as converted records do.
  Parse(
      "\x01"
      "Ana\x03"
      "55\x03\x03\x03\x03\x03"
      "4\x03"
      "0\x03\x03"
      "0\x03"
      "1\x03"
      "12\x03"
      "1234\x03\x04",
      r, info);
  EXPECT_STREQ(r.name, "Ana");
  EXPECT_EQ(r.sendKind, '4');
  EXPECT_EQ(r.commMode, 1);
  EXPECT_STREQ(r.mailboxId, "12");
  EXPECT_STREQ(r.mailboxPassword, "1234");
  EXPECT_STREQ(r.fCode, "");
  EXPECT_STREQ(r.fCodePassword, "");
}

TEST(DirectoryRecordTest, ForeignOverlongRecordIsCutNeverOverrun) {
  // Fields far over their limits and a relay count of 30.
  std::string rec = "\x01" + std::string(80, 'N') + "\x03" + std::string(50, '7') + "\x03" +
                    std::string(400, 'c') + "\x03\x03\x03" + std::string(600, 'm') +
                    "\x03"
                    "1\x03"
                    "1\x03"
                    "12345\x03"
                    "30\x03";
  // The reader keeps 20 of these 30 destinations but must still step over the other ten; otherwise
  // "ABC" would turn up in the mailbox fields checked below.
  for (int i = 0; i < 30; ++i) rec += "ABC\x03";
  rec +=
      "123456789012\x03"
      "99999\x03"
      "1234567890\x03" +
      std::string(40, '5') + "\x03\x04";
  FaxRecipient r{};
  FaxRecipientInfo info{};
  Parse(rec, r, info);
  EXPECT_EQ(std::string(r.name), std::string(30, 'N'));
  EXPECT_EQ(std::string(r.faxNumber), std::string(30, '7'));
  EXPECT_EQ(std::u16string(info.company), std::u16string(59, u'c'));
  EXPECT_EQ(std::u16string(info.memo), std::u16string(254, u'm'));
  EXPECT_STREQ(r.relayStationId, "12");
  EXPECT_EQ(r.relayDestCount, 20);
  EXPECT_EQ(std::string(r.relayDests, 6), "ABCABC");
  EXPECT_STREQ(r.mailboxId, "999");
  EXPECT_STREQ(r.mailboxPassword, "123456");
  EXPECT_EQ(std::string(r.fCode), std::string(20, '5'));

  // A record cut off early leaves the rest empty.
  FaxRecipient cut{};
  // The data stops inside the company field with neither 0x03 nor 0x04, so only the length can
  // stop the reader.
  Parse(
      "\x01"
      "Bia\x03"
      "9\x03"
      "x",
      cut, info);
  EXPECT_STREQ(cut.name, "Bia");
  EXPECT_STREQ(cut.faxNumber, "9");
  EXPECT_EQ(cut.relayDestCount, 0);
}

TEST(DirectoryRecordTest, DisplayStringsAndTheirKeys) {
  EXPECT_EQ(IndividualDisplay(u"Vendas", u"123"), u"Vendas <123>");
  EXPECT_EQ(IndividualDisplay(u"", u"123"), u" <123>");
  EXPECT_EQ(GroupDisplay(u"Filiais"), u"[Filiais]");
  EXPECT_EQ(SpeedDialDisplay(u"Vendas", u"005"), u"Vendas <'005'>");

  // The last blank separates name and number, so blanks within a name survive, and either part may
  // be empty.
  struct Case {
    std::u16string display, name, fax;
  } cases[] = {
      {u"Vendas <123>", u"Vendas", u"123"},
      {u"Ana Maria da Silva <0800-55>", u"Ana Maria da Silva", u"0800-55"},
      {u" <123>", u"", u"123"},
      {u"Matriz <>", u"Matriz", u""},
  };
  for (const Case& c : cases) {
    std::u16string name, fax;
    ASSERT_TRUE(SplitIndividualDisplay(c.display, name, fax));
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(fax, c.fax);
  }
  std::u16string name, fax;
  EXPECT_FALSE(SplitIndividualDisplay(u"semblank", name, fax));
  EXPECT_EQ(GroupNameFromDisplay(u"[Filiais]"), u"Filiais");
  EXPECT_EQ(GroupNameFromDisplay(u"[Sul] e [Norte]"), u"Sul");
}

TEST(DirectoryRecordTest, IdentityIgnoresAsciiCaseOnly) {
  const auto matches = [](const char* field, const char* key) {
    return FieldMatches(reinterpret_cast<const uint8_t*>(field), std::strlen(field), key);
  };
  EXPECT_TRUE(matches("Vendas", "vendas"));
  EXPECT_TRUE(matches("VENDAS", "Vendas"));
  // The key is a prefix of the field; the lengths must agree too.
  EXPECT_FALSE(matches("Vendas", "Venda"));
  EXPECT_FALSE(matches("Jos\xC9", "Jos\xE9"));  // accented letters compare exactly
  EXPECT_TRUE(matches("Jos\xE9", "jos\xE9"));
}

TEST(DirectoryRecordTest, GroupRecordsAreBuiltAndRead) {
  Cp1252CodePage cp;
  GroupRecordBuffer empty;
  ASSERT_TRUE(empty.Build(cp, u"Filiais", nullptr, 0));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(empty.Data()), empty.Length()),
            "\x02"
            "Filiais\x03\x04");

  // The repeated member must stay: a group record keeps duplicates and the order given.
  const std::u16string members[] = {u"Vendas <123>", u"José Maria <456>", u"Vendas <123>"};
  GroupRecordBuffer group;
  ASSERT_TRUE(group.Build(cp, u"São Paulo", members, 3));
  const std::string bytes(reinterpret_cast<const char*>(group.Data()), group.Length());
  EXPECT_EQ(bytes,
            GroupBytes("S\xE3o Paulo", {"Vendas", "123", "Jos\xE9 Maria", "456", "Vendas", "123"}));
  // 33 is the mark, a 30-byte name, its 0x03 and the final 0x04; 62 is a member's two 30-byte
  // fields, each with its 0x03.
  EXPECT_LE(group.Length(), 33 + 62 * 3);

  std::vector<std::string> read;
  // The visitor receives unterminated pointers into the group's own buffer, so it copies by
  // length.
  ForEachGroupMember(group.Data(), group.Length(),
                     [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
                       read.emplace_back(reinterpret_cast<const char*>(n), nl);
                       read.emplace_back(reinterpret_cast<const char*>(f), fl);
                     });
  EXPECT_EQ(read,
            (std::vector<std::string>{"Vendas", "123", "Jos\xE9 Maria", "456", "Vendas", "123"}));
}

}  // namespace
