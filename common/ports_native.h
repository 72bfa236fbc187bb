// Native implementations of the ports, for tests and benchmarks on Linux. Paths are UTF-16;
// a backslash in a path stands for the directory separator, so the core can build paths the
// way it does on Windows. "No sharing" is an exclusive lock on the open file: a second
// opening, from this process or another, fails at once.
#pragma once

#include <string>

#include "common/ports.h"

class NativeFilePort : public FilePort {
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
  bool Replace(const char16_t* target, const char16_t* replacement) override;
  bool Exists(const char16_t* path) override;
  bool CopyAccessRights(const char16_t* from, const char16_t* to) override;
};

// The native path (UTF-8, '/') of a UTF-16 path.
std::string NativePath(const char16_t* path);

// Windows-1252, as the ANSI code page of a Brazilian Portuguese system.
class Cp1252CodePage : public CodePagePort {
 public:
  int ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) override;
  int ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) override;
  bool IsLeadByte(unsigned char) override { return false; }
};

class NativeClock : public ClockPort {
 public:
  TimeOfDay LocalTimeOfDay() override;
  int64_t SecondsSince1970() override;
};
