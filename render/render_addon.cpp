/*
 * Gives the host a constant add-on table and turns each accepted write callback into one
 * WriteStage call. Calls with another add-on id, without a matching entry or with a stage outside
 * 0 to 3 return before anything is written. The rest pass on pointers into the host's records and
 * a sink that forwards to the host's write function.
 */
#include "render/render_addon.h"

#include <cstring>

#include "common/addon_entry.h"
#include "common/addon_table.h"
#include "render/pjl_writer.h"

namespace {

constinit const RenderAddOnTable AddOnTable = {
    kAddonTableFormat,
    kAddonTableSize,
    1,
    kFaxAddonId,
    sizeof(FaxDS),
    0,
    sizeof(FaxSS),
    &DefaultFaxDS,
    nullptr,
    &DefaultFaxSS,
    {},
    &AddOnWriteCallback,
    {},
};

void ToHost(void* streamContext, const char* bytes, int count) {
  // The pointer sits at a byte offset in an untyped context, so memcpy reads it without assuming
  // alignment or type.
  HostWriteFunction write;
  std::memcpy(&write, static_cast<const char*>(streamContext) + kStreamWriteFunctionAt,
              sizeof write);
  write(streamContext, 1, bytes, count);
}

}  // namespace

extern "C" const RenderAddOnTable* __stdcall GetFuncTable() { return &AddOnTable; }

void __stdcall AddOnWriteCallback(void* hostContext, void* streamContext, void* settings, void*,
                                  int32_t addonId, int32_t stage, int32_t gate, FaxDS* faxDS,
                                  void*) {
  if (addonId != static_cast<int32_t>(kFaxAddonId)) return;
  AddonEntry entry;
  if (!FindFaxAddonEntry(hostContext, &entry)) return;
  if (stage < 0 || stage > kLastStage) return;
  const PjlJob job = {faxDS, FaxSSOf(settings, entry), HostSettingsView(settings),
                      static_cast<const char*>(streamContext) + kStreamJobNameAt};
  const PjlOutput out = {&ToHost, streamContext, &DoTimeString};
  WriteStage(stage, gate, job, out);
}
