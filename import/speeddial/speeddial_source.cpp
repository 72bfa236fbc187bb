// The speed-dial source (code 6) in the program's table of file sources. The record array
// of the run lives here from the reading to the end step.
#include "import/app/import_run.h"
#include "import/speeddial/speeddial_dialogs.h"
#include "import/speeddial/speeddial_result.h"

namespace speeddial {
namespace {

struct SpeedDialRun {
  SpeedDialRecords records;
};
SpeedDialRun& State() {
  static SpeedDialRun run;
  return run;
}

int Read(const char* path, ImportList& list, int32_t* rejected) {
  return ReadSpeedDialFile(SystemImportFiles(), path, State().records, list, rejected,
                           &SelectWithDialog, nullptr);
}

bool Records(const ImportList& list, std::vector<FaxRecipient>* out) {
  return CompleteSelectedRecords(State().records, list, out);
}

void Release() { State().records.Release(); }

const bool registered = RegisterFileSource({kSourceSpeedDial, &Read, &Records, &Release});

}  // namespace
}  // namespace speeddial
