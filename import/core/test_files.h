// Test helpers for the core: files held in memory that fail on request, and an allocator
// that fails its Nth call.
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "import/core/import_files.h"

class FakeFiles final : public ImportFiles {
 public:
  std::string content;  // what every file opened for reading holds
  bool failOpen = false, failSize = false, failRead = false;
  bool failCreate = false;
  int failWriteAfter = -1;  // bytes a created file takes before its writes fail; -1 never
  bool failClose = false;
  std::map<std::string, std::string> written;  // files created and kept

  std::unique_ptr<ReadableFile> OpenForRead(const char*) override {
    if (failOpen) return nullptr;
    return std::make_unique<Reader>(*this);
  }
  std::unique_ptr<WritableFile> Create(const char* path) override {
    if (failCreate) return nullptr;
    written[path].clear();
    return std::make_unique<Writer>(*this, path);
  }
  bool Delete(const char* path) override { return written.erase(path) == 1; }

 private:
  struct Reader final : ReadableFile {
    explicit Reader(FakeFiles& f) : files(f) {}
    bool Size(uint64_t* size) override {
      *size = files.content.size();
      return !files.failSize;
    }
    size_t Read(void* buffer, size_t size) override {
      if (files.failRead) return 0;
      const size_t n = std::min(size, files.content.size());
      std::memcpy(buffer, files.content.data(), n);
      return n;
    }
    FakeFiles& files;
  };
  struct Writer final : WritableFile {
    Writer(FakeFiles& f, std::string p) : files(f), path(std::move(p)) {}
    bool Write(const void* data, size_t size) override {
      std::string& out = files.written[path];
      size_t take = size;
      if (files.failWriteAfter >= 0)
        take = std::min(size, static_cast<size_t>(files.failWriteAfter) -
                                  std::min(out.size(), static_cast<size_t>(files.failWriteAfter)));
      out.append(static_cast<const char*>(data), take);
      return take == size;
    }
    bool Close() override { return !files.failClose; }
    FakeFiles& files;
    std::string path;
  };
};

// Makes the Nth checked allocation from now on fail while it lives.
class FailingAllocation {
 public:
  explicit FailingAllocation(int nth) : saved_(ImportAllocator()) {
    countdown() = nth;
    ImportAllocator().allocate = [](size_t count, size_t size, bool zeroed) -> void* {
      if (--countdown() == 0) return nullptr;
      return zeroed ? std::calloc(count, size) : std::malloc(count * size);
    };
  }
  ~FailingAllocation() { ImportAllocator() = saved_; }

 private:
  static int& countdown() {
    static int n = 0;
    return n;
  }
  ImportMemory saved_;
};
