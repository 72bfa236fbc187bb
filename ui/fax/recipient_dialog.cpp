// The fax recipient dialog in its plain first form: a name and a number typed in are added
// to the job's recipient list with "Para->"; OK keeps the list, Cancel cancels the job.
#include <cwchar>

#include "common/text_utils.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_job_state.h"

namespace {
constexpr int kMaxChars = 30;

void ToAnsiField(const wchar_t* text, char* out, int size) {
  char ansi[128] = {};
  WideCharToMultiByte(CP_ACP, 0, text, -1, ansi, sizeof ansi - 1, nullptr, nullptr);
  CopyStringA(out, ansi, size);
}

void AddTypedRecipient(HWND dialog) {
  FaxRecipientList& list = FaxJob().list;
  if (list.recipientCount >= kMaxRecipients) {
    MessageBeep(MB_OK);
    return;
  }
  wchar_t name[kMaxChars + 1] = {};
  wchar_t number[kMaxChars + 1] = {};
  GetDlgItemTextW(dialog, IDC_RECIPIENT_NAME, name, kMaxChars + 1);
  GetDlgItemTextW(dialog, IDC_RECIPIENT_NUMBER, number, kMaxChars + 1);
  FaxRecipient& r = list.recipients[list.recipientCount];
  r = EmptyFaxRecipient();
  ToAnsiField(name, r.name, sizeof r.name);
  ToAnsiField(number, r.faxNumber, kMaxChars + 1);
  ++list.recipientCount;
  wchar_t display[2 * kMaxChars + 8];
  wsprintfW(display, L"%s <%s>", name, number);
  SendDlgItemMessageW(dialog, IDC_RECIPIENT_LIST, LB_ADDSTRING, 0,
                      reinterpret_cast<LPARAM>(display));
  SetDlgItemTextW(dialog, IDC_RECIPIENT_NAME, L"");
  SetDlgItemTextW(dialog, IDC_RECIPIENT_NUMBER, L"");
}
}  // namespace

extern "C" INT_PTR CALLBACK RecipientDlgProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FaxJob().list = {};
      SendDlgItemMessageW(dialog, IDC_RECIPIENT_NAME, EM_LIMITTEXT, kMaxChars, 0);
      SendDlgItemMessageW(dialog, IDC_RECIPIENT_NUMBER, EM_LIMITTEXT, kMaxChars, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDC_RECIPIENT_ADD:
          AddTypedRecipient(dialog);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}
