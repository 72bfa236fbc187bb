// kvhost held-job [options]: sets up a secure or sample print job in the held-job dialogs
// (and the job owner dialog), then prints it through the render add-on like kvhost print.
#include <iostream>

#include "host/held_job_setup.h"
#include "host/host_command.h"
#include "host/print_job.h"
#include "host/ui_host.h"

namespace {

const char kHelp[] =
    "usage: kvhost held-job --job-mode secure|sample [--owner-dialog] [--ui-module PATH]\n"
    "                       [print options]\n"
    "  Opens the user id and password dialog (and with --owner-dialog the job owner dialog)\n"
    "  from the UI add-on KV<v>UI.DLL in the add-on folder, or from the module given by\n"
    "  --ui-module, then prints the job with what was entered. Cancel prints nothing.\n"
    "  Print options (their values fill the dialogs first):\n";

// The print options in `job` are the dialogs' starting values and also receive what the user
// enters.
struct HeldJobArgs {
  bool askOwner = false;
  std::string uiModule;
  JobOptions job;
};

// The command's own options are tried first and everything else goes to ParsePrintOption. The loop
// has no step of its own: each branch must move i past what it used.
bool ParseArgs(const std::vector<std::string>& args, HeldJobArgs* out, std::string* error) {
  for (size_t i = 0; i < args.size();) {
    const std::string& a = args[i];
    if (a == "--owner-dialog") {
      out->askOwner = true;
      ++i;
    } else if (a == "--ui-module" || a.rfind("--ui-module=", 0) == 0) {
      const bool inlineValue = a != "--ui-module";  // "--ui-module=PATH"
      // "--ui-module=" has 12 characters, so "--ui-module=x.dll" gives "x.dll". A missing
      // following argument becomes an empty path, which the next line refuses.
      out->uiModule = inlineValue ? a.substr(12) : i + 1 < args.size() ? args[i + 1] : "";
      if (out->uiModule.empty()) return *error = "--ui-module needs a path", false;
      i += inlineValue ? 1 : 2;
    } else if (ParsePrintOption(args, &i, &out->job, error) != OptionResult::kTaken) {
      // A message already set by ParsePrintOption, such as one for a bad value, is kept.
      if (error->empty()) *error = "unknown option '" + a + "'";
      return false;
    }
  }
  return true;
}

// The module is only read for its templates and strings: no code of it runs.
class ResourceModule {
 public:
  // A failed load leaves a null handle, which the caller must test through get().
  explicit ResourceModule(const std::string& path)
      : module_(LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE)) {}
  ~ResourceModule() {
    if (module_) FreeLibrary(module_);
  }
  // A copy would free the same module twice.
  ResourceModule(const ResourceModule&) = delete;
  ResourceModule& operator=(const ResourceModule&) = delete;
  HINSTANCE get() const { return module_; }

 private:
  HMODULE module_;
};

}  // namespace

int RunHeldJobCommand(const std::vector<std::string>& args) {
  // Help is looked for before parsing, so it is shown even next to a wrong option.
  for (const std::string& a : args) {
    if (a == "--help" || a == "-h") {
      std::cout << kHelp << PrintOptionsHelp();
      return kExitOk;
    }
  }
  HeldJobArgs parsed;
  std::string error;
  if (!ParseArgs(args, &parsed, &error)) return UsageError("held-job", error);
  const int32_t mode = parsed.job.host.jobMode;
  // Refused as a usage error before a module is loaded or a dialog opens.
  if (mode != 1 && mode != 2) return UsageError("held-job", "--job-mode must be secure or sample");

  const std::string dir = parsed.job.addonDir.empty() ? DefaultAddonDir() : parsed.job.addonDir;
  // An explicit module path wins over the path made from the add-on folder and variant.
  const std::string path =
      parsed.uiModule.empty() ? UiAddonPath(dir, parsed.job.variant) : parsed.uiModule;
  // Must outlive the dialogs, which load their templates and strings from it; it is released when
  // the function returns.
  ResourceModule resources(path);
  if (!resources.get()) {
    std::cerr << "kvhost held-job: cannot load '" << path << "'\n";
    return kExitFailed;
  }
  switch (SetUpHeldJob(resources.get(), parsed.askOwner, &parsed.job, &error)) {
    case HeldJobSetup::kAccepted:
      break;
    case HeldJobSetup::kCancelled:
      // Cancel shares the exit code of a failure, so a calling script doesn't take it for a
      // printed job.
      std::cerr << "kvhost held-job: cancelled, nothing printed\n";
      return kExitFailed;
    case HeldJobSetup::kFailed:
      std::cerr << "kvhost held-job: " << path << ": " << error << "\n";
      return kExitFailed;
  }
  std::string stream;
  // The output is written only after the job has succeeded, so a failed job doesn't reach
  // WriteStream.
  if (!RunPrintJob(parsed.job, &stream, &error) ||
      !WriteStream(parsed.job.outPath, stream, &error)) {
    std::cerr << "kvhost held-job: " << error << "\n";
    return kExitFailed;
  }
  return kExitOk;
}
