#include "ui/fax/fax_dialogs_test_support.h"

#include <cstdlib>

#include "common/host_values.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/frame/ui_module.h"

using namespace ui_driver;

namespace fax_test {
namespace {
BOOL WINAPI FakeWinHelp(HWND, LPCWSTR, UINT command, ULONG_PTR data) {
  Seen().help.push_back({command, data});
  return TRUE;
}

BOOL WINAPI FakeBeep(UINT) {
  ++Seen().beeps;
  return TRUE;
}

}  // namespace

Calls& Seen() {
  static Calls calls;
  return calls;
}

std::wstring WindowsFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetWindowsDirectoryW(dir, MAX_PATH);
  std::wstring path = dir;
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

std::wstring DefaultDirectory() { return WindowsFile(L"DEFAULT.RFD"); }

std::string ReadBytes(const std::wstring& path) {
  std::string bytes;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return bytes;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) bytes.append(buf, n);
  CloseHandle(f);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
  ASSERT_EQ(n, bytes.size());
}

std::string DirectoryHead() { return std::string("KOTA_TRAVO_RUNE_FAX_DATA_FILE_2000\n"); }

std::string IndividualRecord(const std::string& name, const std::string& fax) {
  // Name, number, four empty details, send kind 0, print at relay 0, no station, no
  // destinations, mode 0, and four empty fields: mailbox id and password, F code and its
  // password.
  return "\x01" + name + "\x03" + fax + "\x03\x03\x03\x03\x03" + "0\x03" + "0\x03" + "\x03" +
         "0\x03" + "0\x03" + "\x03\x03\x03\x03" + "\x04";
}

FileHeld::FileHeld(const std::wstring& path) {
  static int serial = 0;
  const std::wstring base =
      L"KvFaxHolder" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++serial);
  opened_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_open").c_str());
  close_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_close").c_str());
  std::wstring command = L"\"" KV_BIN_DIR L"\\dir_file_holder.exe\" \"" + path + L"\" " + base;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &process_)) {
    ADD_FAILURE() << "the file holder did not start";
    return;
  }
  EXPECT_EQ(WaitForSingleObject(opened_, 10000), WAIT_OBJECT_0) << "the file was not held";
}

FileHeld::~FileHeld() {
  SetEvent(close_);
  if (process_.hProcess != nullptr) {
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  CloseHandle(opened_);
  CloseHandle(close_);
}

void FaxDialogTest::SetUp() {
  SetUiInstance(GetModuleHandleW(nullptr));
  HMODULE self = GetModuleHandleW(nullptr);
  help_ = std::make_unique<ScopedImportPatch>(self, "user32.dll", "WinHelpW",
                                              reinterpret_cast<void*>(&FakeWinHelp));
  beep_ = std::make_unique<ScopedImportPatch>(self, "user32.dll", "MessageBeep",
                                              reinterpret_cast<void*>(&FakeBeep));
  ASSERT_TRUE(help_->active());
  ASSERT_TRUE(beep_->active());
  Seen().beeps = 0;
  Seen().help.clear();
  for (const wchar_t* name : {L"RFD.INI", L"DEFAULT.RFD", L"DEFAULT.TMP"}) {
    SetFileAttributesW(WindowsFile(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(WindowsFile(name).c_str());
  }
  SetHost(1, 0);
  FaxJob().deviceBlock = device_.data();
}

void FaxDialogTest::TearDown() {
  DirectoryModule().store.SetAllocator(&std::malloc);
  FaxJob().deviceBlock = nullptr;
}

void FaxDialogTest::SetHost(int32_t g4Offered, int32_t speedDial999) {
  HostSettingsView::Set(device_.data(), host_values::kG4Offered, g4Offered);
  HostSettingsView::Set(device_.data(), host_values::kSpeedDial999, speedDial999);
}

INT_PTR ShowRecipientDialog() {
  return DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_FAX_RECIPIENT), nullptr,
                         RecipientDlgProc, 0);
}

INT_PTR ShowPrompt() {
  return DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_FAX_PROMPT), nullptr, FaxPromptDlgProc,
                         0);
}

INT_PTR ShowComm(HWND owner) {
  return DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_FAX_COMM), owner, CommDlgProc, 0);
}

HWND FocusOf(HWND dlg) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &info);
  return info.hwndFocus;
}

void AddRecipient(HWND dlg, const std::wstring& name, const std::wstring& number) {
  SetText(dlg, IDC_RCP_NAME, name);
  SetText(dlg, IDC_RCP_NUMBER, number);
  Click(dlg, IDC_RCP_ADD);
}

void ExpectBox(const std::wstring& caption, const std::wstring& text, int button) {
  const MessageBoxInfo box = WaitForMessageBox();
  EXPECT_EQ(box.caption, caption);
  EXPECT_EQ(box.text, text);
  if (box.window != nullptr) Answer(box, button);
}

}  // namespace fax_test
