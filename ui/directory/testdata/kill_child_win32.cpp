// dir_kill_child FOLDER SEED FIRST MAPPING: the child of the Win32 kill test. Runs the kill
// test's operations from FIRST on, on FOLDER\DIR.RFD through the Win32 file port (with
// FOLDER\OLD.RFD for the conversions), marking its progress in the named shared memory
// MAPPING, until the parent terminates it.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdlib>
#include <string>

#include "common/ports_win32.h"
#include "ui/directory/directory_kill_test_support.h"

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 5) return 2;
  const std::wstring folder = argv[1];
  const auto seed = static_cast<uint32_t>(std::wcstoul(argv[2], nullptr, 10));
  const int first = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
  HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, argv[4]);
  if (mapping == nullptr) return 3;
  auto* progress = static_cast<KillProgress*>(
      MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(KillProgress)));
  if (progress == nullptr) return 4;
  const std::u16string path(reinterpret_cast<const char16_t*>((folder + L"\\DIR.RFD").c_str()));
  const std::u16string oldPath(reinterpret_cast<const char16_t*>((folder + L"\\OLD.RFD").c_str()));
  Win32FilePort files;
  Win32CodePage cp;
  DirectoryStore store(files, cp);
  store.SelectDirectoryFile(path);
  RunKillLoop(store, oldPath, seed, first, 1 << 30, *progress);
  return 0;
}
