// The host's list of add-on entries (the add-on MCB list) and how an add-on finds its own.
// In the host context record: a 32-bit entry count at byte 44 and 40-byte entries from byte
// 220. In an entry: the add-on's table at byte 16 (its fourth word is the add-on id) and the
// byte offsets of the three settings blocks, from the start of the settings record, at 20,
// 24 and 28.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fax_records.h"

namespace addon_list {
inline constexpr size_t kCountAt = 44;
inline constexpr size_t kEntriesAt = 220;
inline constexpr size_t kEntrySize = 40;
inline constexpr size_t kTableAt = 16;
inline constexpr size_t kBlock1OffsetAt = 20;
inline constexpr size_t kBlock2OffsetAt = 24;
inline constexpr size_t kBlock3OffsetAt = 28;
}  // namespace addon_list

struct AddonEntry {
  const uint8_t* entry;  // the 40-byte entry in the host's list
  uint32_t block1Offset;
  uint32_t block2Offset;
  uint32_t block3Offset;
};

// The first entry whose table carries id 1388; false when there is none.
bool FindFaxAddonEntry(const void* hostContext, AddonEntry* found);

inline FaxDS* FaxDSOf(void* settings, const AddonEntry& e) {
  return reinterpret_cast<FaxDS*>(static_cast<uint8_t*>(settings) + e.block1Offset);
}
inline FaxSS* FaxSSOf(void* settings, const AddonEntry& e) {
  return reinterpret_cast<FaxSS*>(static_cast<uint8_t*>(settings) + e.block3Offset);
}
