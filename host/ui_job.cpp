/*
 * Plays one print job from start to finish and parses the options of its UI side. RunUiJob loads
 * both add-ons, builds a HostJob around their tables, raises three document events and, unless one
 * failed, has the render add-on write its stages to a stream. The HostJob links the two halves:
 * what the UI add-on writes back to the settings is there when the render add-on is called.
 */
#include "host/ui_job.h"

#include <cstring>
#include <optional>

#include "host/fixed_clock.h"
#include "host/print_job.h"
#include "host/render_host.h"

namespace {
std::wstring Widen(const std::string& text) {
  std::wstring out(text.size() + 1, L'\0');
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, out.data(), static_cast<int>(out.size()));
  // The length -1 makes the count include the terminator: "Rui" gives 4 and is cut to 3. A failed
  // conversion gives 0 and so an empty string.
  out.resize(n > 0 ? static_cast<size_t>(n - 1) : 0);
  return out;
}

bool BuildJob(const JobOptions& o, const UiHost& ui, const RenderAddon& render, HostJob* job) {
  // Both add-ons carry id 1388; each uses the first such entry, the UI add-on's.
  if (!o.noAddonEntry && !job->AddAddon(ui.table())) return false;
  return BuildHostJob(o, render.table(), job);
}
}  // namespace

bool RunUiJob(const JobOptions& o, const UiJobOptions& u, UiJobResult* r, std::string* error) {
  const std::string dir = o.addonDir.empty() ? DefaultAddonDir() : o.addonDir;
  UiHost ui;
  if (!ui.Load(u.uiPath.empty() ? UiAddonPath(dir, o.variant) : u.uiPath, error)) return false;
  RenderAddon render;
  if (!render.Load(o.renderPath.empty() ? RenderAddonPath(dir, o.variant) : o.renderPath, error))
    return false;
  HostJob job;
  if (!BuildJob(o, ui, render, &job)) {
    *error = "cannot embed the add-ons' settings blocks";
    return false;
  }
  std::optional<FixedClock> clock;
  // Declared after `render`, so the clock is destroyed first, while the module object it was given
  // still exists.
  if (o.clock) clock.emplace(render.module().module(), *o.clock, *o.clock);

  // Attach empties the records, so it has to come before the first event.
  ui.Attach(&job, u.events);
  // All three events are raised even when an earlier one answered -1; the answers are judged
  // together afterwards.
  r->createDc = ui.Event(kDocEventCreateDcPre);
  r->startDoc = ui.StartDoc(u.documentName.c_str());
  r->startPage = ui.StartPage();
  r->failed = r->createDc == -1 || r->startDoc == -1 || r->startPage == -1;
  if (!r->failed) {
    JobStream out(o.jobName);
    for (int32_t stage : o.stages) render.Raise(job, out, stage, o.gate, o.addonId);
    r->stream = out.bytes();
  }
  // Copied for failed jobs too, so a caller can see what the UI add-on did before the failure.
  r->writeBacks = ui.writeBacks;
  r->abortDocs = ui.abortDocs;
  if (const FaxDS* ds = job.faxDS()) r->faxDS = *ds;
  if (const FaxSS* ss = job.faxSS()) r->faxSS = *ss;
  r->jobOwner = job.values().jobOwner();
  return true;
}

OptionResult ParseUiJobOption(const std::vector<std::string>& args, size_t* i, UiJobOptions* o,
                              std::string* error) {
  std::string name = args[*i];
  std::optional<std::string> inlineValue;
  // Split at the first '=', so the value may hold more of them: "--document=a=b" gives "a=b".
  if (const size_t eq = name.find('='); eq != std::string::npos) {
    inlineValue = name.substr(eq + 1);
    name = name.substr(0, eq);
  }
  if (name == "--no-user" || name == "--no-computer") {
    (name == "--no-user" ? o->events.userName : o->events.computerName) = std::nullopt;
    ++*i;
    return OptionResult::kTaken;
  }
  static const char* const kWithValue[] = {"--ui",      "--start-of-job", "--user",    "--computer",
                                           "--printer", "--port",         "--document"};
  bool known = false;
  for (const char* k : kWithValue) known = known || name == k;
  // Answered before `*i` moves, so the caller can offer the same argument to another parser.
  if (!known) return OptionResult::kNotMine;
  if (!inlineValue && *i + 1 >= args.size()) {
    *error = name + " needs a value";
    return OptionResult::kError;
  }
  // "--user=ana" uses up one argument, "--user ana" two.
  const std::string value = inlineValue ? *inlineValue : args[*i + 1];
  *i += inlineValue ? 1 : 2;
  if (name == "--ui") {
    o->uiPath = value;
  } else if (name == "--start-of-job") {
    char* end = nullptr;
    const long n = std::strtol(value.c_str(), &end, 10);
    // strtol stops at the first character it cannot use, so "12x" is refused at the 'x'. Empty
    // text also ends at a terminator, hence its own test.
    if (value.empty() || *end != '\0') {
      *error = "--start-of-job needs a number, not '" + value + "'";
      return OptionResult::kError;
    }
    o->events.startOfJobAnswer = static_cast<int>(n);
  } else if (name == "--user") {
    o->events.userName = value;
  } else if (name == "--computer") {
    o->events.computerName = value;
  } else if (name == "--printer") {
    o->events.printerName = Widen(value);
  } else if (name == "--port") {
    o->events.portName = Widen(value);
  } else {
    // --document is what remains of the known names; a name added to the table needs a branch of
    // its own, or its value ends up here.
    o->documentName = Widen(value);
  }
  return OptionResult::kTaken;
}

const char* UiJobOptionsHelp() {
  return "UI add-on options:\n"
         "  --ui PATH             the UI add-on (default KV<variant>UI.DLL beside the render "
         "add-on)\n"
         "  --start-of-job N      what escape 15004 answers (default 1)\n"
         "  --user NAME           the logon name the system reports (default maria)\n"
         "  --no-user             the system reports no logon name\n"
         "  --computer NAME       the computer name the system reports (default PC-FAX)\n"
         "  --no-computer         the system reports no computer name\n"
         "  --printer NAME        the printer's name (level-2 information)\n"
         "  --port NAME           the printer's port\n"
         "  --document NAME       the document name the application gives at start of document\n";
}
