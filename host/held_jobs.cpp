#include "host/held_jobs.h"

#include <cstring>
#include <string>

#include "common/host_values.h"
#include "host/held_job_rules.h"
#include "ui/resources/held_jobs_ids.h"

namespace {

// What the open held-job dialog works on; the dialogs are modal, one at a time.
struct HeldJobDialogState {
  HINSTANCE resources = nullptr;
  int32_t jobMode = 0;
  FaxDS* ds = nullptr;
  char* jobOwner = nullptr;
};
HeldJobDialogState g_heldJobs;

// A fixed-width 8-bit field: its text ends at its terminator or, in a damaged record, at
// the end of the field.
std::wstring FromAnsiField(const char* field, size_t size) {
  const int length = static_cast<int>(strnlen(field, size));
  int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, field, length, nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, field, length, wide.data(), n);
  return wide;
}

std::string ToAnsi(const std::wstring& text) {
  int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text.c_str(), -1, nullptr, 0, nullptr,
                              nullptr);
  if (n <= 1) return {};
  std::string ansi(n - 1, '\0');
  WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text.c_str(), -1, ansi.data(), n, nullptr,
                      nullptr);
  return ansi;
}

// The control's text, at most `limit` characters: a text put in past the edit's limit (by
// WM_SETTEXT or a paste) is cut here.
std::wstring ReadEdit(HWND dlg, int id, int limit) {
  std::wstring text(limit + 1, L'\0');
  int n = GetDlgItemTextW(dlg, id, text.data(), limit + 1);
  text.resize(n);
  return text;
}

std::u16string_view View(const std::wstring& text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

std::wstring LoadText(int id) {
  const wchar_t* text = nullptr;
  int n = LoadStringW(g_heldJobs.resources, id, reinterpret_cast<LPWSTR>(&text), 0);
  return n > 0 ? std::wstring(text, n) : std::wstring();
}

// Limits the edit and shows the 8-bit field of `size` bytes in it.
void SetupEdit(HWND dlg, int id, int limit, const char* field, size_t size) {
  SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, limit, 0);
  SetDlgItemTextW(dlg, id, FromAnsiField(field, size).c_str());
}

void FocusEdit(HWND dlg, int id) {
  HWND edit = GetDlgItem(dlg, id);
  SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
  SendMessageW(edit, EM_SETSEL, 0, -1);
}

void InitHeldJobDialog(HWND dlg) {
  bool secure = g_heldJobs.jobMode == host_values::kModeSecurePrint;
  SetWindowTextW(dlg, LoadText(secure ? IDS_HELD_TITLE_SECURE : IDS_HELD_TITLE_SAMPLE).c_str());
  const FaxDS& ds = *g_heldJobs.ds;
  SetupEdit(dlg, IDC_HELD_USER_ID, held_jobs::kUserIdLimit, ds.userId, sizeof ds.userId);
  SetupEdit(dlg, IDC_HELD_DOCUMENT, held_jobs::kDocumentNameLimit, ds.documentName,
            sizeof ds.documentName);
  // The stored password fills both fields, so that OK keeps it as it is.
  const size_t keySize = secure ? sizeof ds.holdKey : 0;
  SetupEdit(dlg, IDC_HELD_PASSWORD, held_jobs::kPasswordLimit, ds.holdKey, keySize);
  SetupEdit(dlg, IDC_HELD_CONFIRM, held_jobs::kPasswordLimit, ds.holdKey, keySize);
  // Sample print has no password; each mode shows its own note in the same place.
  for (int id : {IDC_HELD_PASSWORD, IDC_HELD_CONFIRM, IDC_HELD_PASSWORD_LABEL,
                 IDC_HELD_CONFIRM_LABEL, IDC_HELD_NOTE_SECURE})
    ShowWindow(GetDlgItem(dlg, id), secure ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_HELD_NOTE_SAMPLE), secure ? SW_HIDE : SW_SHOW);
}

// A paste passes the edit's own digits-only filter: what is not a digit is taken out again,
// with the beep of a refused keystroke.
void KeepPasswordDigits(HWND dlg, int id) {
  std::wstring text(GetWindowTextLengthW(GetDlgItem(dlg, id)) + 1, L'\0');
  text.resize(GetDlgItemTextW(dlg, id, text.data(), static_cast<int>(text.size())));
  std::u16string digits(text.begin(), text.end());
  if (!held_jobs::KeepDigitsOnly(digits)) return;
  SetDlgItemTextW(dlg, id, std::wstring(digits.begin(), digits.end()).c_str());
  SendDlgItemMessageW(dlg, id, EM_SETSEL, digits.size(), digits.size());
  MessageBeep(MB_OK);
}

// Checks the entry; on a problem tells the user and puts the caret where it is.
bool AcceptHeldJob(HWND dlg) {
  std::wstring user = ReadEdit(dlg, IDC_HELD_USER_ID, held_jobs::kUserIdLimit);
  std::wstring document = ReadEdit(dlg, IDC_HELD_DOCUMENT, held_jobs::kDocumentNameLimit);
  std::wstring password = ReadEdit(dlg, IDC_HELD_PASSWORD, held_jobs::kPasswordLimit);
  std::wstring confirm = ReadEdit(dlg, IDC_HELD_CONFIRM, held_jobs::kPasswordLimit);
  held_jobs::Problem problem =
      held_jobs::CheckEntry(g_heldJobs.jobMode, View(user), View(password), View(confirm));
  if (problem != held_jobs::Problem::kNone) {
    held_jobs::MessageIds ids = held_jobs::MessageFor(problem);
    MessageBoxW(dlg, LoadText(ids.text).c_str(), LoadText(ids.caption).c_str(),
                MB_OK | MB_ICONEXCLAMATION);
    if (problem == held_jobs::Problem::kMismatch) SetDlgItemTextW(dlg, IDC_HELD_CONFIRM, L"");
    int focus = problem == held_jobs::Problem::kMissingUserId ? IDC_HELD_USER_ID : IDC_HELD_CONFIRM;
    FocusEdit(dlg, focus);
    return false;
  }
  held_jobs::StoreEntry(g_heldJobs.jobMode, ToAnsi(user).c_str(), ToAnsi(document).c_str(),
                        ToAnsi(password).c_str(), *g_heldJobs.ds);
  return true;
}

// An empty owner is legal: the UI add-on fills it at print time.
bool AcceptOwner(HWND dlg) {
  std::wstring owner = ReadEdit(dlg, IDC_OWNER_NAME, held_jobs::kOwnerLimit);
  held_jobs::StoreOwner(ToAnsi(owner).c_str(), g_heldJobs.jobOwner);
  return true;
}

// OK ends the dialog with 1 once `accept` has taken the entry; Cancel ends it with 0.
INT_PTR OnCommand(HWND dlg, WPARAM wParam, bool (*accept)(HWND)) {
  switch (LOWORD(wParam)) {
    case IDOK:
      if (accept(dlg)) EndDialog(dlg, 1);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

INT_PTR CALLBACK HeldJobDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    InitHeldJobDialog(dlg);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) == EN_CHANGE && (id == IDC_HELD_PASSWORD || id == IDC_HELD_CONFIRM)) {
    KeepPasswordDigits(dlg, id);
    return TRUE;
  }
  return OnCommand(dlg, wParam, AcceptHeldJob);
}

INT_PTR CALLBACK JobOwnerDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_INITDIALOG) {
    SetupEdit(dlg, IDC_OWNER_NAME, held_jobs::kOwnerLimit, g_heldJobs.jobOwner,
              host_values::kJobOwnerSize);
    return TRUE;
  }
  return message == WM_COMMAND ? OnCommand(dlg, wParam, AcceptOwner) : FALSE;
}

INT_PTR ShowHeldJobDialog(HINSTANCE resources, HWND owner, int32_t jobMode, FaxDS& ds) {
  if (jobMode != host_values::kModeSecurePrint && jobMode != host_values::kModeSamplePrint)
    return -1;
  g_heldJobs = {resources, jobMode, &ds, nullptr};
  INT_PTR result =
      DialogBoxParamW(resources, MAKEINTRESOURCEW(IDD_HELD_JOB), owner, HeldJobDlgProc, 0);
  g_heldJobs = {};
  return result;
}

INT_PTR ShowJobOwnerDialog(HINSTANCE resources, HWND owner, char* jobOwner) {
  g_heldJobs = {resources, 0, nullptr, jobOwner};
  INT_PTR result =
      DialogBoxParamW(resources, MAKEINTRESOURCEW(IDD_JOB_OWNER), owner, JobOwnerDlgProc, 0);
  g_heldJobs = {};
  return result;
}
