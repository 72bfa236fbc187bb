/*
 * Turns a delimited text file into name and fax number candidates and passes them to a selection
 * dialog. The loaded lines are split in place, so the separator is detected before the header is
 * cut, and the header settles the columns before any data row is read. Each data row is then
 * cleaned and copied into one array whose size is computed beforehand. Negative results are errors
 * and stop the read; cancelling a dialog ends it with 0.
 */
#include "import/core/csv_reader.h"

#include <cstdlib>
#include <cstring>

#include "import/core/csv_text.h"

CsvCandidates::~CsvCandidates() { std::free(items_); }

bool CsvCandidates::Allocate(size_t capacity) {
  // The old array goes and the counts are reset before anything can fail, so after a false return
  // the object is empty and Next gives null.
  std::free(items_);
  items_ = nullptr;
  count_ = 0;
  capacity_ = 0;
  // An array of no candidates still has one record.
  const size_t records = capacity == 0 ? 1 : capacity;
  // Dividing the limit instead of multiplying the request keeps the byte count below from
  // wrapping.
  if (records > SIZE_MAX / sizeof(ImportEntryRecord)) return false;
  items_ = static_cast<ImportEntryRecord*>(ImportUnfilled(records * sizeof(ImportEntryRecord)));
  if (items_ == nullptr) return false;
  capacity_ = records;
  return true;
}

void CsvCandidates::ZeroRest() {
  if (items_ == nullptr) return;
  std::memset(items_ + count_, 0, (capacity_ - count_) * sizeof(ImportEntryRecord));
}

int FindColumnsByHeadings(char* header, CsvColumns* columns) {
  UpperCaseAscii(header);
  char* fields[kMaxCsvFields];
  fields[0] = header;
  const int n = SplitCsvLine(fields, columns->separator);
  if (n < 0) return n;
  // The two tests are independent. "Nome,Telefax,Faxes" gives name column 0 and fax columns 1 and
  // 2.
  for (int i = 0; i < n; ++i) {
    if (columns->nameColumn < 0 && std::strcmp(fields[i], "NOME") == 0) columns->nameColumn = i;
    if (std::strstr(fields[i], "FAX") != nullptr) columns->faxColumns.push_back(i);
  }
  return 0;
}

namespace {
// Copies a text of `len` characters, cut to 30, into a field that is already zero-filled.
void CopyCut(char* field, const char* text, size_t len) {
  // The field has 31 bytes and at most 30 are written, so its last zero byte remains as the
  // terminator.
  std::memcpy(field, text, len < kEntryTextMax ? len : kEntryTextMax);
}

// Cleans the row's name and number fields and fills the row's candidates. Returns 1 when
// any of them got a number, 0 when none did, -3 when the array has no room left.
int AddRowCandidates(char* const* fields, int n, const CsvColumns& columns,
                     const LeadBytes& leadBytes, CsvCandidates* out) {
  const char* name = nullptr;
  size_t nameLength = 0;
  if (columns.nameColumn >= 0 && columns.nameColumn < n) {
    char* field = fields[columns.nameColumn];
    // The length stays valid after the bracket step, which swaps single bytes. The name is cleaned
    // once, then copied for each fax column.
    nameLength = TrimBlanksLength(field);
    ReplaceBrackets(field, leadBytes);
    name = field;
  }
  bool anyNumber = false;
  for (int fax : columns.faxColumns) {
    // A short row takes no record for the missing column.
    if (fax >= n) continue;
    ImportEntryRecord* c = out->Next();
    if (c == nullptr) return kErrMemory;
    if (name != nullptr) CopyCut(c->name, name, nameLength);
    // The number is cleaned straight into the candidate, cut to 30 characters, instead of in
    // place and copied after: the copy's wide reads of bytes just stored one by one stall.
    if (SanitizeFaxNumberInto(c->faxNumber, fields[fax], kEntryTextMax) > 0) anyNumber = true;
  }
  return anyNumber ? 1 : 0;
}
}  // namespace

bool CsvCandidateCapacity(size_t rows, size_t faxColumns, size_t* capacity) {
  constexpr size_t kLimit = kMaxCsvCandidates < SIZE_MAX / sizeof(ImportEntryRecord)
                                ? kMaxCsvCandidates
                                : SIZE_MAX / sizeof(ImportEntryRecord);
  // Checked first so that rows + 1 cannot wrap, even when there are no fax columns.
  if (rows >= kLimit) return false;
  if (faxColumns != 0 && rows + 1 > kLimit / faxColumns) return false;
  *capacity = (rows + 1) * faxColumns;
  return true;
}

int BuildCsvCandidates(const FileLines& lines, const CsvColumns& columns, CsvCandidates* out,
                       int32_t* rejected, const LeadBytes* leadBytes) {
  const LeadBytes& lead = leadBytes != nullptr ? *leadBytes : SystemLeadBytes();
  const size_t header = lines.HeaderIndex();
  const size_t end = lines.DataEnd();
  // The sizes are unsigned, so the subtraction needs end above header; header 0 and end 3 give 2
  // rows.
  const size_t rows = end > header ? end - header - 1 : 0;
  size_t capacity = 0;
  if (!CsvCandidateCapacity(rows, columns.faxColumns.size(), &capacity)) return kErrMemory;
  if (!out->Allocate(capacity)) return kErrMemory;
  *rejected = 0;
  char* fields[kMaxCsvFields];
  for (size_t i = header + 1; i < end; ++i) {
    fields[0] = lines.Line(i);
    const int n = SplitCsvLine(fields, columns.separator);
    // An empty line is neither a candidate nor a rejected row.
    if (n == 0) continue;
    if (n < 0) return n;
    const int added = AddRowCandidates(fields, n, columns, lead, out);
    if (added < 0) return added;
    if (added == 0) ++*rejected;
  }
  out->ZeroRest();
  return 0;
}

namespace {
int ChooseColumns(FileLines& lines, int code, const char* path, CsvDialogs& dialogs,
                  CsvColumns* columns) {
  char* header = lines.Line(lines.HeaderIndex());
  // Must run before the header is split, because splitting overwrites separators with terminators.
  columns->separator = DetectCsvSeparator(header);
  if (code == kSourceCsvHeadings) return FindColumnsByHeadings(header, columns);
  char* fields[kMaxCsvFields];
  fields[0] = header;
  const int n = SplitCsvLine(fields, columns->separator);
  if (n < 0) return n;
  int name = -1;
  int fax = -1;
  if (!dialogs.MapFields(fields, n, path, &name, &fax)) return 1;  // cancelled
  columns->nameColumn = name;
  if (fax >= 0) columns->faxColumns.push_back(fax);
  return 0;
}
}  // namespace

int ReadCsvFile(ImportFiles& files, const char* path, ImportList& list, int32_t* rejected, int code,
                CsvDialogs& dialogs) {
  return ReadCsvFile(files, path, list, rejected, code, dialogs, SystemImportCodePage());
}

int ReadCsvFile(ImportFiles& files, const char* path, ImportList& list, int32_t* rejected, int code,
                CsvDialogs& dialogs, CodePagePort& codePage) {
  FileLines lines;
  LineDecoding decoding;
  decoding.toAnsi = &codePage;
  int rc = lines.Load(files, path, decoding);
  if (rc != 0) return rc;
  CsvColumns columns;
  rc = ChooseColumns(lines, code, path, dialogs, &columns);
  // A positive code means the mapping was cancelled, which callers see as 0.
  if (rc != 0) return rc > 0 ? 0 : rc;
  if (columns.faxColumns.empty()) return kErrNoFaxColumn;
  CsvCandidates candidates;
  const LeadBytes leadBytes(codePage);
  rc = BuildCsvCandidates(lines, columns, &candidates, rejected, &leadBytes);
  if (rc != 0) return rc;
  // The candidates hold their own copies of the text, so the lines are no longer needed while the
  // dialog is open.
  lines.Free();
  // The capacity check keeps this count within 32 bits.
  list.count = static_cast<int32_t>(candidates.size());
  if (!dialogs.SelectCandidates(candidates.data(), list, path)) return 0;
  return list.count;
}
