/*
 * Plays the user of the fax dialogs: waits for a window by its caption, types and clicks in it,
 * then goes on to the window that this opens. The roads begin at the recipient dialog and, unless
 * cancelled, end at the confirmation. The demo and import roads also compare the confirmation's
 * list with the recipients they expect. The steps rely on the windows coming in order, so one that
 * does not appear ends the road early.
 */
#include "ui/fax/fax_dialogs_driver.h"

#include <windows.h>

#include "testing/uidriver/driver_failure.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_ids.h"

namespace fax_dialogs_driver {

// The same two fields serve all recipients, so each is added before the next is typed. With a
// negative hour the minute is not used. Numbers are typed without padding: hour 9 goes in as "9".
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

// Adds three recipients of different kinds in one dialog, setting up the second and third through
// the communication settings. A window that does not appear ends the road at once, while a wrong
// state is reported and the steps go on.
void DriveDemoJob(const std::function<void(const std::wstring&)>& say) {
  using namespace ui_driver;
  auto tell = [&](const std::wstring& line) {
    if (say) say(line);
  };
  HWND dlg = WaitForWindow(kRecipientCaption);
  if (dlg == nullptr) return;
  tell(L"The recipient dialog \"" + std::wstring(kRecipientCaption) + L"\" is open.");
  Click(dlg, IDC_RCP_SPEED_DIAL);
  TypeChars(dlg, IDC_RCP_NAME, L"Matriz");
  TypeChars(dlg, IDC_RCP_NUMBER, L"12");
  Click(dlg, IDC_RCP_ADD);
  // Undoes the first click, so that the next numbers are taken as ordinary fax numbers. The check
  // that follows is about the recipient just added, which has to stay a speed dial.
  Click(dlg, IDC_RCP_SPEED_DIAL);
  if (IsEnabled(dlg, IDC_RCP_COMM))
    KV_DRIVER_FAILURE() << "a speed-dial recipient offers communication settings";
  tell(L"Added Matriz, speed dial 12 (no communication settings for a speed dial).");

  TypeChars(dlg, IDC_RCP_NAME, L"Filial Sul");
  TypeChars(dlg, IDC_RCP_NUMBER, L"0800-fax-sul");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  // The caption holds the recipient's name and number, so this wait also checks that the typed
  // 0800-fax-sul was turned into capitals.
  HWND comm = WaitForWindow(L"Configuração da Comunicação - Filial Sul <0800-FAX-SUL>");
  if (comm == nullptr) return;
  Click(comm, IDC_COMM_RELAY);
  TypeChars(comm, IDC_COMM_STATION, L"5");
  Click(comm, IDC_COMM_PRINT_AT_RELAY);
  // One field takes all the destinations, so each id needs its own click on the add button.
  for (const wchar_t* id : {L"1", L"2", L"10"}) {
    TypeChars(comm, IDC_COMM_DEST, id);
    Click(comm, IDC_COMM_DEST_ADD);
  }
  Click(comm, IDOK);
  tell(
      L"Added Filial Sul, 0800-FAX-SUL, relay send through station 5 (printed there) to "
      L"destinations 1, 2 and 10.");

  TypeChars(dlg, IDC_RCP_NAME, L"Diretoria");
  TypeChars(dlg, IDC_RCP_NUMBER, L"(11)3333-4444");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  comm = WaitForWindow(L"Configuração da Comunicação - Diretoria <(11)3333-4444>");
  if (comm == nullptr) return;
  // Items count from 0, so 2 is the third mode, G4. The host must offer G4 for this road:
  // kNoG4CommModes has only two modes.
  SelectListItem(comm, IDC_COMM_MODE, 2);
  TypeChars(comm, IDC_COMM_FCODE, L"987654");
  TypeChars(comm, IDC_COMM_FCODE_PW, L"*12#");
  Click(comm, IDC_COMM_SECURE);
  TypeChars(comm, IDC_COMM_MAILBOX, L"200");
  TypeChars(comm, IDC_COMM_MAILBOX_PW, L"1234");
  Click(comm, IDOK);
  tell(L"Added Diretoria, (11)3333-4444, G4, F code 987654, secure send to mailbox 200.");
  Click(dlg, IDOK);

  HWND prompt = WaitForWindow(kConfirmationCaption);
  if (prompt == nullptr) return;
  const std::vector<std::wstring> listed = ListItems(prompt, IDC_PROMPT_LIST);
  // Recipients are expected in the order they were added. The speed dial typed as 12 is listed
  // with three digits and in quotes, '012'.
  const std::vector<std::wstring> expected{L"Matriz <'012'>", L"Filial Sul <0800-FAX-SUL>",
                                           L"Diretoria <(11)3333-4444>"};
  if (listed != expected) KV_DRIVER_FAILURE() << "the confirmation lists other recipients";
  tell(
      L"The confirmation lists the three recipients; scheduled the send at 09:05 and "
      L"confirmed.");
  Click(prompt, IDC_PROMPT_SCHEDULED);
  SetText(prompt, IDC_PROMPT_HOUR, L"");
  TypeChars(prompt, IDC_PROMPT_HOUR, L"9");
  SetText(prompt, IDC_PROMPT_MINUTE, L"");
  TypeChars(prompt, IDC_PROMPT_MINUTE, L"05");
  Click(prompt, IDC_PROMPT_OK);
}

namespace {

// In the import program: the CSV file found by its headings, every row selected, confirmed.
void ImportCsvRows(const std::wstring& csv) {
  using namespace ui_driver;
  // Control ids of the import program: the first two are used in its source window, the last two
  // in its row selection window.
  constexpr int kSourceList = 1056, kByHeadings = 1057, kCandidates = 1004, kAddButton = 1001;
  HWND source = WaitForWindow(L"Importar Dados do Destinatário do Fax");
  if (source == nullptr) return;
  const std::vector<std::wstring> sources = ListItems(source, kSourceList);
  int csvSource = -1;
  // The source is looked up by its text, so its place in the list does not matter; csvSource stays
  // -1 if no entry matches.
  for (size_t i = 0; i < sources.size(); ++i)
    if (sources[i] == L"Valores Separados por Vírgulas (CSV)") csvSource = static_cast<int>(i);
  if (csvSource < 0) {
    KV_DRIVER_FAILURE() << "the import program offers no CSV source";
    return;
  }
  SelectListItem(source, kSourceList, csvSource);
  Click(source, kByHeadings);
  Click(source, IDOK);
  AnswerFileDialog(L"Importar Arquivo CSV", csv);
  HWND select = WaitForWindow((L"Importar CSV - " + csv).c_str());
  if (select == nullptr) return;
  const int rows = static_cast<int>(ListItems(select, kCandidates).size());
  // The last argument is false for row 0 and true for later rows, which join the selection instead
  // of replacing it.
  for (int i = 0; i < rows; ++i) SelectListItem(select, kCandidates, i, i > 0);
  Click(select, kAddButton);
  Click(select, IDOK);
  HWND confirm = WaitForWindow(L"Importar Dados do Destinatário do Fax - Confirmação");
  if (confirm == nullptr) return;
  Click(confirm, IDOK);
}

}  // namespace

// An empty result means that a window or the imported recipients did not come; the demo program
// reports it as nothing imported.
std::vector<std::wstring> DriveImportDemoJob(const std::wstring& csv,
                                             const std::function<void(const std::wstring&)>& say) {
  using namespace ui_driver;
  auto tell = [&](const std::wstring& line) {
    if (say) say(line);
  };
  HWND dlg = WaitForWindow(kRecipientCaption);
  if (dlg == nullptr) return {};
  SetForegroundWindow(dlg);  // where the user clicks
  Click(dlg, IDC_RCP_IMPORT);
  tell(L"Clicked \"Importar para Lista\": the import program started.");
  ImportCsvRows(csv);
  // ImportCsvRows returns nothing, so success is judged by the recipient list filling up. The list
  // has to be empty at the start: one that already held a recipient would end this wait at once.
  if (!WaitUntil([&] { return !ListItems(dlg, IDC_RCP_LIST).empty(); }, 15000,
                 "the imported recipients")) {
    return {};
  }
  tell(
      L"In the import program: the CSV source, columns by their headings, every row chosen "
      L"and the import confirmed.");
  // Read before OK is pressed, while the recipient dialog is still there, and kept for the
  // comparison with the confirmation.
  const std::vector<std::wstring> imported = ListItems(dlg, IDC_RCP_LIST);
  std::wstring names;
  for (const std::wstring& r : imported) names += (names.empty() ? L"" : L", ") + r;
  tell(L"The recipient dialog lists the imported recipients: " + names + L".");
  Click(dlg, IDOK);
  HWND prompt = WaitForWindow(kConfirmationCaption);
  if (prompt == nullptr) return {};
  const std::vector<std::wstring> shown = ListItems(prompt, IDC_PROMPT_LIST);
  // A difference is reported but does not stop the road: the job is still confirmed and the caller
  // gets the list as shown.
  if (shown != imported) KV_DRIVER_FAILURE() << "the confirmation lists other recipients";
  tell(L"The confirmation lists them too; confirmed.");
  Click(prompt, IDC_PROMPT_OK);
  return shown;
}

}  // namespace fax_dialogs_driver
