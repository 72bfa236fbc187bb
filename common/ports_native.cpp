/*
 * Implements the file, code page and clock ports on Linux system calls. Path arguments are turned
 * into UTF-8 by NativePath first, and the opening calls meet in OpenLocked, which hands back a
 * descriptor only once it holds an exclusive lock. The other file calls take that descriptor as a
 * FileId and must come before Close. Failures come back as kNoFile, -1 or false. The Windows-1252
 * conversions work from constant tables, and both cut their output to the caller's buffer and
 * terminate it.
 */
#include "common/ports_native.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>

std::string NativePath(const char16_t* path) {
  std::string out;
  for (const char16_t* p = path; *p != 0; ++p) {
    uint32_t c = *p;
    // A surrogate pair is joined into one code point: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
    // 0x1F600. At the last unit p[1] is the terminator, which fails the range test, so the loop
    // does not step past the end.
    if (c >= 0xD800 && c < 0xDC00 && p[1] >= 0xDC00 && p[1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (p[1] - 0xDC00);
      ++p;
    }
    if (c == u'\\') c = u'/';
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      // Two bytes from 0x80 up to 0x7FF: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Four bytes for the joined pairs: 0x1F600 becomes F0 9F 98 80.
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {
FileId OpenLocked(const char16_t* path, int flags) {
  // O_CLOEXEC keeps a program started by this process from inheriting the descriptor, and with it
  // the lock. The mode counts only when O_CREAT makes the file, and the umask still reduces it.
  const int fd = ::open(NativePath(path).c_str(), flags | O_CLOEXEC, 0644);
  if (fd < 0) return kNoFile;
  // LOCK_NB makes a held lock an immediate failure instead of a wait. The lock belongs to this one
  // opening, not to the process, which is why a second opening in the same process is refused too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return kNoFile;
  }
  return fd;
}
}  // namespace

FileId NativeFilePort::OpenExisting(const char16_t* path) { return OpenLocked(path, O_RDWR); }

FileId NativeFilePort::CreateTruncate(const char16_t* path) {
  // Truncating only after the lock is held, so a file open elsewhere keeps its content.
  const FileId fd = OpenLocked(path, O_RDWR | O_CREAT);
  // On failure the descriptor is closed here, because the caller gets kNoFile and has nothing to
  // release.
  if (fd != kNoFile && ::ftruncate(static_cast<int>(fd), 0) != 0) {
    ::close(static_cast<int>(fd));
    return kNoFile;
  }
  return fd;
}

FileId NativeFilePort::CreateNew(const char16_t* path) {
  // O_EXCL also refuses a symbolic link of that name, wherever it points.
  return OpenLocked(path, O_RDWR | O_CREAT | O_EXCL);
}

// Closing also gives up the lock taken in OpenLocked, so the file can be opened again.
void NativeFilePort::Close(FileId file) { ::close(static_cast<int>(file)); }

// Returns the bytes read, which may be fewer than count, 0 at the end of the file and -1 on an
// error.
int32_t NativeFilePort::Read(FileId file, void* buffer, int32_t count) {
  return static_cast<int32_t>(::read(static_cast<int>(file), buffer, count));
}

// May write less than count; the caller has to compare the result with what it asked for.
int32_t NativeFilePort::Write(FileId file, const void* data, int32_t count) {
  return static_cast<int32_t>(::write(static_cast<int>(file), data, count));
}

bool NativeFilePort::Seek(FileId file, int64_t offset) {
  // lseek answers with the new position, so an error (-1) and an unexpected position both give
  // false.
  return ::lseek(static_cast<int>(file), offset, SEEK_SET) == offset;
}

int64_t NativeFilePort::Size(FileId file) {
  struct stat st {};
  return ::fstat(static_cast<int>(file), &st) == 0 ? st.st_size : -1;
}

bool NativeFilePort::Truncate(FileId file, int64_t size) {
  // ftruncate leaves the file position where it was. The Seek puts it at the new end, so the next
  // write continues there instead of leaving a gap of zeros.
  return ::ftruncate(static_cast<int>(file), size) == 0 && Seek(file, size);
}

bool NativeFilePort::Flush(FileId file) { return ::fsync(static_cast<int>(file)) == 0; }

bool NativeFilePort::SetNormalAttributes(const char16_t* path) {
  // As clearing the read-only attribute: the owner may write again; the access rights of
  // everyone else stay as they are.
  const std::string native = NativePath(path);
  struct stat st {};
  // The mask drops the file type bits that stat reports along with the permissions. A mode of 0444
  // becomes 0644.
  return ::stat(native.c_str(), &st) == 0 &&
         ::chmod(native.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0;
}

bool NativeFilePort::Delete(const char16_t* path) {
  return ::unlink(NativePath(path).c_str()) == 0;
}

bool NativeFilePort::Replace(const char16_t* target, const char16_t* replacement) {
  // rename takes the source first, the reverse of this method's arguments. It puts the new file in
  // place of the old in one step, and if the replacement is missing the target stays as it was.
  return std::rename(NativePath(replacement).c_str(), NativePath(target).c_str()) == 0;
}

bool NativeFilePort::Exists(const char16_t* path) {
  return ::access(NativePath(path).c_str(), F_OK) == 0;
}

bool NativeFilePort::CopyAccessRights(const char16_t* from, const char16_t* to) {
  struct stat st {};
  // A missing source counts as success, since there are no rights to copy; another stat error is a
  // failure.
  if (::stat(NativePath(from).c_str(), &st) != 0) return errno == ENOENT;
  return ::chmod(NativePath(to).c_str(), st.st_mode & 07777) == 0;
}

namespace {
// Code points of the bytes 0x80..0x9F in Windows-1252; the five unassigned bytes map to the
// control character of the same value, as the Windows conversion does.
constexpr char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Precomposed Latin-1 letters and their decomposition (base letter, combining mark).
struct Composition {
  // The mark follows the base letter in the text, so the pair is matched in that order.
  char16_t base, mark, composed;
};
constexpr Composition kCompositions[] = {
    {u'A', 0x300, 0xC0}, {u'A', 0x301, 0xC1}, {u'A', 0x302, 0xC2}, {u'A', 0x303, 0xC3},
    {u'A', 0x308, 0xC4}, {u'A', 0x30A, 0xC5}, {u'C', 0x327, 0xC7}, {u'E', 0x300, 0xC8},
    {u'E', 0x301, 0xC9}, {u'E', 0x302, 0xCA}, {u'E', 0x308, 0xCB}, {u'I', 0x300, 0xCC},
    {u'I', 0x301, 0xCD}, {u'I', 0x302, 0xCE}, {u'I', 0x308, 0xCF}, {u'N', 0x303, 0xD1},
    {u'O', 0x300, 0xD2}, {u'O', 0x301, 0xD3}, {u'O', 0x302, 0xD4}, {u'O', 0x303, 0xD5},
    {u'O', 0x308, 0xD6}, {u'U', 0x300, 0xD9}, {u'U', 0x301, 0xDA}, {u'U', 0x302, 0xDB},
    {u'U', 0x308, 0xDC}, {u'Y', 0x301, 0xDD}, {u'a', 0x300, 0xE0}, {u'a', 0x301, 0xE1},
    {u'a', 0x302, 0xE2}, {u'a', 0x303, 0xE3}, {u'a', 0x308, 0xE4}, {u'a', 0x30A, 0xE5},
    {u'c', 0x327, 0xE7}, {u'e', 0x300, 0xE8}, {u'e', 0x301, 0xE9}, {u'e', 0x302, 0xEA},
    {u'e', 0x308, 0xEB}, {u'i', 0x300, 0xEC}, {u'i', 0x301, 0xED}, {u'i', 0x302, 0xEE},
    {u'i', 0x308, 0xEF}, {u'n', 0x303, 0xF1}, {u'o', 0x300, 0xF2}, {u'o', 0x301, 0xF3},
    {u'o', 0x302, 0xF4}, {u'o', 0x303, 0xF5}, {u'o', 0x308, 0xF6}, {u'u', 0x300, 0xF9},
    {u'u', 0x301, 0xFA}, {u'u', 0x302, 0xFB}, {u'u', 0x308, 0xFC}, {u'y', 0x301, 0xFD},
    {u'y', 0x308, 0xFF}};

// Returns 0 when the pair has no entry. No composed letter has that value, so callers can test for
// it.
char16_t Compose(char16_t base, char16_t mark) {
  for (const Composition& c : kCompositions) {
    if (c.base == base && c.mark == mark) return c.composed;
  }
  return 0;
}

char AnsiOf(char16_t c) {
  // These ranges have the same value in Windows-1252 and in Unicode. The gap 0x80 to 0x9F is
  // looked up in kHigh instead, where the index is the byte less 0x80: 0x2013 stands at index 22
  // and gives 0x96.
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHigh[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';  // the code page's default character
}

int Length(const char16_t* s) {
  int n = 0;
  while (s[n] != 0) ++n;
  return n;
}
}  // namespace

int Cp1252CodePage::ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) {
  // The capacity includes the terminator, so with no room at all not even that is written.
  if (capacity <= 0) return 0;
  int n = 0;
  // A negative srcLength means that the source ends at its zero; with a given length, zeros inside
  // it are converted like other bytes. A capacity of 4 takes at most 3 characters.
  for (int i = 0; (srcLength < 0 ? src[i] != '\0' : i < srcLength) && n < capacity - 1; ++i) {
    const auto b = static_cast<unsigned char>(src[i]);
    dst[n++] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
  }
  dst[n] = 0;
  return n;
}

int Cp1252CodePage::ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) {
  if (capacity <= 0) return 0;
  const int length = srcLength < 0 ? Length(src) : srcLength;
  int n = 0;
  for (int i = 0; i < length && n < capacity - 1; ++i) {
    char16_t c = src[i];
    // The look ahead stops at length, so a combining mark beyond the given part is neither read
    // nor used.
    if (i + 1 < length) {
      const char16_t composed = Compose(c, src[i + 1]);
      if (composed != 0) {
        c = composed;
        // The mark is consumed with its letter: u'e' followed by 0x301 yields the single byte
        // 0xE9.
        ++i;
      }
    }
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < length) ++i;  // one default character per pair
    dst[n++] = AnsiOf(c);
  }
  dst[n] = '\0';
  return n;
}

TimeOfDay NativeClock::LocalTimeOfDay() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // localtime_r fills the caller's structure, so threads do not share a static result.
  localtime_r(&now, &local);
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t NativeClock::SecondsSince1970() { return static_cast<int64_t>(std::time(nullptr)); }
