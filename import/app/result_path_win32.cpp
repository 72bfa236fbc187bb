/*
 * Turns the wide command line into the ANSI result path in two tries: the path as given, then the
 * same path with its folder in short form. Both go through one conversion that accepts only a
 * lossless result, so the path comes back exact or empty.
 */
#include "import/app/result_path_win32.h"

#include <windows.h>

#include <vector>

#include "import/core/run_setup.h"

namespace {
// The ANSI form of `wide`; false when a character has none (it would become another one).
bool ToAnsiExactly(const std::wstring& wide, std::string* out) {
  out->clear();
  if (wide.empty()) return true;
  BOOL lossy = FALSE;
  // Without WC_NO_BEST_FIT_CHARS a similar-looking letter could be substituted and lossy would
  // stay FALSE.
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(),
                                    static_cast<int>(wide.size()), nullptr, 0, nullptr, &lossy);
  if (n <= 0 || lossy) return false;
  out->resize(static_cast<size_t>(n));
  lossy = FALSE;
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide.c_str(), static_cast<int>(wide.size()),
                      out->data(), n, nullptr, &lossy);
  if (lossy) out->clear();
  return !lossy;
}

// The folder by its short name, the file name as it is.
std::wstring WithShortFolder(const std::wstring& path) {
  const size_t slash = path.rfind(L'\\');
  if (slash == std::wstring::npos) return {};
  const std::wstring folder = path.substr(0, slash + 1);
  const DWORD n = GetShortPathNameW(folder.c_str(), nullptr, 0);
  if (n == 0) return {};
  std::vector<wchar_t> shortFolder(n + 1);
  const DWORD got = GetShortPathNameW(folder.c_str(), shortFolder.data(), n + 1);
  if (got == 0 || got > n) return {};
  std::wstring out(shortFolder.data(), got);
  if (out.empty() || out.back() != L'\\') out.push_back(L'\\');
  return out + path.substr(slash + 1);
}
}  // namespace

std::string ResultPathFromCommandLine(const wchar_t* commandLine) {
  const std::u16string tail = CommandLineTail(reinterpret_cast<const char16_t*>(commandLine));
  const std::u16string path16 = ResultPathFromTail(tail.c_str());
  const std::wstring path(path16.begin(), path16.end());
  std::string ansi;
  if (ToAnsiExactly(path, &ansi)) return ansi;
  // When WithShortFolder fails it gives an empty string, which converts successfully, so the
  // result is still empty.
  if (ToAnsiExactly(WithShortFolder(path), &ansi)) return ansi;
  return {};
}
