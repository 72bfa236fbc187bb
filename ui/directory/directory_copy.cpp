/*
 * Copies a file in pieces of 16384 bytes into a fresh file, which replaces the target only once
 * the copied length matches the source's size and the data is flushed.
 */
#include "ui/directory/directory_copy.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

namespace {
constexpr int32_t kWindow = 16384;

bool CopyContent(File& from, File& to) {
  const std::unique_ptr<uint8_t[]> window(new (std::nothrow) uint8_t[kWindow]);
  if (!window) return false;
  const int64_t size = from.Size();
  if (size < 0) return false;
  int64_t copied = 0;
  for (;;) {
    const int32_t n = from.Read(window.get(), kWindow);
    if (n < 0) return false;
    if (n == 0) break;
    if (!to.WriteAll(window.get(), n)) return false;
    copied += n;
  }
  // A read that ended early would leave a shortened copy.
  return copied == size && to.Port().Flush(to.Id());
}
}  // namespace

bool CopyDirectoryFile(FilePort& files, const char16_t* source, const char16_t* target) {
  const std::u16string fresh = std::u16string(target) + u".NEW";
  // A leftover fresh file may be read-only, which would make the truncating create fail.
  if (files.Exists(fresh.c_str())) files.SetNormalAttributes(fresh.c_str());
  bool ok;
  {
    // Both File objects end with this block, before the fresh file is moved or deleted below.
    File from(files, files.OpenExisting(source));
    File to(files, from.IsOpen() ? files.CreateTruncate(fresh.c_str()) : kNoFile);
    ok = from.IsOpen() && to.IsOpen() && CopyContent(from, to);
  }
  if (ok) {
    if (files.Exists(target)) files.SetNormalAttributes(target);
    ok = files.Replace(target, fresh.c_str());
  }
  if (!ok) files.Delete(fresh.c_str());
  return ok;
}
