/*
 * Loads the UI and render add-ons, builds one job with the UI add-on's blocks first, lets the
 * sheet edit them, and then raises the stages on that same job. The order matters, because the
 * stages have to see what the sheet left. Cancel still gives a stream from the unchanged settings,
 * while a negative sheet result fails the run.
 */
#include "host/prefs_job.h"

#include "host/job_stream.h"
#include "host/print_job.h"
#include "host/ui_host.h"

bool BuildPrefsJob(const JobOptions& o, const void* uiTable, const void* renderTable,
                   HostJob* job) {
  if (!job->AddAddon(uiTable)) return false;
  if (renderTable != nullptr) return BuildHostJob(o, renderTable, job);
  // BuildHostJob is skipped without a render table, so the host values and fax options are copied
  // here. Recipients and schedule are not filled in this case.
  job->SetHostValues(o.host);
  if (FaxDS* ds = job->faxDS()) *ds = o.faxDS;
  return true;
}

std::string RenderPrefsStream(HostJob& job, const RenderAddon& render, const JobOptions& o) {
  JobStream out(o.jobName);
  for (int32_t stage : o.stages) render.Raise(job, out, stage, o.gate, o.addonId);
  return out.bytes();
}

bool RunPrefsJob(const JobOptions& o, const std::string& uiPath, PrefsRun* run, std::string* error,
                 SheetKind kind) {
  const std::string dir = o.addonDir.empty() ? DefaultAddonDir() : o.addonDir;
  AddonModule ui;
  if (!ui.Load(uiPath.empty() ? UiAddonPath(dir, o.variant) : uiPath, error)) return false;
  RenderAddon render;
  if (!render.Load(o.renderPath.empty() ? RenderAddonPath(dir, o.variant) : o.renderPath, error))
    return false;
  HostJob job;
  if (!BuildPrefsJob(o, ui.table(), render.table(), &job)) {
    *error = "cannot embed the add-ons' settings blocks";
    return false;
  }
  run->sheet = ShowPrefsSheet(job, ui.table(), nullptr, kind);
  if (run->sheet.sheetResult < 0) {
    *error = "the printing-preferences sheet could not be shown";
    return false;
  }
  if (const FaxDS* ds = job.faxDS()) run->faxDS = *ds;
  run->stream = RenderPrefsStream(job, render, o);
  return true;
}
