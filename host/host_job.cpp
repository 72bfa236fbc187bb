/*
 * Builds two byte records: a context with a counted list of add-on entries, and a settings record
 * to which each add-on's blocks are appended. An entry keeps its table's address but only offsets
 * to its blocks, so it stays right when the settings grow. Add-ons must be added before faxDS or
 * faxSS can find a block, and a pointer from these may dangle once a later add makes the record
 * move. Tables passed in stay the caller's and must outlive their use through the context.
 */
#include "host/host_job.h"

#include <cstring>

#include "common/addon_entry.h"
#include "common/addon_table.h"
#include "common/text_utils.h"

namespace {

// Copying the bytes allows any alignment of `at`, which counts bytes and not words.
uint32_t Word(const void* p, size_t at) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(p) + at, sizeof v);
  return v;
}
void PutWord(void* p, size_t at, uint32_t v) {
  std::memcpy(static_cast<uint8_t*>(p) + at, &v, sizeof v);
}

}  // namespace

HostJob::HostJob()
    : context_(host_record::kContextSize, 0), settings_(host_record::kAddonBlocksAt, 0) {
  // Two fax blocks and a few more fit without the record moving.
  settings_.reserve(64 * 1024);
  PutWord(settings_.data(), host_values::kDeviceBlockOffsetAt, host_record::kDeviceBlockAt);
  PutWord(settings_.data(), host_values::kPassThroughOffsetAt, host_record::kPassThroughAt);
}

int HostJob::entryCount() const {
  return static_cast<int>(Word(context_.data(), addon_list::kCountAt));
}

// Returns false on a full list and changes nothing. The count is raised last, after the new entry
// is filled in.
bool HostJob::AppendEntry(const void* table, const uint32_t offsets[3]) {
  const int count = entryCount();
  if (count >= host_record::kMaxEntries) return false;
  uint8_t* e = Entry(count);
  // The field has 32 bits, so it holds a complete address in a 32-bit process.
  PutWord(e, addon_list::kTableAt, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table)));
  PutWord(e, addon_list::kBlock1OffsetAt, offsets[0]);
  PutWord(e, addon_list::kBlock2OffsetAt, offsets[1]);
  PutWord(e, addon_list::kBlock3OffsetAt, offsets[2]);
  PutWord(context_.data(), addon_list::kCountAt, static_cast<uint32_t>(count + 1));
  return true;
}

bool HostJob::AddAddon(const void* table) {
  // The null test must come first because Word reads the table. A full list is refused here
  // already, before the settings grow by blocks that no entry would refer to.
  if (table == nullptr || Word(table, kSlotFormat * 4) != kAddonTableFormat ||
      Word(table, kSlotSize * 4) != kAddonTableSize || entryCount() >= host_record::kMaxEntries)
    return false;
  uint32_t offsets[3] = {};
  for (int b = 0; b < 3; ++b) {
    const uint32_t size = Word(table, (kSlotBlock1Size + b) * 4);
    // A block of size 0 keeps offset 0, which faxDS and faxSS take as "no block".
    if (size == 0) continue;
    // Rounds the end of the record up to a multiple of 4: 1001 becomes 1004, and 1000 stays.
    const size_t at = (settings_.size() + 3) & ~size_t{3};
    settings_.resize(at + size, 0);
    const auto* image = reinterpret_cast<const void*>(
        static_cast<uintptr_t>(Word(table, (kSlotBlock1Default + b) * 4)));
    // Without a default image the block keeps the zeros from resize.
    if (image != nullptr) std::memcpy(settings_.data() + at, image, size);
    offsets[b] = static_cast<uint32_t>(at);
  }
  return AppendEntry(table, offsets);
}

bool HostJob::AddForeignAddon(uint32_t addonId) {
  // On the heap the table keeps its address when foreignTables_ grows, as the entry needs. Its
  // block sizes stay 0, matching the three zero offsets.
  auto table = std::make_unique<std::array<uint32_t, 22>>();
  table->fill(0);
  (*table)[kSlotFormat] = kAddonTableFormat;
  (*table)[kSlotSize] = kAddonTableSize;
  (*table)[kSlotOne] = 1;
  (*table)[kSlotAddonId] = addonId;
  const uint32_t none[3] = {};
  if (!AppendEntry(table->data(), none)) return false;
  // Kept only once an entry refers to it; on a full list the table is freed on return.
  foreignTables_.push_back(std::move(table));
  return true;
}

void HostJob::SetHostValues(const HostValueSet& v) {
  // These pointers stay valid because nothing in this method resizes settings_.
  uint8_t* s = settings_.data();
  uint8_t* device = s + host_record::kDeviceBlockAt;
  uint8_t* pass = s + host_record::kPassThroughAt;
  using host_values::kCopies;
  HostSettingsView::Set(s, host_values::kJobMode, v.jobMode);
  HostSettingsView::Set(s, host_values::kMonitorEnabled, v.monitorEnabled);
  HostSettingsView::Set(s, kCopies, v.copies);
  HostSettingsView::Set(s, host_values::kHostQtyFlag, v.hostQtyFlag);
  HostSettingsView::Set(s, host_values::kHostCountA, v.hostCountA);
  HostSettingsView::Set(s, host_values::kOutputTray, v.outputTray);
  HostSettingsView::Set(device, host_values::kHostQtyGate, v.hostQtyGate);
  HostSettingsView::Set(device, host_values::kHostOptionB, v.hostOptionB);
  HostSettingsView::Set(device, host_values::kG4Offered, v.g4Offered);
  HostSettingsView::Set(device, host_values::kHostOptionA, v.hostOptionA);
  HostSettingsView::Set(device, host_values::kFaxInstalled, v.faxInstalled);
  HostSettingsView::Set(device, host_values::kSpeedDial999, v.speedDial999);
  // The field size bounds the copy, as jobOwner can have any length.
  CopyStringA(reinterpret_cast<char*>(device + host_values::kJobOwner), v.jobOwner.c_str(),
              static_cast<int>(host_values::kJobOwnerSize));
  HostSettingsView::Set(pass, host_values::kHostBypass, v.hostBypass);
}

void HostJob::SetServiceTable(const void* table) {
  PutWord(context_.data(), host_record::kServiceTableAt,
          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table)));
}

uint32_t HostJob::BlockOffset(int entry, int block) const {
  // `block` counts from 0 to 2; the three offsets are consecutive 32-bit words.
  return Word(Entry(entry), addon_list::kBlock1OffsetAt + static_cast<size_t>(block) * 4);
}

FaxDS* HostJob::faxDS() {
  AddonEntry e;
  // Null when the list has no fax entry or that entry has no first block.
  if (!FindFaxAddonEntry(context_.data(), &e) || e.block1Offset == 0) return nullptr;
  return FaxDSOf(settings_.data(), e);
}

FaxSS* HostJob::faxSS() {
  AddonEntry e;
  // The same lookup as in faxDS, but this record lies in the third block.
  if (!FindFaxAddonEntry(context_.data(), &e) || e.block3Offset == 0) return nullptr;
  return FaxSSOf(settings_.data(), e);
}
