/*
 * Keeps the add-on's shared state in one static object and builds the help file path from it. The
 * module handle must be set first. Each GetHelpFilePath call rewrites the same buffer and returns
 * it, empty on failure.
 */
#include "ui/frame/ui_module.h"

#include <cwchar>

namespace {
constexpr UINT kHelpFileNameString = 700;
}

UiModuleState& UiModule() {
  static UiModuleState state;
  return state;
}

const wchar_t* GetHelpFilePath() {
  UiModuleState& s = UiModule();
  wchar_t name[MAX_PATH] = {};
  if (LoadStringW(s.module, kHelpFileNameString, name, MAX_PATH) <= 0 || name[0] == L'\0') {
    s.helpPath[0] = L'\0';
    return s.helpPath;
  }
  wchar_t path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameW(s.module, path, MAX_PATH);
  wchar_t* slash = (n > 0) ? std::wcsrchr(path, L'\\') : nullptr;
  wchar_t* fileStart = slash ? slash + 1 : path;  // no backslash: the whole path is replaced
  const size_t room = static_cast<size_t>(MAX_PATH - (fileStart - path));
  // room includes the terminator: with 10 places left, a name of 9 characters still fits.
  if (std::wcslen(name) >= room) {
    s.helpPath[0] = L'\0';
    return s.helpPath;
  }
  std::wcscpy(fileStart, name);
  const size_t cap = sizeof(s.helpPath) / sizeof(s.helpPath[0]);
  std::wcsncpy(s.helpPath, path, cap - 1);
  s.helpPath[cap - 1] = L'\0';
  return s.helpPath;
}
