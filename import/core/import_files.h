// The file access the import program needs, as a small port: the Win32 build uses the
// system's files, native tests use the native one or a fake that fails on purpose.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/ports.h"

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;
  virtual bool Size(uint64_t* size) = 0;
  // Reads up to `size` bytes; returns how many were read (0 at the end or on failure).
  virtual size_t Read(void* buffer, size_t size) = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;
  virtual bool Write(const void* data, size_t size) = 0;
  // Closes the file; false when what was written could not be kept.
  virtual bool Close() = 0;
};

class ImportFiles {
 public:
  virtual ~ImportFiles() = default;
  // An existing file, shared for reading; null when it cannot be opened.
  virtual std::unique_ptr<ReadableFile> OpenForRead(const char* path) = 0;
  // Creates the file or replaces an existing one, without sharing; null on failure.
  virtual std::unique_ptr<WritableFile> Create(const char* path) = 0;
  virtual bool Delete(const char* path) = 0;
};

// The files of the machine the code runs on (POSIX natively, Win32 in the deliverable).
ImportFiles& SystemImportFiles();
// The ANSI code page the program's text is in: the system's in the deliverable,
// Windows-1252 natively.
CodePagePort& SystemImportCodePage();

// Memory for the buffers whose shortage has its own result (-3), zero-filled or not (the
// caller fills it). Module-wide so that tests can make it fail; free with std::free.
struct ImportMemory {
  void* (*allocate)(size_t count, size_t size, bool zeroed);
};
ImportMemory& ImportAllocator();
void* ImportZeroed(size_t count, size_t size);
void* ImportUnfilled(size_t size);
