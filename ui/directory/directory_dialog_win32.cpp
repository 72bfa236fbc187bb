// The fax directory dialog's procedure: opening, the directory list and its commands, the
// selected-recipients list of template 600, and the end of the dialog. The file commands
// are in directory_files_win32.cpp.
#include <cstring>
#include <string>
#include <vector>

#include "ui/directory/directory_dialog.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/directory_files_win32.h"
#include "ui/directory/directory_selection.h"
#include "ui/directory/directory_shell.h"
#include "ui/directory/entry_dialogs.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/fax/directory_import_win32.h"
#include "ui/frame/ui_module.h"

namespace {

constexpr wchar_t kCaption[] = L"Diretório de Fax";
constexpr DWORD kHelpContext = 115;
// Counted in characters and handed to the edit control with EM_LIMITTEXT; it limits what the user
// types, not the length of an entry.
constexpr int kTypeAheadLimit = 32;
constexpr wchar_t kAddCaption[] = L"Adicionar Destinatário à Lista";
constexpr wchar_t kDeleteCaption[] = L"Excluir Entradas do Diretório";

// The dialog open in this process (only one at a time: it is modal over its owner).
struct DirectoryDialogState {
  // Set once in OnInit from whether the selected-recipients list exists. It gates Add, Remove and
  // OK, and turns a double-click in the directory list from editing into adding.
  bool selecting = false;        // template 600
  // Holds pointers to a count, slots and details that belong to whoever opened the dialog, so
  // adding and removing change the caller's arrays directly. Cancel restores nothing here; it just
  // ends with 0.
  WorkingSelection selection{};  // the recipient dialog's working list (template 600)
  bool helpOpen = false;
};
// The state outlives a closed dialog because it is a function-local static, so OnInit must reset
// it at each opening.
DirectoryDialogState& DirectoryDialog() {
  static DirectoryDialogState state;
  return state;
}

// Reinterprets without copying, which relies on wchar_t being 16 bits wide on Windows. The pointer
// is good only while the source string lives unchanged.
const char16_t* U(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }
std::wstring Wide(std::u16string_view s) { return std::wstring(s.begin(), s.end()); }

HWND Entries(HWND dlg) { return GetDlgItem(dlg, IDC_DIR_ENTRIES); }
HWND Chosen(HWND dlg) { return GetDlgItem(dlg, IDC_DIR_SELECTED); }

// An LB_ERR result (-1) and an empty row both come back as an empty string, so callers cannot tell
// them apart. LB_GETTEXT also writes a terminator, which lands on the one std::wstring keeps past
// its n characters.
std::wstring ItemString(HWND list, int index) {
  const LRESULT n = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
  if (n <= 0) return {};
  std::wstring text(static_cast<size_t>(n), L'\0');
  const LRESULT got = SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index),
                                   reinterpret_cast<LPARAM>(text.data()));
  // LB_GETTEXTLEN may report more than the text really needs, so the string is cut to the count
  // that was copied; an error leaves it empty.
  text.resize(got > 0 ? static_cast<size_t>(got) : 0);
  return text;
}

// Row indexes in ascending order, on which the delete loops depend when they walk backwards. A
// count of zero or LB_ERR gives an empty vector.
std::vector<int> SelectedItems(HWND list) {
  const LRESULT n = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  std::vector<int> selected(n > 0 ? static_cast<size_t>(n) : 0);
  if (n > 0) SendMessageW(list, LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(selected.data()));
  return selected;
}

// Starting at -1 searches the whole list. The match covers the full string but ignores case, so
// "ana <11>" finds "Ana <11>".
bool Holds(HWND list, const std::wstring& display) {
  return SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                      reinterpret_cast<LPARAM>(display.c_str())) != LB_ERR;
}

// An index of -1 with FALSE clears the whole multiple selection first. The caret is then moved
// too, so keyboard navigation goes on from the selected row.
void SelectOnly(HWND list, int index) {
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  SendMessageW(list, LB_SETSEL, TRUE, index);
  SendMessageW(list, LB_SETCARETINDEX, static_cast<WPARAM>(index), FALSE);
}

// A control that the template lacks is skipped, which lets RefreshDirectoryList use one id list
// for both forms of the dialog.
void EnableItem(HWND dlg, int id, bool enable) {
  if (HWND item = GetDlgItem(dlg, id)) EnableWindow(item, enable ? TRUE : FALSE);
}

int Message(HWND dlg, const std::wstring& text, const wchar_t* caption, UINT type) {
  return MessageBoxW(dlg, text.c_str(), caption, type);
}

std::wstring CurrentPath() { return Wide(DirectoryModule().store.CurrentPath()); }

// "Nome : name\nNúm. Fax : fax" of an individual's display string.
std::wstring NameAndNumber(const std::wstring& display) {
  std::u16string name, fax;
  SplitIndividualDisplay(U(display.c_str()), name, fax);
  return L"Nome : " + Wide(name) + L"\nNúm. Fax : " + Wide(fax);
}

// The messages of an entry operation that reports a directory status.
struct StatusTexts {
  const wchar_t* caption;
  const wchar_t* noMemory;  // status 2
  const wchar_t* noDisk;    // status 3
};
constexpr StatusTexts kNewIndividual = {
    L"Nova Entrada de Indivíduo",
    L"Não há memória suficiente para acessar o arquivo de dados do Diretório de Fax.\nA entrada "
    L"individual não pode ser criada.",
    L"Não há espaço em disco suficiente para continuar.\nA entrada individual não pode ser "
    L"criada."};
constexpr StatusTexts kNewGroup = {
    L"Nova Entrada de Grupo",
    L"Não há memória suficiente para acessar o arquivo de dados do Diretório de Fax.\nA nova "
    L"entrada de grupo não pode ser criada.",
    L"Não há espaço suficiente em disco para continuar.\nA nova entrada de grupo não pode ser "
    L"criada."};
constexpr StatusTexts kEditGroup = {
    L"Editar Propriedades do Grupo",
    L"Não há memória suficiente para acessar o arquivo de dados do Diretório de Fax.\nAs "
    L"propriedades do grupo não podem ser editadas.",
    L"Não há espaço suficiente em disco para continuar.\nAs propriedades do grupo não podem ser "
    L"editadas."};
constexpr StatusTexts kDeleteEntries = {
    kDeleteCaption,
    L"Não há memória suficiente para acessar o Diretório de Fax.\nNem todas as entradas "
    L"selecionadas foram excluídas com êxito.",
    L"Não há espaço suficiente em disco para continuar.\nNem todas as entradas selecionadas "
    L"foram excluídas com êxito."};

// Success shows nothing. Memory and write failures use the operation's own texts; a bad format
// goes to the shared reporter with the file's path, and a status not listed here is reported there
// as an access failure.
void ReportStatus(HWND dlg, int status, const StatusTexts& texts) {
  const std::wstring path = CurrentPath();
  switch (status) {
    case DIR_OK:
      break;
    case DIR_NO_MEMORY:
      Message(dlg, texts.noMemory, texts.caption, MB_OK | MB_ICONERROR);
      break;
    case DIR_WRITE_FAILED:
      Message(dlg, texts.noDisk, texts.caption, MB_OK | MB_ICONERROR);
      break;
    case DIR_BAD_FORMAT:
      ReportDirectoryError(dlg, path.c_str(), texts.caption, DIR_BAD_FORMAT);
      break;
    default:
      ReportDirectoryError(dlg, path.c_str(), texts.caption, DIR_ACCESS_FAILED);
      break;
  }
}

// The working list's slot as list 605 shows it.
std::wstring SlotDisplay(const FaxRecipient& slot) {
  // The fields are code page bytes that may fill their arrays without a terminator, hence strnlen.
  // The zeroed wide buffers give the converted text its ending.
  CodePagePort& cp = DirectoryModule().store.CodePage();
  char16_t name[kKeyBytes + 2] = {}, number[sizeof slot.faxNumber + 1] = {};
  cp.ToUtf16(slot.name, static_cast<int>(strnlen(slot.name, sizeof slot.name)), name,
             static_cast<int>(std::size(name)));
  cp.ToUtf16(slot.faxNumber, static_cast<int>(strnlen(slot.faxNumber, sizeof slot.faxNumber)),
             number, static_cast<int>(std::size(number)));
  return Wide(slot.speedDial == 1 ? SpeedDialDisplay(name, number)
                                  : IndividualDisplay(name, number));
}

void OnInit(HWND dlg, LPARAM param) {
  DirectoryDialogState& s = DirectoryDialog();
  // Must come first: it drops the selection pointers and help flag of the previous opening before
  // anything below reads them.
  s = DirectoryDialogState{};
  s.selecting = Chosen(dlg) != nullptr;
  // These are static because the selection keeps pointers to them after OnInit returns. Resetting
  // the count is enough to empty the list, since the loops here stop at the count.
  static int32_t noCount;  // template 600 opened without a working list: an empty one
  static FaxRecipient noSlots[kMaxRecipients];
  static FaxRecipientInfo noDetails[kMaxRecipients];
  noCount = 0;
  s.selection = {&noCount, noSlots, noDetails};
  // Copies the three pointers, not the recipients, so the caller's arrays must stay alive until
  // the dialog ends. Without list 605 the parameter is ignored.
  if (s.selecting && param != 0) s.selection = *reinterpret_cast<const WorkingSelection*>(param);
  int32_t& count = *s.selection.count;
  // The limits are written back through the pointer into the caller's count: -1 becomes 0, and a
  // count above kMaxRecipients becomes kMaxRecipients. This has to precede the loop that indexes
  // the slots.
  if (count < 0 || count > kMaxRecipients) count = count < 0 ? 0 : kMaxRecipients;
  if (s.selecting) {
    // Row i of list 605 stands for slot i. OnOk, OnSelectedDetails and OnRemoveSelected use a row
    // index as a slot index, so this order must hold through later changes.
    for (int i = 0; i < *s.selection.count; ++i) {
      const std::wstring display = SlotDisplay(s.selection.slots[i]);
      SendMessageW(Chosen(dlg), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display.c_str()));
    }
  }
  SendDlgItemMessageW(dlg, IDC_DIR_TYPE_AHEAD, EM_LIMITTEXT, kTypeAheadLimit, 0);
  // Locating and verifying show their own messages.
  DirectoryModuleState& m = DirectoryModule();
  // Verification runs only if locating returned 1. The flag is inverted: 0 means a usable
  // directory, 1 means none, and RefreshDirectoryList reads it next.
  m.noDirectory = LocateCurrentDirectory(dlg) == 1 && VerifyCurrentDirectory(dlg) == 1 ? 0 : 1;
  RefreshDirectoryList(dlg);
}

void OnNewEntry(HWND dlg) {
  // The kind dialog's result is a button id; a result other than the two tested below, such as a
  // cancelled choice, creates nothing.
  const INT_PTR kind =
      DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_ENTRY_KIND), dlg, NewEntryDlgProc, 0);
  DirectoryModuleState& m = DirectoryModule();
  if (kind == IDC_KIND_INDIVIDUAL) {
    // The recipient and details are shared module state, which OnOk also writes, so they are
    // blanked here lest a new entry start with old values. The null display string below stands
    // for "no existing entry".
    m.recipient = EmptyFaxRecipient();
    m.details = FaxRecipientInfo{};
    ReportStatus(dlg, OpenIndividualDialog(dlg, IDC_DIR_ENTRIES, nullptr), kNewIndividual);
  } else if (kind == IDC_KIND_GROUP) {
    m.groupName.clear();
    ReportStatus(dlg, OpenGroupDialog(dlg, IDC_DIR_ENTRIES, nullptr), kNewGroup);
  }
}

void OnProperties(HWND dlg) {
  HWND list = Entries(dlg);
  const std::vector<int> selected = SelectedItems(list);
  if (selected.size() != 1) {
    Message(dlg,
            L"A caixa de diálogo Propriedades do Indivíduo não pôde ser exibida.\nPara exibir "
            L"esta caixa, você deve selecionar um item individual da lista.",
            L"Editar Propriedades do Indivíduo", MB_OK | MB_ICONERROR);
    return;
  }
  const std::wstring display = ItemString(list, selected[0]);
  // Item data 2 marks a group row; other values are handled as an individual.
  if (SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected[0]), 0) == 2) {
    DirectoryModule().groupName = GroupNameFromDisplay(U(display.c_str()));
    ReportStatus(dlg, OpenGroupDialog(dlg, IDC_DIR_ENTRIES, display.c_str()), kEditGroup);
  } else {
    EditIndividualEntry(dlg, IDC_DIR_ENTRIES, display.c_str());
  }
}

// The Delete key in list 601 (and button 609, which posts it): -2 when handled.
INT_PTR OnDeleteEntries(HWND dlg) {
  HWND list = Entries(dlg);
  const std::vector<int> selected = SelectedItems(list);
  if (selected.empty()) return -1;
  if (Message(dlg, L"Deseja excluir as entradas selecionadas do Diretório de Fax atual?",
              kDeleteCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return -1;
  }
  // Goes from the last row to the first so that removing one does not shift those still to come:
  // with rows 2 and 5 selected, 5 goes first and 2 keeps its index.
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    const std::wstring display = ItemString(list, *it);
    const int kind = static_cast<int>(SendMessageW(list, LB_GETITEMDATA, *it, 0));
    const int status = DeleteDirectoryEntry(display.c_str(), kind == 2 ? 2 : 1);
    // The first failure ends the loop. A row leaves the list only after its entry was deleted from
    // the file, so earlier deletions stay done and the rest remain visible.
    if (status != DIR_OK) {
      ReportStatus(dlg, status, kDeleteEntries);
      break;
    }
    SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
  }
  return -2;
}

const wchar_t kFullText[] =
    L"O número de destinatários da lista atingiu o limite de 50 entradas no máximo.";

// "P&ara->", or a double-click in list 601 of template 600.
void OnAddToSelected(HWND dlg) {
  WorkingSelection& working = DirectoryDialog().selection;
  // Tested before the selection is read, because here nothing at all is added; the test inside the
  // loop has a different message for a partly finished addition.
  if (*working.count >= kMaxRecipients) {
    Message(dlg, std::wstring(kFullText) + L"\nA entrada não foi adicionada.", kAddCaption,
            MB_OK | MB_ICONWARNING);
    return;
  }
  HWND list = Entries(dlg);
  HWND chosen = Chosen(dlg);
  const std::vector<int> selected = SelectedItems(list);
  // From the end of the sorted list: a multiple selection arrives in reverse order.
  for (size_t left = selected.size(); left > 0; --left) {
    if (*working.count >= kMaxRecipients) {
      // Filled by the entry before (a group that ended exactly at the limit included).
      Message(dlg, std::wstring(kFullText) + L"\nAlgumas entradas não foram adicionadas.",
              kAddCaption, MB_OK | MB_ICONWARNING);
      return;
    }
    const int index = selected[left - 1];
    const std::wstring display = ItemString(list, index);
    if (SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(index), 0) == 2) {
      const std::u16string group = GroupNameFromDisplay(U(display.c_str()));
      if (ListGroupMembers(dlg, chosen, reinterpret_cast<const wchar_t*>(group.c_str()), 1,
                           &working) == 0) {
        return;  // full after its own warning, or after a directory message
      }
      continue;
    }
    // The question appears only for a display string already in the list. Yes adds a second copy;
    // No skips this entry and goes on with the others.
    if (Holds(chosen, display) &&
        Message(dlg,
                NameAndNumber(display) +
                    L"\n\nO destinatário já existe na lista.\nAinda deseja adicioná-lo?",
                kAddCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
      continue;
    }
    // The slot is taken before the row is added, so a refused append leaves no row without a slot.
    if (!AppendDirectorySlot(working)) return;
    SendMessageW(chosen, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(display.c_str()));
  }
}

// A double-click in list 605: an entry added during this opening shows its directory
// details, its name and number read-only.
void OnSelectedDetails(HWND dlg) {
  const std::vector<int> selected = SelectedItems(Chosen(dlg));
  // With several rows selected, the lowest index is used. A slot that is not pending shows no
  // details.
  if (selected.empty() || !IsPendingSlot(DirectoryDialog().selection, selected[0])) return;
  const std::wstring display = ItemString(Chosen(dlg), selected[0]);
  // The details are read from the current directory, so a recipient whose display string is not in
  // its list is passed over silently.
  if (!Holds(Entries(dlg), display)) return;
  EditIndividualEntry(dlg, IDC_DIR_SELECTED, display.c_str());
}

// The Delete key in list 605 (and button 1024, which posts it): -2 when handled.
INT_PTR OnRemoveSelected(HWND dlg) {
  HWND chosen = Chosen(dlg);
  const std::vector<int> selected = SelectedItems(chosen);
  if (selected.empty()) return -1;
  if (Message(dlg, L"Deseja excluir os destinatários de fax selecionados na lista?",
              L"Excluir Destinatários da Lista", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return -1;
  }
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
    SendMessageW(chosen, LB_DELETESTRING, static_cast<WPARAM>(*it), 0);
  }
  // Takes the row indexes as they were before the deletion, matching the slots that are still in
  // place. Skipping this call would leave rows and slots out of step. A negative result means
  // there is no row to select.
  const int next = RemoveWorkingSlots(DirectoryDialog().selection, selected);
  if (next >= 0) SelectOnly(chosen, next);
  return -2;
}

// Sends HELP_QUIT only if this dialog opened help; clearing the flag makes a second call harmless.
// Both OK and Cancel come through here.
void CloseHelp(HWND dlg) {
  DirectoryDialogState& s = DirectoryDialog();
  if (s.helpOpen) WinHelpW(dlg, GetHelpFilePath(), HELP_QUIT, 0);
  s.helpOpen = false;
}

// OK: the slots added during this opening take their entries from the directory.
void OnOk(HWND dlg) {
  DirectoryModuleState& m = DirectoryModule();
  WorkingSelection& working = DirectoryDialog().selection;
  for (int i = 0; i < *working.count; ++i) {
    // Slots that are not pending keep the values they came with and are not read from the
    // directory again.
    if (!IsPendingSlot(working, i)) continue;
    const std::wstring display = ItemString(Chosen(dlg), i);
    // ReadIndividualEntry gets only the display string; the record passes through the module
    // state, filled here beforehand and copied back to the slot on success.
    m.recipient = working.slots[i];
    m.details = FaxRecipientInfo{};
    if (ReadIndividualEntry(display.c_str()) == DIR_OK) {
      working.slots[i] = m.recipient;
      working.slots[i].speedDial = 0;
      working.details[i] = m.details;
      // Set after the details are copied, since the copy would otherwise overwrite it; the same
      // holds for speedDial above.
      working.details[i].state = 1;
      continue;
    }
    // An entry that cannot be read stays in the list with the key shown in its row. The user is
    // told, the loop goes on, and the dialog still ends with 1.
    KeepDisplayedKey(m.store.CodePage(), U(display.c_str()), working.slots[i], working.details[i]);
    Message(dlg,
            NameAndNumber(display) +
                L"\n\nErro no Banco de Dados.\nAs propriedades do destinatário não podem ser "
                L"recuperadas.",
            L"Ler Propriedades do Destinatário", MB_OK);
  }
  CloseHelp(dlg);
  EndDialog(dlg, 1);
}

// Imitates the message a list box sends for a key press, so the buttons and the Delete key share
// OnKeyToItem. Posting lets the button's command finish first; the -1 or -2 result then goes
// nowhere.
void PostDeleteKey(HWND dlg, HWND list) {
  PostMessageW(dlg, WM_VKEYTOITEM, MAKEWPARAM(VK_DELETE, 0), reinterpret_cast<LPARAM>(list));
}

void OnCommand(HWND dlg, int id, int code) {
  const DirectoryDialogState& s = DirectoryDialog();
  switch (id) {
    case IDC_DIR_TYPE_AHEAD:
      TypeAheadSelect(dlg, IDC_DIR_ENTRIES);
      break;
    case IDC_DIR_ENTRIES:
      if (code != LBN_DBLCLK) break;
      if (s.selecting) {
        OnAddToSelected(dlg);
      } else {
        OnProperties(dlg);
      }
      break;
    case IDC_DIR_SELECTED:
      if (code == LBN_DBLCLK) OnSelectedDetails(dlg);
      break;
    case IDC_DIR_NEW_ENTRY:
      OnNewEntry(dlg);
      break;
    case IDC_DIR_PROPERTIES:
      OnProperties(dlg);
      break;
    case IDC_DIR_DELETE:
      PostDeleteKey(dlg, Entries(dlg));
      break;
    case IDC_DIR_ADD:
      if (s.selecting) OnAddToSelected(dlg);
      break;
    case IDC_DIR_REMOVE:
      if (s.selecting && *s.selection.count > 0) PostDeleteKey(dlg, Chosen(dlg));
      break;
    case IDC_DIR_NEW_FILE:
      OnNewDirectoryFile(dlg);
      break;
    case IDC_DIR_OPEN_FILE:
      OnOpenDirectoryFile(dlg);
      break;
    case IDC_DIR_SAVE_AS:
      OnSaveDirectoryAs(dlg);
      break;
    case IDOK:
      // Without list 605, OK does nothing, so pressing Enter there does not close the dialog.
      if (s.selecting) OnOk(dlg);
      break;
    case IDCANCEL:
      CloseHelp(dlg);
      EndDialog(dlg, 0);
      break;
    case IDC_DIR_HELP:
      WinHelpW(dlg, GetHelpFilePath(), HELP_CONTEXT, kHelpContext);
      // Set through the accessor because s is a const reference; both name the same object.
      DirectoryDialog().helpOpen = true;
      break;
    // The import into the directory: the button starts the import program, whose results
    // arrive as IDC_DIR_IMPORT_NAMES or IDC_DIR_IMPORT_RECORDS.
    case IDC_DIR_IMPORT:
      if (code == BN_CLICKED) StartDirectoryImport(dlg);
      break;
    case IDC_DIR_IMPORT_NAMES:
    case IDC_DIR_IMPORT_RECORDS:
      TakeDirectoryImport(dlg, id);
      break;
    default:
      break;
  }
}

INT_PTR OnKeyToItem(HWND dlg, WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) != VK_DELETE) return -1;
  const HWND list = reinterpret_cast<HWND>(lParam);
  // The null tests matter for list 605: where the template lacks it, Chosen returns null and would
  // equal a null lParam.
  if (list != nullptr && list == Entries(dlg)) return OnDeleteEntries(dlg);
  if (list != nullptr && list == Chosen(dlg)) return OnRemoveSelected(dlg);
  return -1;
}

}  // namespace

// Null unless the dialog opened with list 605. The pointer leads into the shared state, whose
// contents the next opening replaces.
WorkingSelection* DirectoryDialogSelection() {
  DirectoryDialogState& s = DirectoryDialog();
  return s.selecting ? &s.selection : nullptr;
}

// Callers set noDirectory beforehand. It can go from 0 to 1 here if listing fails, but not back,
// so a new attempt has to verify the file first, as SwitchDirectoryFile does.
void RefreshDirectoryList(HWND dlg) {
  DirectoryModuleState& m = DirectoryModule();
  HWND list = Entries(dlg);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  if (m.noDirectory == 0 && ListDirectoryEntries(dlg, list) == 1) {
    if (SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) SelectOnly(list, 0);
  } else {
    m.noDirectory = 1;
    SendMessageW(list, LB_RESETCONTENT, 0, 0);  // nothing of a file that could not be read
  }
  const bool usable = m.noDirectory == 0;
  for (int id : {IDC_DIR_ADD, IDC_DIR_NEW_ENTRY, IDC_DIR_DELETE, IDC_DIR_PROPERTIES, IDC_DIR_IMPORT,
                 IDC_DIR_SAVE_AS}) {
    EnableItem(dlg, id, usable);
  }
  // These two stay enabled without a usable directory, as they are the way to get one.
  EnableItem(dlg, IDC_DIR_NEW_FILE, true);
  EnableItem(dlg, IDC_DIR_OPEN_FILE, true);
  const std::wstring caption = usable ? std::wstring(kCaption) + L" - " + CurrentPath() : kCaption;
  SetWindowTextW(dlg, caption.c_str());
}

void SwitchDirectoryFile(HWND dlg, const wchar_t* path) {
  // The order matters: verification and the refreshed caption both work on the current file, so
  // the new path must be selected first.
  SelectDirectoryFile(path);
  DirectoryModule().noDirectory = VerifyCurrentDirectory(dlg) == 1 ? 0 : 1;
  RefreshDirectoryList(dlg);
}

extern "C" INT_PTR CALLBACK PhonebookDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      OnInit(dlg, lParam);
      return TRUE;
    case WM_COMMAND:
      OnCommand(dlg, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_VKEYTOITEM:
      // For WM_VKEYTOITEM a dialog procedure returns the answer itself: -2 tells the list box the
      // key was handled, -1 asks for its default action.
      return OnKeyToItem(dlg, wParam, lParam);
    case WM_PAINT:
      PaintSeparator(dlg, 8);
      return TRUE;
    default:
      return FALSE;
  }
}
