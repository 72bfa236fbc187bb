// What one run of the import program collects: the list of entries the sources fill, the
// counters the confirmation dialog shows, the source codes and the sources' result codes.
// All text is 8-bit ANSI, as the result file and the sources carry it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The recipient dialog takes at most this many entries; it says so by having control 1008.
inline constexpr int32_t kRecipientDialogLimit = 50;
// Names and fax numbers hold at most 30 characters (31 with the terminator).
inline constexpr int kEntryTextMax = 30;

struct ImportList {
  int32_t limit = 0;  // 0: no limit
  // Number of texts in `entries`; the file sources also hand their record count to their
  // selection dialog through it.
  int32_t count = 0;
  std::vector<std::string> entries;  // "name <number>", one per recipient
  // Speed-dial source only: one element per accepted record, in record order (after the
  // selection, speedDialNumbers holds the record index of each entry as decimal text).
  std::vector<std::string> speedDialNumbers;
  std::vector<std::string> secureTexts;
  std::vector<std::string> relayTexts;
  std::vector<std::string> fCodeTexts;
  std::vector<std::string> commModeTexts;
};

struct ImportStats {
  int32_t evaluated = 0;
  int32_t valid = 0;
  int32_t rejected = 0;
};

// The result of the source dialog.
enum ImportSource : int {
  kSourceNone = 0,         // the source dialog was cancelled
  kSourceMapi = 1,         // MAPI address book
  kSourceWabFile = 2,      // Windows Address Book, file chosen by the user
  kSourceWabDefault = 3,   // Windows Address Book, default address book
  kSourceCsvMapped = 4,    // CSV file, columns mapped by the user
  kSourceCsvHeadings = 5,  // CSV file, columns found by their headings
  kSourceSpeedDial = 6,    // speed-dial CSV export of the printer
};

// Error results of the file sources; the driver shows one message for each.
enum ImportError : int {
  kErrOpen = -1,          // the file cannot be opened for reading
  kErrSize = -2,          // its size cannot be read
  kErrMemory = -3,        // memory for the file, its line table or its records
  kErrRead = -4,          // no byte could be read
  kErrNoFaxColumn = -5,   // no fax-number column
  kErrBadCsv = -6,        // a quoted field is not closed
  kErrNotSpeedDial = -7,  // not a speed-dial export
};

// The command posted back to the starting window at the end of the run.
inline constexpr int kCommandEntries = 1022;  // entry records (codes 0 to 5)
inline constexpr int kCommandRecords = 1028;  // whole recipient records (code 6)
inline int ResultCommandFor(int source) {
  return source == kSourceSpeedDial ? kCommandRecords : kCommandEntries;
}
