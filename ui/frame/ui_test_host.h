// The host stand-in (host/ui_host.h) set up the way the print-time handler's tests use it:
// one UI add-on loaded for the whole test program, and a fresh job for each case.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host_job.h"
#include "host/ui_host.h"

struct UiHostOptions {
  int32_t jobMode = 0;
  int32_t monitorEnabled = 0;
  int32_t hostBypass = 0;
  int32_t hostCountA = 0;
  int32_t outputTray = 0;
  int startOfJobAnswer = 1;                            // what escape 15004 answers
  std::string jobOwner;                                // the owner already in the device block
  std::string clientJobId;                             // an id left in FaxDS from an earlier job
  std::optional<std::string> userName = "maria";       // nullopt: the system gives none
  std::optional<std::string> computerName = "PC-FAX";  // nullopt: the system gives none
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
