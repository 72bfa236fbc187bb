/*
 * Chooses the add-on's path, loads it, fills a job from the options and raises the stages in the
 * order given; what they write collects in a JobStream and becomes the result. An explicit render
 * path takes precedence over folder and variant. If a fixed clock is asked for, it is set up
 * before the first stage and stays until the last.
 */
#include "host/print_job.h"

#include <cstring>

#include "host/fixed_clock.h"
#include "host/render_host.h"

namespace {
// Any id but the fax add-on's.
constexpr uint32_t kOtherAddonId = 1400;
}  // namespace

bool BuildHostJob(const JobOptions& o, const void* renderTable, HostJob* job) {
  if (o.noAddonEntry) {
    if (!job->AddForeignAddon(kOtherAddonId)) return false;
  } else if (!job->AddAddon(renderTable)) {
    return false;
  }
  job->SetHostValues(o.host);
  // A block the job does not have comes back as null and is skipped; the job still counts as
  // built.
  if (FaxDS* ds = job->faxDS()) *ds = o.faxDS;
  if (FaxSS* ss = job->faxSS()) {
    ss->delaySend = o.delaySend;
    ss->delayHour = o.delayHour;
    ss->delayMinute = o.delayMinute;
    ss->recipientCount = static_cast<int32_t>(o.recipients.size());
    for (size_t i = 0; i < o.recipients.size() && i < static_cast<size_t>(kMaxRecipients); ++i)
      ss->recipients[i] = o.recipients[i];
  }
  return true;
}

bool RunPrintJob(const JobOptions& o, std::string* stream, std::string* error) {
  const std::string path =
      o.renderPath.empty()
          ? RenderAddonPath(o.addonDir.empty() ? DefaultAddonDir() : o.addonDir, o.variant)
          : o.renderPath;
  RenderAddon addon;
  if (!addon.Load(path, error)) return false;
  HostJob job;
  if (!BuildHostJob(o, addon.table(), &job)) {
    *error = "cannot embed the add-on's settings blocks";
    return false;
  }
  JobStream out(o.jobName);
  // Declared after addon and therefore destroyed before it, since it works on that add-on's
  // module. It stays empty when no clock is asked for.
  std::optional<FixedClock> clock;
  if (o.clock) {
    const ClockTime t = *o.clock;
    clock.emplace(addon.module().module(), t, t);
    if (!clock->active()) {
      *error = "cannot fix the add-on's clock: it imports no GetProcAddress/GetLocalTime";
      return false;
    }
  }
  for (int32_t stage : o.stages) addon.Raise(job, out, stage, o.gate, o.addonId);
  *stream = out.bytes();
  return true;
}

std::string DefaultAddonDir() { return KV_HOST_ADDON_DIR; }
