// Runs the real import program (KVAIMP.EXE) as a separate process, started the way the UI
// add-on starts it: with a window of this test in the foreground (with or without the
// recipient list 1008, or none at all). The program's dialogs are driven as a user would,
// and the test checks what the user sees, the result file and the command posted back.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testing/uidriver/uidriver.h"

namespace import_test {

namespace ud = ui_driver;
constexpr const wchar_t kRunCaption[] = L"Importar Dados do Destinatário do Fax";
constexpr const wchar_t kConfirmCaption[] = L"Importar Dados do Destinatário do Fax - Confirmação";
constexpr const wchar_t kNothing[] = L"Nenhuma entrada a ser importada.";
constexpr const wchar_t kCsvTitle[] = L"Importar Arquivo CSV";
constexpr const wchar_t kCsvSource[] = L"Valores Separados por Vírgulas (CSV)";
constexpr const wchar_t kLimitText[] =
    L"Os destinatários selecionados na lista atingiram o limite máximo de entradas.\n"
    L"Você não pode importar mais de 50 destinatários.";

// A build-tree path as Windows shows it (backslashes).
inline std::wstring WindowsPath(const char* s) {
  std::wstring w;
  for (; *s; ++s) w.push_back(*s == '/' ? L'\\' : static_cast<unsigned char>(*s));
  return w;
}

inline std::wstring TestData(const wchar_t* name) {
  return WindowsPath(KV_TESTDATA) + L"\\" + name;
}

// A fresh folder for one test's files.
// Only a folder this call creates counts: one left by an earlier run may hold files.
inline std::wstring TempFolder() {
  wchar_t base[MAX_PATH];
  GetTempPathW(MAX_PATH, base);
  for (unsigned n = GetTickCount();; ++n) {
    const std::wstring dir = std::wstring(base) + L"kvimp_test_" + std::to_wstring(n);
    if (CreateDirectoryW(dir.c_str(), nullptr)) return dir;
    if (GetLastError() != ERROR_ALREADY_EXISTS) {
      ADD_FAILURE() << "cannot create a folder for the test";
      return dir;
    }
  }
}

inline bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::string ReadFile(const std::wstring& path) {
  std::string bytes;
  HANDLE h =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return bytes;
  char buf[4096];
  DWORD got = 0;
  while (::ReadFile(h, buf, sizeof buf, &got, nullptr) && got > 0) bytes.append(buf, got);
  CloseHandle(h);
  return bytes;
}

inline void WriteFile(const std::wstring& path, const std::string& bytes) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  ::WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(h);
}

// The expected result file of entry records.
inline std::string EntryResult(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out(4, '\0');
  const uint32_t n = static_cast<uint32_t>(entries.size());
  std::memcpy(out.data(), &n, 4);
  for (const auto& [name, number] : entries) {
    out += name + std::string(31 - name.size(), '\0');
    out += number + std::string(31 - number.size(), '\0');
  }
  return out;
}

// The window that starts the program: on a thread of its own with a message loop, as the
// recipient or directory dialog of the printing application would be. It records the
// commands posted to it and, at each, whether it was enabled and in the foreground.
class Starter {
 public:
  struct Command {
    WPARAM id;
    bool enabled;
    bool foreground;
  };

  Starter(const wchar_t* caption, bool withRecipientList)
      : caption_(caption), withList_(withRecipientList) {
    thread_ = std::thread([this] { Loop(); });
    ud::WaitUntil([this] { return window_.load() != nullptr; }, 5000, "the starting window");
  }
  ~Starter() {
    if (window_.load()) PostMessageW(window_.load(), WM_CLOSE, 0, 0);
    thread_.join();
  }
  HWND hwnd() const { return window_.load(); }
  void ComeForward() const {
    SetForegroundWindow(hwnd());
    ud::WaitUntil([this] { return GetForegroundWindow() == hwnd(); }, 3000, "the window in front");
  }
  std::vector<Command> Commands() {
    std::lock_guard<std::mutex> lock(mutex_);
    return commands_;
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<Starter*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    if (msg == WM_COMMAND && lp == 0 && self) {
      std::lock_guard<std::mutex> lock(self->mutex_);
      self->commands_.push_back({wp, IsWindowEnabled(w) != FALSE, GetForegroundWindow() == w});
      return 0;
    }
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
  }
  void Loop() {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KvImportStarter";
    RegisterClassW(&wc);  // fails harmlessly when a previous starter registered it
    HWND w = CreateWindowW(L"KvImportStarter", caption_, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                           300, 200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    if (withList_)
      CreateWindowW(L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, w,
                    reinterpret_cast<HMENU>(1008), GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(w);
    window_ = w;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    window_ = nullptr;
  }

  const wchar_t* caption_;
  bool withList_;
  std::atomic<HWND> window_{nullptr};
  std::thread thread_;
  std::mutex mutex_;
  std::vector<Command> commands_;
};

// One run of the program, a process of its own; ended by its handle if a test leaves it
// running. It starts in `folder` when one is given, else in the test's current folder.
class Program {
 public:
  explicit Program(const std::wstring& tail, const wchar_t* exe = L"KVAIMP.EXE",
                   const wchar_t* folder = nullptr) {
    std::wstring cmd = L"\"" + WindowsPath(KV_DELIVERABLES_DIR) + L"\\" + exe + L"\"";
    if (!tail.empty()) cmd += L" " + tail;
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    started_ = CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, folder, &si,
                              &pi_) != FALSE;
    EXPECT_TRUE(started_) << "cannot start the program";
  }
  ~Program() {
    if (!started_) return;
    if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(pi_.hProcess, 9);
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }
  // The exit code once the program has ended; fails the test if it does not end in time.
  DWORD WaitForExit(DWORD timeoutMs = 10000) {
    if (!started_) return 0xFFFFFFFF;
    if (WaitForSingleObject(pi_.hProcess, timeoutMs) != WAIT_OBJECT_0) {
      ADD_FAILURE() << "the program did not end";
      return 0xFFFFFFFF;
    }
    DWORD code = 0;
    GetExitCodeProcess(pi_.hProcess, &code);
    return code;
  }

 private:
  PROCESS_INFORMATION pi_ = {};
  bool started_ = false;
};

// WIN.INI [Mail] MAPIX and the address-book library in the registry, for one test.
class SourceSettings {
 public:
  SourceSettings(bool mapix, const char* wabLibrary) {
    WriteProfileStringW(L"Mail", L"MAPIX", mapix ? L"1" : L"0");
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath");
    if (wabLibrary != nullptr) {
      HKEY key = nullptr;
      RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath", 0, nullptr, 0,
                      KEY_WRITE, nullptr, &key, nullptr);
      RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(wabLibrary),
                     static_cast<DWORD>(std::strlen(wabLibrary) + 1));
      RegCloseKey(key);
    }
  }
  ~SourceSettings() {
    WriteProfileStringW(L"Mail", L"MAPIX", nullptr);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath");
  }
};

// The source dialog of the program, once it is shown.
inline HWND WaitForSourceDialog() {
  HWND dlg = ud::WaitForWindow(kRunCaption);
  if (dlg != nullptr) {
    EXPECT_NE(GetDlgItem(dlg, 1056), nullptr) << "not the source dialog";
  }
  return dlg;
}

inline int IndexOf(const std::vector<std::wstring>& items, const std::wstring& text) {
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  ADD_FAILURE() << "no list item " << std::string(text.begin(), text.end());
  return -1;
}

// Chooses the CSV source (found by headings when `byHeadings`) and the file.
inline void ChooseCsv(const std::wstring& file, bool byHeadings = true) {
  HWND src = WaitForSourceDialog();
  ASSERT_NE(src, nullptr);
  ud::SelectListItem(src, 1056, IndexOf(ud::ListItems(src, 1056), kCsvSource));
  ASSERT_TRUE(ud::IsVisible(src, 1057));
  if (byHeadings) ud::Click(src, 1057);
  ud::Click(src, IDOK);
  ud::AnswerFileDialog(kCsvTitle, file);
}

// Expects the warning that nothing is imported and answers it.
inline void ExpectNothingImported() {
  const ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, kRunCaption);
  EXPECT_EQ(box.text, kNothing);
  if (box.window) ud::Answer(box, IDOK);
}

// The end of every run with a starting window: one command, with the window enabled and in
// front when it arrived.
inline void ExpectEnd(Program& program, Starter& starter, WPARAM command) {
  EXPECT_EQ(program.WaitForExit(), 0u);
  ud::WaitUntil([&] { return !starter.Commands().empty(); }, 3000, "the command");
  Sleep(200);  // a second command would have arrived by now
  const auto commands = starter.Commands();
  ASSERT_EQ(commands.size(), 1u);
  EXPECT_EQ(commands[0].id, command);
  EXPECT_TRUE(commands[0].enabled);
  EXPECT_TRUE(commands[0].foreground);
  EXPECT_TRUE(IsWindowEnabled(starter.hwnd()));
}

// While the program still shows a dialog: the starting window is disabled again (a closing
// dialog may enable its owner by itself) and another window is made active, so that only
// the program's own end step can enable and raise the starting window.
inline void TakeAwayTheStartingWindow(Starter& starter, Starter& other) {
  EnableWindow(starter.hwnd(), FALSE);
  other.ComeForward();
}

// Selects every candidate of dialog 102 and adds them.
inline void AddAllCandidates(HWND dlg) {
  const int n = static_cast<int>(ud::ListItems(dlg, 1004).size());
  for (int i = 0; i < n; ++i) ud::SelectListItem(dlg, 1004, i, i > 0);
  ud::Click(dlg, 1001);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

inline Entries PeopleSelected(int persons) {
  Entries e = {{"Ana (Vendas)", "(11)555-12R.3"}, {"Caio", "2222"}};
  for (int i = 1; i <= persons; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "Pessoa %02d", i);
    e.push_back({name, std::to_string(3000 + i)});
  }
  return e;
}

inline std::wstring CaptionOf102(const std::wstring& file) { return L"Importar CSV - " + file; }

// In dialog 102: adds the first candidate (selected from the start) and presses OK. Returns
// the confirmation dialog that follows.
inline HWND SelectFirstCandidate(const std::wstring& file) {
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  if (dlg == nullptr) return nullptr;
  ud::Click(dlg, 1001);
  EXPECT_EQ(ud::ListItems(dlg, 1002).size(), 1u);
  ud::Click(dlg, IDOK);
  return ud::WaitForWindow(kConfirmCaption);
}

}  // namespace import_test
