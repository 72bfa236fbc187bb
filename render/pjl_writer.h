// The stages of the render add-on's write callback: what goes into the job stream at job
// start (0), in the job header (1) and at job end (2 and 3). The add-on id check and the
// lookup of the add-on's entry happen before, in the callback itself.
#pragma once

#include <cstdint>

#include "common/fax_records.h"
#include "common/host_values.h"

// Where the pieces go and where the time comes from. Every piece of text is handed to
// `write` with one call and its length without the terminator.
struct PjlOutput {
  void (*write)(void* context, const char* bytes, int count);
  void* context;
  int (*timeText)(char* out);  // writes the time text, returns its length
};

// What one job offers the writer.
struct PjlJob {
  const FaxDS* faxDS;
  const FaxSS* faxSS;
  HostSettingsView settings;  // host values, device and pass-through blocks
  const char* hostJobName;    // the host's job name; at most 24 characters are used
};

inline constexpr int kLastStage = 3;
inline constexpr int kJobNameChars = 24;

// Writes what `stage` asks for. `gate` is the callback's seventh argument: stages 0 and 1
// write only when it is 0. Stages above 3 write nothing.
void WriteStage(int32_t stage, int32_t gate, const PjlJob& job, const PjlOutput& out);
