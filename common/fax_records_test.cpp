/*
 * Pins the default fax images byte by byte, so that a stray value in a text field or reserved byte
 * is reported with its position, and checks that the settings view finds values through the two
 * block offsets.
 */
#include "common/fax_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/host_values.h"

TEST(FaxRecords, NewDocumentReadsFineOnErrorHeaderOnAndEmptyStrings) {
  const FaxDS& d = DefaultFaxDS;
  EXPECT_EQ(d.faxJobType, 0);
  EXPECT_EQ(d.resolution, 1);
  EXPECT_EQ(d.txReport, 1);
  EXPECT_EQ(d.txHeader, 1);
  const auto* bytes = reinterpret_cast<const unsigned char*>(&d);
  // Byte 16 is where clientJobId starts; from there on the record holds only text.
  for (size_t i = 16; i < sizeof d; ++i) EXPECT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(FaxRecords, DefaultFaxSSIsAllZero) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&DefaultFaxSS);
  for (size_t i = 0; i < sizeof DefaultFaxSS; ++i) ASSERT_EQ(bytes[i], 0) << "byte " << i;
}

TEST(FaxRecords, EmptyRecipientIsZeroButTheTwoCharacterDefaults) {
  const FaxRecipient r = EmptyFaxRecipient();
  const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
  for (size_t i = 0; i < sizeof r; ++i) {
    // Byte 68 is sendKind and 83 is printAtRelay; both hold the character '0', not a zero byte.
    const unsigned char want = (i == 68 || i == 83) ? '0' : 0;
    EXPECT_EQ(bytes[i], want) << "byte " << i;
  }
}

TEST(FaxRecords, FiftyRecipientsFillTheBlockExactly) {
  FaxSS ss{};
  const auto* last = reinterpret_cast<const unsigned char*>(&ss.recipients[kMaxRecipients - 1]);
  const auto* start = reinterpret_cast<const unsigned char*>(&ss);
  // The last byte's index: 16 + 49 * 236 + 235 = 11815, one less than the block's 11816 bytes.
  EXPECT_EQ(last - start + sizeof(FaxRecipient) - 1, 11815u);
}

TEST(HostSettingsView, ReadsValuesThroughTheDeviceAndPassThroughOffsets) {
  std::vector<uint8_t> rec(4096, 0);
  HostSettingsView v(rec.data());
  // The view looks these offsets up at each call, so it can be built before they are set.
  HostSettingsView::Set(rec.data(), host_values::kDeviceBlockOffsetAt, 2000);
  HostSettingsView::Set(rec.data(), host_values::kPassThroughOffsetAt, 3000);
  HostSettingsView::Set(rec.data(), host_values::kJobMode, 3);
  HostSettingsView::Set(rec.data(), host_values::kCopies, 7);
  HostSettingsView::Set(rec.data(), 2000 + host_values::kFaxInstalled, 1);
  HostSettingsView::Set(rec.data(), 2000 + host_values::kSpeedDial999, 5);
  HostSettingsView::Set(rec.data(), 3000 + host_values::kHostBypass, 1);
  // Four bytes, to take the terminator along.
  std::memcpy(rec.data() + 2000 + host_values::kJobOwner, "ana", 4);
  EXPECT_EQ(v.jobMode(), 3);
  EXPECT_EQ(v.copies(), 7);
  EXPECT_EQ(v.faxInstalled(), 1);
  EXPECT_EQ(v.speedDial999(), 5);
  EXPECT_EQ(v.hostBypass(), 1);
  EXPECT_EQ(v.g4Offered(), 0);
  EXPECT_STREQ(v.jobOwner(), "ana");
}
