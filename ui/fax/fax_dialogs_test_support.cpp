#include "ui/fax/fax_dialogs_test_support.h"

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

bool StandInLocate(HWND) { return Directory().usable; }
const wchar_t* StandInPath() { return kDirectoryPath; }
bool StandInList(HWND, HWND list) {
  if (Directory().listFails) return false;
  for (const std::wstring& e : Directory().entries) {
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(e.c_str()));
  }
  return true;
}
int StandInWrite(const wchar_t* oldDisplay, const FaxRecipient& r, const RecipientDetails&) {
  Directory().writes.push_back({oldDisplay ? oldDisplay : L"", r.name, r.faxNumber});
  return Directory().writeStatus;
}
const RecipientDirectoryOps kStandIn = {&StandInLocate, &StandInPath, &StandInList, &StandInWrite};
}  // namespace

Calls& Seen() {
  static Calls calls;
  return calls;
}

DirectoryStandIn& Directory() {
  static DirectoryStandIn d;
  return d;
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
  Directory() = DirectoryStandIn{};
  Directory().usable = false;
  SetRecipientDirectory(&kStandIn);
  SetHost(1, 0);
  FaxJob().deviceBlock = device_.data();
}

void FaxDialogTest::TearDown() {
  SetRecipientDirectory(nullptr);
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
