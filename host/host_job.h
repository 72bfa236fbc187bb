// The host's records for one job: its context record with the add-on entry list, and the
// job's settings record with the device block, the pass-through block and the settings
// blocks that the add-ons declare.
//
// Context record: entry count at byte 44, a service table pointer at byte 84 (zero until a
// host service is offered), 40-byte entries from byte 220 (table pointer at 16, the three
// block offsets at 20, 24 and 28).
// Settings record: the host's own values from byte 0, the device block at 2048 (offset
// stored at 548), the pass-through block at 3072 (offset stored at 552), then the add-on
// blocks, each 4-byte aligned, in the order the add-ons were added.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "common/fax_records.h"
#include "common/host_values.h"
#include "host/job_options.h"

namespace host_record {
inline constexpr size_t kContextSize = 1024;
inline constexpr size_t kServiceTableAt = 84;
inline constexpr int kMaxEntries = 16;
inline constexpr size_t kDeviceBlockAt = 2048;
inline constexpr size_t kDeviceBlockSize = 1024;
inline constexpr size_t kPassThroughAt = 3072;
inline constexpr size_t kPassThroughSize = 256;
inline constexpr size_t kAddonBlocksAt = 3328;
static_assert(220 + kMaxEntries * 40 <= kContextSize);
static_assert(kDeviceBlockSize >= host_values::kSpeedDial999 + 4);
static_assert(kPassThroughSize >= host_values::kHostBypass + 4);
}  // namespace host_record

class HostJob {
 public:
  HostJob();
  HostJob(const HostJob&) = delete;
  HostJob& operator=(const HostJob&) = delete;

  // Embeds the blocks that `table` (an add-on table of 22 words) declares, initialised from
  // its default images, and appends its entry. False when the list is full or the table is
  // not in the add-on table format. Pointers into the settings record taken before may move.
  bool AddAddon(const void* table);
  // An entry for an add-on with another id, with a table of its own and no blocks.
  bool AddForeignAddon(uint32_t addonId);

  void SetHostValues(const HostValueSet& values);
  void SetServiceTable(const void* table);

  void* context() { return context_.data(); }
  void* settings() { return settings_.data(); }
  size_t settingsSize() const { return settings_.size(); }
  HostSettingsView values() { return HostSettingsView(settings_.data()); }
  int entryCount() const;
  // Offset of block 0, 1 or 2 of entry `entry`, from the start of the settings record.
  uint32_t BlockOffset(int entry, int block) const;
  // The blocks of the first entry with the fax add-on id; nullptr when there is none.
  FaxDS* faxDS();
  FaxSS* faxSS();

 private:
  uint8_t* Entry(int index) { return context_.data() + 220 + static_cast<size_t>(index) * 40; }
  const uint8_t* Entry(int index) const {
    return context_.data() + 220 + static_cast<size_t>(index) * 40;
  }
  bool AppendEntry(const void* table, const uint32_t offsets[3]);

  std::vector<uint8_t> context_;
  std::vector<uint8_t> settings_;
  std::vector<std::unique_ptr<std::array<uint32_t, 22>>> foreignTables_;
};
