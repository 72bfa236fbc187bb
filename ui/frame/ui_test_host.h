// The host stand-in (host/ui_host.h) set up the way the print-time handler's tests use it:
// one UI add-on loaded for the whole test program, and a fresh job for each case.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host_job.h"
#include "host/job_options.h"
#include "host/ui_host.h"

struct UiHostOptions {
  HostValueSet host;        // the settings record's host values
  UiEventOptions events;    // what the host answers the add-on
  std::string clientJobId;  // an id left in FaxDS from an earlier job
  bool addonListed = true;  // false: the host's list has no entry with id 1388
};

class UiTestHost {
 public:
  explicit UiTestHost(const wchar_t* addonPath);
  HMODULE module() const { return loaded_ ? ui_.module() : nullptr; }
  void NewJob(const UiHostOptions& options);

  LONG Event(int event) { return ui_.Event(event); }
  LONG StartDoc(const wchar_t* documentName) { return ui_.StartDoc(documentName); }
  LONG StartPage() { return ui_.StartPage(); }

  std::vector<uint8_t> settings() const;
  FaxDS& faxDS() { return *job_->faxDS(); }
  FaxSS& faxSS() { return *job_->faxSS(); }
  std::string jobOwner() { return job_->values().jobOwner(); }

 private:
  UiHost ui_;
  bool loaded_ = false;
  std::unique_ptr<HostJob> job_;

 public:
  // What the add-on did in the current job.
  std::vector<std::vector<uint8_t>>& writeBacks = ui_.writeBacks;
  std::vector<int>& escapes = ui_.escapes;
  int& abortDocs = ui_.abortDocs;
  int& beeps = ui_.beeps;
};
