/*
 * Turns the bytes of a result file into recipients and hands them to a sink. The overloads for
 * memory and for a file wrap their input in a source and pass its size to the first
 * ReadImportResult, which holds the one reading loop. That loop settles how many records to expect
 * before it reads the first, then reads, converts and hands on one record at a time, so memory use
 * does not grow with the announced count.
 */
#include "ui/fax/import_result.h"

#include <cstring>

int ImportRecordBytes(int command) {
  if (command == kImportNamesCommand) return kImportEntryBytes;
  if (command == kImportRecordsCommand) return kImportRecordBytes;
  return 0;
}

ImportResultRules RecipientImportRules(int command) {
  return {command, kRecipientImportLimit, kRecipientResultMaxBytes};
}

ImportResultRules DirectoryImportRules(int command) { return {command, 0, 0}; }

namespace {
// Ends the text at `limit` characters at most: every byte from there to the field's end is
// zero, so the text is terminated within its field whatever the file held.
template <size_t N>
void Terminate(char (&field)[N], size_t limit) {
  static_assert(N > 0);
  // Leaves at least the last byte for the zero. At limit 30, a 31-byte field has byte 30 cleared
  // and a 33-byte field bytes 30 to 32.
  if (limit >= N) limit = N - 1;
  std::memset(field + limit, 0, N - limit);
}

// Reads until `count` bytes, the end or a failure; the bytes read.
int32_t ReadFull(ImportResultSource& in, uint8_t* buffer, int32_t count) {
  int32_t done = 0;
  while (done < count) {
    const int32_t got = in.Read(buffer + done, count - done);
    // A source that reports more than was asked counts as failed, so the result cannot exceed
    // `count`.
    if (got <= 0 || got > count - done) break;
    done += got;
  }
  return done;
}

class MemorySource final : public ImportResultSource {
 public:
  MemorySource(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  int32_t Read(void* buffer, int32_t count) override {
    if (count <= 0) return 0;
    const size_t n = left_ < static_cast<size_t>(count) ? left_ : static_cast<size_t>(count);
    // Skipped for zero bytes because `data_` may be null then, which memcpy does not allow.
    if (n > 0) std::memcpy(buffer, data_, n);
    data_ += n;
    left_ -= n;
    return static_cast<int32_t>(n);
  }

 private:
  const uint8_t* data_;
  size_t left_;
};

// Borrows the file, which must outlive this object and stays open afterwards.
class FileSource final : public ImportResultSource {
 public:
  explicit FileSource(File& file) : file_(file) {}
  int32_t Read(void* buffer, int32_t count) override { return file_.Read(buffer, count); }

 private:
  File& file_;
};
}  // namespace

FaxRecipient ImportedRecipient(const uint8_t* record, int command) {
  FaxRecipient r = EmptyFaxRecipient();
  if (command == kImportRecordsCommand) {
    std::memcpy(&r, record, sizeof r);
  } else {
    // Any command but 1028 is read as an entry: 31 bytes of name, then 31 bytes for the wider
    // number field, whose rest keeps the template's bytes until Terminate clears them.
    std::memcpy(r.name, record, sizeof r.name);
    std::memcpy(r.faxNumber, record + sizeof r.name, kImportEntryBytes - sizeof r.name);
  }
  Terminate(r.name, 30);
  Terminate(r.faxNumber, 30);
  Terminate(r.mailboxId, sizeof r.mailboxId - 1);
  Terminate(r.mailboxPassword, sizeof r.mailboxPassword - 1);
  Terminate(r.relayStationId, sizeof r.relayStationId - 1);
  Terminate(r.fCode, sizeof r.fCode - 1);
  Terminate(r.fCodePassword, sizeof r.fCodePassword - 1);
  // The destinations field holds 20 of them.
  if (r.relayDestCount < 0) r.relayDestCount = 0;
  if (r.relayDestCount > kMaxRelayDests) r.relayDestCount = kMaxRelayDests;
  return r;
}

ImportResultOutcome ReadImportResult(ImportResultSource& in, int64_t size,
                                     const ImportResultRules& rules, ImportRecordSink& sink) {
  ImportResultOutcome out;
  const int recordBytes = ImportRecordBytes(rules.command);
  uint8_t count[4];
  if (recordBytes == 0 || size < 4 || (rules.maxFileBytes > 0 && size > rules.maxFileBytes) ||
      ReadFull(in, count, 4) != 4) {
    out.refused = true;
    return out;
  }
  // Built byte by byte, lowest first, so the host's byte order does not matter; FF FF FF FF gives
  // -1.
  out.announced = static_cast<int32_t>(
      static_cast<uint32_t>(count[0]) | static_cast<uint32_t>(count[1]) << 8 |
      static_cast<uint32_t>(count[2]) << 16 | static_cast<uint32_t>(count[3]) << 24);
  int64_t n = out.announced < 0 ? 0 : out.announced;
  // Whole records only: 158 bytes after command 1022 give 154 / 62 = 2. The size is at least 4
  // here, so this is not negative.
  const int64_t fits = (size - 4) / recordBytes;
  if (n > fits) n = fits;
  if (rules.maxRecords > 0 && n > rules.maxRecords) n = rules.maxRecords;
  out.expected = static_cast<int32_t>(n);

  uint8_t record[kImportRecordBytes];
  while (out.taken < out.expected) {
    if (ReadFull(in, record, recordBytes) != recordBytes) break;  // keeps the records read
    // Counted before the sink answers, so the record at which it stops is included.
    ++out.taken;
    if (!sink.Take(ImportedRecipient(record, rules.command))) break;
  }
  return out;
}

ImportResultOutcome ReadImportResult(const uint8_t* data, size_t size,
                                     const ImportResultRules& rules, ImportRecordSink& sink) {
  // With size 0 a null pointer is refused like an empty file and is not read.
  if (data == nullptr) size = 0;
  MemorySource in(data, size);
  return ReadImportResult(in, static_cast<int64_t>(size), rules, sink);
}

ImportResultOutcome ReadImportResult(File& file, const ImportResultRules& rules,
                                     ImportRecordSink& sink) {
  const int64_t size = file.Size();
  if (size < 0 || !file.Seek(0)) {
    ImportResultOutcome out;
    out.refused = true;
    return out;
  }
  FileSource in(file);
  return ReadImportResult(in, size, rules, sink);
}
