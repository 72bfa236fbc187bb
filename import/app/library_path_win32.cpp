#include "import/app/library_path_win32.h"

#include "common/library_path.h"

namespace {
constexpr DWORD kPathSize = 273;  // the remembered path holds at most 272 characters

std::string SystemDirectory() {
  char dir[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(dir, MAX_PATH);
  return n > 0 && n < MAX_PATH ? std::string(dir, n) : std::string();
}

enum class Value { kMissing, kText, kUnusable };

// The registry value, expanded when it is REG_EXPAND_SZ. A value of another type, too long or
// not expandable is unusable: it is refused rather than taken for a missing one, so that a
// damaged value never falls back to another library.
Value RegistryLibraryValue(std::string* out) {
  out->clear();
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return Value::kMissing;
  char value[kPathSize + 1] = {};
  DWORD size = kPathSize;
  DWORD type = REG_NONE;
  const LONG read =
      RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
  RegCloseKey(key);
  if (read == ERROR_FILE_NOT_FOUND) return Value::kMissing;
  if (read != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return Value::kUnusable;
  value[size < kPathSize ? size : kPathSize] = '\0';
  if (type == REG_SZ) {
    *out = value;
    return Value::kText;
  }
  char expanded[kPathSize] = {};
  const DWORD n = ExpandEnvironmentStringsA(value, expanded, kPathSize);
  if (n == 0 || n > kPathSize) return Value::kUnusable;
  *out = expanded;
  return Value::kText;
}
}  // namespace

std::string RunTimeLibraryPath(const std::string& value) {
  return kvpath::SystemLibraryPath(value, SystemDirectory());
}

std::string AddressBookLibraryPath() {
  std::string value;
  const Value found = RegistryLibraryValue(&value);
  if (found == Value::kUnusable) return std::string();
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
