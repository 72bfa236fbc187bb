// The fax job confirmation (template 108): the recipients once more and the scheduled send.
// System-modal without a close box; Esc does nothing, so OK or "Suspender" ends it.
#include <string>

#include "ui/fax/display_strings.h"
#include "ui/fax/fax_dialog_state.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/fax/time_field.h"

namespace {
constexpr DWORD kHelpContext = 15609;

// Fills the list from the job and starts each confirmation with immediate sending.
void OnInit(HWND dlg) {
  const FaxRecipientList& list = FaxJob().list;
  FaxDialogs().promptHelpOpen = false;
  SendDlgItemMessageW(dlg, IDC_PROMPT_LIST, LB_RESETCONTENT, 0, 0);
  // The second condition keeps the loop within kMaxRecipients even if the stored count is larger.
  for (int i = 0; i < list.recipientCount && i < kMaxRecipients; ++i) {
    const FaxRecipient& r = list.recipients[i];
    const std::wstring name = FromAnsi(r.name), number = FromAnsi(r.faxNumber);
    const std::u16string display = RecipientDisplayString(U(name), U(number), r.speedDial != 0);
    SendDlgItemMessageW(dlg, IDC_PROMPT_LIST, LB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(W(display)));
  }
  // Must come before the texts below are set: each one raises EN_CHANGE, and OnCommand ignores it
  // only while delaySend is 0.
  FaxJob().schedule = FaxSchedule{};
  for (int id : {IDC_PROMPT_HOUR, IDC_PROMPT_MINUTE}) {
    SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, 2, 0);
    EnableItem(dlg, id, false);
    SetDlgItemTextW(dlg, id, L"00");
  }
  CheckDlgButton(dlg, IDC_PROMPT_SCHEDULED, BST_UNCHECKED);
  SetFocus(GetDlgItem(dlg, IDC_PROMPT_OK));
}

// Unticking only disables the fields. The hour and minute already stored stay, so readers have to
// look at delaySend first.
void OnScheduled(HWND dlg) {
  FaxSchedule& s = FaxJob().schedule;
  s.delaySend = IsDlgButtonChecked(dlg, IDC_PROMPT_SCHEDULED) == BST_CHECKED ? 1 : 0;
  EnableItem(dlg, IDC_PROMPT_HOUR, s.delaySend == 1);
  EnableItem(dlg, IDC_PROMPT_MINUTE, s.delaySend == 1);
}

// Judges the field after each change. The stored value moves only on kAccept; the other verdicts
// beep and correct the text from the last good value or its valid head. Such a correction changes
// the edit again, so this function is entered a second time for the corrected text.
void OnTimeChanged(HWND dlg, int id, int bound, int32_t* value) {
  const std::wstring text = ItemText(dlg, id, 2);
  const TimeFieldVerdict v = JudgeTimeField(U(text), bound, *value);
  switch (v.kind) {
    case TimeFieldVerdict::kAccept:
      *value = v.value;
      return;
    case TimeFieldVerdict::kRemoveChar:
      FaxBeep();
      ReplaceHead(dlg, id, v.index, text.substr(0, static_cast<size_t>(v.index)));
      return;
    case TimeFieldVerdict::kRestoreNumber:
      FaxBeep();
      SetDlgItemInt(dlg, id, static_cast<UINT>(v.value), FALSE);
      return;
    case TimeFieldVerdict::kRestoreSelectAll: {
      FaxBeep();
      const std::wstring last = std::to_wstring(v.value);
      // Selects the whole text so that the replacement overwrites it and leaves the caret at the
      // end.
      SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, -1);
      SendDlgItemMessageW(dlg, id, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(last.c_str()));
      return;
    }
  }
}

void OnCommand(HWND dlg, int id, int code) {
  FaxSchedule& s = FaxJob().schedule;
  switch (id) {
    case IDC_PROMPT_SCHEDULED:
      OnScheduled(dlg);
      break;
    case IDC_PROMPT_HOUR:
      // The bound itself is excluded: hours run to 23, minutes to 59.
      if (code == EN_CHANGE && s.delaySend == 1) OnTimeChanged(dlg, id, 24, &s.delayHour);
      break;
    case IDC_PROMPT_MINUTE:
      if (code == EN_CHANGE && s.delaySend == 1) OnTimeChanged(dlg, id, 60, &s.delayMinute);
      break;
    case IDC_PROMPT_OK:
      // Help is closed while the dialog window still exists. The result 1 means send, 0 from the
      // suspend button means do not.
      CloseFaxHelp(dlg, &FaxDialogs().promptHelpOpen);
      EndDialog(dlg, 1);
      break;
    case IDC_PROMPT_SUSPEND:
      CloseFaxHelp(dlg, &FaxDialogs().promptHelpOpen);
      EndDialog(dlg, 0);
      break;
    case IDC_PROMPT_HELP:
      OpenFaxHelp(dlg, kHelpContext, &FaxDialogs().promptHelpOpen);
      break;
    default:  // IDCANCEL (Esc) is ignored
      break;
  }
}
}  // namespace

extern "C" INT_PTR CALLBACK FaxPromptDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnInit, OnCommand>(dlg, msg, wParam);  // the focus is on OK
}
