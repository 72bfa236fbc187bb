// The CSV source (codes 4 and 5): finds the name column and the fax columns, builds one
// candidate per row and fax column, and lets the user pick among them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/ports.h"
#include "import/core/csv_text.h"
#include "import/core/file_lines.h"
#include "import/core/import_files.h"
#include "import/core/import_list.h"

// One candidate, and one entry record of the result file: name and fax number, each
// NUL-terminated within its field (the first two fields of a FaxRecipient).
struct ImportEntryRecord {
  char name[31];
  char faxNumber[31];
};
static_assert(sizeof(ImportEntryRecord) == 62);
static_assert(offsetof(ImportEntryRecord, faxNumber) == 31);

struct CsvColumns {
  int nameColumn = -1;  // -1: none
  std::vector<int> faxColumns;
  char separator = ',';  // the file's field separator (DetectCsvSeparator)
};

// The candidates of one file, in row order and within a row in fax-column order. The array
// is sized for (rows after the header + 1) x (fax columns) and zero-filled. The filling is
// done as the array is written rather than up front: each candidate is zeroed when it is
// taken, the records left over when ZeroRest is called, so the array is written once.
class CsvCandidates {
 public:
  CsvCandidates() = default;
  CsvCandidates(const CsvCandidates&) = delete;
  CsvCandidates& operator=(const CsvCandidates&) = delete;
  ~CsvCandidates();
  bool Allocate(size_t capacity);  // false when the memory cannot be had
  // The next record, zeroed; null once the array is full.
  ImportEntryRecord* Next() {
    if (count_ == capacity_) return nullptr;
    ImportEntryRecord* c = &items_[count_++];
    *c = {};
    return c;
  }
  void ZeroRest();  // zeroes the records after the last one taken
  const ImportEntryRecord* data() const { return items_; }
  size_t size() const { return count_; }

 private:
  ImportEntryRecord* items_ = nullptr;
  size_t count_ = 0;
  size_t capacity_ = 0;
};

// What the reader asks of the user.
class CsvDialogs {
 public:
  virtual ~CsvDialogs() = default;
  // Code 4: the field-mapping dialog over the header fields. True on OK with the name
  // column (-1 for none) and the fax column.
  virtual bool MapFields(char* const* fields, int count, const char* path, int* nameColumn,
                         int* faxColumn) = 0;
  // The selection dialog: list.count holds the number of candidates on entry. True on OK
  // with the chosen entry texts in list.entries and their number in list.count.
  virtual bool SelectCandidates(const ImportEntryRecord* candidates, ImportList& list,
                                const char* path) = 0;
};

// Code 5: the first field equal to "NOME" is the name column, every field that contains
// "FAX" a fax column; the header is split at columns->separator. Upper-cases the header
// line in place. 0 or -6.
int FindColumnsByHeadings(char* header, CsvColumns* columns);

// The most candidates one file may give: their number travels as a 32-bit count.
inline constexpr size_t kMaxCsvCandidates = INT32_MAX;

// The size of the candidate array, (rows + 1) x (fax columns); false when it does not fit
// in kMaxCsvCandidates records or in memory's address range.
bool CsvCandidateCapacity(size_t rows, size_t faxColumns, size_t* capacity);

// Builds the candidates of the data rows of `lines` for the chosen columns; counts the rows
// without any number as rejected. Names follow the double-byte rule of `leadBytes` (the
// program's code page when null). 0, -3 (also when the array's size does not fit) or -6.
int BuildCsvCandidates(const FileLines& lines, const CsvColumns& columns, CsvCandidates* out,
                       int32_t* rejected, const LeadBytes* leadBytes = nullptr);

// ReadCsvFile: the number of entries selected, 0 when a dialog was cancelled, or -1 to -6.
// The file's encoding (ANSI, UTF-8, UTF-16) and its separator (",", ";", tab) are found
// once from its start and its header line; Unicode text reaches the dialogs and the
// candidates in the ANSI code page (the program's, or `codePage`).
int ReadCsvFile(ImportFiles& files, const char* path, ImportList& list, int32_t* rejected, int code,
                CsvDialogs& dialogs);
int ReadCsvFile(ImportFiles& files, const char* path, ImportList& list, int32_t* rejected, int code,
                CsvDialogs& dialogs, CodePagePort& codePage);
