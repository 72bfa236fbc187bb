/*
 * Checks the job mode and the dialog templates before a window opens, then runs the held-job
 * dialog and, on request, the owner dialog. The first dialog writes straight into options->faxDS,
 * so its values stay there even when the owner dialog is cancelled. A failed check sets `error`; a
 * cancel leaves it alone.
 */
#include "host/held_job_setup.h"

#include "common/host_values.h"
#include "host/held_job_rules.h"
#include "host/held_jobs.h"
#include "ui/resources/held_jobs_ids.h"

namespace {

bool HasTemplate(HINSTANCE resources, int id) {
  return FindResourceW(resources, MAKEINTRESOURCEW(id), RT_DIALOG) != nullptr;
}

}  // namespace

HeldJobSetup SetUpHeldJob(HINSTANCE resources, bool askOwner, JobOptions* options,
                          std::string* error) {
  const int32_t mode = options->host.jobMode;
  if (mode != host_values::kModeSecurePrint && mode != host_values::kModeSamplePrint) {
    *error =
        "a held job is a secure (1) or sample (2) print job, not job mode " + std::to_string(mode);
    return HeldJobSetup::kFailed;
  }
  // The owner template is required even when askOwner is false.
  for (int id : {IDD_HELD_JOB, IDD_JOB_OWNER}) {
    if (!HasTemplate(resources, id)) {
      *error = "the resource module has no held-job dialog template " + std::to_string(id);
      return HeldJobSetup::kFailed;
    }
  }
  if (ShowHeldJobDialog(resources, nullptr, mode, options->faxDS) != 1)
    return HeldJobSetup::kCancelled;
  if (askOwner) {
    char owner[host_values::kJobOwnerSize] = {};
    // The owner is edited in a local copy, so options keep the old name until OK.
    held_jobs::StoreOwner(options->host.jobOwner.c_str(), owner);
    if (ShowJobOwnerDialog(resources, nullptr, owner) != 1) return HeldJobSetup::kCancelled;
    options->host.jobOwner = owner;
  }
  return HeldJobSetup::kAccepted;
}
