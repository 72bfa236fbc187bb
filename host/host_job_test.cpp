/*
 * Checks the byte layout that HostJob produces by reading its context and settings records as raw
 * 32-bit words at fixed offsets, much as an add-on would see them. TestTable stands for an
 * add-on's declaration, and Word fetches one value from a record. Offsets found in the context
 * record lead to blocks in the settings record, so the tests follow that path instead of relying
 * on the accessors. Two shorter tests drive a job stream through the function pointer in its
 * context and load a render add-on from a path that does not exist.
 */
#include "host/host_job.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/addon_table.h"
#include "host/render_host.h"

namespace {

// Copies the bytes out, so the position needs no alignment and no record type has to be known.
uint32_t Word(const void* p, size_t at) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + at, sizeof v);
  return v;
}

// A table of the add-on format declaring blocks of the given sizes and images.
struct TestTable {
  // Slots that the constructor leaves alone stay zero, so the middle block counts as not declared.
  // Image addresses are stored as 32-bit words, which ties these tests to a 32-bit build, and the
  // images must outlive the table.
  uint32_t slot[22] = {};
  TestTable(uint32_t id, uint32_t s1, const void* i1, uint32_t s3, const void* i3) {
    slot[kSlotFormat] = kAddonTableFormat;
    slot[kSlotSize] = kAddonTableSize;
    slot[kSlotOne] = 1;
    slot[kSlotAddonId] = id;
    slot[kSlotBlock1Size] = s1;
    slot[kSlotBlock3Size] = s3;
    slot[kSlotBlock1Default] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(i1));
    slot[kSlotBlock3Default] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(i3));
  }
};

}  // namespace

TEST(HostJob, ContextRecordHoldsTheEntryListAtItsPositions) {
  static const FaxSS image3 = [] {
    FaxSS s{};
    s.recipientCount = 7;
    return s;
  }();
  // A 6-byte block placed first makes the alignment of the next one visible.
  const TestTable other(1400, 6, "abcdef", 0, nullptr);
  const TestTable fax(1388, sizeof(FaxDS), &DefaultFaxDS, sizeof(FaxSS), &image3);
  HostJob job;
  ASSERT_TRUE(job.AddAddon(&other));
  ASSERT_TRUE(job.AddAddon(&fax));
  const uint8_t* ctx = static_cast<const uint8_t*>(job.context());
  EXPECT_EQ(Word(ctx, 44), 2u);
  EXPECT_EQ(Word(ctx, 84), 0u);  // no service table yet
  EXPECT_EQ(Word(ctx, 220 + 16), reinterpret_cast<uintptr_t>(&other));
  EXPECT_EQ(Word(ctx, 260 + 16), reinterpret_cast<uintptr_t>(&fax));

  // Blocks follow the host's part, 4-byte aligned, initialised from the images.
  const uint8_t* s = static_cast<const uint8_t*>(job.settings());
  EXPECT_EQ(Word(ctx, 220 + 20), host_record::kAddonBlocksAt);
  // A size of 0 in the table gives offset 0, which cannot be mistaken for a block because byte 0
  // belongs to the host's own values.
  EXPECT_EQ(Word(ctx, 220 + 24), 0u);
  EXPECT_EQ(Word(ctx, 220 + 28), 0u);
  EXPECT_EQ(std::memcmp(s + host_record::kAddonBlocksAt, "abcdef", 6), 0);
  const uint32_t ds = Word(ctx, 260 + 20);
  const uint32_t ss = Word(ctx, 260 + 28);
  // The first block ends at 3328 + 6 = 3334, and rounding up to a multiple of 4 gives 3336.
  EXPECT_EQ(ds, host_record::kAddonBlocksAt + 8);
  EXPECT_EQ(Word(ctx, 260 + 24), 0u);
  EXPECT_EQ(ss, ds + 172);
  EXPECT_EQ(job.settingsSize(), ss + sizeof(FaxSS));
  EXPECT_EQ(std::memcmp(s + ds, &DefaultFaxDS, sizeof(FaxDS)), 0);
  // recipientCount sits at byte 12 of FaxSS, so the 7 from image3 shows that the declared image
  // was copied.
  EXPECT_EQ(Word(s, ss + 12), 7u);
  // The lookup the add-ons make finds the fax entry's blocks.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(job.faxDS()), s + ds);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(job.faxSS()), s + ss);

  int service = 0;
  job.SetServiceTable(&service);
  // Read through the pointer taken before the call, so setting the table must leave the context
  // record where it is.
  EXPECT_EQ(Word(ctx, 84), reinterpret_cast<uintptr_t>(&service));
}

TEST(HostJob, HostValuesLandInTheSettingsDeviceAndPassThroughBlocks) {
  HostJob job;
  HostValueSet v;
  v.jobMode = 3;
  v.monitorEnabled = 1;
  v.copies = 4;
  v.hostQtyFlag = 1;
  v.hostCountA = 5;
  v.outputTray = 2;
  v.hostQtyGate = 1;
  v.hostOptionB = 1;
  // The default is 1, so 0 is the value that differs from an untouched set.
  v.g4Offered = 0;
  v.hostOptionA = 1;
  v.faxInstalled = 1;
  v.speedDial999 = 1;
  v.hostBypass = 1;
  v.jobOwner = "José da Silva";
  job.SetHostValues(v);
  const uint8_t* s = static_cast<const uint8_t*>(job.settings());
  EXPECT_EQ(Word(s, 548), host_record::kDeviceBlockAt);
  EXPECT_EQ(Word(s, 552), host_record::kPassThroughAt);
  // Both blocks are reached through their stored offsets, as a reader of the record would do.
  const uint8_t* d = s + Word(s, 548);
  const uint8_t* p = s + Word(s, 552);
  EXPECT_EQ(Word(s, 1800), 3u);
  EXPECT_EQ(Word(s, 1808), 1u);
  EXPECT_EQ(Word(s, 572), 4u);
  EXPECT_EQ(Word(s, 592), 1u);
  EXPECT_EQ(Word(s, 1804), 5u);
  EXPECT_EQ(Word(s, 640), 2u);
  EXPECT_EQ(Word(d, 4), 1u);
  EXPECT_EQ(Word(d, 676), 1u);
  EXPECT_EQ(Word(d, 680), 0u);
  EXPECT_EQ(Word(d, 684), 1u);
  EXPECT_EQ(Word(d, 692), 1u);
  EXPECT_EQ(Word(d, 832), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(d + 756), "José da Silva");
  EXPECT_EQ(Word(p, 164), 1u);
}

TEST(HostJob, ForeignEntriesAndAFullList) {
  HostJob job;
  ASSERT_TRUE(job.AddForeignAddon(1400));
  EXPECT_EQ(job.faxDS(), nullptr);  // no entry carries 1388
  EXPECT_EQ(job.faxSS(), nullptr);
  // One entry exists already, so this adds 15 with ids 1401 to 1415 and fills the 16 places.
  for (int i = 1; i < host_record::kMaxEntries; ++i) ASSERT_TRUE(job.AddForeignAddon(1400 + i));
  EXPECT_FALSE(job.AddForeignAddon(1));
  EXPECT_EQ(job.entryCount(), host_record::kMaxEntries);
  const uint32_t notATable[22] = {};
  HostJob other;
  EXPECT_FALSE(other.AddAddon(notATable));
  EXPECT_EQ(other.entryCount(), 0);
}

TEST(JobStream, ContextCarriesWriteFunctionAndJobName) {
  JobStream stream(std::string(300, 'n'));
  const uint8_t* ctx = static_cast<const uint8_t*>(stream.context());
  // The 300-character name is cut to 255 characters and still ends in a zero byte.
  EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(ctx + 236)), 255u);
  using Write = int(__stdcall*)(void*, int32_t, const void*, int32_t);
  // The calling convention in the type must match the stored function, because under __stdcall the
  // callee removes the arguments from the stack.
  Write write;
  std::memcpy(&write, ctx + 64, sizeof write);
  write(stream.context(), 1, "ab", 2);
  write(stream.context(), 1, "cde", 3);
  EXPECT_EQ(stream.bytes(), "abcde");
  ASSERT_EQ(stream.calls().size(), 2u);
  EXPECT_EQ(stream.calls()[1].one, 1);
  EXPECT_EQ(stream.calls()[1].count, 3);
}

TEST(RenderAddon, MissingLibraryIsReported) {
  RenderAddon addon;
  std::string error;
  EXPECT_FALSE(addon.Load(KV_TESTDATA "\\NOSUCH.DLL", &error));
  EXPECT_NE(error.find("cannot load add-on"), std::string::npos) << error;
}
