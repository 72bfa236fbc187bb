// Native files for the tests and tools that run on the build machine.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/ports_native.h"
#include "import/core/import_files.h"

namespace {
class PosixReadable final : public ReadableFile {
 public:
  explicit PosixReadable(int fd) : fd_(fd) {}
  ~PosixReadable() override { ::close(fd_); }
  bool Size(uint64_t* size) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return false;
    *size = static_cast<uint64_t>(st.st_size);
    return true;
  }
  size_t Read(void* buffer, size_t size) override {
    size_t done = 0;
    while (done < size) {
      const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
    return done;
  }

 private:
  int fd_;
};

class PosixWritable final : public WritableFile {
 public:
  explicit PosixWritable(int fd) : fd_(fd) {}
  ~PosixWritable() override {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Write(const void* data, size_t size) override {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
      const ssize_t n = ::write(fd_, p, size);
      if (n <= 0) return false;
      p += n;
      size -= static_cast<size_t>(n);
    }
    return true;
  }
  bool Close() override {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

class PosixFiles final : public ImportFiles {
 public:
  std::unique_ptr<ReadableFile> OpenForRead(const char* path) override {
    const int fd = ::open(path, O_RDONLY);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixReadable>(fd);
  }
  std::unique_ptr<WritableFile> Create(const char* path) override {
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) return nullptr;
    return std::make_unique<PosixWritable>(fd);
  }
  bool Delete(const char* path) override { return ::unlink(path) == 0; }
};
}  // namespace

ImportFiles& SystemImportFiles() {
  static PosixFiles files;
  return files;
}

CodePagePort& SystemImportCodePage() {
  static Cp1252CodePage codePage;
  return codePage;
}
