// Kill test of the directory store on the Win32 file port: a real Windows process
// (dir_kill_child.exe) runs the operations of directory_kill_test_support in a loop on a
// directory file and is terminated at random moments. After each kill the file must be
// exactly as before the interrupted operation or exactly as after it. KV_KILLS sets the
// number of kills (50 by default).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "common/ports_win32.h"
#include "ui/directory/directory_kill_test_support.h"

namespace {

std::u16string U16(const std::wstring& w) { return {w.begin(), w.end()}; }

bool ReadWhole(const std::wstring& path, std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  bytes.clear();
  char buf[16384];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0) bytes.append(buf, n);
  CloseHandle(h);
  return true;
}

bool WriteWhole(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD n = 0;
  const bool ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr) &&
                  n == bytes.size();
  CloseHandle(h);
  return ok;
}

// Files of the folder other than the directory and the old file: temporary files.
int Leftovers(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return 0;
  int n = 0;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L".." && name != L"DIR.RFD" && name != L"OLD.RFD") ++n;
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return n;
}

void RemoveFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name != L"." && name != L"..") DeleteFileW((folder + L"\\" + name).c_str());
    } while (FindNextFileW(h, &found));
    FindClose(h);
  }
  RemoveDirectoryW(folder.c_str());
}

TEST(DirectoryKillWin32Test, EveryTerminatedOperationLeavesTheOldOrTheNewFile) {
  const uint32_t seed = static_cast<uint32_t>(std::random_device{}()) ^ GetCurrentProcessId();
  SCOPED_TRACE("seed " + std::to_string(seed));
  wchar_t temp[MAX_PATH];
  ASSERT_NE(GetTempPathW(MAX_PATH, temp), 0u);
  const std::wstring folder =
      std::wstring(temp) + L"kv_dir_kill_" + std::to_wstring(GetCurrentProcessId());
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  const std::wstring dirFile = folder + L"\\DIR.RFD", oldFile = folder + L"\\OLD.RFD";
  const std::u16string path = U16(dirFile), oldPath = U16(oldFile);
  const std::string oldBytes = KillTestOldDirectory(seed);
  ASSERT_TRUE(WriteWhole(oldFile, oldBytes));
  KillModel model(path, oldPath, oldBytes, seed, KillTestDirectory(seed, 30));
  ASSERT_TRUE(WriteWhole(dirFile, model.State()));

  const std::wstring mappingName = L"kv_dir_kill_" + std::to_wstring(GetCurrentProcessId());
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                      sizeof(KillProgress), mappingName.c_str());
  ASSERT_NE(mapping, nullptr);
  auto* progress = static_cast<KillProgress*>(
      MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(KillProgress)));
  ASSERT_NE(progress, nullptr);

  std::mt19937 rng(seed);
  const char* env = std::getenv("KV_KILLS");
  const int kills = env != nullptr && std::atoi(env) > 0 ? std::atoi(env) : 50;
  KillFigures figures;
  for (int kill = 0; kill < kills; ++kill) {
    progress->ready = 0;
    progress->started = -1;
    progress->finished = -1;
    std::wstring command = L"\"" KV_BIN_DIR L"\\dir_kill_child.exe\" \"" + folder + L"\" " +
                           std::to_wstring(seed) + L" " + std::to_wstring(model.Next()) + L" " +
                           mappingName;
    STARTUPINFOW si{};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &si, &pi));
    // Wait for the child to begin its loop (it ends only when something is wrong).
    for (int waited = 0; progress->ready == 0 && waited < 20000; ++waited) {
      if (WaitForSingleObject(pi.hProcess, 1) == WAIT_OBJECT_0) break;
    }
    ASSERT_EQ(progress->ready, 1) << "the child did not start";
    Sleep(rng() % 40);
    TerminateProcess(pi.hProcess, 9);
    WaitForSingleObject(pi.hProcess, INFINITE);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);

    if (Leftovers(folder) > 0) ++figures.temporaries;
    std::string found;
    const bool exists = ReadWhole(dirFile, found);
    const int started = progress->started;
    const KillModel::Verdict verdict =
        model.AfterKill(started, progress->finished, exists ? &found : nullptr, figures);
    if (verdict == KillModel::kMissing || verdict == KillModel::kCorrupt) {
      if (exists) WriteWhole(folder + L"\\corrupt-" + std::to_wstring(started), found);
      ADD_FAILURE() << "operation " << started << ": the directory file is "
                    << (exists ? "neither the old nor the new one" : "missing");
      WriteWhole(dirFile, model.State());
    }
  }
  // One more replacement runs to its end: whatever a kill left behind is gone then.
  {
    Win32FilePort files;
    Win32CodePage cp;
    DirectoryStore store(files, cp);
    store.SelectDirectoryFile(path);
    EXPECT_EQ(store.DeleteDirectoryEntry(u"Ninguem <0>", kIndividualMark), DIR_OK);
  }
  figures.left = Leftovers(folder);
  std::printf("%s\n", figures.Text().c_str());
  EXPECT_EQ(figures.old + figures.fresh + figures.missing + figures.corrupt, kills);
  EXPECT_EQ(figures.missing, 0);
  EXPECT_EQ(figures.corrupt, 0);
  EXPECT_EQ(figures.left, 0);
  EXPECT_GT(figures.operations, 0);  // the children did get on with their work
  UnmapViewOfFile(progress);
  CloseHandle(mapping);
  if (!HasFailure()) RemoveFolder(folder);
}

}  // namespace
