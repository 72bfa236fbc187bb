/*
 * Walks the host's entry list in order and copies out the first entry whose table carries the fax
 * id, with the block offsets that FaxDSOf and FaxSSOf apply.
 */
#include "common/addon_entry.h"

#include <cstring>

#include "common/addon_table.h"

namespace {
uint32_t Word(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
}  // namespace

bool FindFaxAddonEntry(const void* hostContext, AddonEntry* found) {
  const auto* ctx = static_cast<const uint8_t*>(hostContext);
  const uint32_t count = Word(ctx + addon_list::kCountAt);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = ctx + addon_list::kEntriesAt + i * addon_list::kEntrySize;
    // The field is four bytes wide, so on a target with wider pointers the upper bytes keep this
    // zero.
    uintptr_t tableAddress = 0;
    std::memcpy(&tableAddress, e + addon_list::kTableAt, sizeof(uint32_t));
    const auto* table = reinterpret_cast<const uint8_t*>(tableAddress);
    if (table == nullptr || Word(table + kSlotAddonId * 4) != kFaxAddonId) continue;
    found->entry = e;
    found->block1Offset = Word(e + addon_list::kBlock1OffsetAt);
    found->block2Offset = Word(e + addon_list::kBlock2OffsetAt);
    found->block3Offset = Word(e + addon_list::kBlock3OffsetAt);
    return true;
  }
  return false;
}
