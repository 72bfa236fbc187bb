// The document monitor loader: finds the monitor through the registry, loads its interface
// library, hands out the client and job id of a job and passes it the job record.
#pragma once

#include <windows.h>

#include "ui/monitor/monitor_records.h"

namespace vlo {

inline constexpr char kRegistryKey[] = "SOFTWARE\\Travo\\Parvena\\Client\\Vigilo";
inline constexpr char kLibraryValue[] = "VloApi";
inline constexpr int kEntryCount = 17;
inline constexpr int kRequiredEntries = 14;

using MonitorHandle = LONG_PTR;  // what VloInitializeVigilo returns; 0 = none

// Loader state: the library, the resolved entry points in table order, whether the
// extended data call exists, and how many opens share them.
struct LoaderState {
  HMODULE library = nullptr;
  FARPROC entries[kEntryCount] = {};
  bool hasDataEx = false;
  int useCount = 0;
};
LoaderState& Loader();

// Opens the monitor for one job. With a handle, `clientJobId` (101 bytes) receives the
// client id, a full stop and the job id, and `jobId` (64 bytes) the job id alone; without
// one `clientJobId` is emptied. Returns the handle or 0.
MonitorHandle Open(char* clientJobId, char* jobId);
// Hands the monitor the job record; non-zero when it accepted it.
int Send(MonitorHandle handle, JobRecord* record);
// Asks the monitor to process what it received.
void Run(MonitorHandle handle);
// Ends the use and releases the library.
void Close(MonitorHandle handle);

// The fixed texts of the loader's steps go to this hook, which keeps nothing.
void Trace(const char* text);

}  // namespace vlo
