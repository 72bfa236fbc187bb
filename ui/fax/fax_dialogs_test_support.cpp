/*
 * Prepares what the fax dialog tests run on: a device block with the host's settings, a Windows
 * directory cleared of directory files, and fakes for WinHelpW and MessageBeep that record into
 * Seen(). The show functions run a dialog modally, so they block the calling thread until the
 * dialog ends and then return its result.
 */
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

// One record for the whole program, because the fakes are plain functions with no object to write
// to.
Calls& Seen() {
  static Calls calls;
  return calls;
}

std::wstring DefaultDirectory() { return WindowsFile(L"DEFAULT.RFD"); }

std::string DirectoryHead() { return directory_files_test::Head(); }

void CatchHelpAndBeeps(std::unique_ptr<ScopedImportPatch>* help,
                       std::unique_ptr<ScopedImportPatch>* beep) {
  // The test program itself: only calls that go through its own import table are caught, not those
  // of other modules.
  HMODULE self = GetModuleHandleW(nullptr);
  *help = std::make_unique<ScopedImportPatch>(self, "user32.dll", "WinHelpW",
                                              reinterpret_cast<void*>(&FakeWinHelp));
  *beep = std::make_unique<ScopedImportPatch>(self, "user32.dll", "MessageBeep",
                                              reinterpret_cast<void*>(&FakeBeep));
  ASSERT_TRUE((*help)->active());
  ASSERT_TRUE((*beep)->active());
  Seen().beeps = 0;
  Seen().help.clear();
}

void FaxDialogTest::SetUp() {
  SetUiInstance(GetModuleHandleW(nullptr));
  CatchHelpAndBeeps(&help_, &beep_);
  // ASSERT_TRUE in CatchHelpAndBeeps leaves only that function, so a patch that failed has to be
  // noticed here.
  if (HasFatalFailure()) return;
  for (const wchar_t* name : {L"RFD.INI", L"DEFAULT.RFD", L"DEFAULT.TMP"}) {
    // DeleteFileW refuses a read-only file, hence the reset of the attributes. For a file that
    // does not exist both calls fail and are ignored.
    SetFileAttributesW(WindowsFile(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileW(WindowsFile(name).c_str());
  }
  SetHost(1, 0);
  FaxJob().deviceBlock = device_.data();
}

void FaxDialogTest::TearDown() {
  DirectoryModule().store.SetAllocator(&std::malloc);
  // device_ is destroyed with the fixture, so the job must not keep pointing into it.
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

// Asks about the thread that owns the dialog; GetFocus would answer only for the calling thread.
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

}  // namespace fax_test
