// A file port over files held in memory, for fuzz targets and tests that need a whole
// directory of files without touching the disk. Paths are compared as they are given (no
// case folding, no separators). Files are opened without sharing, as on Windows: a second
// opening of an open file fails. Reads and writes check every offset against the file's
// bytes, so a reader that asks for more than there is gets what there is.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "common/ports.h"

class MemoryFilePort : public FilePort {
 public:
  // The file's bytes; creates it when missing.
  void Put(const std::u16string& path, std::string bytes) { files_[path] = std::move(bytes); }
  // The file's bytes, or nullptr when it does not exist.
  const std::string* Get(const std::u16string& path) const;
  const std::map<std::u16string, std::string>& Files() const { return files_; }
  int OpenCount() const { return static_cast<int>(open_.size()); }

  FileId OpenExisting(const char16_t* path) override;
  FileId CreateTruncate(const char16_t* path) override;
  FileId CreateNew(const char16_t* path) override;
  void Close(FileId file) override;
  int32_t Read(FileId file, void* buffer, int32_t count) override;
  int32_t Write(FileId file, const void* data, int32_t count) override;
  bool Seek(FileId file, int64_t offset) override;
  int64_t Size(FileId file) override;
  bool Truncate(FileId file, int64_t size) override;
  bool Flush(FileId file) override;
  bool SetNormalAttributes(const char16_t* path) override;
  bool Delete(const char16_t* path) override;
  bool Replace(const char16_t* target, const char16_t* replacement) override;
  bool Exists(const char16_t* path) override;
  // Memory keeps no access rights.
  bool CopyAccessRights(const char16_t*, const char16_t*) override { return true; }

 private:
  // An open file's bytes stay where they are: a file that is open is neither deleted nor
  // renamed, and map entries do not move.
  struct Open {
    std::u16string path;
    std::string* bytes;
    size_t position = 0;
  };
  bool IsOpen(const std::u16string& path) const;
  Open* Find(FileId file);

  std::map<std::u16string, std::string> files_;
  std::map<FileId, Open> open_;
  FileId next_ = 1;
};
