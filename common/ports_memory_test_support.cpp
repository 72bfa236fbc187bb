/*
 * Keeps files by path in files_ and open files by id in open_, where each entry has its own
 * position and points at the bytes in files_. Opening adds an entry and Close removes it; the
 * calls that take an id look it up through Find and, Close apart, report failure for an unknown
 * one.
 */
#include "common/ports_memory_test_support.h"

#include <cstring>

// The pointer leads to the live bytes: later writes show through it, and it dangles once the file
// is deleted or renamed.
const std::string* MemoryFilePort::Get(const std::u16string& path) const {
  const auto it = files_.find(path);
  return it == files_.end() ? nullptr : &it->second;
}

bool MemoryFilePort::IsOpen(const std::u16string& path) const {
  for (const auto& [id, open] : open_) {
    if (open.path == path) return true;
  }
  return false;
}

MemoryFilePort::Open* MemoryFilePort::Find(FileId file) {
  const auto it = open_.find(file);
  return it == open_.end() ? nullptr : &it->second;
}

FileId MemoryFilePort::OpenExisting(const char16_t* path) {
  const std::u16string p(path);
  const auto it = files_.find(p);
  if (it == files_.end() || IsOpen(p)) return kNoFile;
  // Ids count up from 1 and are not reused, so a closed id cannot reach a file opened later.
  const FileId id = next_++;
  open_[id] = Open{p, &it->second, 0};
  return id;
}

FileId MemoryFilePort::CreateTruncate(const char16_t* path) {
  const std::u16string p(path);
  if (IsOpen(p)) return kNoFile;
  // Creates the entry when the path is new; clear() then matters only for an existing file.
  std::string& bytes = files_[p];
  bytes.clear();
  const FileId id = next_++;
  open_[id] = Open{p, &bytes, 0};
  return id;
}

FileId MemoryFilePort::CreateNew(const char16_t* path) {
  // Checked first, because CreateTruncate would empty an existing file.
  if (files_.count(std::u16string(path)) != 0) return kNoFile;
  return CreateTruncate(path);
}

void MemoryFilePort::Close(FileId file) { open_.erase(file); }

int32_t MemoryFilePort::Read(FileId file, void* buffer, int32_t count) {
  Open* open = Find(file);
  if (open == nullptr || count < 0) return -1;
  const std::string& bytes = *open->bytes;
  // Seek may have moved past the end; without this test the subtraction below would wrap around.
  if (open->position >= bytes.size()) return 0;
  const size_t left = bytes.size() - open->position;
  const size_t n = static_cast<size_t>(count) < left ? static_cast<size_t>(count) : left;
  std::memcpy(buffer, bytes.data() + open->position, n);
  open->position += n;
  return static_cast<int32_t>(n);
}

int32_t MemoryFilePort::Write(FileId file, const void* data, int32_t count) {
  Open* open = Find(file);
  if (open == nullptr || count < 0) return -1;
  std::string& bytes = *open->bytes;
  const size_t n = static_cast<size_t>(count);
  // Grows the file but does not shorten it. Writing 2 bytes at position 5 of a 3-byte file gives 7
  // bytes, with zeros at 3 and 4.
  if (bytes.size() < open->position + n) bytes.resize(open->position + n);
  std::memcpy(bytes.data() + open->position, data, n);
  open->position += n;
  return count;
}

bool MemoryFilePort::Seek(FileId file, int64_t offset) {
  Open* open = Find(file);
  if (open == nullptr || offset < 0) return false;
  open->position = static_cast<size_t>(offset);
  return true;
}

int64_t MemoryFilePort::Size(FileId file) {
  Open* open = Find(file);
  return open == nullptr ? -1 : static_cast<int64_t>(open->bytes->size());
}

bool MemoryFilePort::Truncate(FileId file, int64_t size) {
  Open* open = Find(file);
  if (open == nullptr || size < 0) return false;
  open->bytes->resize(static_cast<size_t>(size));
  open->position = static_cast<size_t>(size);
  return true;
}

bool MemoryFilePort::Flush(FileId file) { return Find(file) != nullptr; }

bool MemoryFilePort::SetNormalAttributes(const char16_t* path) {
  return files_.count(std::u16string(path)) != 0;
}

bool MemoryFilePort::Delete(const char16_t* path) {
  const std::u16string p(path);
  if (IsOpen(p)) return false;
  return files_.erase(p) != 0;
}

bool MemoryFilePort::Replace(const char16_t* target, const char16_t* replacement) {
  const std::u16string t(target), r(replacement);
  if (t == r || IsOpen(t) || IsOpen(r)) return false;
  const auto it = files_.find(r);
  if (it == files_.end()) return false;
  // Taken out before the erase destroys the string; the assignment below then creates the target
  // or overwrites it.
  std::string bytes = std::move(it->second);
  files_.erase(it);
  files_[t] = std::move(bytes);
  return true;
}

bool MemoryFilePort::Exists(const char16_t* path) {
  return files_.count(std::u16string(path)) != 0;
}
