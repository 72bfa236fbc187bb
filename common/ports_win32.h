// Win32 implementations of the ports, used by the deliverables.
#pragma once

#include "common/ports.h"

// Adds no fields: the open file is identified by the FileId alone, so one object can serve many
// files at once. Each successful opening needs its Close, or the file stays blocked for others.
class Win32FilePort : public FilePort {
 public:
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
  // The target comes first; the replacement loses its old name when this succeeds.
  bool Replace(const char16_t* target, const char16_t* replacement) override;
  bool Exists(const char16_t* path) override;
  bool CopyAccessRights(const char16_t* from, const char16_t* to) override;
};

// The system's ANSI code page (CP_ACP).
class Win32CodePage : public CodePagePort {
 public:
  // A negative srcLength means zero-terminated text. The capacity includes the terminator, and the
  // result does not count it.
  int ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) override;
  int ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) override;
  bool IsLeadByte(unsigned char byte) override;
};

class Win32Clock : public ClockPort {
 public:
  TimeOfDay LocalTimeOfDay() override;
  // Taken from the system's UTC time, unlike LocalTimeOfDay.
  int64_t SecondsSince1970() override;
};

// One instance of each for the whole module.
FilePort& Win32Files();
CodePagePort& Win32Ansi();
ClockPort& Win32Time();
