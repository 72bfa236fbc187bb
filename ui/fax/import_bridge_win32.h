// The import bridge's Win32 shell: starting the import program from the recipient or the
// directory dialog, and consuming the result file when its command (1022 or 1028) arrives.
#pragma once

#include <windows.h>

#include <string>

#include "ui/fax/import_result.h"

struct ImportBridgeState {
  std::wstring root;        // the folder of result files; set by the dialog before a launch
  std::wstring resultPath;  // the result file of the latest launch; empty before the first
};
ImportBridgeState& ImportBridge();

// The folder of result files is the user's own temporary folder: no other user can read the
// recipients (and passwords) in it or plant a file there. Empty when the system gives none,
// and then nothing is started.
void SetImportResultRoot();

// Starts the import program beside the UI add-on with the result path on its command line,
// shown normally, without waiting for it. Nothing happens (no message) when the program or
// a path cannot be had whole or the program does not start.
void RunImportProgram();

struct ImportConsumed {
  bool opened = false;  // a regular file was there and was read (and then deleted)
  ImportResultOutcome outcome;
};

// Opens the latest launch's result file (an existing regular file, shared with nobody),
// hands its records to `sink` by `rules`, closes it and deletes it. Nothing when it cannot
// be opened.
ImportConsumed ConsumeImportResult(const ImportResultRules& rules, ImportRecordSink& sink);
