/*
 * Runs KVDIR.EXE as a child process with its output sent to files, and gives the tests raw file
 * access and code page conversion. RunKvdirExe creates the two files, waits for the process,
 * decodes what it wrote and deletes them. The folder must exist already, and runs sharing one must
 * not overlap, since the file names are fixed.
 */
#include "tools/kvdir/kvdir_wine_test_support.h"

#include <gtest/gtest.h>

std::wstring DecodeBytes(const std::string& bytes, UINT cp) {
  const int n =
      MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
  // The first call only measures; empty input or a failure gives an empty string.
  std::wstring w(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
  if (n > 0) MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), w.data(), n);
  return w;
}

std::wstring ThroughOem(const std::wstring& w) {
  const int n = WideCharToMultiByte(GetOEMCP(), 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string bytes(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0) {
    WideCharToMultiByte(GetOEMCP(), 0, w.data(), static_cast<int>(w.size()), bytes.data(), n,
                        nullptr, nullptr);
  }
  return DecodeBytes(bytes, GetOEMCP());
}

std::string ReadFileBytes(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // The marker lets a comparison tell a missing file from an empty one.
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  // One read of at most 1 MiB; the string is then cut to the bytes received.
  std::string s(1 << 20, '\0');
  DWORD n = 0;
  ReadFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
  CloseHandle(h);
  s.resize(n);
  return s;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  // ASSERT_NE returns from this function only, so the calling test carries on.
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "cannot write the fixture";
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
}

KvdirRun RunKvdirExe(const std::wstring& args, const std::wstring& folder) {
  const std::wstring outPath = folder + L"\\kvdir_out.txt", errPath = folder + L"\\kvdir_err.txt";
  // The handles must be inheritable, and CreateProcessW must be told to pass them on, for the
  // child to write to them.
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE out =
      CreateFileW(outPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  HANDLE err =
      CreateFileW(errPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  si.hStdError = err;
  // CreateProcessW may write into the command line, hence a modifiable string. The quotes allow
  // spaces in the path.
  std::wstring cmd = L"\"" + std::wstring(L"" KV_DELIVERABLES_DIR) + L"\\KVDIR.EXE\" " + args;
  PROCESS_INFORMATION pi = {};
  KvdirRun r;
  const BOOL started = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                      nullptr, nullptr, &si, &pi);
  EXPECT_TRUE(started) << "KVDIR.EXE did not start";
  if (started) {
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &r.code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  // The files cannot be deleted below while these handles are open.
  CloseHandle(out);
  CloseHandle(err);
  // Without a console the program writes in the OEM code page, as a console shows it.
  r.out = DecodeBytes(ReadFileBytes(outPath), GetOEMCP());
  r.err = DecodeBytes(ReadFileBytes(errPath), GetOEMCP());
  DeleteFileW(outPath.c_str());
  DeleteFileW(errPath.c_str());
  return r;
}
