/*
 * Checks the destination texts and the layout of both record formats against worked values. The
 * text tests run tables of cases through helpers that fill the output with 'x' first, so a missing
 * terminator would show. The record tests plant stale text before filling, and the legacy test
 * copies structs back out of the raw block at fixed offsets.
 */
#include "ui/monitor/monitor_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace vlo;

namespace {
std::string NumberText(const char* number, int count) {
  char out[32];
  std::memset(out, 'x', sizeof out);
  FaxNumberText(number, count, out);
  return out;
}
std::string NameText(const char* name, int count) {
  char out[32];
  std::memset(out, 'x', sizeof out);
  FaxNameText(name, count, out);
  return out;
}
// Looks at the whole array, beyond the first terminator where a string comparison would stop, so
// leftovers of a longer earlier text are found.
template <typename T>
bool AllZero(const T& bytes) {
  for (auto b : bytes)
    if (b != 0) return false;
  return true;
}
}  // namespace

TEST(MonitorTexts, NumberTextMapsLettersAndMarksFurtherRecipients) {
  // These lengths lie around the cut at 27: with a suffix the first keeps all its digits, the
  // others lose one and three.
  const std::string n27(27, '1'), n28(28, '2'), n30(30, '3');
  // Capital letters become keypad digits (FLORES gives 356737), while lower-case ones come through
  // unchanged.
  struct Case {
    std::string number;
    int count;
    std::string want;
  } cases[] = {
      {"0800-FLORES", 1, "0800-356737"},
      {"0800-FLORES", 2, "0800-356737 ..."},
      {"abc123", 1, "abc123"},
      {n27, 1, n27},
      {n27, 3, n27 + " ..."},                   // 31: appended
      {n28, 2, std::string(27, '2') + " ..."},  // positions 27-30 replaced
      {n30, 50, std::string(27, '3') + " ..."},
      {"", 2, " ..."},
  };
  for (const Case& c : cases) EXPECT_EQ(NumberText(c.number.c_str(), c.count), c.want) << c.number;
}

TEST(MonitorTexts, NameTextWithUnknownNamesAndOthers) {
  // " and 10 others" has 14 characters, so 17 is the longest name that stays whole (17 + 14 = 31)
  // and 18 the first that loses a letter.
  const std::string n30(30, 'N'), n17(17, 'a'), n18(18, 'b');
  struct Case {
    std::string name;
    int count;
    std::string want;
  } cases[] = {
      {"Vendas", 1, "Vendas"},
      {"", 1, "NomeDesconhecido"},
      {"", 0, "NomeDesconhecido"},
      {"", 3, "1o. NomeDesconheci and 2 others"},
      {"Vendas", 2, "Vendas and 1 others"},
      {n17, 11, n17 + " and 10 others"},                // exactly 31: appended
      {n18, 11, n18.substr(0, 17) + " and 10 others"},  // written over the end
      {n30, 50, n30.substr(0, 17) + " and 49 others"},
      {n30, 1, n30},
  };
  for (const Case& c : cases) {
    const std::string got = NameText(c.name.c_str(), c.count);
    EXPECT_EQ(got, c.want) << c.name << " x" << c.count;
    EXPECT_LE(got.size(), 31u);
  }
  EXPECT_EQ(NameText("", 3).size(), 31u);  // 20 + 13 characters do not fit: over the end
}

TEST(MonitorTexts, TrayNamesAreWindows1252) {
  EXPECT_STREQ(TrayName(0),
               "Bandeja Sa\xED"
               "da Central");
  EXPECT_STREQ(TrayName(1),
               "Bandeja Sa\xED"
               "da Lateral");
  EXPECT_STREQ(TrayName(2),
               "Band. Superior M\xF3"
               "d. Acabamento");
  EXPECT_STREQ(TrayName(3),
               "Band. Inferior M\xF3"
               "d. Acabamento");
  EXPECT_EQ(TrayName(4), nullptr);
  EXPECT_EQ(TrayName(-1), nullptr);
}

TEST(MonitorRecord, PrintDestinationAndCompletion) {
  JobRecord r{};
  // The id must survive, since neither the filler nor the completion writes it; the stale name
  // must go, as a print job has no recipient.
  std::strcpy(r.destination.jobId, "J77");
  std::strcpy(r.destination.recipientName, "stale");
  FillPrintDestination(r.destination, 2, 1);
  const std::string port(300, 'P');  // longer than the field: cut to 259
  CompleteJobRecord(
      r, {port.c_str(), "Impressora 1", "Relat\xF3rio.doc", "ana", 1234567890, 0x00401000u});
  EXPECT_EQ(r.header.headerSize, 600);
  EXPECT_EQ(r.header.destinationCount, 1);
  EXPECT_EQ(r.header.constant3, 3);
  EXPECT_EQ(r.header.constant11, 11);
  EXPECT_EQ(std::string(r.header.portName), port.substr(0, 259));
  EXPECT_STREQ(r.header.printerName, "Impressora 1");
  EXPECT_STREQ(r.header.userName, "ana");
  EXPECT_EQ(r.header.firstDestination, 0x00401000u);
  const JobDestination& d = r.destination;
  EXPECT_EQ(d.destinationSize, 812);
  EXPECT_EQ(d.kind, kKindPrint);
  EXPECT_EQ(d.jobTime, 1234567890);
  EXPECT_EQ(std::string(d.portName), port.substr(0, 259));
  EXPECT_STREQ(d.jobId, "J77");
  EXPECT_STREQ(d.documentName, "Relat\xF3rio.doc");
  EXPECT_TRUE(AllZero(d.recipientName));
  EXPECT_TRUE(AllZero(d.numberText));
  EXPECT_EQ(d.optionFlag, 1);
  EXPECT_TRUE(AllZero(d.zero));
  EXPECT_STREQ(d.trayName,
               "Bandeja Sa\xED"
               "da Lateral");

  // Tray 7 has no name. The field still held one from the call before, so 80 zero bytes mean that
  // copying the empty text also clears the rest of the field.
  FillPrintDestination(r.destination, 0, 7);
  EXPECT_EQ(d.optionFlag, 0);
  EXPECT_TRUE(AllZero(d.trayName));
}

TEST(MonitorRecord, FaxDestination) {
  JobRecord r{};
  std::strcpy(r.destination.trayName, "stale");
  FaxRecipient first = EmptyFaxRecipient();
  std::strcpy(first.faxNumber, "555-ABC");
  FillFaxDestination(r.destination, first, 3);
  EXPECT_EQ(r.destination.kind, kKindFax);
  EXPECT_EQ(r.destination.optionFlag, 0);
  EXPECT_TRUE(AllZero(r.destination.trayName));
  // A, B and C share key 2, hence 555-222. The 3 recipients add the suffix and select the numbered
  // text for the empty name.
  EXPECT_STREQ(r.destination.numberText, "555-222 ...");
  EXPECT_STREQ(r.destination.recipientName, "1o. NomeDesconheci and 2 others");
}

TEST(MonitorRecord, LegacyRecordByteForByte) {
  JobRecord r{};
  FaxRecipient first = EmptyFaxRecipient();
  std::strcpy(first.name, "Vendas");
  std::strcpy(first.faxNumber, "123");
  FillFaxDestination(r.destination, first, 1);
  std::strcpy(r.destination.jobId, "J1");
  // The destination address can be 0 here because FillLegacyRecord works out its own from the
  // block address it is given.
  CompleteJobRecord(r, {"LPT1:", "Impressora", "doc", "ana", 99, 0});
  // 532 + 660 = 1192, the size of the array below. ASSERT_EQ ends the test on a mismatch, before
  // the block is filled.
  ASSERT_EQ(LegacyRecordSize(1), 1192u);
  uint8_t out[1192] = {};
  FillLegacyRecord(r.header, &r.destination, out, 0x10000000u);

  LegacyHeader h;
  std::memcpy(&h, out, sizeof h);
  EXPECT_EQ(h.destinationCount, 1);
  EXPECT_EQ(h.style, 2);
  EXPECT_EQ(h.constant11, 11);
  EXPECT_EQ(0, std::memcmp(h.portName, r.header.portName, 260));
  EXPECT_EQ(0, std::memcmp(h.printerName, r.header.printerName, 256));
  EXPECT_EQ(h.firstDestination, 0x10000000u + 532);
  LegacyDestination d;
  std::memcpy(&d, out + 532, sizeof d);
  EXPECT_EQ(d.destinationSize, 660);
  EXPECT_EQ(d.kind, 0);  // a fax (kind 1) is 0 in the legacy record; only kind 6 gives 1
  EXPECT_EQ(d.jobTime, 99);
  EXPECT_EQ(0, std::memcmp(d.portName, r.destination.portName, 260));
  EXPECT_STREQ(d.jobId, "J1");
  EXPECT_STREQ(d.documentName, "doc");
  EXPECT_STREQ(d.recipientName, "Vendas");
  EXPECT_STREQ(d.numberText, "123");

  // The second fill takes the other branch of both translations: a constant3 other than 3 gives
  // style 0, and kind 6 gives 1.
  r.header.constant3 = 4;
  r.destination.kind = 6;
  FillLegacyRecord(r.header, &r.destination, out, 0);
  std::memcpy(&h, out, sizeof h);
  std::memcpy(&d, out + 532, sizeof d);
  EXPECT_EQ(h.style, 0);
  EXPECT_EQ(d.kind, 1);
}

TEST(MonitorRecord, LegacySizes) {
  EXPECT_EQ(LegacyRecordSize(0), 532u);
  EXPECT_EQ(LegacyRecordSize(3), 532u + 3 * 660);
  // A negative count gives the bare header, the same as 0.
  EXPECT_EQ(LegacyRecordSize(-1), 532u);
}
