// What one job of the host stand-in is made of: the host values of the settings record and
// its device and pass-through blocks, the fax blocks, and how the render add-on is called.
// Filled from the command line (ParsePrintOptions) or directly by tests.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/fax_records.h"

struct HostValueSet {
  // Settings record.
  int32_t jobMode = 0;
  int32_t monitorEnabled = 0;
  int32_t copies = 1;
  int32_t hostQtyFlag = 0;
  int32_t hostCountA = 0;
  int32_t outputTray = 0;
  // Device block.
  int32_t hostQtyGate = 0;
  int32_t hostOptionB = 0;
  int32_t g4Offered = 1;
  int32_t hostOptionA = 0;
  int32_t faxInstalled = 1;
  std::string jobOwner;  // at most 31 characters
  int32_t speedDial999 = 0;
  // Pass-through block.
  int32_t hostBypass = 0;
};

struct ClockTime {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct JobOptions {
  // Which render add-on: KV<variant>REN.DLL in addonDir, or renderPath when given.
  char variant = 'A';
  std::string addonDir;
  std::string renderPath;
  std::string outPath;  // empty: standard output

  std::string jobName = "Document";  // the host's job name (job stream context)
  HostValueSet host;
  FaxDS faxDS = DefaultFaxDS;
  // FaxSS: the schedule and the recipients (at most 50).
  int32_t delaySend = 0;
  int32_t delayHour = 0;
  int32_t delayMinute = 0;
  std::vector<FaxRecipient> recipients;

  // How the write callback is called.
  int32_t addonId = 1388;
  int32_t gate = 0;  // the callback's seventh argument
  std::vector<int32_t> stages = {0, 1, 2, 3};
  bool noAddonEntry = false;       // the host's list has no entry with id 1388
  std::optional<ClockTime> clock;  // a fixed time of day for the time texts
};

inline constexpr int32_t kMaxHostJobName = 255;

enum class OptionResult { kTaken, kNotMine, kError };

// Looks at args[*i]; when it is one of the print options, takes it (and its value) into
// `options`, advances *i past it and returns kTaken. kNotMine leaves everything unchanged, so
// another command can try its own options; kError sets `error`. Values come either as the
// next argument or after '=' ("--copies 3", "--copies=3").
OptionResult ParsePrintOption(const std::vector<std::string>& args, size_t* i, JobOptions* options,
                              std::string* error);

// All of args must be print options. False with a message on the first bad one.
bool ParsePrintOptions(const std::vector<std::string>& args, JobOptions* options,
                       std::string* error);

// The option list for the usage text.
const char* PrintOptionsHelp();
