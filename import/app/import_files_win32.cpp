// The system's files for the import program (ANSI paths, as the program works in ANSI).
#include <windows.h>

#include "import/core/import_files.h"

namespace {
// Owns one file handle.
class FileHandle {
 public:
  // Takes ownership: the handle is closed by Close or, failing that, by the destructor.
  explicit FileHandle(HANDLE h) : h_(h) {}
  ~FileHandle() { Close(); }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  HANDLE get() const { return h_; }
  // Marking the handle invalid makes a second call harmless: it returns true, and the destructor
  // does not close the handle twice.
  bool Close() {
    if (h_ == INVALID_HANDLE_VALUE) return true;
    const bool ok = CloseHandle(h_) != 0;
    h_ = INVALID_HANDLE_VALUE;
    return ok;
  }

 private:
  HANDLE h_;
};

class Win32Readable final : public ReadableFile {
 public:
  explicit Win32Readable(HANDLE h) : file_(h) {}
  bool Size(uint64_t* size) override {
    DWORD high = 0;
    const DWORD low = GetFileSize(file_.get(), &high);
    // The low half can be 0xFFFFFFFF for a real size, such as 4 GiB less one byte, so only
    // GetLastError tells that from a failure.
    if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
    *size = (static_cast<uint64_t>(high) << 32) | low;
    return true;
  }
  // Returns the bytes read. A count below `size` means end of file or a read error, without
  // telling which.
  size_t Read(void* buffer, size_t size) override {
    size_t done = 0;
    while (done < size) {
      DWORD got = 0;
      // ReadFile takes a 32-bit count, so a request is split into pieces of at most 1 GiB; 2.5 GiB
      // needs at least three reads.
      const DWORD want = static_cast<DWORD>(size - done > 0x40000000 ? 0x40000000 : size - done);
      if (!ReadFile(file_.get(), static_cast<char*>(buffer) + done, want, &got, nullptr) ||
          got == 0)
        break;
      done += got;
    }
    return done;
  }

 private:
  FileHandle file_;
};

class Win32Writable final : public WritableFile {
 public:
  explicit Win32Writable(HANDLE h) : file_(h) {}
  // A partial write counts as a failure, since the written count must equal `size`.
  bool Write(const void* data, size_t size) override {
    DWORD written = 0;
    return WriteFile(file_.get(), data, static_cast<DWORD>(size), &written, nullptr) &&
           written == size;
  }
  bool Close() override { return file_.Close(); }

 private:
  FileHandle file_;
};

class Win32Files final : public ImportFiles {
 public:
  std::unique_ptr<ReadableFile> OpenForRead(const char* path) override {
    // Other programs may read the file meanwhile, but the open fails if one already has it open
    // for writing.
    HANDLE h = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<ReadableFile>(new Win32Readable(h));
  }
  std::unique_ptr<WritableFile> Create(const char* path) override {
    // An existing file is emptied, and no other program can open it until the handle is closed.
    HANDLE h =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return nullptr;
    return std::unique_ptr<WritableFile>(new Win32Writable(h));
  }
  bool Delete(const char* path) override { return DeleteFileA(path) != 0; }
};
}  // namespace

ImportFiles& SystemImportFiles() {
  static Win32Files files;
  return files;
}
