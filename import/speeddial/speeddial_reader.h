// Reading the printer's speed-dial CSV export: one complete FaxRecipient record per usable
// row, with the row's texts kept beside it for the selection and detail dialogs and for
// completing the picked records when the result file is written.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/fax_records.h"

namespace speeddial {

inline constexpr int kNotSpeedDialExport = -7;

// The per-record texts and the selection, one element per accepted record in record order
// (entries and, after the selection, speedDialNumbers follow the selected list instead).
struct SpeedDialList {
  int limit = 0;  // 50 or 0 (no limit)
  int count = 0;
  std::vector<std::string> entries;
  std::vector<std::string> speedDialNumbers;
  std::vector<std::string> secureTexts;
  std::vector<std::string> relayTexts;
  std::vector<std::string> fCodeTexts;
  std::vector<std::string> commModeTexts;
};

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
// on OK. The Win32 shell passes the real dialog, tests pass their own choice.
using SelectFn = bool (*)(SpeedDialRecords& records, SpeedDialList& list, const char* path,
                          void* context);

// Reads the export at `path`: the number of entries selected, 0 when the selection was
// cancelled, or -1, -2, -3, -4 (file), -6 (unclosed quote), -7 (not a speed-dial export).
// On an error nothing reaches the list.
int ReadSpeedDialFile(const char* path, SpeedDialRecords& records, SpeedDialList& list,
                      int& rejected, SelectFn select, void* context);
// The same over a file image already in memory (taken over; it must come from malloc and
// hold a NUL after its `size` bytes).
int ReadSpeedDialImage(char* image, size_t size, const char* path, SpeedDialRecords& records,
                       SpeedDialList& list, int& rejected, SelectFn select, void* context);

// Takes one data row into `record` and its texts into `list`; false when the row is
// rejected (type "I", no speed-dial number, no fax number). Fields are changed in place.
bool ParseSpeedDialRow(char** fields, int fieldCount, FaxRecipient& record, SpeedDialList& list);

// Completes record `index` from its relay, secure-send and F-code texts.
void CompleteSpeedDialRecord(SpeedDialRecords& records, const SpeedDialList& list, size_t index);

// Allocation of the record array; tests replace it to fail.
using RecordCallocFn = void* (*)(size_t count, size_t size);
void SetRecordCalloc(RecordCallocFn fn);

}  // namespace speeddial
