// Fuzz target of the CSV reader path: bytes to lines, every line split, every field put
// through the name and number rules, and the candidates built as for code 5.
#include <cstddef>
#include <cstdint>

#include "import/core/csv_reader.h"
#include "import/core/csv_text.h"
#include "import/core/entry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FileLines lines;
  if (lines.LoadBytes(reinterpret_cast<const char*>(data), size) != 0) return 0;
  {
    FileLines copy;
    if (copy.LoadBytes(reinterpret_cast<const char*>(data), size) != 0) return 0;
    char* fields[kMaxCsvFields];
    for (size_t i = 0; i < copy.LineCount(); ++i) {
      fields[0] = copy.Line(i);
      const int n = SplitCsvLine(fields);
      for (int k = 0; k < n; ++k) {
        char name[31], number[31];
        if (k % 2 == 0) {
          TrimBlanks(fields[k]);
          ReplaceBrackets(fields[k]);
        } else {
          SanitizeFaxNumber(fields[k]);
        }
        SplitEntryText(MakeEntryText(fields[k], fields[k]), name, number);
      }
    }
  }
  CsvColumns columns;
  if (FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns) != 0) return 0;
  if (columns.faxColumns.empty()) return 0;
  CsvCandidates candidates;
  int32_t rejected = 0;
  BuildCsvCandidates(lines, columns, &candidates, &rejected);
  return 0;
}
