#include "import/speeddial/speeddial_reader.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "common/text_utils.h"
#include "import/speeddial/csv_rules.h"
#include "import/speeddial/speeddial_record.h"

namespace speeddial {
namespace {

struct ReaderState {
  RecordCallocFn calloc_fn = &std::calloc;
};
ReaderState& State() {
  static ReaderState state;
  return state;
}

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
    sdcsv::TrimBlanks(f[i]);
    if (std::strcmp(f[i], expected[i - 1]) != 0) return false;
  }
  return true;
}

// Copies at most `width` characters into a field of width + 1 or more bytes, zero-filled.
void CopyCut(char* field, int fieldSize, const char* text, int width) {
  CopyStringA(field, text, std::min(fieldSize, width + 1));
}

}  // namespace

namespace {

void AppendAll(std::vector<std::string>& to, std::vector<std::string>& from) {
  for (auto& s : from) to.push_back(std::move(s));
}

// Header check, rows and selection over a loaded file. Rows go into a staged list first so
// that an error leaves nothing in the caller's list.
int ReadSpeedDialLines(sdcsv::FileLines& file, const char* path, SpeedDialRecords& records,
                       SpeedDialList& list, int& rejected, SelectFn select, void* context) {
  char* fields[sdcsv::kMaxCsvFields];
  const int header = file.HeaderIndex();
  fields[0] = file.line(header);
  const int headerFields = sdcsv::SplitCsvLine(fields);
  if (headerFields == sdcsv::kUnclosedQuote) return sdcsv::kUnclosedQuote;
  if (!HeaderMatches(fields, headerFields)) return kNotSpeedDialExport;
  if (!records.Allocate(static_cast<size_t>(file.count() - header - 1) + 1))
    return sdcsv::kNoMemory;

  SpeedDialList staged;
  rejected = 0;
  size_t accepted = 0;
  int rejectedRows = 0;
  // The text after the last line feed is not a data row.
  for (int row = header + 1; row + 1 < file.count(); ++row) {
    fields[0] = file.line(row);
    const int n = sdcsv::SplitCsvLine(fields);
    if (n == 0) continue;
    if (n == sdcsv::kUnclosedQuote) {
      records.Release();
      return sdcsv::kUnclosedQuote;
    }
    if (n == 1 && std::strcmp(fields[0], "*") == 0) break;
    FaxRecipient& slot = records[accepted];
    slot = EmptyFaxRecipient();
    if (ParseSpeedDialRow(fields, n, slot, staged))
      ++accepted;
    else
      ++rejectedRows;
  }
  file.Release();

  rejected = rejectedRows;
  AppendAll(list.speedDialNumbers, staged.speedDialNumbers);
  AppendAll(list.commModeTexts, staged.commModeTexts);
  AppendAll(list.secureTexts, staged.secureTexts);
  AppendAll(list.relayTexts, staged.relayTexts);
  AppendAll(list.fCodeTexts, staged.fCodeTexts);
  list.count = static_cast<int>(accepted);
  return select(records, list, path, context) ? list.count : 0;
}

}  // namespace

void SetRecordCalloc(RecordCallocFn fn) { State().calloc_fn = fn != nullptr ? fn : &std::calloc; }

bool SpeedDialRecords::Allocate(size_t slots) {
  Release();
  records_ = static_cast<FaxRecipient*>(State().calloc_fn(slots, sizeof(FaxRecipient)));
  if (records_ == nullptr) return false;
  slots_ = slots;
  return true;
}

void SpeedDialRecords::Release() {
  std::free(records_);
  records_ = nullptr;
  slots_ = 0;
}

bool ParseSpeedDialRow(char** fields, int fieldCount, FaxRecipient& record, SpeedDialList& list) {
  if (fieldCount <= kEntryType || std::strcmp(fields[kEntryType], "I") == 0) return false;
  sdcsv::TrimBlanks(fields[kSpeedDialNumber]);
  if (fields[kSpeedDialNumber][0] == '\0') return false;
  if (fieldCount <= kFaxNumber || sdcsv::SanitizeFaxNumber(fields[kFaxNumber]) == 0) return false;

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
        sdcsv::ReplaceBrackets(text);
        CopyCut(record.name, sizeof record.name, text, kNameWidth);
        break;
      case kUnused:
        sdcsv::TrimBlanks(text);
        break;
      case kCommMode:
        sdcsv::TrimBlanks(text);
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

int ReadSpeedDialFile(const char* path, SpeedDialRecords& records, SpeedDialList& list,
                      int& rejected, SelectFn select, void* context) {
  sdcsv::FileLines file;
  const int loaded = sdcsv::LoadFileLines(path, file);
  if (loaded != 0) return loaded;
  return ReadSpeedDialLines(file, path, records, list, rejected, select, context);
}

void CompleteSpeedDialRecord(SpeedDialRecords& records, const SpeedDialList& list, size_t index) {
  CompleteRecordFields(records[index], list.relayTexts[index], list.secureTexts[index],
                       list.fCodeTexts[index]);
}

int ReadSpeedDialImage(char* image, size_t size, const char* path, SpeedDialRecords& records,
                       SpeedDialList& list, int& rejected, SelectFn select, void* context) {
  if (size == 0) {
    std::free(image);
    return sdcsv::kNothingRead;
  }
  sdcsv::FileLines file;
  const int taken = sdcsv::TakeFileImage(image, size, file);
  if (taken != 0) return taken;
  return ReadSpeedDialLines(file, path, records, list, rejected, select, context);
}

}  // namespace speeddial
