#include "ui/directory/directory_copy.h"

#include <cstdint>
#include <memory>
#include <new>
#include <string>

#include "ui/directory/directory_store.h"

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
  // The copy is made in a temporary file created afresh beside the target (never one that
  // is already there, which another user could have planted), then renamed into place.
  std::u16string fresh;
  bool ok;
  {
    File from(files, files.OpenExisting(source));
    File to(files, from.IsOpen()
                       ? CreateTemporaryFile(files, target, std::u16string(target) + u".NEW", fresh)
                       : kNoFile);
    ok = from.IsOpen() && to.IsOpen() && CopyContent(from, to);
  }
  if (ok) {
    if (files.Exists(target)) files.SetNormalAttributes(target);
    ok = files.Replace(target, fresh.c_str());
  }
  if (!ok && !fresh.empty()) files.Delete(fresh.c_str());
  return ok;
}
