#include "ui/fax/fax_dialogs_driver.h"

#include <gtest/gtest.h>
#include <windows.h>

#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/import_bridge_test_support.h"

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

void DriveDemoJob() {
  using namespace ui_driver;
  HWND dlg = WaitForWindow(kRecipientCaption);
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDC_RCP_SPEED_DIAL);
  TypeChars(dlg, IDC_RCP_NAME, L"Matriz");
  TypeChars(dlg, IDC_RCP_NUMBER, L"12");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_SPEED_DIAL);
  EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_COMM)) << "no settings for a speed-dial recipient";

  TypeChars(dlg, IDC_RCP_NAME, L"Filial Sul");
  TypeChars(dlg, IDC_RCP_NUMBER, L"0800-fax-sul");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  HWND comm = WaitForWindow(L"Configuração da Comunicação - Filial Sul <0800-FAX-SUL>");
  ASSERT_NE(comm, nullptr);
  Click(comm, IDC_COMM_RELAY);
  TypeChars(comm, IDC_COMM_STATION, L"5");
  Click(comm, IDC_COMM_PRINT_AT_RELAY);
  for (const wchar_t* id : {L"1", L"2", L"10"}) {
    TypeChars(comm, IDC_COMM_DEST, id);
    Click(comm, IDC_COMM_DEST_ADD);
  }
  Click(comm, IDOK);

  TypeChars(dlg, IDC_RCP_NAME, L"Diretoria");
  TypeChars(dlg, IDC_RCP_NUMBER, L"(11)3333-4444");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  comm = WaitForWindow(L"Configuração da Comunicação - Diretoria <(11)3333-4444>");
  ASSERT_NE(comm, nullptr);
  SelectListItem(comm, IDC_COMM_MODE, 2);
  TypeChars(comm, IDC_COMM_FCODE, L"987654");
  TypeChars(comm, IDC_COMM_FCODE_PW, L"*12#");
  Click(comm, IDC_COMM_SECURE);
  TypeChars(comm, IDC_COMM_MAILBOX, L"200");
  TypeChars(comm, IDC_COMM_MAILBOX_PW, L"1234");
  Click(comm, IDOK);
  Click(dlg, IDOK);

  HWND prompt = WaitForWindow(kConfirmationCaption);
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ListItems(prompt, IDC_PROMPT_LIST),
            (std::vector<std::wstring>{L"Matriz <'012'>", L"Filial Sul <0800-FAX-SUL>",
                                       L"Diretoria <(11)3333-4444>"}));
  Click(prompt, IDC_PROMPT_SCHEDULED);
  SetText(prompt, IDC_PROMPT_HOUR, L"");
  TypeChars(prompt, IDC_PROMPT_HOUR, L"9");
  SetText(prompt, IDC_PROMPT_MINUTE, L"");
  TypeChars(prompt, IDC_PROMPT_MINUTE, L"05");
  Click(prompt, IDC_PROMPT_OK);
}

std::vector<std::wstring> DriveImportDemoJob(const std::wstring& csv) {
  using namespace ui_driver;
  HWND dlg = WaitForWindow(kRecipientCaption);
  if (dlg == nullptr) return {};
  SetForegroundWindow(dlg);  // where the user clicks
  Click(dlg, IDC_RCP_IMPORT);
  bridge_test::ImportCsv(csv);
  if (!WaitUntil([&] { return !ListItems(dlg, IDC_RCP_LIST).empty(); }, 15000,
                 "the imported recipients")) {
    return {};
  }
  const std::vector<std::wstring> imported = ListItems(dlg, IDC_RCP_LIST);
  Click(dlg, IDOK);
  HWND prompt = WaitForWindow(kConfirmationCaption);
  if (prompt == nullptr) return {};
  const std::vector<std::wstring> shown = ListItems(prompt, IDC_PROMPT_LIST);
  EXPECT_EQ(shown, imported);
  Click(prompt, IDC_PROMPT_OK);
  return shown;
}

}  // namespace fax_dialogs_driver
