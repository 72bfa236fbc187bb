#include "ui/fax/fax_dialogs_driver.h"

#include <windows.h>

#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_ids.h"

namespace fax_dialogs_driver {

void Drive(const std::vector<TypedRecipient>& recipients, Answer answer, int hour, int minute) {
  using namespace ui_driver;
  HWND dlg = WaitForWindow(kRecipientCaption);
  if (dlg == nullptr) return;
  for (const TypedRecipient& r : recipients) {
    TypeChars(dlg, IDC_RCP_NAME, r.name);
    TypeChars(dlg, IDC_RCP_NUMBER, r.number);
    Click(dlg, IDC_RCP_ADD);
  }
  if (answer == Answer::kCancelRecipients) {
    Click(dlg, IDCANCEL);
    return;
  }
  Click(dlg, IDOK);
  HWND prompt = WaitForWindow(kConfirmationCaption);
  if (prompt == nullptr) return;
  if (answer == Answer::kCancelConfirmation) {
    Click(prompt, IDC_PROMPT_SUSPEND);
    return;
  }
  if (hour >= 0) {
    Click(prompt, IDC_PROMPT_SCHEDULED);
    // The fields open with "00": emptied first, as a user selects the text and types over it.
    SetText(prompt, IDC_PROMPT_HOUR, L"");
    TypeChars(prompt, IDC_PROMPT_HOUR, std::to_wstring(hour));
    SetText(prompt, IDC_PROMPT_MINUTE, L"");
    TypeChars(prompt, IDC_PROMPT_MINUTE, std::to_wstring(minute));
  }
  Click(prompt, IDC_PROMPT_OK);
}

}  // namespace fax_dialogs_driver
