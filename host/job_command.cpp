// kvhost job [options]: one job through the UI add-on's document events, then the render
// add-on's stages; the stream to a file or stdout, what the UI add-on did on stderr.
#include <iostream>

#include "host/host_command.h"
#include "host/ui_job.h"

int RunJobCommand(const std::vector<std::string>& args) {
  JobOptions options;
  UiJobOptions ui;
  std::string error;
  for (size_t i = 0; i < args.size();) {
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << "usage: kvhost job [options]\n" << PrintOptionsHelp() << UiJobOptionsHelp();
      return kExitOk;
    }
    OptionResult r = ParseUiJobOption(args, &i, &ui, &error);
    if (r == OptionResult::kNotMine) r = ParsePrintOption(args, &i, &options, &error);
    if (r == OptionResult::kNotMine) return UsageError("job", "unknown option '" + args[i] + "'");
    if (r == OptionResult::kError) return UsageError("job", error);
  }
  UiJobResult result;
  if (!RunUiJob(options, ui, &result, &error)) {
    std::cerr << "kvhost job: " << error << "\n";
    return kExitFailed;
  }
  std::cerr << "kvhost job: events 1 -> " << result.createDc << ", 5 -> " << result.startDoc
            << ", 6 -> " << result.startPage << "; " << result.writeBacks.size()
            << " write-back(s); owner '" << result.jobOwner << "'\n";
  if (result.failed) {
    std::cerr << "kvhost job: the UI add-on failed the job; nothing was printed\n";
    return kExitFailed;
  }
  if (!WriteStream(options.outPath, result.stream, &error)) {
    std::cerr << "kvhost job: " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
