// KVDIR.EXE, the Windows console program: arguments from the wide command line, text for
// the console written as UTF-16 to a console and in the console's code page to a file or
// pipe, directory text in the system's ANSI code page.
#include <windows.h>
// shellapi.h needs windows.h first.
#include <shellapi.h>

#include <string>

#include "common/ports_win32.h"
#include "tools/kvdir/kvdir.h"

namespace {

class Win32Console : public KvdirConsole {
 public:
  void Out(std::u16string_view line) override { Put(GetStdHandle(STD_OUTPUT_HANDLE), line); }
  void Err(std::u16string_view line) override { Put(GetStdHandle(STD_ERROR_HANDLE), line); }
  bool Data(std::string_view bytes, bool utf8) override {
    HANDLE h = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (GetConsoleMode(h, &mode)) {
      // Shown on a console: as text, whatever the console's code page.
      const UINT cp = utf8 ? CP_UTF8 : CP_ACP;
      const int n =
          MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
      std::wstring wide(n > 0 ? static_cast<size_t>(n) : 0, L'\0');
      if (n > 0) {
        MultiByteToWideChar(cp, 0, bytes.data(), static_cast<int>(bytes.size()), wide.data(), n);
      }
      DWORD written = 0;
      return wide.empty() ||
             WriteConsoleW(h, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    }
    size_t done = 0;
    while (done < bytes.size()) {
      DWORD written = 0;
      const DWORD chunk =
          static_cast<DWORD>(bytes.size() - done > (1u << 20) ? (1u << 20) : bytes.size() - done);
      if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
        return false;
      }
      done += written;
    }
    return true;
  }
  void AppendSortKey(std::u16string_view display, std::string& key) override {
    // The sorted list box orders its strings as the system compares them, case ignored.
    const auto* text = reinterpret_cast<const wchar_t*>(display.data());
    const int length = static_cast<int>(display.size());
    const DWORD flags = LCMAP_SORTKEY | NORM_IGNORECASE;
    const int n =
        length == 0 ? 0 : LCMapStringW(LOCALE_USER_DEFAULT, flags, text, length, nullptr, 0);
    if (n <= 0) {
      KvdirConsole::AppendSortKey(display, key);
      return;
    }
    const size_t at = key.size();
    key.resize(at + static_cast<size_t>(n));
    LCMapStringW(LOCALE_USER_DEFAULT, flags, text, length, reinterpret_cast<wchar_t*>(&key[at]), n);
    // The key ends in a zero byte; without it a key that is the start of another sorts first.
    if (!key.empty() && key.back() == '\0') key.pop_back();
  }

 private:
  static void Put(HANDLE h, std::u16string_view line) {
    std::wstring text(reinterpret_cast<const wchar_t*>(line.data()), line.size());
    text += L"\r\n";
    DWORD mode = 0, written = 0;
    if (GetConsoleMode(h, &mode)) {
      WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
      return;
    }
    UINT cp = GetConsoleOutputCP();
    if (cp == 0) cp = GetOEMCP();
    const int n = WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    if (n <= 0) return;
    std::string bytes(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(cp, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr,
                        nullptr);
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  }
};

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::u16string> args;
  for (int i = 1; argv != nullptr && i < argc; ++i) {
    args.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
  }
  if (argv != nullptr) LocalFree(argv);
  Win32FilePort files;
  Win32CodePage codePage;
  Win32Console console;
  KvdirEnv env{files, codePage, console};
  return RunKvdir(args, env);
}
