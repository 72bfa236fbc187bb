// The commands of kvhost. Each command lives in its own *_command.cpp file in this folder
// and has one line in host_commands.inc; kvhost_main.cpp builds its table from there.
#pragma once

#include <string>
#include <vector>

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the job could not be run (add-on missing, file error)
inline constexpr int kExitUsage = 2;   // bad command or option

// args: everything after the command name.
using HostCommandFunction = int (*)(const std::vector<std::string>& args);

struct HostCommand {
  const char* name;
  HostCommandFunction run;
  const char* summary;
};

// Reports a bad option (message and a pointer to the usage) on stderr; returns kExitUsage.
int UsageError(const std::string& command, const std::string& message);

// Writes a job stream to `path`, or to standard output (as bytes) when it is empty.
bool WriteStream(const std::string& path, const std::string& bytes, std::string* error);
