// The add-on table that each add-on hands the host from GetFuncTable: 22 32-bit words.
// Both add-ons use this one layout; the slots that only one of them fills say so.
#pragma once

#include <cstdint>

inline constexpr uint32_t kAddonTableFormat = 1235;
inline constexpr uint32_t kAddonTableSize = 88;
inline constexpr uint32_t kFaxAddonId = 1388;

enum AddonTableSlot : int {
  kSlotFormat = 0,
  kSlotSize = 1,
  kSlotOne = 2,
  kSlotAddonId = 3,
  kSlotBlock1Size = 4,
  kSlotBlock2Size = 5,
  kSlotBlock3Size = 6,
  kSlotBlock1Default = 7,
  kSlotBlock2Default = 8,
  kSlotBlock3Default = 9,
  kSlotPageCallback = 14,   // UI add-on: adds the property pages
  kSlotWriteCallback = 16,  // render add-on: job stream write callback
  kSlotDocEvent = 19,       // UI add-on: document event handler
  kAddonTableSlots = 22,
};

// On the 32-bit Windows targets every slot is one machine word, so the table is a plain
// array of pointer-sized values.
struct AddOnTableLayout {
  uintptr_t slot[kAddonTableSlots];
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AddOnTableLayout) == kAddonTableSize);
#endif
