// The three ports through which the portable core reaches the outside world: files, the
// ANSI code page and the clock. The deliverables use the Win32 implementations
// (ports_win32.h); native tests use the native ones (ports_native.h) and, for files, the
// fault-injecting wrapper (ports_fault.h). Paths and wide texts are UTF-16.
#pragma once

#include <cstdint>

using FileId = intptr_t;
inline constexpr FileId kNoFile = -1;

class FilePort {
 public:
  virtual ~FilePort() = default;
  // An existing file, for reading and writing, shared with nobody: a file open elsewhere
  // fails at once instead of waiting. kNoFile on failure.
  virtual FileId OpenExisting(const char16_t* path) = 0;
  // Creates the file, or truncates an existing one, for reading and writing, no sharing.
  virtual FileId CreateTruncate(const char16_t* path) = 0;
  // Creates a new file for reading and writing, no sharing; fails when any file of that
  // name exists already, so a file someone else put there is never opened. kNoFile then.
  virtual FileId CreateNew(const char16_t* path) = 0;
  virtual void Close(FileId file) = 0;
  // Bytes read (0 at the end of the file), -1 on failure.
  virtual int32_t Read(FileId file, void* buffer, int32_t count) = 0;
  // Bytes written (fewer than asked when the disk is full), -1 on failure.
  virtual int32_t Write(FileId file, const void* data, int32_t count) = 0;
  // Moves to `offset` bytes from the start.
  virtual bool Seek(FileId file, int64_t offset) = 0;
  // -1 on failure.
  virtual int64_t Size(FileId file) = 0;
  // Cuts (or extends) the file to `size` bytes and moves there.
  virtual bool Truncate(FileId file, int64_t size) = 0;
  // Forces the file's data to the disk.
  virtual bool Flush(FileId file) = 0;
  virtual bool SetNormalAttributes(const char16_t* path) = 0;
  virtual bool Delete(const char16_t* path) = 0;
  // `replacement` takes the place of `target` in one step (the target may be missing);
  // on failure both stay as they were.
  virtual bool Replace(const char16_t* target, const char16_t* replacement) = 0;
  virtual bool Exists(const char16_t* path) = 0;
  // Gives `to` the access rights of `from` (a file that `to` is about to replace), where the
  // file system keeps access rights; true also when it keeps none or `from` does not exist.
  // On failure `to` keeps its own rights.
  virtual bool CopyAccessRights(const char16_t* from, const char16_t* to) = 0;
};

// An open file that closes itself.
class File {
 public:
  File(FilePort& port, FileId id) : port_(port), id_(id) {}
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File() { Close(); }
  bool IsOpen() const { return id_ != kNoFile; }
  FileId Id() const { return id_; }
  FilePort& Port() const { return port_; }
  void Close() {
    if (id_ != kNoFile) port_.Close(id_);
    id_ = kNoFile;
  }
  // Closes the file held so far and takes `id` in its place.
  void Reset(FileId id) {
    Close();
    id_ = id;
  }
  int32_t Read(void* buffer, int32_t count) { return port_.Read(id_, buffer, count); }
  // Reads until `count` bytes or the end of the file; -1 on failure.
  int32_t ReadFull(void* buffer, int32_t count);
  // True only when every byte was written.
  bool WriteAll(const void* data, int32_t count) { return port_.Write(id_, data, count) == count; }
  bool Seek(int64_t offset) { return port_.Seek(id_, offset); }
  int64_t Size() { return port_.Size(id_); }

 private:
  FilePort& port_;
  FileId id_;
};

// Conversions between the system's ANSI code page and UTF-16, with the flags the Windows
// conversions use (MB_PRECOMPOSED to UTF-16, WC_COMPOSITECHECK to ANSI). Both take the
// source's length in units (-1: up to its terminator), write at most `capacity` - 1 units
// and a terminator, never split a character, and return the units written without the
// terminator.
class CodePagePort {
 public:
  virtual ~CodePagePort() = default;
  virtual int ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) = 0;
  virtual int ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) = 0;
  // True for the first byte of a double-byte character of the code page.
  virtual bool IsLeadByte(unsigned char byte) = 0;
};

struct TimeOfDay {
  int hour;
  int minute;
  int second;
};

class ClockPort {
 public:
  virtual ~ClockPort() = default;
  virtual TimeOfDay LocalTimeOfDay() = 0;
  virtual int64_t SecondsSince1970() = 0;
};
