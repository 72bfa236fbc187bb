// The import program's result file as the recipient and directory dialogs read it: an int32
// count and then the records, 62 bytes each (name and fax number) after command 1022 or
// whole 236-byte FaxRecipient records after command 1028.
//
// The file comes from another process, so nothing in it is trusted: every record is taken
// into a copy of the new-recipient template with each text field terminated within its
// field (names and numbers at most 30 characters) and a relay count of 0 to 20, as any
// other file's records are. A negative count is 0; the count is bounded by the records the
// file's size can hold and by the reader's limit, and a read that falls short ends the
// records, keeping those read before.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fax_records.h"
#include "common/ports.h"

inline constexpr int kImportNamesCommand = 1022;    // records of name and fax number
inline constexpr int kImportRecordsCommand = 1028;  // whole recipient records
inline constexpr int kImportEntryBytes = 62;
inline constexpr int kImportRecordBytes = 236;
static_assert(kImportRecordBytes == sizeof(FaxRecipient));

// The recipient dialog holds at most 50 recipients; its result file can be no larger.
inline constexpr int kRecipientImportLimit = kMaxRecipients;
inline constexpr int64_t kRecipientResultMaxBytes = 4 + int64_t{kMaxRecipients} * 236;

// The record size of a command's result file; 0 for any other command.
int ImportRecordBytes(int command);

struct ImportResultRules {
  int command = kImportNamesCommand;  // 1022 or 1028
  int maxRecords = 0;                 // records taken at most; 0: no limit
  int64_t maxFileBytes = 0;           // a larger file is refused; 0: any size
};
ImportResultRules RecipientImportRules(int command);  // 50 records, 4 + 50 x 236 bytes
ImportResultRules DirectoryImportRules(int command);  // no limit

// Where the file's bytes come from.
class ImportResultSource {
 public:
  virtual ~ImportResultSource() = default;
  // Bytes read (0 at the end), -1 on failure.
  virtual int32_t Read(void* buffer, int32_t count) = 0;
};

// Takes the records one by one; false stops the reading (the user cancelled, a directory
// write failed).
class ImportRecordSink {
 public:
  virtual ~ImportRecordSink() = default;
  virtual bool Take(const FaxRecipient& recipient) = 0;
};

struct ImportResultOutcome {
  bool refused = false;   // not a result file this reader takes: nothing was handed on
  int32_t announced = 0;  // the count as the file gives it
  int32_t expected = 0;   // what was to be read: the count bounded by the size and the limit
  int32_t taken = 0;      // records handed to the sink
};

// One record of the file (62 or 236 bytes, by the command) as the dialogs take it.
FaxRecipient ImportedRecipient(const uint8_t* record, int command);

// Reads a file of `size` bytes from its start. The file is refused when its size is
// unknown (negative), smaller than a count, larger than the rules allow, or the command has
// no records; the count cannot be read.
ImportResultOutcome ReadImportResult(ImportResultSource& in, int64_t size,
                                     const ImportResultRules& rules, ImportRecordSink& sink);
// The same on the file's bytes in memory.
ImportResultOutcome ReadImportResult(const uint8_t* data, size_t size,
                                     const ImportResultRules& rules, ImportRecordSink& sink);
// The same on a file of the file port, read from its start.
ImportResultOutcome ReadImportResult(File& file, const ImportResultRules& rules,
                                     ImportRecordSink& sink);
