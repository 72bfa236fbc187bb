/*
 * Implements the ports on the Win32 API. File operations pass the system handle around as a
 * FileId, and the opening calls share OpenWith, which asks for read and write access without
 * sharing. Copying access rights reads the list of one file into a temporary SecurityOf object and
 * sets it on another, treating volumes without such lists as nothing to do. The text conversions
 * shorten the source until the result fits. The functions at the end hand out one shared instance
 * of each port.
 */
#include "common/ports_win32.h"

#include <windows.h>

namespace {
// wchar_t is 16 bits wide on Windows, so both types hold the same UTF-16 units and only the
// pointer type changes.
const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }
HANDLE H(FileId f) { return reinterpret_cast<HANDLE>(f); }

FileId OpenWith(const char16_t* path, DWORD disposition) {
  // Share mode 0: a file open elsewhere fails at once with a sharing violation.
  HANDLE h = CreateFileW(W(path), GENERIC_READ | GENERIC_WRITE, 0, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  // CreateFileW reports failure with INVALID_HANDLE_VALUE, not with null; callers see only
  // kNoFile.
  return h == INVALID_HANDLE_VALUE ? kNoFile : reinterpret_cast<FileId>(h);
}

int Length(const char16_t* s) {
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
}
int Length(const char* s) {
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
}
}  // namespace

FileId Win32FilePort::OpenExisting(const char16_t* path) { return OpenWith(path, OPEN_EXISTING); }
// CREATE_ALWAYS empties an existing file, but a file held elsewhere fails to open first and keeps
// its content.
FileId Win32FilePort::CreateTruncate(const char16_t* path) { return OpenWith(path, CREATE_ALWAYS); }
// CREATE_NEW fails if the name exists, so the check and the creation are one step.
FileId Win32FilePort::CreateNew(const char16_t* path) { return OpenWith(path, CREATE_NEW); }
void Win32FilePort::Close(FileId file) { CloseHandle(H(file)); }

int32_t Win32FilePort::Read(FileId file, void* buffer, int32_t count) {
  DWORD n = 0;
  // At the end of the file ReadFile succeeds with n at 0, so 0 means the end and -1 an error.
  return ReadFile(H(file), buffer, static_cast<DWORD>(count), &n, nullptr) ? static_cast<int32_t>(n)
                                                                           : -1;
}

int32_t Win32FilePort::Write(FileId file, const void* data, int32_t count) {
  DWORD n = 0;
  // A write that failed after moving some bytes reports that count; -1 means that nothing was
  // written.
  if (!WriteFile(H(file), data, static_cast<DWORD>(count), &n, nullptr) && n == 0) return -1;
  return static_cast<int32_t>(n);
}

bool Win32FilePort::Seek(FileId file, int64_t offset) {
  LARGE_INTEGER to;
  to.QuadPart = offset;
  return SetFilePointerEx(H(file), to, nullptr, FILE_BEGIN) != 0;
}

int64_t Win32FilePort::Size(FileId file) {
  LARGE_INTEGER size;
  return GetFileSizeEx(H(file), &size) ? size.QuadPart : -1;
}

bool Win32FilePort::Truncate(FileId file, int64_t size) {
  // SetEndOfFile cuts at the current position, so the Seek has to come first. The position stays
  // at the new end.
  return Seek(file, size) && SetEndOfFile(H(file)) != 0;
}

bool Win32FilePort::Flush(FileId file) { return FlushFileBuffers(H(file)) != 0; }

bool Win32FilePort::SetNormalAttributes(const char16_t* path) {
  // This replaces the whole attribute set, so hidden and system are cleared together with
  // read-only.
  return SetFileAttributesW(W(path), FILE_ATTRIBUTE_NORMAL) != 0;
}

bool Win32FilePort::Delete(const char16_t* path) { return DeleteFileW(W(path)) != 0; }

bool Win32FilePort::Replace(const char16_t* target, const char16_t* replacement) {
  // One rename over the old file: there is never a moment without a directory file.
  return MoveFileExW(W(replacement), W(target),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool Win32FilePort::Exists(const char16_t* path) {
  // Directories have attributes too, so this is true for them as well.
  return GetFileAttributesW(W(path)) != INVALID_FILE_ATTRIBUTES;
}

namespace {
// A security descriptor read from a file, in memory of the process heap.
class SecurityOf {
 public:
  SecurityOf(const char16_t* path, SECURITY_INFORMATION what) {
    DWORD need = 0;
    // The first call passes no buffer and is meant to fail with ERROR_INSUFFICIENT_BUFFER, leaving
    // the required size in need. Another outcome means there is nothing to read, and its error is
    // kept.
    if (GetFileSecurityW(W(path), what, nullptr, 0, &need) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER || need == 0) {
      error_ = GetLastError();
      return;
    }
    sd_ = HeapAlloc(GetProcessHeap(), 0, need);
    if (sd_ == nullptr) {
      error_ = ERROR_NOT_ENOUGH_MEMORY;
      return;
    }
    if (!GetFileSecurityW(W(path), what, sd_, need, &need)) {
      error_ = GetLastError();
      // Freed and set to null at once: a null Get() is how callers recognise a failure, and the
      // destructor must not free the block again.
      HeapFree(GetProcessHeap(), 0, sd_);
      sd_ = nullptr;
    }
  }
  // The object owns its heap block, so a copy would free it a second time.
  SecurityOf(const SecurityOf&) = delete;
  SecurityOf& operator=(const SecurityOf&) = delete;
  ~SecurityOf() {
    if (sd_ != nullptr) HeapFree(GetProcessHeap(), 0, sd_);
  }
  // The pointer is valid only as long as this object lives.
  PSECURITY_DESCRIPTOR Get() const { return sd_; }
  DWORD Error() const { return error_; }

 private:
  PSECURITY_DESCRIPTOR sd_ = nullptr;
  DWORD error_ = ERROR_SUCCESS;
};

// A file system that keeps no access rights (FAT) answers this way.
bool NoAccessRights(DWORD error) {
  return error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_FUNCTION;
}

// False for a volume whose file system keeps no access lists (FAT): nothing to copy there.
bool KeepsAccessLists(const char16_t* path) {
  wchar_t root[MAX_PATH + 1];
  DWORD flags = 0;
  // The flags belong to the volume, so the path is first reduced to the root of the volume it lies
  // on.
  if (!GetVolumePathNameW(W(path), root, MAX_PATH + 1) ||
      !GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0)) {
    return true;  // not known: the copy itself tells
  }
  return (flags & FILE_PERSISTENT_ACLS) != 0;
}
}  // namespace

bool Win32FilePort::CopyAccessRights(const char16_t* from, const char16_t* to) {
  // The target's volume is asked first, so that a copy to one without access lists succeeds
  // without reading the source.
  if (!KeepsAccessLists(to)) return true;
  // The access list only: the owner of a file we created is ourselves, and giving it to
  // another user needs a privilege a user does not have.
  const SecurityOf sd(from, DACL_SECURITY_INFORMATION);
  if (sd.Get() == nullptr) {
    const DWORD e = sd.Error();
    // A source that does not exist has no list to pass on, which counts as success. Other errors,
    // such as denied access, are failures.
    return NoAccessRights(e) || e == ERROR_FILE_NOT_FOUND || e == ERROR_PATH_NOT_FOUND;
  }
  if (SetFileSecurityW(W(to), DACL_SECURITY_INFORMATION, sd.Get())) return true;
  // The volume flags may not have been available above, so the error of the call itself is judged
  // once more.
  return NoAccessRights(GetLastError());
}

int Win32CodePage::ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) {
  if (capacity <= 0) return 0;
  int length = srcLength < 0 ? Length(src) : srcLength;
  auto* out = reinterpret_cast<wchar_t*>(dst);
  // Shorter sources until the text fits: the field is cut, never overrun.
  while (length > 0) {
    // With no output buffer the call only returns the size needed, so nothing is written before it
    // is known to fit.
    const int need = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, src, length, nullptr, 0);
    // One unit is kept for the terminator. A result of 0 means a failed conversion and also leads
    // to a shorter source.
    if (need > 0 && need <= capacity - 1) {
      const int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, src, length, out, capacity - 1);
      dst[n] = 0;
      return n;
    }
    // With ten letters and a capacity of 4 this runs seven times, until three are left.
    --length;
    // If the cut leaves a lead byte at the end, that goes too, as its second byte was just
    // removed.
    if (length > 0 && IsDBCSLeadByte(static_cast<BYTE>(src[length - 1]))) --length;
  }
  dst[0] = 0;
  return 0;
}

int Win32CodePage::ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) {
  if (capacity <= 0) return 0;
  int length = srcLength < 0 ? Length(src) : srcLength;
  const auto* in = reinterpret_cast<const wchar_t*>(src);
  while (length > 0) {
    const int need =
        WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, in, length, nullptr, 0, nullptr, nullptr);
    if (need > 0 && need <= capacity - 1) {
      const int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, in, length, dst, capacity - 1,
                                        nullptr, nullptr);
      dst[n] = '\0';
      return n;
    }
    --length;
    // Likewise for a surrogate pair: the first half is not kept without the second.
    if (length > 0 && src[length - 1] >= 0xD800 && src[length - 1] < 0xDC00) --length;
  }
  dst[0] = '\0';
  return 0;
}

bool Win32CodePage::IsLeadByte(unsigned char byte) { return IsDBCSLeadByte(byte) != 0; }

TimeOfDay Win32Clock::LocalTimeOfDay() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wHour, t.wMinute, t.wSecond};
}

int64_t Win32Clock::SecondsSince1970() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  // The two 32-bit halves are joined here, since a FILETIME is not to be read as one 64-bit number
  // directly.
  ULARGE_INTEGER v;
  v.LowPart = ft.dwLowDateTime;
  v.HighPart = ft.dwHighDateTime;
  // A FILETIME counts steps of 100 nanoseconds, ten million to the second.
  constexpr uint64_t kTicksPerSecond = 10000000ULL;
  constexpr uint64_t kEpochDifference = 11644473600ULL;  // 1601-01-01 to 1970-01-01
  // Five seconds after the start of 1970 the division gives 11644473605, and the subtraction
  // leaves 5.
  return static_cast<int64_t>(v.QuadPart / kTicksPerSecond - kEpochDifference);
}

FilePort& Win32Files() {
  // Built at the first call and kept until the program ends, so callers may hold on to the
  // reference.
  static Win32FilePort port;
  return port;
}
CodePagePort& Win32Ansi() {
  static Win32CodePage port;
  return port;
}
ClockPort& Win32Time() {
  static Win32Clock port;
  return port;
}
