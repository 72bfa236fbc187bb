// The CSV source (codes 4 and 5) in the program's table of file sources.
#include "import/app/csv_dialogs.h"
#include "import/app/import_run.h"

namespace {
int ReadMapped(const char* path, ImportList& list, int32_t* rejected) {
  Win32CsvDialogs dialogs;
  return ReadCsvFile(SystemImportFiles(), path, list, rejected, kSourceCsvMapped, dialogs);
}

int ReadByHeadings(const char* path, ImportList& list, int32_t* rejected) {
  Win32CsvDialogs dialogs;
  return ReadCsvFile(SystemImportFiles(), path, list, rejected, kSourceCsvHeadings, dialogs);
}

// Runs during static initialisation, so both codes are registered before the program's entry
// function starts. The second registration is tried only if the first returns true; the constant
// itself just gives the calls a place to run.
const bool registered = RegisterFileSource({kSourceCsvMapped, &ReadMapped, nullptr, nullptr}) &&
                        RegisterFileSource({kSourceCsvHeadings, &ReadByHeadings, nullptr, nullptr});
}  // namespace
