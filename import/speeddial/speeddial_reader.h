// Reading the printer's speed-dial CSV export: one complete FaxRecipient record per usable
// row, with the row's texts kept in the ImportList for the selection and detail dialogs and
// for completing the picked records when the result file is written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fax_records.h"
#include "import/core/import_files.h"
#include "import/core/import_list.h"

namespace speeddial {

// The record array of one run: a slot per line after the header, plus one, zero-filled;
// accepted records occupy the slots from 0. It lives until the end of the run.
class SpeedDialRecords {
 public:
  SpeedDialRecords() = default;
  SpeedDialRecords(const SpeedDialRecords&) = delete;
  SpeedDialRecords& operator=(const SpeedDialRecords&) = delete;
  ~SpeedDialRecords() { Release(); }

  // False when the memory cannot be had.
  bool Allocate(size_t slots);
  void Release();
  size_t slots() const { return slots_; }
  FaxRecipient& operator[](size_t i) { return records_[i]; }
  const FaxRecipient& operator[](size_t i) const { return records_[i]; }

 private:
  FaxRecipient* records_ = nullptr;
  size_t slots_ = 0;
};

// Runs the selection dialog over the accepted records (their number in list.count); true
// on OK. The Win32 program passes dialog 118, tests pass their own choice.
using SelectFn = bool (*)(SpeedDialRecords& records, ImportList& list, const char* path,
                          void* context);

// Reads the export at `path`: the number of entries selected, 0 when the selection was
// cancelled, or -1, -2, -3, -4 (file), -6 (unclosed quote), -7 (not a speed-dial export).
// On an error nothing reaches the list.
int ReadSpeedDialFile(ImportFiles& files, const char* path, SpeedDialRecords& records,
                      ImportList& list, int32_t* rejected, SelectFn select, void* context);
// The same over bytes already in memory (the fuzz target's way in).
int ReadSpeedDialBytes(const char* data, size_t size, const char* path, SpeedDialRecords& records,
                       ImportList& list, int32_t* rejected, SelectFn select, void* context);

// Takes one data row into `record` and its texts into `list`; false when the row is
// rejected (type "I", no speed-dial number, no fax number). Fields are changed in place.
bool ParseSpeedDialRow(char** fields, int fieldCount, FaxRecipient& record, ImportList& list);

// Completes record `index` from its relay, secure-send and F-code texts.
void CompleteSpeedDialRecord(SpeedDialRecords& records, const ImportList& list, size_t index);

}  // namespace speeddial
