/*
 * Prepares what a started import program will find: environment variables naming a description
 * file and a log, a replaced or absent mapi32.dll in the system directory, and registry overrides
 * that select it. Each arrangement lasts as long as its object, since the constructor makes the
 * change and the destructor undoes it. The environment, the system directory and the registry are
 * shared, so two live objects of one class would overwrite each other's state. Create the objects
 * before starting the program, because a child gets its environment at its start.
 */
#include "testing/fakes/mapi/fake_addressbook_setup.h"

#include <windows.h>

#include <sstream>

namespace fake_ab_setup {
namespace {
std::wstring BinDir() {
  std::wstring w;
  // Widens byte by byte, which is right only for an ASCII path: "Z:/out/bin" becomes "Z:\out\bin".
  for (const char* s = KV_BIN_DIR; *s; ++s) w.push_back(*s == '/' ? L'\\' : *s);
  return w;
}

std::string ReadAll(const std::wstring& path) {
  std::string bytes;
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // A file that cannot be opened reads the same as an empty one, so Log() then returns no lines.
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[8192];
  DWORD got = 0;
  while (ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
}

bool WriteAll(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok = WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
  return ok && written == bytes.size();
}

// Wine reads WINEDLLOVERRIDES from the environment it was started with, not from one that
// a Windows parent passes to CreateProcess; its per-program registry overrides do reach the
// programs a test starts.
constexpr const wchar_t* kPrograms[] = {L"KVAIMP.EXE", L"KVBIMP.EXE"};

void SetNativeMapi(bool on) {
  for (const wchar_t* program : kPrograms) {
    const std::wstring app = std::wstring(L"Software\\Wine\\AppDefaults\\") + program;
    const std::wstring overrides = app + L"\\DllOverrides";
    if (on) {
      HKEY key = nullptr;
      RegCreateKeyExW(HKEY_CURRENT_USER, overrides.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                      nullptr);
      const wchar_t native[] = L"native";
      RegSetValueExW(key, L"mapi32", 0, REG_SZ, reinterpret_cast<const BYTE*>(native),
                     sizeof native);
      RegCloseKey(key);
    } else {
      // RegDeleteKeyW refuses a key that still has subkeys, so DllOverrides must go before its
      // parent.
      RegDeleteKeyW(HKEY_CURRENT_USER, overrides.c_str());
      RegDeleteKeyW(HKEY_CURRENT_USER, app.c_str());
    }
  }
}

std::wstring TempName(const wchar_t* prefix) {
  wchar_t dir[MAX_PATH], name[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  // With 0 as the number, Windows picks an unused name and creates the file, which keeps the name
  // reserved.
  GetTempFileNameW(dir, prefix, 0, name);
  return name;
}
}  // namespace

std::wstring FakeMapiPath() { return BinDir() + L"\\fakemapi\\MAPI32.DLL"; }
std::wstring FakeWabPath() { return BinDir() + L"\\fakewab\\WAB32.DLL"; }
std::wstring PlantedPath() { return BinDir() + L"\\PLANTED.DLL"; }

Description::Description(const std::string& text)
    : file_(TempName(L"kab")), log_(TempName(L"kal")) {
  WriteAll(file_, text);
  WriteAll(log_, std::string());
  SetEnvironmentVariableW(L"KV_FAKE_AB", file_.c_str());
  SetEnvironmentVariableW(L"KV_FAKE_AB_LOG", log_.c_str());
}

Description::~Description() {
  SetEnvironmentVariableW(L"KV_FAKE_AB", nullptr);
  SetEnvironmentVariableW(L"KV_FAKE_AB_LOG", nullptr);
  DeleteFileW(file_.c_str());
  DeleteFileW(log_.c_str());
}

std::vector<std::string> Description::Log() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadAll(log_));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

SystemMapi::SystemMapi(Kind kind) {
  wchar_t dir[MAX_PATH] = {};
  GetSystemDirectoryW(dir, MAX_PATH);
  path_ = std::wstring(dir) + L"\\mapi32.dll";
  // Kept apart from the contents, so the destructor can tell an absent file from an empty one. The
  // bytes must be read before the copy or deletion below.
  hadFile_ = GetFileAttributesW(path_.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (hadFile_) saved_ = ReadAll(path_);
  if (kind == kFake)
    CopyFileW(FakeMapiPath().c_str(), path_.c_str(), FALSE);
  else
    DeleteFileW(path_.c_str());
  SetNativeMapi(true);
}

SystemMapi::~SystemMapi() {
  SetNativeMapi(false);
  if (hadFile_)
    WriteAll(path_, saved_);
  else
    DeleteFileW(path_.c_str());
}

}  // namespace fake_ab_setup
