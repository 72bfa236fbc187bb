// A stand-in for the document monitor's interface library. It hands out fixed ids and
// appends every call, with the records it receives, to the file that the environment
// value KV_FAKE_MONITOR_LOG names (nothing is written without it). One line per call:
//   <entry point> handle=<h> [at=<address> bytes=<hex of the record>]
// Variants (compile definitions): FAKE_NO_DATA_EX (no VloSetVloDataEx), FAKE_NO_GROUP_STYLE
// (no VloSetGroupStyle), FAKE_INIT_ZERO (VloInitializeVigilo returns 0), FAKE_REFUSE
// (the data calls return 0).
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "testing/fakes/monitor/fake_monitor_ids.h"

namespace {
constexpr LONG_PTR kHandle = kFakeMonitorHandle;

void Log(const char* entry, LONG_PTR handle, const void* record = nullptr, size_t size = 0) {
  char path[MAX_PATH] = {};
  if (GetEnvironmentVariableA("KV_FAKE_MONITOR_LOG", path, MAX_PATH) == 0) return;
  FILE* f = std::fopen(path, "ab");
  if (f == nullptr) return;
  std::fprintf(f, "%s handle=%ld", entry, static_cast<long>(handle));
  if (record != nullptr) {
    std::fprintf(f,
                 " at=%lu bytes=", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(record)));
    const auto* b = static_cast<const unsigned char*>(record);
    for (size_t i = 0; i < size; ++i) std::fprintf(f, "%02x", b[i]);
  }
  std::fprintf(f, "\n");
  std::fclose(f);
}

LONG Accepted() {
#ifdef FAKE_REFUSE
  return 0;
#else
  return 1;
#endif
}
}  // namespace

#define FAKE_EXPORT extern "C" __declspec(dllexport)
// Entry points the add-on never calls: any call shows up in the log.
#define NEVER_CALLED(name)                   \
  FAKE_EXPORT LONG WINAPI name(LONG_PTR h) { \
    Log(#name, h);                           \
    return 0;                                \
  }

#ifndef FAKE_NO_GROUP_STYLE
NEVER_CALLED(VloSetGroupStyle)
#endif
NEVER_CALLED(VloSetJobId)
NEVER_CALLED(VloSetDestinationCount)
NEVER_CALLED(VloSetPortName)
NEVER_CALLED(VloSetFriendlyName)
NEVER_CALLED(VloSetParamStyle)
NEVER_CALLED(VloExecVigiloPreferences)
NEVER_CALLED(VloSetJobDestinations)
NEVER_CALLED(VloExecVigiloWithStatus)
NEVER_CALLED(VloExecVigiloPreferencesWithStatus)

FAKE_EXPORT LONG_PTR WINAPI VloInitializeVigilo(LONG_PTR arg) {
  Log("VloInitializeVigilo", arg);
#ifdef FAKE_INIT_ZERO
  return 0;
#else
  return kHandle;
#endif
}

FAKE_EXPORT LONG WINAPI VloUnInitializeVigilo(LONG_PTR h) {
  Log("VloUnInitializeVigilo", h);
  return 1;
}

FAKE_EXPORT LONG WINAPI VloCreateClientId(LONG_PTR h, char* out) {
  Log("VloCreateClientId", h);
  std::strcpy(out, kFakeClientId);
  return 1;
}

FAKE_EXPORT LONG WINAPI VloCreateJobId(LONG_PTR h, char* out) {
  Log("VloCreateJobId", h);
  std::strcpy(out, kFakeJobId);
  return 1;
}

FAKE_EXPORT LONG WINAPI VloExecVigilo(LONG_PTR h) {
  Log("VloExecVigilo", h);
  return 1;
}

// The legacy record: a 532-byte header whose first word is the number of 660-byte
// destinations.
FAKE_EXPORT LONG WINAPI VloSetVloData(LONG_PTR h, const void* record) {
  int32_t count = 0;
  std::memcpy(&count, record, sizeof count);
  if (count < 0 || count > 50) count = 0;
  Log("VloSetVloData", h, record, 532 + 660 * static_cast<size_t>(count));
  return Accepted();
}

#ifndef FAKE_NO_DATA_EX
FAKE_EXPORT LONG WINAPI VloSetVloDataEx(LONG_PTR h, const void* record) {
  Log("VloSetVloDataEx", h, record, 1412);
  return Accepted();
}
#endif
