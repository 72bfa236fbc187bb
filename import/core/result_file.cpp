#include "import/core/result_file.h"

#include <cstring>

#include "import/core/csv_reader.h"
#include "import/core/entry_text.h"

namespace {
void AppendCount(std::vector<uint8_t>& out, uint32_t n) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(n >> (8 * i)));
}
}  // namespace

std::vector<uint8_t> BuildEntryResult(const ImportList& list) {
  std::vector<uint8_t> out;
  out.reserve(4 + list.entries.size() * sizeof(ImportEntryRecord));
  AppendCount(out, static_cast<uint32_t>(list.entries.size()));
  for (const std::string& entry : list.entries) {
    ImportEntryRecord record{};
    SplitEntryText(entry, record.name, record.faxNumber);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
    out.insert(out.end(), bytes, bytes + sizeof record);
  }
  return out;
}

std::vector<uint8_t> BuildRecordResult(const std::vector<FaxRecipient>& records) {
  std::vector<uint8_t> out;
  out.reserve(4 + records.size() * sizeof(FaxRecipient));
  AppendCount(out, static_cast<uint32_t>(records.size()));
  for (const FaxRecipient& r : records) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&r);
    out.insert(out.end(), bytes, bytes + sizeof r);
  }
  return out;
}

bool WriteResultFile(ImportFiles& files, const char* path, const std::vector<uint8_t>& bytes) {
  std::unique_ptr<WritableFile> file = files.Create(path);
  if (!file) return false;
  const bool written = file->Write(bytes.data(), bytes.size());
  const bool closed = file->Close();
  file.reset();
  if (written && closed) return true;
  files.Delete(path);
  return false;
}
