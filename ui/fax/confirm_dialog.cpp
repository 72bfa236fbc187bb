// The fax job confirmation in its plain first form: lists the recipients, takes an
// optional scheduled time; OK lets the job go on, "Suspender" cancels it.
#include <cstdio>

#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_job_state.h"

namespace {
void ListRecipients(HWND dialog) {
  const FaxRecipientList& list = FaxJob().list;
  for (int i = 0; i < list.recipientCount && i < kMaxRecipients; ++i) {
    char display[80];
    std::snprintf(display, sizeof display, "%s <%s>", list.recipients[i].name,
                  list.recipients[i].faxNumber);
    SendDlgItemMessageA(dialog, IDC_PROMPT_LIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(display));
  }
}

bool TakeSchedule(HWND dialog) {
  FaxSchedule& s = FaxJob().schedule;
  s = {};
  if (IsDlgButtonChecked(dialog, IDC_PROMPT_SCHEDULED) != BST_CHECKED) return true;
  BOOL hourOk = FALSE, minuteOk = FALSE;
  const UINT hour = GetDlgItemInt(dialog, IDC_PROMPT_HOUR, &hourOk, FALSE);
  const UINT minute = GetDlgItemInt(dialog, IDC_PROMPT_MINUTE, &minuteOk, FALSE);
  if (!hourOk || !minuteOk || hour > 23 || minute > 59) {
    MessageBeep(MB_OK);
    return false;
  }
  s = {1, static_cast<int32_t>(hour), static_cast<int32_t>(minute)};
  return true;
}
}  // namespace

extern "C" INT_PTR CALLBACK FaxPromptDlgProc(HWND dialog, UINT message, WPARAM w, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      FaxJob().schedule = {};
      ListRecipients(dialog);
      SendDlgItemMessageW(dialog, IDC_PROMPT_HOUR, EM_LIMITTEXT, 2, 0);
      SendDlgItemMessageW(dialog, IDC_PROMPT_MINUTE, EM_LIMITTEXT, 2, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(w)) {
        case IDC_PROMPT_OK:
          if (TakeSchedule(dialog)) EndDialog(dialog, 1);
          return TRUE;
        case IDC_PROMPT_SUSPEND:
          EndDialog(dialog, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}
