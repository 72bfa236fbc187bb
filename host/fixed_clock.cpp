/*
 * Stands in for two clock sources of an add-on by answering its patched imports with fixed values.
 * The replacement functions are plain Win32 callbacks without an object pointer, so they share the
 * global g_clock, which the constructor fills and the counters are read from. That is why a second
 * clock would overwrite the first.
 */
#include "host/fixed_clock.h"

#include <cstring>

namespace {

// Here the weekday comes last, while SYSTEMTIME has it third; hence the different order of the two
// initialisers below.
struct EngTimeFields {
  USHORT year, month, day, hour, minute, second, milliseconds, weekday;
};

// What the patched imports answer.
struct FixedClockState {
  std::optional<ClockTime> engine;
  ClockTime local;
  FARPROC(WINAPI* realGetProcAddress)(HMODULE, LPCSTR) = nullptr;
  int engineLookups = 0;
  int localTimeCalls = 0;
};
FixedClockState g_clock;

void APIENTRY FixedEngQueryLocalTime(EngTimeFields* t) {
  *t = EngTimeFields{2026,
                     12,
                     21,
                     static_cast<USHORT>(g_clock.engine->hour),
                     static_cast<USHORT>(g_clock.engine->minute),
                     static_cast<USHORT>(g_clock.engine->second),
                     0,
                     1};
}

FARPROC WINAPI FixedGetProcAddress(HMODULE module, LPCSTR name) {
  // GetProcAddress also accepts an ordinal in the low 16 bits of the name; passing that to strcmp
  // would read an invalid address.
  const bool byName = (reinterpret_cast<uintptr_t>(name) >> 16) != 0;
  if (byName && std::strcmp(name, "EngQueryLocalTime") == 0) {
    // Counted before the answer is chosen, so a lookup reported as missing counts too.
    ++g_clock.engineLookups;
    if (!g_clock.engine) return nullptr;
    return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(&FixedEngQueryLocalTime));
  }
  return g_clock.realGetProcAddress(module, name);
}

void WINAPI FixedGetLocalTime(SYSTEMTIME* t) {
  ++g_clock.localTimeCalls;
  *t = SYSTEMTIME{2026,
                  12,
                  1,
                  21,
                  static_cast<WORD>(g_clock.local.hour),
                  static_cast<WORD>(g_clock.local.minute),
                  static_cast<WORD>(g_clock.local.second),
                  0};
}

}  // namespace

FixedClock::FixedClock(HMODULE addon, std::optional<ClockTime> engine, ClockTime local)
    : proc_(addon, "kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(&FixedGetProcAddress)),
      time_(addon, "kernel32.dll", "GetLocalTime", reinterpret_cast<void*>(&FixedGetLocalTime)) {
  g_clock.engine = engine;
  g_clock.local = local;
  g_clock.engineLookups = 0;
  g_clock.localTimeCalls = 0;
  g_clock.realGetProcAddress = &GetProcAddress;
}

int FixedClock::engineLookups() const { return g_clock.engineLookups; }
int FixedClock::localTimeCalls() const { return g_clock.localTimeCalls; }
