// For the tests: installs the fake document monitor in the registry and reads what the
// fake recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fake_monitor {

struct Call {
  std::string entry;
  long handle = 0;
  uintptr_t at = 0;            // where the record lay
  std::vector<uint8_t> bytes;  // the record as received
};

// The registry key with its default value (the program file) and "VloApi"; a nullopt
// value is left out. Remove() deletes the key.
void Install(const std::optional<std::string>& programFile,
             const std::optional<std::string>& library);
void Remove();
// Lets everyone only read the key, as a standard user may read the local machine's keys.
bool AllowOnlyReading();

// A fresh, empty log that the fake writes to (through KV_FAKE_MONITOR_LOG).
void StartLog();
std::vector<Call> ReadLog();
// The entry names of the log in order.
std::vector<std::string> Entries(const std::vector<Call>& calls);

// Where the fake libraries and the dummy program file were built (a Windows path).
std::string BinDir();

}  // namespace fake_monitor
