// What the fake document monitor hands out, for the tests to compare against.
#pragma once

inline constexpr long kFakeMonitorHandle = 4711;
inline constexpr char kFakeClientId[] = "CLI-0815";
inline constexpr char kFakeJobId[] = "JOB-4242";
