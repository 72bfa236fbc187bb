// The fax recipient dialog (template 101): the user builds the job's recipient list by
// typing names and numbers or speed-dial numbers, edits one recipient's communication
// settings and stores recipients into the fax directory.
#include <cstring>
#include <string>
#include <vector>

#include "common/host_values.h"
#include "common/ports_win32.h"
#include "common/text_utils.h"
#include "ui/directory/directory_shell.h"
#include "ui/fax/directory_add_messages.h"
#include "ui/fax/display_strings.h"
#include "ui/fax/fax_dialog_state.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_edit_filters.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/fax/import_bridge_win32.h"
#include "ui/fax/speed_dial.h"
#include "ui/frame/ui_module.h"

namespace {
constexpr int kTextLimit = 30;
constexpr DWORD kHelpContext = 15500;
const wchar_t kAddCaption[] = L"Adicionar Destinatário à Lista";
const wchar_t kDirCaption[] = L"Adicionar ao Diretório";

HWND List(HWND dlg) { return GetDlgItem(dlg, IDC_RCP_LIST); }

// The count comes first because LB_GETSELITEMS fills a buffer the caller provides; a count of zero
// or LB_ERR gives an empty vector. Callers use the rows directly as slot numbers.
std::vector<int> Selection(HWND dlg) {
  const int n = static_cast<int>(SendMessageW(List(dlg), LB_GETSELCOUNT, 0, 0));
  std::vector<int> sel(n > 0 ? static_cast<size_t>(n) : 0);
  if (n > 0) SendMessageW(List(dlg), LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(sel.data()));
  return sel;
}

// Without a device block the value reads as 0, which OnInit turns into the modes without G4 and
// the speed-dial range 200.
int32_t DeviceValue(size_t at) {
  const uint8_t* device = FaxJob().deviceBlock;
  return device ? HostSettingsView::Get(device, at) : 0;
}

int NoDirectory() { return DirectoryModule().noDirectory; }
std::wstring DirectoryPath() {
  const std::u16string& path = DirectoryModule().store.CurrentPath();
  return std::wstring(path.begin(), path.end());
}

void ShowDirectoryPath(HWND dlg) {
  // The string from DirectoryPath() is a temporary that lives until this full expression ends.
  // Keeping its pointer in a variable first would leave it dangling.
  SetDlgItemTextW(dlg, IDC_RCP_DIR_PATH, NoDirectory() ? L"--Nenhum--" : DirectoryPath().c_str());
}

// Row n of the list box, recipients[n] and details[n] describe one recipient, so the selected row
// indexes both arrays. Selection and counts are read afresh here, so a handler that changes them
// has to call this afterwards. Remove depends on the count alone, the details and settings buttons
// on a single selected row.
void ApplyEnablingRules(HWND dlg) {
  const FaxDialogState& s = FaxDialogs();
  const FaxRecipientList& list = FaxJob().list;
  const std::vector<int> sel = Selection(dlg);
  const bool one = sel.size() == 1 && sel[0] < list.recipientCount;
  EnableItem(dlg, IDC_RCP_ADD, list.recipientCount < kMaxRecipients);
  EnableItem(dlg, IDC_RCP_INFO, one && s.details[sel[0]].state != 0);
  EnableItem(dlg, IDC_RCP_COMM, one && list.recipients[sel[0]].speedDial == 0);
  EnableItem(dlg, IDC_RCP_REMOVE, list.recipientCount > 0);
  EnableItem(dlg, IDC_RCP_ADD_TO_DIR, !NoDirectory() && list.recipientCount > 0);
}

// The list box sends no LBN_SELCHANGE for a selection set by message, so the callers run
// ApplyEnablingRules themselves. Row -1 clears the old selection first; without that the new row
// would join it.
void SelectAlone(HWND dlg, int index) {
  SendMessageW(List(dlg), LB_SETSEL, FALSE, -1);
  SendMessageW(List(dlg), LB_SETSEL, TRUE, index);
  SendMessageW(List(dlg), LB_SETCARETINDEX, index, FALSE);
}

void OnInit(HWND dlg) {
  FaxDialogState& s = FaxDialogs();
  for (int id : {IDC_RCP_NAME, IDC_RCP_NUMBER}) {
    SendDlgItemMessageW(dlg, id, EM_LIMITTEXT, kTextLimit, 0);
    SetDlgItemTextW(dlg, id, L"");
  }
  ShowWindow(GetDlgItem(dlg, IDC_RCP_SPEED_LABEL_200), SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_RCP_SPEED_LABEL_999), SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_RCP_NUMBER_LABEL), SW_SHOW);
  CheckDlgButton(dlg, IDC_RCP_SPEED_DIAL, BST_UNCHECKED);
  s.speedDialMode = 0;
  s.recipientHelpOpen = false;
  s.recipientModes = DeviceValue(host_values::kG4Offered) == 0 ? kNoG4CommModes : kAllCommModes;
  s.speedDialRange = DeviceValue(host_values::kSpeedDial999) != 0 ? 999 : 200;
  // Locating and verifying show their own messages.
  const bool usable = LocateCurrentDirectory(dlg) == 1 && VerifyCurrentDirectory(dlg) == 1;
  // The && skips verification when locating fails. Either failure switches off storing into the
  // directory, while building the list still works.
  DirectoryModule().noDirectory = usable ? 0 : 1;
  // Nothing of an earlier job is shown or handed on: every slot starts empty.
  FaxJob().list = FaxRecipientList{};
  s.workingList = FaxRecipientList{};
  std::memset(s.details, 0, sizeof s.details);
  ShowDirectoryPath(dlg);
  for (int id : {IDC_RCP_INFO, IDC_RCP_REMOVE, IDC_RCP_COMM, IDC_RCP_ADD_TO_DIR}) {
    EnableItem(dlg, id, false);
  }
  EnableItem(dlg, IDC_RCP_ADD, true);
  SetFocus(GetDlgItem(dlg, IDC_RCP_NAME));
}

// The mode picks the filter: 1a*# leaves 1* in speed-dial mode, while a fax number typed as "ab c"
// becomes ABC.
void OnNumberChanged(HWND dlg) {
  const std::wstring text = ItemText(dlg, IDC_RCP_NUMBER, kTextLimit);
  if (FaxDialogs().speedDialMode) {
    FilterEditText(dlg, IDC_RCP_NUMBER, text.c_str(), L'0', L'9', FilterMode::kRangeStar);
  } else {
    FilterFaxNum(dlg, IDC_RCP_NUMBER, text.c_str());
  }
}

void OnSpeedDialClicked(HWND dlg) {
  FaxDialogState& s = FaxDialogs();
  const int checked = IsDlgButtonChecked(dlg, IDC_RCP_SPEED_DIAL) == BST_CHECKED ? 1 : 0;
  // The command arrives here whatever its notification code, so an unchanged check mark must not
  // empty the number field.
  if (checked == s.speedDialMode) return;
  // SetDlgItemTextW raises EN_CHANGE before it returns, so the field is emptied while the old mode
  // and its filter still hold. EM_LIMITTEXT does not shorten text already present: ten digits
  // would stay in a field limited to 3.
  SetDlgItemTextW(dlg, IDC_RCP_NUMBER, L"");
  s.speedDialMode = checked;
  const bool wide = s.speedDialRange == 999;
  ShowWindow(GetDlgItem(dlg, IDC_RCP_SPEED_LABEL_999), checked && wide ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_RCP_SPEED_LABEL_200), checked && !wide ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_RCP_NUMBER_LABEL), checked ? SW_HIDE : SW_SHOW);
  SendDlgItemMessageW(dlg, IDC_RCP_NUMBER, EM_LIMITTEXT, checked ? 3 : kTextLimit, 0);
}

// Checks the number, the free slot, the speed-dial form and the duplicate in that order. A failed
// check returns before anything is stored, so the edits keep what was typed. After that the list
// box row, the recipient and the details are filled for one slot.
void OnAdd(HWND dlg) {
  FaxDialogState& s = FaxDialogs();
  FaxRecipientList& list = FaxJob().list;
  std::wstring number = ItemText(dlg, IDC_RCP_NUMBER, kTextLimit);
  if (number.empty()) {
    FaxMessage(dlg, L"Informe um número de fax.", kAddCaption, MB_OK | MB_ICONWARNING);
    FocusItem(dlg, IDC_RCP_NUMBER);
    return;
  }
  // ApplyEnablingRules turns the button off at the limit, but recipientCount becomes the index of
  // the slot written below, so it is tested here too.
  if (list.recipientCount >= kMaxRecipients) {
    FaxMessage(dlg,
               L"O número de destinatários da lista atingiu o limite de 50 entradas no "
               L"máximo.\nA entrada não foi adicionada.",
               kAddCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (s.speedDialMode) {
    // Zero-filled and one unit longer than the limit, so the copied text ends in a terminator.
    // CheckSpeedDial completes the number in place: a typed 5 comes back as 005.
    char16_t buf[kTextLimit + 1] = {};
    for (size_t i = 0; i < number.size(); ++i) buf[i] = static_cast<char16_t>(number[i]);
    const int check = CheckSpeedDial(buf, s.speedDialRange);
    if (check == kSpeedDialWildcard) {
      FaxMessage(dlg,
                 L"Número de discagem rápida inválido.\nO curinga (*) só pode ser usado nos "
                 L"formatos dd* ou ***.",
                 kAddCaption, MB_OK | MB_ICONWARNING);
      return;
    }
    if (check == kSpeedDialRange) {
      FaxMessage(dlg, L"O número de discagem rápida informado não consta na escala.", kAddCaption,
                 MB_OK | MB_ICONWARNING);
      return;
    }
    number = reinterpret_cast<const wchar_t*>(buf);
  }
  std::wstring nameBuf = ItemText(dlg, IDC_RCP_NAME, kTextLimit);
  TrimBlanksW(reinterpret_cast<char16_t*>(nameBuf.data()));
  // Trimming shortens the text inside nameBuf but not the string's size. Copying up to the first
  // zero gives the true length, which the memcpy below relies on.
  const std::wstring name(nameBuf.c_str());
  const std::u16string display = RecipientDisplayString(U(name), U(number), s.speedDialMode != 0);
  // LB_FINDSTRINGEXACT ignores case, so "JOSÉ <123>" finds "José <123>". Name and number are
  // compared together; a speed-dial number is shown in quotes and does not match the same digits
  // as a fax number.
  if (SendMessageW(List(dlg), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(W(display))) != LB_ERR) {
    const std::u16string q = DuplicateRecipientQuestion(U(name), U(number));
    if (FaxMessage(dlg, std::wstring(W(q)), kAddCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      return;
    }
  }
  const int slot = list.recipientCount;
  SendMessageW(List(dlg), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(display)));
  FaxRecipient& r = list.recipients[slot];
  r = EmptyFaxRecipient();
  ToAnsiField(name, r.name, kTextLimit + 1);
  ToAnsiField(number, r.faxNumber, kTextLimit + 1);
  r.speedDial = s.speedDialMode;
  FaxRecipientInfo& d = s.details[slot];
  // Clearing supplies state 0 and the terminating zeros, which the two copies below leave out.
  d = FaxRecipientInfo{};
  std::memcpy(d.name, name.c_str(), name.size() * sizeof(wchar_t));
  std::memcpy(d.faxNumber, number.c_str(), number.size() * sizeof(wchar_t));
  // The count rises once the slot is filled and before ApplyEnablingRules runs, because that
  // accepts a selected row only below the count.
  list.recipientCount = slot + 1;
  SelectAlone(dlg, slot);
  ApplyEnablingRules(dlg);
  FocusItem(dlg, IDC_RCP_LIST);
  SetDlgItemTextW(dlg, IDC_RCP_NAME, L"");
  SetDlgItemTextW(dlg, IDC_RCP_NUMBER, L"");
}

// Closes the gap in both parallel arrays; the caller deletes the list box row. Removing index 1 of
// 4 gives behind = 4 - 1 - 1 = 2, so slots 2 and 3 move to 1 and 2, and slot 3 keeps an outdated
// copy beyond the new count. The ranges overlap, hence memmove.
void RemoveSlot(int index) {
  FaxDialogState& s = FaxDialogs();
  FaxRecipientList& list = FaxJob().list;
  const int behind = list.recipientCount - index - 1;
  if (behind > 0) {
    std::memmove(&list.recipients[index], &list.recipients[index + 1],
                 sizeof(FaxRecipient) * static_cast<size_t>(behind));
    std::memmove(&s.details[index], &s.details[index + 1],
                 sizeof(FaxRecipientInfo) * static_cast<size_t>(behind));
  }
  --list.recipientCount;
}

// The Delete key in the list, and the remove button, which posts that key: -2 when the
// selected recipients were removed, -1 for the list box's default handling.
INT_PTR OnDeleteKey(HWND dlg) {
  const std::vector<int> sel = Selection(dlg);
  if (sel.empty()) return -1;
  if (FaxMessage(dlg, L"Deseja excluir os destinatários de fax selecionados na lista?",
                 L"Excluir Destinatários da Lista", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return -1;
  }
  // From the highest row down, so that rows still to be deleted keep their numbers. With rows 1
  // and 2 selected, deleting 1 first would shift the other one to 1.
  for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
    SendMessageW(List(dlg), LB_DELETESTRING, *it, 0);
    RemoveSlot(*it);
  }
  const int count = FaxJob().list.recipientCount;
  // Selects the row that moved into the first gap, or the last row when the gap was at the end:
  // after rows 1 and 2 of 3 go, one row is left and row 0 is selected.
  if (count > 0) SelectAlone(dlg, sel.front() < count ? sel.front() : count - 1);
  ApplyEnablingRules(dlg);
  return -2;
}

// The settings dialog works on a copy in the directory module's shared recipient, which goes back
// into the list only on result 1. AddOneToDirectory overwrites the same shared record, so nothing
// may be kept there between commands.
void OnCommSettings(HWND dlg) {
  FaxRecipientList& list = FaxJob().list;
  if (list.recipientCount <= 0) return;
  const std::vector<int> sel = Selection(dlg);
  if (sel.size() != 1) {
    FaxMessage(dlg,
               L"A caixa de diálogo Configuração da Comunicação não pôde ser exibida.\nPara "
               L"exibir esta caixa, você deve selecionar um destinatário na lista.",
               L"Configuração da Comunicação", MB_OK | MB_ICONERROR);
    return;
  }
  FaxRecipient& working = DirectoryModule().recipient;
  working = list.recipients[sel[0]];
  if (DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_FAX_COMM), dlg, CommDlgProc, 0) == 1) {
    list.recipients[sel[0]] = working;
  }
}

// "I&mportar para Lista": the import program is started; the list changes only when its
// command arrives, and then every recipient listed now is replaced, so the user is asked
// first when there are any.
void OnImport(HWND dlg) {
  if (FaxJob().list.recipientCount > 0 &&
      FaxMessage(dlg,
                 L"As entradas importadas substituirão todos os destinatários contidos "
                 L"atualmente na caixa de lista.\nDeseja continuar?",
                 L"Importar Destinatário de Fax", MB_OKCANCEL | MB_ICONQUESTION) != IDOK) {
    return;
  }
  SetImportResultRoot();
  RunImportProgram();
}

// Fills the working list from the result file: each slot a copy of the template with the
// file's record, its details only the name and number.
class WorkingListImport final : public ImportRecordSink {
 public:
  // Appends at the working list's count and refuses a record once 50 slots are filled. The details
  // get state 0, so an imported recipient has no directory details to show.
  bool Take(const FaxRecipient& r) override {
    FaxDialogState& s = FaxDialogs();
    const int slot = s.workingList.recipientCount;
    if (slot >= kMaxRecipients) return false;
    s.workingList.recipients[slot] = r;
    FaxRecipientInfo& d = s.details[slot];
    d = FaxRecipientInfo{};
    Win32Ansi().ToUtf16(r.name, -1, d.name, 31);
    Win32Ansi().ToUtf16(r.faxNumber, -1, d.faxNumber, 31);
    s.workingList.recipientCount = slot + 1;
    return true;
  }
};

// Commands 1022 and 1028: the imported entries replace the whole list, without questions
// or messages. Without a result file nothing changes.
void OnImportResult(HWND dlg, int command) {
  FaxDialogState& s = FaxDialogs();
  // Emptied first because Take appends: entries of an earlier import would otherwise precede the
  // new ones.
  s.workingList = FaxRecipientList{};
  WorkingListImport sink;
  const ImportConsumed read = ConsumeImportResult(RecipientImportRules(command), sink);
  if (!read.opened || read.outcome.refused) return;
  FaxRecipientList& list = FaxJob().list;
  list = s.workingList;
  // Slots behind the imported ones would still hold details of the replaced list; after an import
  // of 3, slots 3 to 49 are cleared.
  for (int i = list.recipientCount; i < kMaxRecipients; ++i) s.details[i] = FaxRecipientInfo{};
  SendMessageW(List(dlg), LB_RESETCONTENT, 0, 0);
  for (int i = 0; i < list.recipientCount; ++i) {
    const std::u16string display = RecipientDisplayString(s.details[i].name, s.details[i].faxNumber,
                                                          list.recipients[i].speedDial != 0);
    SendMessageW(List(dlg), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W(display)));
  }
  if (list.recipientCount > 0) SelectAlone(dlg, 0);
  ApplyEnablingRules(dlg);
  FocusItem(dlg, IDC_RCP_LIST);
}

// Stores one selected recipient; false when the whole operation stops.
bool AddOneToDirectory(HWND dlg, int index) {
  FaxDialogState& s = FaxDialogs();
  const int len = static_cast<int>(SendMessageW(List(dlg), LB_GETTEXTLEN, index, 0));
  std::wstring display(len > 0 ? static_cast<size_t>(len) : 0, L'\0');
  SendMessageW(List(dlg), LB_GETTEXT, index, reinterpret_cast<LPARAM>(display.data()));
  // The scratch list holds the directory's entries, put there by OnAddToDirectory beforehand. The
  // search ignores case, so "Bruno <456>" counts as stored when the directory has "BRUNO <456>".
  const bool listed =
      SendDlgItemMessageW(dlg, IDC_RCP_SCRATCH, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                          reinterpret_cast<LPARAM>(display.c_str())) != LB_ERR;
  if (listed) {
    std::u16string name, number;
    SplitIndividualDisplay(U(display), name, number);
    const std::u16string q = ReplaceDirectoryEntryQuestion(name, number);
    const int answer =
        FaxMessage(dlg, std::wstring(W(q)), kDirCaption, MB_YESNOCANCEL | MB_ICONQUESTION);
    // No skips this recipient and lets the remaining ones go on; cancel ends the whole operation.
    if (answer == IDNO) return true;
    if (answer != IDYES) return false;
  }
  DirectoryModuleState& m = DirectoryModule();
  // WriteIndividualEntry gets just the display string of the entry to replace and a flag. The
  // record itself travels in the module's shared fields, which must be set before the call.
  m.recipient = FaxJob().list.recipients[index];
  m.details = s.details[index];
  const int status = WriteIndividualEntry(listed ? display.c_str() : nullptr, listed ? 1 : 0);
  if (status == 0) {
    s.details[index].state = 1;
    return true;
  }
  const std::wstring path = DirectoryPath();
  const std::u16string text = DirectoryAddFailureText(status, U(path));
  if (!text.empty()) FaxMessage(dlg, std::wstring(W(text)), kDirCaption, MB_OK | MB_ICONERROR);
  return false;
}

// Fills the scratch list once, then stores the selected rows in turn. Recipients stored before a
// stop stay stored. Speed-dial recipients are passed over with one message per operation: an error
// for a single selection, otherwise an information.
void OnAddToDirectory(HWND dlg) {
  HWND scratch = GetDlgItem(dlg, IDC_RCP_SCRATCH);
  SendMessageW(scratch, LB_RESETCONTENT, 0, 0);
  const std::vector<int> sel = Selection(dlg);
  if (sel.empty()) {
    FaxMessage(dlg,
               L"Pelo menos um destinatário deve ser selecionado na lista para fazer uma adição "
               L"ao Diretório de Fax atual.",
               kDirCaption, MB_OK | MB_ICONWARNING);
    return;
  }
  if (ListDirectoryEntries(dlg, scratch) != 1) {
    FaxMessage(dlg, L"Falha ao adicionar os destinatários selecionados ao Diretório de Fax atual.",
               kDirCaption, MB_OK | MB_ICONERROR);
  } else {
    bool speedDialSeen = false;
    for (int index : sel) {
      if (FaxJob().list.recipients[index].speedDial != 0) {
        if (!speedDialSeen && sel.size() == 1) {
          FaxMessage(dlg,
                     L"A entrada de discagem rápida não pode ser adicionada ao Diretório de Fax.",
                     kDirCaption, MB_OK | MB_ICONERROR);
        } else if (!speedDialSeen) {
          FaxMessage(dlg,
                     L"A sua seleção contém uma ou mais entradas de discagem rápida.\nEssas "
                     L"entradas de discagem rápida não serão adicionadas ao Diretório de Fax.",
                     kDirCaption, MB_OK | MB_ICONINFORMATION);
        }
        speedDialSeen = true;
        continue;
      }
      if (!AddOneToDirectory(dlg, index)) break;
    }
  }
  SendMessageW(scratch, LB_RESETCONTENT, 0, 0);
  ApplyEnablingRules(dlg);
}

// Goes by the list alone; text still in the edits is not added. The result is 1 here and 0 on
// cancel, and the list remains in FaxJob() either way.
void OnOk(HWND dlg) {
  if (FaxJob().list.recipientCount == 0) {
    FaxMessage(dlg, L"O número de fax não foi inserido.\nO Trabalho de Fax não pode ser enviado.",
               L"Trabalho de Fax", MB_OK | MB_ICONERROR);
    return;
  }
  CloseFaxHelp(dlg, &FaxDialogs().recipientHelpOpen);
  EndDialog(dlg, 1);
}

void OnCommand(HWND dlg, int id, int code) {
  switch (id) {
    case IDC_RCP_NAME:
      if (code == EN_CHANGE) {
        const std::wstring text = ItemText(dlg, IDC_RCP_NAME, kTextLimit);
        FilterEditText(dlg, IDC_RCP_NAME, text.c_str(), L'[', L']', FilterMode::kExcludeTwo);
      }
      break;
    case IDC_RCP_NUMBER:
      if (code == EN_CHANGE) OnNumberChanged(dlg);
      break;
    case IDC_RCP_SPEED_DIAL:
      OnSpeedDialClicked(dlg);
      break;
    case IDC_RCP_ADD:
      OnAdd(dlg);
      break;
    case IDC_RCP_REMOVE:
      // Posted, so the confirmation opens after this command has returned and takes the same path
      // as the Delete key. lParam must carry the list's handle because RecipientDlgProc compares
      // it.
      PostMessageW(dlg, WM_VKEYTOITEM, MAKEWPARAM(VK_DELETE, 0),
                   reinterpret_cast<LPARAM>(List(dlg)));
      break;
    case IDC_RCP_LIST:
      ApplyEnablingRules(dlg);
      break;
    case IDC_RCP_COMM:
      OnCommSettings(dlg);
      break;
    case IDC_RCP_ADD_TO_DIR:
      OnAddToDirectory(dlg);
      break;
    case IDC_RCP_IMPORT:
      if (code == BN_CLICKED) OnImport(dlg);
      break;
    case IDC_RCP_IMPORT_NAMES:
    case IDC_RCP_IMPORT_RECORDS:
      OnImportResult(dlg, id);
      break;
    case IDOK:
      OnOk(dlg);
      break;
    case IDCANCEL:
      CloseFaxHelp(dlg, &FaxDialogs().recipientHelpOpen);
      EndDialog(dlg, 0);
      break;
    case IDC_RCP_HELP:
      OpenFaxHelp(dlg, kHelpContext, &FaxDialogs().recipientHelpOpen);
      break;
    default:
      // The directory (1010), details (1009) and import (1018) commands belong to the
      // directory and import parts of the add-on.
      break;
  }
}
}  // namespace

// The result of WM_VKEYTOITEM goes straight back to the list box as the procedure's return value,
// so it is answered here, ahead of the shared handler. -1 leaves other keys, such as the arrows,
// to the list box.
extern "C" INT_PTR CALLBACK RecipientDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_VKEYTOITEM) {
    if (LOWORD(wParam) == VK_DELETE && reinterpret_cast<HWND>(lParam) == List(dlg)) {
      return OnDeleteKey(dlg);
    }
    return -1;
  }
  return HandleDialogMessage<OnInit, OnCommand>(dlg, msg, wParam);  // the focus is in the name
}
