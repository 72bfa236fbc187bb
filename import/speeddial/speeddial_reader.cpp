/*
 * Turns the lines of a CSV export into a dense array of records and parallel lists of texts, then
 * lets a callback choose among them. Both entry points load the lines and share one path: header
 * check, array allocation, row loop, hand-over of the staged texts, selection. The record and the
 * texts at one index belong to the same row, and completing a record later relies on that. Relay,
 * secure-send and F-code texts are only stored during reading and are parsed on completion.
 */
#include "import/speeddial/speeddial_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/text_utils.h"
#include "import/core/csv_text.h"
#include "import/core/file_lines.h"
#include "import/speeddial/speeddial_record.h"

namespace speeddial {
namespace {

constexpr int kNameWidth = 30;
constexpr int kLastColumn = 16;

enum Column {
  kSpeedDialNumber = 0,
  kEntryType = 1,
  kFaxNumber = 2,
  kName = 3,
  kUnused = 5,
  kCommMode = 6,
  kSecureSend = 11,
  kRelay = 12,
  kFCode = 14,
};

bool HeaderMatches(char** f, int n) {
  if (n < 4 || std::strcmp(f[0], "*") != 0) return false;
  const char* expected[] = {"1", "0", "1"};
  for (int i = 1; i <= 3; ++i) {
    TrimBlanks(f[i]);
    if (std::strcmp(f[i], expected[i - 1]) != 0) return false;
  }
  return true;
}

// Copies at most `width` characters into a field of width + 1 or more bytes, zero-filled.
void CopyCut(char* field, int fieldSize, const char* text, int width) {
  // The size passed counts the terminator, so width 30 asks for 31 bytes, and never for more than
  // the field has.
  CopyStringA(field, text, std::min(fieldSize, width + 1));
}

void AppendAll(std::vector<std::string>& to, std::vector<std::string>& from) {
  for (auto& s : from) to.push_back(std::move(s));
}

// Header check, rows and selection over a loaded file. Rows go into a staged list first so
// that an error leaves nothing in the caller's list.
int ReadSpeedDialLines(FileLines& file, const char* path, SpeedDialRecords& records,
                       ImportList& list, int32_t* rejected, SelectFn select, void* context) {
  char* fields[kMaxCsvFields];
  const size_t header = file.HeaderIndex();
  fields[0] = file.Line(header);
  const int headerFields = SplitCsvLine(fields);
  if (headerFields == kErrBadCsv) return kErrBadCsv;
  if (!HeaderMatches(fields, headerFields)) return kErrNotSpeedDial;
  // A row takes at most one slot, so accepted cannot pass the number of lines after the header.
  // The extra slot keeps the request above zero when the header is the last line.
  if (!records.Allocate(file.LineCount() - header - 1 + 1)) return kErrMemory;

  ImportList staged;
  size_t accepted = 0;
  int32_t rejectedRows = 0;
  for (size_t row = header + 1; row < file.DataEnd(); ++row) {
    fields[0] = file.Line(row);
    const int n = SplitCsvLine(fields);
    if (n == 0) continue;
    if (n == kErrBadCsv) {
      records.Release();
      return kErrBadCsv;
    }
    // Tested before the row is parsed: a lone "*" has no type column and would count as a rejected
    // row.
    if (n == 1 && std::strcmp(fields[0], "*") == 0) break;
    // A rejected row leaves accepted unchanged, so the next row takes the same slot and no holes
    // arise.
    FaxRecipient& slot = records[accepted];
    slot = EmptyFaxRecipient();
    if (ParseSpeedDialRow(fields, n, slot, staged))
      ++accepted;
    else
      ++rejectedRows;
  }
  file.Free();

  *rejected = rejectedRows;
  // Index i of these vectors matches records[i] only if they came in empty, since texts are
  // appended while count is set to this file's rows.
  AppendAll(list.speedDialNumbers, staged.speedDialNumbers);
  AppendAll(list.commModeTexts, staged.commModeTexts);
  AppendAll(list.secureTexts, staged.secureTexts);
  AppendAll(list.relayTexts, staged.relayTexts);
  AppendAll(list.fCodeTexts, staged.fCodeTexts);
  list.count = static_cast<int32_t>(accepted);
  // The callback may change list.count, so it is read after the call. A refusal returns 0 but
  // keeps records and texts.
  return select(records, list, path, context) ? list.count : 0;
}

}  // namespace

bool SpeedDialRecords::Allocate(size_t slots) {
  Release();
  records_ = static_cast<FaxRecipient*>(ImportZeroed(slots, sizeof(FaxRecipient)));
  if (records_ == nullptr) return false;
  slots_ = slots;
  return true;
}

void SpeedDialRecords::Release() {
  // ImportZeroed must hand out memory that std::free accepts. Resetting the pointer lets the
  // destructor run after an early Release.
  std::free(records_);
  records_ = nullptr;
  slots_ = 0;
}

bool ParseSpeedDialRow(char** fields, int fieldCount, FaxRecipient& record, ImportList& list) {
  // All rejections come before the first write to record or list, so a refused row leaves no half
  // entry. The fieldCount tests come first because a short row has no such field.
  if (fieldCount <= kEntryType || std::strcmp(fields[kEntryType], "I") == 0) return false;
  TrimBlanks(fields[kSpeedDialNumber]);
  if (fields[kSpeedDialNumber][0] == '\0') return false;
  if (fieldCount <= kFaxNumber || SanitizeFaxNumber(fields[kFaxNumber]) == 0) return false;

  // Added before the columns are read, so that a short row such as "1,F,123" still leaves one text
  // in each vector and the indexes stay aligned.
  list.commModeTexts.emplace_back();
  list.secureTexts.emplace_back();
  list.relayTexts.emplace_back();
  list.fCodeTexts.emplace_back();
  for (int c = 0; c < fieldCount && c <= kLastColumn; ++c) {
    char* text = fields[c];
    switch (c) {
      case kSpeedDialNumber:
        list.speedDialNumbers.emplace_back(text);
        break;
      case kFaxNumber:
        CopyCut(record.faxNumber, sizeof record.faxNumber, text, kNameWidth);
        break;
      case kName:
        ReplaceBrackets(text);
        CopyCut(record.name, sizeof record.name, text, kNameWidth);
        break;
      case kUnused:
        TrimBlanks(text);
        break;
      case kCommMode:
        // CommModeFromText stops at a leading blank, so " 4 " must be trimmed first to give 2.
        TrimBlanks(text);
        list.commModeTexts.back() = text;
        record.commMode = CommModeFromText(text);
        break;
      case kSecureSend:
        list.secureTexts.back() = text;
        break;
      case kRelay:
        list.relayTexts.back() = text;
        break;
      case kFCode:
        list.fCodeTexts.back() = text;
        break;
      default:
        break;
    }
  }
  return true;
}

// The export keeps its own format (8-bit text, commas); a UTF-8 mark that a text editor
// put at its start is dropped, so that the header's "*" is found.
constexpr LineDecoding kSpeedDialText{true, nullptr};

int ReadSpeedDialFile(ImportFiles& files, const char* path, SpeedDialRecords& records,
                      ImportList& list, int32_t* rejected, SelectFn select, void* context) {
  FileLines file;
  const int loaded = file.Load(files, path, kSpeedDialText);
  if (loaded != 0) return loaded;
  return ReadSpeedDialLines(file, path, records, list, rejected, select, context);
}

void CompleteSpeedDialRecord(SpeedDialRecords& records, const ImportList& list, size_t index) {
  CompleteRecordFields(records[index], list.relayTexts[index], list.secureTexts[index],
                       list.fCodeTexts[index]);
}

int ReadSpeedDialBytes(const char* data, size_t size, const char* path, SpeedDialRecords& records,
                       ImportList& list, int32_t* rejected, SelectFn select, void* context) {
  FileLines file;
  const int loaded = file.LoadBytes(data, size, kSpeedDialText);
  if (loaded != 0) return loaded;
  return ReadSpeedDialLines(file, path, records, list, rejected, select, context);
}

}  // namespace speeddial
