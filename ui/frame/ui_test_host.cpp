/*
 * Loads one add-on and gives it a fresh job per case, with the add-on's own entry listed or not.
 * The constructor makes a first job, so the accessors have one to read from the start.
 */
#include "ui/frame/ui_test_host.h"

#include <cstdio>
#include <cstring>

UiTestHost::UiTestHost(const wchar_t* addonPath) {
  char path[MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, addonPath, -1, path, MAX_PATH, nullptr, nullptr);
  std::string error;
  loaded_ = ui_.Load(path, &error);
  if (!loaded_) std::fprintf(stderr, "%s\n", error.c_str());
  NewJob({});
}

void UiTestHost::NewJob(const UiHostOptions& o) {
  // The previous job is destroyed here, so references from faxDS() or faxSS() do not outlive this
  // call.
  job_ = std::make_unique<HostJob>();
  if (o.addonListed) {
    job_->AddForeignAddon(1400);  // another add-on's entry first: the handler must walk on
    job_->AddAddon(ui_.table());
  } else {
    job_->AddForeignAddon(1400);
  }
  job_->SetHostValues(o.host);
  if (FaxDS* ds = job_->faxDS())
    std::strncpy(ds->clientJobId, o.clientJobId.c_str(), sizeof ds->clientJobId - 1);
  ui_.Attach(job_.get(), o.events);
}

std::vector<uint8_t> UiTestHost::settings() const {
  const auto* s = static_cast<const uint8_t*>(job_->settings());
  return std::vector<uint8_t>(s, s + job_->settingsSize());
}
