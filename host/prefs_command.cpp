// kvhost prefs [options]: the printing-preferences sheet with the UI add-on's pages, on the
// display (or driven by a test); afterwards the fax options it left, and with --out the job
// stream written from them by the render add-on.
#include <iostream>

#include "host/host_command.h"
#include "host/job_options.h"
#include "host/prefs_job.h"

namespace {
constexpr char kUiOption[] = "--ui";
constexpr char kSheetOption[] = "--sheet";
}  // namespace

// Handles --ui and --sheet itself and offers every other argument to the shared print options, so
// prefs accepts those as well. Parsing stops at the first error, before an add-on is loaded.
int RunPrefsCommand(const std::vector<std::string>& args) {
  JobOptions options;
  std::string uiPath, error;
  SheetKind kind = SheetKind::kDocument;
  // The loop has no increment, because an option may take one or two arguments: whoever accepts it
  // must move i past it. With {"--ui", "x.dll", "--sheet", "printer"} i goes 0, 2, 4.
  for (size_t i = 0; i < args.size();) {
    // Help is recognised where an option may start. After --ui the same word is taken as the path.
    if (args[i] == "--help" || args[i] == "-h") {
      std::cout << "usage: kvhost prefs [--ui PATH] [--sheet document|printer] [options]\n"
                << "  --ui PATH           the UI add-on (default: KV<variant>UI.DLL beside the "
                   "render add-on)\n"
                << "  --sheet KIND        the document's printing preferences (default) or the "
                   "printer's properties\n"
                << PrintOptionsHelp();
      return kExitOk;
    }
    if (args[i] == kUiOption) {
      if (i + 1 >= args.size()) return UsageError("prefs", "--ui needs a path");
      uiPath = args[i + 1];
      i += 2;
      continue;
    }
    if (args[i] == kSheetOption) {
      if (i + 1 >= args.size() || (args[i + 1] != "document" && args[i + 1] != "printer"))
        return UsageError("prefs", "--sheet needs document or printer");
      kind = args[i + 1] == "printer" ? SheetKind::kPrinter : SheetKind::kDocument;
      i += 2;
      continue;
    }
    const OptionResult r = ParsePrintOption(args, &i, &options, &error);
    if (r == OptionResult::kError) return UsageError("prefs", error);
    if (r == OptionResult::kNotMine) return UsageError("prefs", "unknown option '" + args[i] + "'");
  }
  PrefsRun run;
  if (!RunPrefsJob(options, uiPath, &run, &error, kind)) {
    std::cerr << "kvhost prefs: " << error << "\n";
    return kExitFailed;
  }
  // The report is printed after Cancel too, and before the stream is written, so a failed write
  // does not lose it.
  std::cout << "sheet=" << (run.sheet.sheetResult > 0 ? "ok" : "cancel")
            << " pages=" << run.sheet.shown << " commits=" << run.sheet.commits
            << " resolution=" << run.faxDS.resolution << " txReport=" << run.faxDS.txReport
            << " txHeader=" << run.faxDS.txHeader << "\n";
  // Without --out the stream is dropped. WriteStream would take the empty path as standard output
  // and mix the job's bytes with the report line.
  if (!options.outPath.empty() && !WriteStream(options.outPath, run.stream, &error)) {
    std::cerr << "kvhost prefs: " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
