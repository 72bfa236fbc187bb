/*
 * Numbers the calls on their way to the inner port and stops the chosen ones before they reach it.
 * Fails() does the counting and must run exactly once per call, or the numbers a test has picked
 * would shift.
 */
#include "common/ports_fault.h"

void FaultyFilePort::Reset() {
  calls_ = failures_ = failOnce_ = failFrom_ = shortWrite_ = 0;
  failReplace_ = false;
}

bool FaultyFilePort::Fails() {
  ++calls_;
  // Counting starts at 1, so a zero failOnce_ matches nothing; failFrom_ needs its own test
  // against zero. After FailFrom(3), calls 1 and 2 pass and the rest fail.
  const bool fail = calls_ == failOnce_ || (failFrom_ > 0 && calls_ >= failFrom_);
  if (fail) ++failures_;
  return fail;
}

FileId FaultyFilePort::OpenExisting(const char16_t* path) {
  return Fails() ? kNoFile : inner_.OpenExisting(path);
}

FileId FaultyFilePort::CreateTruncate(const char16_t* path) {
  return Fails() ? kNoFile : inner_.CreateTruncate(path);
}

FileId FaultyFilePort::CreateNew(const char16_t* path) {
  return Fails() ? kNoFile : inner_.CreateNew(path);
}

int32_t FaultyFilePort::Read(FileId file, void* buffer, int32_t count) {
  return Fails() ? -1 : inner_.Read(file, buffer, count);
}

int32_t FaultyFilePort::Write(FileId file, const void* data, int32_t count) {
  if (Fails()) return 0;  // nothing written: the disk is full
  // Fails() has already counted this write, so calls_ is its number. Of 7 bytes 3 are written, of
  // 1 byte none.
  if (calls_ == shortWrite_ && count > 0) {
    ++failures_;
    const int32_t part = count / 2;
    return part > 0 ? inner_.Write(file, data, part) : 0;
  }
  return inner_.Write(file, data, count);
}

bool FaultyFilePort::Seek(FileId file, int64_t offset) {
  return !Fails() && inner_.Seek(file, offset);
}

int64_t FaultyFilePort::Size(FileId file) { return Fails() ? -1 : inner_.Size(file); }

bool FaultyFilePort::Truncate(FileId file, int64_t size) {
  return !Fails() && inner_.Truncate(file, size);
}

bool FaultyFilePort::Flush(FileId file) { return !Fails() && inner_.Flush(file); }

bool FaultyFilePort::SetNormalAttributes(const char16_t* path) {
  return !Fails() && inner_.SetNormalAttributes(path);
}

bool FaultyFilePort::Replace(const char16_t* target, const char16_t* replacement) {
  if (Fails()) return false;
  if (failReplace_) {
    ++failures_;
    return false;
  }
  return inner_.Replace(target, replacement);
}

// An injected failure looks the same as a missing file here.
bool FaultyFilePort::Exists(const char16_t* path) { return !Fails() && inner_.Exists(path); }

bool FaultyFilePort::CopyAccessRights(const char16_t* from, const char16_t* to) {
  return !Fails() && inner_.CopyAccessRights(from, to);
}
