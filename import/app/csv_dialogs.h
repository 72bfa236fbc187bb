// The windows of the CSV source: the field-mapping dialog 114 (code 4) and the CSV
// selection dialog 102, which the reader of the core calls through CsvDialogs.
#pragma once

#include <windows.h>

#include "import/core/csv_reader.h"

class Win32CsvDialogs final : public CsvDialogs {
 public:
  bool MapFields(char* const* fields, int count, const char* path, int* nameColumn,
                 int* faxColumn) override;
  bool SelectCandidates(const ImportEntryRecord* candidates, ImportList& list,
                        const char* path) override;
};
