// One whole job through both add-ons, the way the host driver prints: the UI add-on's
// document events 1, 5 and 6 first (it may change the settings record or fail the job),
// then, unless the job failed, the render add-on's write-callback stages into the stream.
// This is what `kvhost job` runs.
#pragma once

#include <string>
#include <vector>

#include "host/job_options.h"
#include "host/ui_host.h"

struct UiJobOptions {
  UiEventOptions events;
  std::wstring documentName = L"Document";  // the application's DOCINFO at event 5
  std::string uiPath;                       // empty: KV<variant>UI.DLL beside the render add-on
};

struct UiJobResult {
  LONG createDc = 0;
  LONG startDoc = 0;
  LONG startPage = 0;
  bool failed = false;  // an event answered -1: the host fails the job and writes nothing
  std::string stream;
  std::vector<std::vector<uint8_t>> writeBacks;
  int abortDocs = 0;
  FaxDS faxDS = {};  // the blocks as the job ended
  FaxSS faxSS = {};
  std::string jobOwner;
};

// False with a message when an add-on does not load or the records cannot be built.
bool RunUiJob(const JobOptions& options, const UiJobOptions& ui, UiJobResult* result,
              std::string* error);

// Takes the options of the UI add-on's side (see UiJobOptionsHelp) out of args[*i], as
// ParsePrintOption does for the print options.
OptionResult ParseUiJobOption(const std::vector<std::string>& args, size_t* i,
                              UiJobOptions* options, std::string* error);
const char* UiJobOptionsHelp();
