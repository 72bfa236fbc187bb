// A file port for tests that makes chosen calls fail, the way a full disk, a removed medium
// or a busy file would. Every call but Close and Delete is counted from 1; a failing call
// does nothing and reports failure. Delete stays reliable because it is how an operation
// cleans up after a failure: a disk that cannot even delete cannot be cleaned.
#pragma once

#include "common/ports.h"

class FaultyFilePort : public FilePort {
 public:
  explicit FaultyFilePort(FilePort& inner) : inner_(inner) {}

  // Call number `n` fails once.
  void FailOnce(int n) { failOnce_ = n; }
  // Every call from number `n` on fails.
  void FailFrom(int n) { failFrom_ = n; }
  // The write that is call number `n` writes only half of its bytes (at least one fewer).
  void ShortWriteAt(int n) { shortWrite_ = n; }
  // Every Replace fails.
  void FailReplace(bool fail) { failReplace_ = fail; }
  // Forgets the faults and restarts the count.
  void Reset();
  int Calls() const { return calls_; }
  int Failures() const { return failures_; }

  FileId OpenExisting(const char16_t* path) override;
  FileId CreateTruncate(const char16_t* path) override;
  FileId CreateNew(const char16_t* path) override;
  void Close(FileId file) override { inner_.Close(file); }
  int32_t Read(FileId file, void* buffer, int32_t count) override;
  int32_t Write(FileId file, const void* data, int32_t count) override;
  bool Seek(FileId file, int64_t offset) override;
  int64_t Size(FileId file) override;
  bool Truncate(FileId file, int64_t size) override;
  bool Flush(FileId file) override;
  bool SetNormalAttributes(const char16_t* path) override;
  bool Delete(const char16_t* path) override { return inner_.Delete(path); }
  bool Replace(const char16_t* target, const char16_t* replacement) override;
  bool Exists(const char16_t* path) override;
  bool CopyAccessRights(const char16_t* from, const char16_t* to) override;

 private:
  // Counts a call; true when it is to fail.
  bool Fails();

  FilePort& inner_;
  int calls_ = 0;
  int failures_ = 0;
  int failOnce_ = 0;
  int failFrom_ = 0;
  int shortWrite_ = 0;
  bool failReplace_ = false;
};
