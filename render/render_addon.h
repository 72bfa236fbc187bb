// The render add-on's table and write callback as the host sees them.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/fax_records.h"

// The host's write function, found at byte 64 of the job stream context: the context, the
// constant 1, the bytes and their count.
using HostWriteFunction = int(__stdcall*)(void* streamContext, int32_t one, const void* bytes,
                                          int32_t count);
inline constexpr size_t kStreamWriteFunctionAt = 64;
inline constexpr size_t kStreamJobNameAt = 236;

// Nine 32-bit arguments, callee pops: host context, job stream context, settings record,
// unused, add-on id, stage, a gate that must be 0 for stages 0 and 1, this add-on's FaxDS,
// unused.
void __stdcall AddOnWriteCallback(void* hostContext, void* streamContext, void* settings,
                                  void* unused4, int32_t addonId, int32_t stage, int32_t gate,
                                  FaxDS* faxDS, void* unused9);

// The add-on table: 22 words, filled at compile time (no code runs when the DLL loads).
struct RenderAddOnTable {
  uint32_t format, size, one, addonId;
  uint32_t block1Size, block2Size, block3Size;
  const FaxDS* block1Default;
  const void* block2Default;
  const FaxSS* block3Default;
  const void* unused10to15[6];
  decltype(&AddOnWriteCallback) writeCallback;
  const void* unused17to21[5];
};
static_assert(sizeof(RenderAddOnTable) == 88);
static_assert(offsetof(RenderAddOnTable, addonId) == 12);
static_assert(offsetof(RenderAddOnTable, block3Default) == 36);
static_assert(offsetof(RenderAddOnTable, writeCallback) == 64);

extern "C" const RenderAddOnTable* __stdcall GetFuncTable();

// Writes the current local time as the time text; returns its length.
int DoTimeString(char* out);
