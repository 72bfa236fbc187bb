// The gallery's user: in one scene of the shipped deliverables (started by scripts/gallery.sh
// in another process), fills the dialogs with realistic content as a user would, and saves a
// picture of each dialog at the moment a user would look at it.
//   gallery_driver.exe OUTDIR SCENE [IMPORT_PROGRAM FIXTURES]   (the scenes: see kScenes)
// The import scenes start the import program themselves. Each picture is OUTDIR\<name>.bmp. Exit
// code 0 when every step and picture went as planned.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
// clang-format on

#include <atomic>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

#include "import/speeddial/speeddial_ids.h"
#include "testing/gallery/window_capture.h"
#include "testing/uidriver/driver_failure.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/entry_dialogs_ids.h"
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

// The window that starts the import program, as the recipient dialog of the printing
// application would be: in front, with the recipient list 1008, on a thread of its own.
class StartingWindow {
 public:
  StartingWindow() {
    thread_ = std::thread([this] { Loop(); });
    ud::WaitUntil([this] { return window_.load() != nullptr; }, 5000, "the starting window");
  }
  ~StartingWindow() {
    if (window_.load() != nullptr) PostMessageW(window_.load(), WM_CLOSE, 0, 0);
    thread_.join();
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_CLOSE) {
      DestroyWindow(w);
      return 0;
    }
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
  }
  void Loop() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KvGalleryStarter";
    RegisterClassW(&wc);
    HWND w = CreateWindowW(L"KvGalleryStarter", L"Destinatários", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                           0, 0, 200, 150, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    CreateWindowW(L"LISTBOX", L"", WS_CHILD | WS_VISIBLE, 10, 10, 100, 80, w,
                  reinterpret_cast<HMENU>(1008), GetModuleHandleW(nullptr), nullptr);
    SetForegroundWindow(w);
    window_ = w;
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
    window_ = nullptr;
  }

  std::atomic<HWND> window_{nullptr};
  std::thread thread_;
};

// Starts the import program with a result file in the pictures' folder; ends it if a step
// leaves it running.
class ImportProgram {
 public:
  explicit ImportProgram(const std::wstring& program) {
    // The result path goes unquoted, as the program reads it up to the first blank.
    std::wstring cmd = L"\"" + program + L"\" " + gOut + L"\\import-result.bin";
    STARTUPINFOW si{};
    si.cb = sizeof si;
    if (!CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi_))
      KV_DRIVER_FAILURE() << "the import program cannot be started";
  }
  ~ImportProgram() {
    if (pi_.hProcess == nullptr) return;
    if (WaitForSingleObject(pi_.hProcess, 10000) != WAIT_OBJECT_0) {
      KV_DRIVER_FAILURE() << "the import program did not end";
      TerminateProcess(pi_.hProcess, 9);
    }
    CloseHandle(pi_.hThread);
    CloseHandle(pi_.hProcess);
  }

 private:
  PROCESS_INFORMATION pi_{};
};

constexpr wchar_t kImportCaption[] = L"Importar Dados do Destinatário do Fax";
constexpr int kSourceCombo = 1056, kByHeadings = 1057;

int IndexOf(HWND dlg, int id, const std::wstring& text) {
  const std::vector<std::wstring> items = ud::ListItems(dlg, id);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  KV_DRIVER_FAILURE() << "a list lacks the item a user would pick";
  return -1;
}

HWND ChooseSource(const wchar_t* source, const wchar_t* name) {
  HWND dlg = ud::WaitForWindow(kImportCaption);
  if (dlg == nullptr) return nullptr;
  ud::SelectListItem(dlg, kSourceCombo, IndexOf(dlg, kSourceCombo, source));
  if (name != nullptr) Shot(dlg, name);
  return dlg;
}

std::wstring gProgram, gFixtures;

// A CSV file of contacts: the source, the field mapping, the selection and the confirmation.
void ImportCsv() {
  StartingWindow starter;
  ImportProgram program(gProgram);
  HWND source = ChooseSource(L"Valores Separados por Vírgulas (CSV)", L"import-source");
  if (source == nullptr) return;
  ud::Click(source, IDOK);  // "by headings" stays off: the user maps the fields
  const std::wstring file = gFixtures + L"\\contatos.csv";
  ud::AnswerFileDialog(L"Importar Arquivo CSV", file);
  HWND map = ud::WaitForWindow((L"Importar CSV - " + file).c_str());
  if (map == nullptr) return;
  ud::SelectListItem(map, 1051, 0);  // Nome -> the name
  ud::Click(map, 1053);
  ud::Click(map, 1054);
  ud::Click(map, 1053);  // Fax Comercial -> the fax number
  ud::SelectListItem(map, 1051, 1);
  ud::Click(map, 1054);
  ud::SelectListItem(map, 1051, 3);
  Shot(map, L"import-field-mapping");
  ud::Click(map, IDOK);
  HWND select = ud::WaitForWindow((L"Importar CSV - " + file).c_str());
  if (select == nullptr) return;
  for (int i : {0, 2, 4}) {
    ud::SelectListItem(select, 1004, i);
    ud::Click(select, 1001);
  }
  ud::SelectListItem(select, 1004, 1);
  Shot(select, L"import-selection");
  ud::Click(select, IDOK);
  HWND confirm = ud::WaitForWindow(L"Importar Dados do Destinatário do Fax - Confirmação");
  if (confirm == nullptr) return;
  Shot(confirm, L"import-confirmation");
  ud::Click(confirm, IDOK);
}

// The printer's speed-dial export: the selection with its details.
void ImportSpeedDial() {
  StartingWindow starter;
  ImportProgram program(gProgram);
  HWND source = ChooseSource(L"Dados da Discagem Rápida EWS-CSV", nullptr);
  if (source == nullptr) return;
  ud::Click(source, IDOK);
  const std::wstring file = gFixtures + L"\\speeddial_export.csv";
  ud::AnswerFileDialog(L"Importar Arquivo EWS-CSV da Discagem Rápida", file);
  HWND dlg = ud::WaitForWindow((L"Importação CSV da Discagem Rápida - " + file).c_str());
  if (dlg == nullptr) return;
  for (const wchar_t* number : {L"11", L"2", L"21"}) {
    ud::SelectListItem(dlg, IDC_SD_AVAILABLE, IndexOf(dlg, IDC_SD_AVAILABLE, number));
    ud::Click(dlg, IDC_SD_ADD);
  }
  ud::SelectListItem(dlg, IDC_SD_AVAILABLE, IndexOf(dlg, IDC_SD_AVAILABLE, L"3"));
  Shot(dlg, L"import-speed-dial");
  ud::SelectListItem(dlg, IDC_SD_AVAILABLE, IndexOf(dlg, IDC_SD_AVAILABLE, L"2"));
  ud::Click(dlg, IDC_SD_DETAILS);
  HWND detail = ud::WaitForWindow(L"Núm. Discagem Rápida 2");
  if (detail == nullptr) return;
  Shot(detail, L"import-speed-dial-details");
  ud::Click(detail, IDOK);
  ud::Click(dlg, IDOK);
  HWND confirm = ud::WaitForWindow(L"Importar Dados do Destinatário do Fax - Confirmação");
  if (confirm == nullptr) return;
  ud::Click(confirm, IDOK);
}

struct PrefixSearch {
  const std::wstring* prefix;
  HWND found;
};

BOOL CALLBACK FindByPrefix(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<PrefixSearch*>(lp);
  wchar_t text[512] = {};
  GetWindowTextW(w, text, 512);
  if (!IsWindowVisible(w) || std::wstring(text).rfind(*s->prefix, 0) != 0) return TRUE;
  s->found = w;
  return FALSE;
}

// The first visible window whose caption begins with `prefix` (the directory dialog's caption
// ends with the current file's path).
HWND WaitForCaptionPrefix(const std::wstring& prefix) {
  PrefixSearch search{&prefix, nullptr};
  ud::WaitUntil(
      [&] {
        EnumWindows(FindByPrefix, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      ud::kDefaultWaitMs, "the directory dialog");
  return search.found;
}

struct Person {
  const wchar_t* name;
  const wchar_t* company;
  const wchar_t* fax;
  const wchar_t* phone;
  const wchar_t* email;
  const wchar_t* memo;
};

const Person kPeople[] = {
    {L"Ana Souza", L"Souza & Filhos Ltda.", L"(11) 5555-1234", L"(11) 5555-1200",
     L"ana.souza@souzaefilhos.com.br", L"Compras; preferir envio pela manhã."},
    {L"José Araújo", L"Araújo Advogados", L"(31) 9876-5432", L"(31) 9876-5400",
     L"jose@araujoadv.com.br", L""},
    {L"Maria da Conceição", L"Clínica Boa Vista", L"(81) 3222-1100", L"(81) 3222-1000",
     L"maria@boavista.med.br", L""},
    {L"João Pedro Lima", L"Lima Engenharia", L"(21) 2233-4455", L"", L"", L""},
    {L"Beatriz Gonçalves", L"Transportes Sul", L"(51) 3344-5566", L"", L"", L""},
};

// "Nova..." in the directory dialog, then the kind of entry.
HWND NewEntry(HWND directory, int kind, const wchar_t* picture) {
  ud::Click(directory, IDC_DIR_NEW_ENTRY);
  HWND choice = ud::WaitForWindow(L"Nova Entrada");
  if (choice == nullptr) return nullptr;
  ud::Click(choice, kind);
  if (picture != nullptr) Shot(choice, picture);
  ud::Click(choice, IDOK);
  return ud::WaitForWindow(kind == IDC_KIND_INDIVIDUAL ? L"Nova Entrada de Indivíduo"
                                                       : L"Nova Entrada de Grupo");
}

void AddPerson(HWND directory, const Person& p, bool pictured) {
  HWND dlg = NewEntry(directory, IDC_KIND_INDIVIDUAL, pictured ? L"new-entry-kind" : nullptr);
  if (dlg == nullptr) return;
  ud::TypeChars(dlg, IDC_IND_NAME, p.name);
  ud::TypeChars(dlg, IDC_IND_COMPANY, p.company);
  ud::TypeChars(dlg, IDC_IND_FAX, p.fax);
  ud::TypeChars(dlg, IDC_IND_PHONE, p.phone);
  ud::TypeChars(dlg, IDC_IND_EMAIL, p.email);
  ud::TypeChars(dlg, IDC_IND_MEMO, p.memo);
  if (pictured) Shot(dlg, L"individual-entry");
  ud::Click(dlg, IDOK);
}

// The directory from the printing preferences: five individuals and two groups typed in as
// a user does, then the directory with all of them.
void Directory() {
  HWND sheet = ud::WaitForWindow(L"Preferências de Impressão");
  if (sheet == nullptr) return;
  HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
  PostMessageW(GetDlgItem(page, 1010), BM_CLICK, 0, 0);
  HWND directory = WaitForCaptionPrefix(L"Diretório de Fax");
  if (directory == nullptr) return;
  bool first = true;
  for (const Person& p : kPeople) {
    AddPerson(directory, p, first);
    first = false;
  }
  HWND group = NewEntry(directory, IDC_KIND_GROUP, nullptr);
  if (group == nullptr) return;
  ud::TypeChars(group, IDC_GRP_NAME, L"Equipe Comercial");
  for (int i : {0, 1, 3}) ud::SelectListItem(group, IDC_GRP_CANDIDATES, i, i > 0);
  ud::Click(group, IDC_GRP_ADD);
  ud::SelectListItem(group, IDC_GRP_CANDIDATES, 2);
  Shot(group, L"group-entry");
  ud::Click(group, IDOK);
  // A second group: the first one's members, seen from its candidates, then taken.
  group = NewEntry(directory, IDC_KIND_GROUP, nullptr);
  if (group == nullptr) return;
  ud::TypeChars(group, IDC_GRP_NAME, L"Diretoria Geral");
  const std::vector<std::wstring> candidates = ud::ListItems(group, IDC_GRP_CANDIDATES);
  for (size_t i = 0; i < candidates.size(); ++i)
    if (candidates[i] == L"[Equipe Comercial]")
      ud::SelectListItem(group, IDC_GRP_CANDIDATES, static_cast<int>(i));
  PostMessageW(GetDlgItem(group, IDC_GRP_PROPERTIES), BM_CLICK, 0, 0);
  HWND members = ud::WaitForWindow(L"Equipe Comercial Propriedades do Grupo");
  if (members == nullptr) return;
  Shot(members, L"group-members");
  ud::Click(members, IDCANCEL);
  ud::Click(group, IDC_GRP_ADD);
  ud::Click(group, IDOK);
  ud::SelectListItem(directory, IDC_DIR_ENTRIES, 2);
  Shot(directory, L"directory-browse");
  ud::Click(directory, IDCANCEL);
  ud::WaitUntil([&] { return !IsWindow(directory); }, ud::kDefaultWaitMs,
                "the directory dialog closing");
  PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
}

// The directory from the recipient dialog: a group and two individuals chosen for the job.
void DirectorySelect() {
  HWND dlg = ud::WaitForWindow(fax_dialogs_driver::kRecipientCaption);
  if (dlg == nullptr) return;
  PostMessageW(GetDlgItem(dlg, IDC_RCP_DIRECTORY), BM_CLICK, 0, 0);
  HWND directory = WaitForCaptionPrefix(L"Diretório de Fax");
  if (directory == nullptr) return;
  const std::vector<std::wstring> entries = ud::ListItems(directory, IDC_DIR_ENTRIES);
  const std::vector<std::wstring> wanted = {L"[Equipe Comercial]",
                                            L"Maria da Conceição <(81)3222-1100>"};
  for (const std::wstring& w : wanted) {
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i] != w) continue;
      ud::SelectListItem(directory, IDC_DIR_ENTRIES, static_cast<int>(i));
      ud::Click(directory, IDC_DIR_ADD);
    }
  }
  Shot(directory, L"directory-select");
  ud::Click(directory, IDOK);
  Shot(dlg, L"recipient-dialog-from-directory");
  // A recipient taken from the directory shows its directory details.
  ud::SelectListItem(dlg, IDC_RCP_LIST, 0);
  PostMessageW(GetDlgItem(dlg, IDC_RCP_INFO), BM_CLICK, 0, 0);
  HWND details = ud::WaitForWindow(L"Informações do Destinatário");
  if (details == nullptr) return;
  Shot(details, L"recipient-details");
  ud::Click(details, IDCANCEL);
  ud::Click(dlg, IDCANCEL);
  const ud::MessageBoxInfo box = ud::WaitForMessageBox();
  if (box.window != nullptr) ud::Answer(box, IDOK);
}

const std::map<std::wstring, void (*)()> kScenes = {
    {L"prefs", Prefs},
    {L"fax", Fax},
    {L"fax-cancel", FaxCancel},
    {L"held-secure", HeldSecure},
    {L"held-sample", HeldSample},
    {L"import-csv", ImportCsv},
    {L"import-speeddial", ImportSpeedDial},
    {L"directory", Directory},
    {L"directory-select", DirectorySelect},
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const auto scene = argc >= 3 ? kScenes.find(argv[2]) : kScenes.end();
  if (scene == kScenes.end()) {
    std::fprintf(stderr,
                 "usage: gallery_driver OUTDIR SCENE [IMPORT_PROGRAM FIXTURES]\n"
                 "  SCENE: prefs fax fax-cancel held-secure held-sample import-csv "
                 "import-speeddial directory directory-select\n");
    return 2;
  }
  gOut = argv[1];
  if (argc >= 5) {
    gProgram = argv[3];
    gFixtures = argv[4];
  }
  scene->second();
  return ud::FailureCount() == 0 ? 0 : 1;
}
