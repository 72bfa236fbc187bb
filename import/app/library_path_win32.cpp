#include "import/app/library_path_win32.h"

#include "common/library_path.h"

namespace {
constexpr DWORD kPathSize = 273;  // the remembered path holds at most 272 characters

std::string SystemDirectory() {
  char dir[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(dir, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(dir, n) : std::string();
}

// The registry value as text, expanded when it is REG_EXPAND_SZ; empty when it is missing,
// of another type or too long.
std::string RegistryLibraryValue() {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return {};
  char value[kPathSize + 1] = {};
  DWORD size = kPathSize;
  DWORD type = REG_NONE;
  const LONG read =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
  value[size < kPathSize ? size : kPathSize] = '\0';
  if (type == REG_SZ) return value;
  char expanded[kPathSize] = {};
  const DWORD n = ExpandEnvironmentStringsA(value, expanded, kPathSize);
  if (n == 0 || n > kPathSize) return {};
  return expanded;
}
}  // namespace

std::string RunTimeLibraryPath(const std::string& value) {
  return kvpath::SystemLibraryPath(value, SystemDirectory());
}

std::string AddressBookLibraryPath() {
  const std::string value = RegistryLibraryValue();
  return RunTimeLibraryPath(value.empty() ? std::string("WAB32.DLL") : value);
}

bool LibraryPresent(const std::string& fullPath) {
  if (!kvpath::IsFullPath(fullPath)) return false;
  const DWORD attributes = GetFileAttributesA(fullPath.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

HMODULE LoadRunTimeLibrary(const std::string& fullPath) {
  if (!kvpath::IsFullPath(fullPath)) return nullptr;
  return LoadLibraryExA(fullPath.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
