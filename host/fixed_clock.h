// A fixed time of day for an add-on's clock, served by patching the add-on's own imports:
// GetProcAddress answers the lookup of the graphics engine's EngQueryLocalTime (with a
// function giving `engine`, or as missing when `engine` is empty), and GetLocalTime gives
// `local`. Every other lookup goes to the real GetProcAddress. One fixed clock at a time.
#pragma once

#include <windows.h>

#include <optional>

#include "host/job_options.h"
#include "testing/iat_hook.h"

class FixedClock {
 public:
  FixedClock(HMODULE addon, std::optional<ClockTime> engine, ClockTime local);
  FixedClock(const FixedClock&) = delete;
  FixedClock& operator=(const FixedClock&) = delete;

  // Both imports were found and patched.
  bool active() const { return proc_.active() && time_.active(); }
  // How often the add-on asked for the engine's clock and for the local time.
  int engineLookups() const;
  int localTimeCalls() const;

 private:
  ScopedImportPatch proc_;
  ScopedImportPatch time_;
};
