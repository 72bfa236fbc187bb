// kvhost print [options]: one job through the render add-on, its stream to a file or stdout.
#include <iostream>

#include "host/host_command.h"
#include "host/job_options.h"
#include "host/print_job.h"

int RunPrintCommand(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << "usage: kvhost print [options]\n" << PrintOptionsHelp();
      return kExitOk;
    }
  }
  JobOptions options;
  std::string error;
  if (!ParsePrintOptions(args, &options, &error)) return UsageError("print", error);
  std::string stream;
  if (!RunPrintJob(options, &stream, &error) || !WriteStream(options.outPath, stream, &error)) {
    std::cerr << "kvhost print: " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
