// The time of the job comments. The graphics engine's local-time query is what a printer
// driver uses, but not every system's gdi32 offers it (Wine's does not), so it is looked up
// at run time and the system's local time stands in where it is missing.
#include <windows.h>

#include "render/render_addon.h"
#include "render/time_text.h"

namespace {

// The graphics engine's time record.
struct EngTimeFields {
  USHORT year, month, day, hour, minute, second, milliseconds, weekday;
};
using EngQueryLocalTimeFunction = void(APIENTRY*)(EngTimeFields*);

EngQueryLocalTimeFunction FindEngineClock() {
  HMODULE gdi = GetModuleHandleA("gdi32.dll");
  if (gdi == nullptr) return nullptr;
  FARPROC found = GetProcAddress(gdi, "EngQueryLocalTime");
  return reinterpret_cast<EngQueryLocalTimeFunction>(reinterpret_cast<void*>(found));
}

TimeOfDay Now() {
  if (EngQueryLocalTimeFunction query = FindEngineClock()) {
    EngTimeFields t = {};
    query(&t);
    return {t.hour, t.minute, t.second};
  }
  SYSTEMTIME t = {};
  GetLocalTime(&t);
  return {t.wHour, t.wMinute, t.wSecond};
}

}  // namespace

int DoTimeString(char* out) { return FormatTimeText(out, Now()); }
