// The gallery's user: in one scene of the shipped deliverables (started by scripts/gallery.sh
// in another process), fills the dialogs with realistic content as a user would, and saves a
// picture of each dialog at the moment a user would look at it.
//   gallery_driver.exe OUTDIR SCENE      (SCENE: prefs, fax, fax-cancel, held-secure, held-sample)
// Each picture is OUTDIR\<name>.bmp. Exit code 0 when every step and picture went as planned.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
// clang-format on

#include <cstdio>
#include <map>
#include <string>

#include "testing/gallery/window_capture.h"
#include "testing/uidriver/driver_failure.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/resources/held_jobs_ids.h"

namespace {

namespace ud = ui_driver;

std::wstring gOut;

void Shot(HWND window, const wchar_t* name) {
  if (window == nullptr) return;
  const std::wstring path = gOut + L"\\" + name + L".bmp";
  if (!gallery::CaptureWindow(window, path))
    KV_DRIVER_FAILURE() << "the picture of a dialog could not be saved";
}

void ShotOfMessageBox(const wchar_t* name, int answer) {
  const ud::MessageBoxInfo box = ud::WaitForMessageBox();
  if (box.window == nullptr) return;
  Shot(box.window, name);
  ud::Answer(box, answer);
}

// The printing preferences with the fax options page, then its About page.
void Prefs() {
  HWND sheet = ud::WaitForWindow(L"Preferências de Impressão");
  if (sheet == nullptr) return;
  Shot(sheet, L"fax-options-page");
  SendMessageW(sheet, PSM_SETCURSEL, 1, 0);
  Shot(sheet, L"about-page");
  PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
}

void AddRecipient(HWND dlg, const wchar_t* name, const wchar_t* number) {
  ud::TypeChars(dlg, IDC_RCP_NAME, name);
  ud::TypeChars(dlg, IDC_RCP_NUMBER, number);
  ud::Click(dlg, IDC_RCP_ADD);
}

// A fax job of four recipients, one of them a relay send, scheduled for the evening.
void Fax() {
  HWND dlg = ud::WaitForWindow(fax_dialogs_driver::kRecipientCaption);
  if (dlg == nullptr) return;
  ud::Click(dlg, IDC_RCP_SPEED_DIAL);
  AddRecipient(dlg, L"Matriz", L"12");
  ud::Click(dlg, IDC_RCP_SPEED_DIAL);
  AddRecipient(dlg, L"Diretoria Financeira", L"(11) 3333-4444");
  AddRecipient(dlg, L"Escritório Recife", L"(81) 3222-1100");
  AddRecipient(dlg, L"Filial Sul", L"0800-329-785");
  ud::Click(dlg, IDC_RCP_COMM);
  HWND comm = ud::WaitForWindow(L"Configuração da Comunicação - Filial Sul <0800-329-785>");
  if (comm == nullptr) return;
  ud::Click(comm, IDC_COMM_RELAY);
  ud::TypeChars(comm, IDC_COMM_STATION, L"5");
  ud::Click(comm, IDC_COMM_PRINT_AT_RELAY);
  for (const wchar_t* id : {L"1", L"2", L"10"}) {
    ud::TypeChars(comm, IDC_COMM_DEST, id);
    ud::Click(comm, IDC_COMM_DEST_ADD);
  }
  Shot(comm, L"communication-settings-relay");
  ud::Click(comm, IDOK);
  Shot(dlg, L"recipient-dialog");
  ud::Click(dlg, IDOK);

  HWND prompt = ud::WaitForWindow(fax_dialogs_driver::kConfirmationCaption);
  if (prompt == nullptr) return;
  ud::Click(prompt, IDC_PROMPT_SCHEDULED);
  ud::SetText(prompt, IDC_PROMPT_HOUR, L"");
  ud::TypeChars(prompt, IDC_PROMPT_HOUR, L"18");
  ud::SetText(prompt, IDC_PROMPT_MINUTE, L"");
  ud::TypeChars(prompt, IDC_PROMPT_MINUTE, L"30");
  Shot(prompt, L"confirmation-scheduled");
  ud::Click(prompt, IDC_PROMPT_OK);
}

// The fax job cancelled in the recipient dialog: the add-on says so.
void FaxCancel() {
  HWND dlg = ud::WaitForWindow(fax_dialogs_driver::kRecipientCaption);
  if (dlg == nullptr) return;
  PostMessageW(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  ShotOfMessageBox(L"message-fax-cancelled", IDOK);
}

void FillHeldJob(HWND dlg, const wchar_t* userId, const wchar_t* document, bool password) {
  ud::TypeChars(dlg, IDC_HELD_USER_ID, userId);
  ud::TypeChars(dlg, IDC_HELD_DOCUMENT, document);
  if (!password) return;
  ud::TypeChars(dlg, IDC_HELD_PASSWORD, L"4711");
  ud::TypeChars(dlg, IDC_HELD_CONFIRM, L"4711");
}

// Secure print: user id, document and password, then the job owner.
void HeldSecure() {
  HWND dlg = ud::WaitForWindow(L"Configurações da Impressão Protegida");
  if (dlg == nullptr) return;
  FillHeldJob(dlg, L"joao.silva", L"Orçamento 2027", true);
  Shot(dlg, L"held-job-secure");
  ud::Click(dlg, IDOK);
  HWND owner = ud::WaitForWindow(L"Configurações do Proprietário do Trabalho");
  if (owner == nullptr) return;
  Shot(owner, L"held-job-owner");
  ud::Click(owner, IDOK);
}

// Sample print, first confirmed without a user id: the message a user then sees.
void HeldSample() {
  HWND dlg = ud::WaitForWindow(L"Configurações da Impressão de Amostra");
  if (dlg == nullptr) return;
  PostMessageW(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  ShotOfMessageBox(L"message-no-user-id", IDOK);
  FillHeldJob(dlg, L"maria.costa", L"Proposta comercial", false);
  Shot(dlg, L"held-job-sample");
  ud::Click(dlg, IDOK);
}

const std::map<std::wstring, void (*)()> kScenes = {
    {L"prefs", Prefs},
    {L"fax", Fax},
    {L"fax-cancel", FaxCancel},
    {L"held-secure", HeldSecure},
    {L"held-sample", HeldSample},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const auto scene = argc == 3 ? kScenes.find(argv[2]) : kScenes.end();
  if (scene == kScenes.end()) {
    std::fprintf(stderr,
                 "usage: gallery_driver OUTDIR prefs|fax|fax-cancel|held-secure|held-sample\n");
    return 2;
  }
  gOut = argv[1];
  scene->second();
  return ud::FailureCount() == 0 ? 0 : 1;
}
