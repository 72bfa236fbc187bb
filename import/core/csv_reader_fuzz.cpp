// Fuzz target of the CSV reader path: bytes to lines as they are and decoded (UTF-8, UTF-16
// or the code page, as the encoding is found), every line split at the file's separator,
// every field put through the name and number rules (with the code page's lead bytes and
// with a double-byte code page's), and the candidates built as for code 5.
#include <cstddef>
#include <cstdint>

#include "common/ports_native.h"
#include "import/core/csv_reader.h"
#include "import/core/csv_text.h"
#include "import/core/entry_text.h"

namespace {
// Lead bytes of a double-byte code page, for the bracket rule's other branch.
class DoubleByteLeads final : public Cp1252CodePage {
 public:
  bool IsLeadByte(unsigned char b) override {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  }
};

void SplitAndClean(FileLines& lines, const LeadBytes& leadBytes) {
  const char separator = DetectCsvSeparator(lines.Line(lines.HeaderIndex()));
  char* fields[kMaxCsvFields];
  for (size_t i = 0; i < lines.LineCount(); ++i) {
    fields[0] = lines.Line(i);
    const int n = SplitCsvLine(fields, separator);
    for (int k = 0; k < n; ++k) {
      char name[31], number[31];
      if (k % 2 == 0) {
        TrimBlanks(fields[k]);
        ReplaceBrackets(fields[k], leadBytes);
      } else {
        SanitizeFaxNumber(fields[k]);
      }
      SplitEntryText(MakeEntryText(fields[k], fields[k]), name, number);
    }
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Cp1252CodePage cp1252;
  DoubleByteLeads doubleByte;
  static const LeadBytes latinLeads(cp1252), doubleByteLeads(doubleByte);
  const char* bytes = reinterpret_cast<const char*>(data);
  {
    FileLines plain;  // as the speed-dial export reads it
    if (plain.LoadBytes(bytes, size, {true, nullptr}) == 0) SplitAndClean(plain, doubleByteLeads);
  }
  FileLines lines;
  if (lines.LoadBytes(bytes, size, {false, &cp1252}) != 0) return 0;
  {
    FileLines copy;
    if (copy.LoadBytes(bytes, size, {false, &cp1252}) != 0) return 0;
    SplitAndClean(copy, latinLeads);
  }
  CsvColumns columns;
  columns.separator = DetectCsvSeparator(lines.Line(lines.HeaderIndex()));
  if (FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns) != 0) return 0;
  if (columns.faxColumns.empty()) return 0;
  CsvCandidates candidates;
  int32_t rejected = 0;
  BuildCsvCandidates(lines, columns, &candidates, &rejected, &latinLeads);
  return 0;
}
