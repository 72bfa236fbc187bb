// A printing-preferences run of the host: the job built from the options with the UI
// add-on's entry first (its blocks are the ones the sheet edits and the render add-on
// reads) and, when given, the render add-on's after it; the sheet; then the job stream
// written from what the sheet left in the settings record. `kvhost prefs` runs this.
#pragma once

#include <string>

#include "host/addon_module.h"
#include "host/host_job.h"
#include "host/job_options.h"
#include "host/prefs_sheet.h"
#include "host/render_host.h"

// renderTable may be null for a job without the render add-on.
bool BuildPrefsJob(const JobOptions& options, const void* uiTable, const void* renderTable,
                   HostJob* job);

// The job's stream through the render add-on at the options' stages, as the job is now.
std::string RenderPrefsStream(HostJob& job, const RenderAddon& render, const JobOptions& options);

struct PrefsRun {
  PrefsResult sheet;
  FaxDS faxDS{};       // the job's FaxDS after the sheet
  std::string stream;  // the job stream after the sheet
};

// Loads both add-ons of the options' variant (the UI add-on from uiPath when given), builds
// the job, shows the sheet and writes the stream. False with a message when an add-on does
// not load or the sheet cannot be shown.
bool RunPrefsJob(const JobOptions& options, const std::string& uiPath, PrefsRun* run,
                 std::string* error, SheetKind kind = SheetKind::kDocument);
