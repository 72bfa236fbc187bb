// A held job set up the way the host driver's pages do it: the user id and password dialog
// for a secure or sample print job, optionally the job owner dialog, their values taken into
// the job's options, so that the job can then be printed through the render add-on.
#pragma once

#include <windows.h>

#include <string>

#include "host/job_options.h"

enum class HeldJobSetup { kAccepted, kCancelled, kFailed };

// Runs the dialogs with the templates of `resources` for options->host.jobMode (1 secure,
// 2 sample print). On OK the user id, document name and, for secure print, password are in
// options->faxDS, and with `askOwner` the owner in options->host.jobOwner. kFailed with a
// message when the mode is not a held-job mode or a template is missing.
HeldJobSetup SetUpHeldJob(HINSTANCE resources, bool askOwner, JobOptions* options,
                          std::string* error);
