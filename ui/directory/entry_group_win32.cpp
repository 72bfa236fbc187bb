// The group entry dialog (template 107), which names a group and chooses its members among
// the directory's entries, the list of a group's members (700), and the operation that
// opens 107 and stores the group it returns.
#include <string>
#include <vector>

#include "common/ports_win32.h"
#include "common/text_utils.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_shell.h"
#include "ui/directory/entry_dialogs.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/directory/entry_dialogs_win32.h"
#include "ui/directory/entry_rules.h"
#include "ui/fax/fax_edit_filters.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/frame/ui_module.h"

namespace {
// The help topic that OpenFaxHelp gets for the group dialog.
constexpr DWORD kHelpContext = 15602;
// The same limit caps the typed name, the name read back on OK and the stored name taken from
// groupName, so old and new names are compared at equal length.
constexpr int kGroupNameChars = 30;
constexpr int kGroupTypeAheadChars = 32, kMembersTypeAheadChars = 30;
// Item data that tells the two kinds of entry apart. A list box answers 0 for an item whose data
// was never set, and IsGroupData then goes by the text.
constexpr LPARAM kIndividualData = 1, kGroupData = 2;
const wchar_t kPropertiesCaption[] = L"Editar Propriedades do Indivíduo";
const wchar_t kPropertiesError[] =
    L"A caixa de diálogo Propriedades do Indivíduo não pôde ser exibida.\nPara exibir esta "
    L"caixa, você deve selecionar um item individual da lista.";

DirectoryModuleState& Module() { return DirectoryModule(); }
HWND Candidates(HWND dlg) { return GetDlgItem(dlg, IDC_GRP_CANDIDATES); }
HWND Members(HWND dlg) { return GetDlgItem(dlg, IDC_GRP_MEMBERS); }
std::wstring Wide(const std::u16string& s) { return std::wstring(W(s)); }
std::u16string Narrow(const std::wstring& s) { return std::u16string(U(s)); }

// The title set by OnGroupInit, so messages raised from the dialog carry the "new" or the "edit"
// caption, whichever applies. At most 127 characters are kept.
std::wstring Caption(HWND dlg) {
  wchar_t caption[128] = {};
  GetWindowTextW(dlg, caption, 128);
  return caption;
}

// A group by its item data, or by its brackets where a list has no item data.
bool IsGroupData(LRESULT data, const std::wstring& text) {
  if (data == kGroupData) return true;
  if (data == kIndividualData) return false;
  // The length is tested first because front() and back() need a string that is not empty.
  // "[Vendas]" counts as a group, "Vendas" does not.
  return text.size() >= 2 && text.front() == L'[' && text.back() == L']';
}

// A failed LB_GETITEMDATA gives LB_ERR (-1), which matches neither kind, so the text decides then
// too.
bool IsGroupEntry(HWND list, int index, const std::wstring& text) {
  return IsGroupData(SendMessageW(list, LB_GETITEMDATA, index, 0), text);
}

// Every entry of the owner's list, with its item data, except the group being edited (the
// group the store would find under its name: letter case ignored as the store ignores it).
void CopyCandidates(HWND dlg, HWND from, const std::u16string& self) {
  HWND to = Candidates(dlg);
  // Without an owner list the candidates stay empty. The return comes before drawing is switched
  // off, so the list is never left frozen.
  if (from == nullptr) return;
  const int count = static_cast<int>(SendMessageW(from, LB_GETCOUNT, 0, 0));
  // The owner's sorted list is in this list's order already: entries go in at the end
  // without a search each, with the storage reserved and no drawing until the end.
  const bool inOrder = (GetWindowLongW(from, GWL_STYLE) & LBS_SORT) != 0;
  SendMessageW(to, WM_SETREDRAW, FALSE, 0);
  // Reserves 64 bytes of text per entry, that is 32 UTF-16 characters: 1000 entries ask for 64000
  // bytes. It only preallocates; longer strings still go in.
  SendMessageW(to, LB_INITSTORAGE, count, static_cast<LPARAM>(count) * 64);
  for (int i = 0; i < count; ++i) {
    const std::wstring text = ListText(from, i);
    const LRESULT data = SendMessageW(from, LB_GETITEMDATA, i, 0);
    // A new group has an empty name, so nothing is left out for it. An individual whose name
    // equals the group's stays, because the kind is tested before the name.
    if (!self.empty() && IsGroupData(data, text) &&
        SameStoredGroupName(Win32Ansi(), GroupNameFromDisplay(U(text)), self)) {
      continue;
    }
    // LB_INSERTSTRING at -1 appends without sorting even in a sorted list, while LB_ADDSTRING lets
    // the list find the place itself.
    const LRESULT at =
        SendMessageW(to, inOrder ? LB_INSERTSTRING : LB_ADDSTRING,
                     inOrder ? static_cast<WPARAM>(-1) : 0, reinterpret_cast<LPARAM>(text.c_str()));
    // A negative result is LB_ERR or LB_ERRSPACE: no item was made, so there is none to mark.
    if (at >= 0) SendMessageW(to, LB_SETITEMDATA, at, data);
  }
  SendMessageW(to, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(to, nullptr, TRUE);
}

// ---- group 107 ----

void OnGroupInit(HWND dlg) {
  EntryDialogState& s = EntryDialogs();
  DirectoryModuleState& m = Module();
  s.groupOwner = GetWindow(dlg, GW_OWNER);
  // OpenGroupDialog passes the list id in through details.state. It is kept here because OnGroupOk
  // later puts the outcome into that same field.
  s.groupListId = m.details.state;
  s.groupHelpOpen = false;
  // Drops a record left from an earlier use; OnGroupOk builds a new one.
  m.group.Release();
  SendMessageW(Members(dlg), LB_RESETCONTENT, 0, 0);
  SendMessageW(Candidates(dlg), LB_RESETCONTENT, 0, 0);
  // An empty groupName means a new group; otherwise the dialog edits the group of that name.
  const std::wstring name = Wide(m.groupName.substr(0, kGroupNameChars));
  if (name.empty()) {
    SetWindowTextW(dlg, L"Nova Entrada de Grupo");
  } else {
    SetWindowTextW(dlg, L"Editar Propriedades do Grupo");
    // The members exactly as the group holds them (repeats too), so that OK without a
    // change writes the group back as it was.
    if (ListGroupMembers(dlg, Members(dlg), name.c_str(), kMembersAsStored) == 0) {
      // When the members cannot be listed the dialog ends with 2, which OpenGroupDialog treats
      // like Cancel, so the group is not rewritten with an incomplete list.
      EndDialog(dlg, 2);
      return;
    }
  }
  // Passing the group's own name keeps it out of its candidates, so it cannot be added to itself.
  CopyCandidates(dlg, OwnerList(s.groupOwner, s.groupListId), Narrow(name));
  SendDlgItemMessageW(dlg, IDC_GRP_NAME, EM_LIMITTEXT, kGroupNameChars, 0);
  SendDlgItemMessageW(dlg, IDC_GRP_TYPE_AHEAD, EM_LIMITTEXT, kGroupTypeAheadChars, 0);
  SetDlgItemTextW(dlg, IDC_GRP_NAME, name.c_str());
  FocusItem(dlg, IDC_GRP_NAME);
}

// Properties of the one selected candidate: a group's members, or the individual itself.
void OnCandidateProperties(HWND dlg) {
  // The list may allow several selected entries, but the properties of exactly one are shown; none
  // or several give the error message.
  HWND list = Candidates(dlg);
  const SelectedItems selected(list);
  if (!selected.ok() || selected.size() != 1) {
    FaxMessage(dlg, kPropertiesError, kPropertiesCaption, MB_OK | MB_ICONERROR);
    return;
  }
  const std::wstring text = ListText(list, selected[0]);
  if (IsGroupEntry(list, selected[0], text)) {
    // No name is passed along: OnMembersInit reads the selected candidate from this dialog, its
    // owner, so the selection must still stand when 700 opens.
    DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_GROUP_MEMBERS), dlg, ShowDBGrpDlgProc, 0);
  } else {
    // This dialog has the control IDC_GRP_NAME, by which OnEditInit knows to show the individual's
    // name and number read-only.
    EditIndividualEntry(dlg, IDC_GRP_CANDIDATES, text.c_str());
  }
}

// Asks for one index at most, so the first selected member is edited even when several are
// selected. No kind is tested, since OnAddMembers puts in a group's members and not the group
// itself.
void OnMemberDoubleClick(HWND dlg) {
  const SelectedItems selected(Members(dlg), 1);
  if (selected.size() < 1) return;
  const std::wstring text = ListText(Members(dlg), selected[0]);
  EditIndividualEntry(dlg, IDC_GRP_MEMBERS, text.c_str());
}

// The selected candidates join the members: a group by its members (those not yet there),
// an individual unless it is there already.
void OnAddMembers(HWND dlg) {
  HWND from = Candidates(dlg), to = Members(dlg);
  const SelectedItems selected(from);
  if (!selected.ok()) {
    FaxMessage(dlg,
               L"Não há memória suficiente para adicionar várias entradas.\nReduza o número de "
               L"entradas e tente novamente.",
               Caption(dlg).c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  for (int i = 0; i < selected.size(); ++i) {
    const std::wstring text = ListText(from, selected[i]);
    if (IsGroupEntry(from, selected[i], text)) {
      const std::wstring name = Wide(GroupNameFromDisplay(U(text)));
      // Zero ends the whole loop, not just this entry; members added by earlier rounds stay in the
      // list.
      if (ListGroupMembers(dlg, to, name.c_str(), 0) == 0) return;  // after its message
    } else if (SendMessageW(to, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                            reinterpret_cast<LPARAM>(text.c_str())) == LB_ERR) {
      // Reached only when the exact search found nothing. That search ignores letter case, so
      // "ANA" is not added beside "Ana".
      SendMessageW(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
  }
}

// The Delete key in the members (and the remove button, which posts it): -2 when the
// selected members were removed, -1 for the list's own handling.
INT_PTR OnMembersDeleteKey(HWND dlg) {
  // Called for WM_VKEYTOITEM, whose return value goes back to the list box: -2 says that the key
  // was dealt with, and -1 asks for the default action.
  HWND list = Members(dlg);
  const SelectedItems selected(list);
  if (!selected.ok() || selected.size() == 0) return -1;
  if (FaxMessage(dlg, L"Deseja excluir os membros do grupo selecionado da lista?",
                 L"Excluir Membros do Grupo", MB_YESNO | MB_ICONQUESTION) != IDYES) {
    return -1;
  }
  // The indexes ascend, so deleting from the last one keeps the rest valid. With 1 and 3 selected,
  // 3 goes first; deleting 1 first would move the other entry to 2.
  for (int i = selected.size() - 1; i >= 0; --i) {
    SendMessageW(list, LB_DELETESTRING, selected[i], 0);
  }
  // Moves the selection to the entry now at the first deleted position, or to the last one. Of 5
  // members, deleting 1 and 3 leaves 3 and selects 1; deleting 3 and 4 selects 2. An empty list
  // gets no selection.
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  if (count > 0) SelectOnly(list, selected[0] < count ? selected[0] : count - 1);
  return -2;
}

// OK and Cancel both leave through here, so an open help window is closed first. Result 1 makes
// OpenGroupDialog store the group; any other result stores nothing.
void EndGroup(HWND dlg, INT_PTR result) {
  CloseFaxHelp(dlg, &EntryDialogs().groupHelpOpen);
  EndDialog(dlg, result);
}

// Checks first and hands over last: groupName and details.state change only after the name is
// accepted and the record is built. Each refusal returns with the dialog still open and the old
// name intact for the next try.
void OnGroupOk(HWND dlg) {
  DirectoryModuleState& m = Module();
  const EntryDialogState& s = EntryDialogs();
  const std::wstring caption = Caption(dlg);
  std::wstring typed = ItemText(dlg, IDC_GRP_NAME, kGroupNameChars);
  // Trimming works inside the buffer and leaves the string's own size unchanged, so the name is
  // rebuilt from c_str() up to the new terminator.
  TrimBlanksW(reinterpret_cast<char16_t*>(typed.data()));
  const std::wstring name(typed.c_str());
  if (name.empty()) {
    FaxMessage(dlg, L"Insira um nome de grupo.", caption.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  const std::u16string oldName = m.groupName.substr(0, kGroupNameChars);
  HWND list = OwnerList(s.groupOwner, s.groupListId);
  // Compares the name with the owner's list, not with the file. Renaming "Vendas" to "Compras"
  // gives kOutcomeChangedKey when only "Vendas" is listed, and kOutcomeTaken when "Compras" is
  // listed as well.
  const int outcome = DecideGroupOutcome(
      Win32Ansi(), oldName, U(name), ListedLike(list, Wide(GroupDisplay(U(name)))),
      !oldName.empty() && FindListed(list, Wide(GroupDisplay(oldName))) != LB_ERR);
  if (outcome == kOutcomeTaken) {
    FaxMessage(dlg,
               L"Este nome de grupo já existe no arquivo de dados do Diretório de Fax "
               L"atual.\nInsira um nome diferente.",
               caption.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  HWND members = Members(dlg);
  const int count = static_cast<int>(SendMessageW(members, LB_GETCOUNT, 0, 0));
  std::vector<std::u16string> pairs;
  // LB_GETCOUNT can answer LB_ERR (-1), which would turn into a huge size without this test.
  pairs.reserve(static_cast<size_t>(count > 0 ? count : 0));
  for (int i = 0; i < count; ++i) pairs.push_back(Narrow(ListText(members, i)));
  // A record longer than the store's window could never be read, listed or changed again,
  // and would hide every entry behind it from the list: it is refused like one that does
  // not fit into memory.
  if (!m.group.Build(Win32Ansi(), U(name), pairs.data(), count) || m.group.Length() > kWindowSize) {
    // Nothing half built or too long stays behind, and the user can remove members and press OK
    // again.
    m.group.Release();
    FaxMessage(dlg,
               L"Não há memória suficiente para continuar.\nReduza o número de membros do "
               L"grupo e tente novamente.",
               caption.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  m.groupName = Narrow(name);
  // From here on details.state means the outcome, no longer the list id; OpenGroupDialog reads it
  // right after the dialog closes.
  m.details.state = outcome;
  EndGroup(dlg, 1);
}

void OnGroupCommand(HWND dlg, int id, int code) {
  switch (id) {
    case IDC_GRP_NAME:
      if (code == EN_CHANGE) {
        const std::wstring text = ItemText(dlg, id, kGroupNameChars);
        // Square brackets mark a group in a display string, so they are kept out of the name
        // itself.
        FilterEditText(dlg, id, text.c_str(), L'[', L']', FilterMode::kExcludeTwo);
      }
      break;
    case IDC_GRP_TYPE_AHEAD:
      if (code == EN_CHANGE) TypeAheadSelect(dlg, IDC_GRP_CANDIDATES);
      break;
    case IDC_GRP_PROPERTIES:
      OnCandidateProperties(dlg);
      break;
    case IDC_GRP_MEMBERS:
      if (code == LBN_DBLCLK) OnMemberDoubleClick(dlg);
      break;
    case IDC_GRP_CANDIDATES:
      if (code == LBN_DBLCLK) OnAddMembers(dlg);
      break;
    case IDC_GRP_ADD:
      OnAddMembers(dlg);
      break;
    case IDC_GRP_REMOVE:
      // Imitates the message the list box sends for the Delete key, with the key in the low word
      // and the list's handle in lParam, so button and key share the same question and deletion.
      PostMessageW(dlg, WM_VKEYTOITEM, MAKEWPARAM(VK_DELETE, 0),
                   reinterpret_cast<LPARAM>(Members(dlg)));
      break;
    case IDC_GRP_HELP:
      OpenFaxHelp(dlg, kHelpContext, &EntryDialogs().groupHelpOpen);
      break;
    case IDOK:
      OnGroupOk(dlg);
      break;
    case IDCANCEL:
      EndGroup(dlg, 2);
      break;
    default:
      break;
  }
}

// ---- members 700 ----

void OnMembersInit(HWND dlg) {
  HWND list = Candidates(dlg);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  // The dialog that opened this one holds the group as its selected candidate. Both dialogs use
  // IDC_GRP_CANDIDATES for their list, so Candidates() serves here as well.
  HWND ownerList = OwnerList(GetWindow(dlg, GW_OWNER), IDC_GRP_CANDIDATES);
  std::wstring name;
  if (ownerList != nullptr) {
    const SelectedItems first(ownerList, 1);
    // Without an owner list or a selection the name stays empty.
    if (first.size() > 0) name = Wide(GroupNameFromDisplay(U(ListText(ownerList, first[0]))));
  }
  SetWindowTextW(dlg, (name + L" Propriedades do Grupo").c_str());
  if (ListGroupMembers(dlg, list, name.c_str(), 0) == 0) {
    EndDialog(dlg, 2);
    return;
  }
  SendDlgItemMessageW(dlg, IDC_GRP_TYPE_AHEAD, EM_LIMITTEXT, kMembersTypeAheadChars, 0);
  FocusItem(dlg, IDC_GRP_TYPE_AHEAD);
}

// The button reports a wrong selection, while a double click passes false and is ignored silently,
// since it can also land where no entry is.
void OnMemberProperties(HWND dlg, bool reportSelection) {
  HWND list = Candidates(dlg);
  const SelectedItems selected(list);
  if (!selected.ok() || selected.size() != 1) {
    if (reportSelection) {
      FaxMessage(dlg, kPropertiesError, kPropertiesCaption, MB_OK | MB_ICONERROR);
    }
    return;
  }
  const std::wstring text = ListText(list, selected[0]);
  EditIndividualEntry(dlg, IDC_GRP_CANDIDATES, text.c_str());
}

void OnMembersCommand(HWND dlg, int id, int code) {
  switch (id) {
    case IDC_GRP_TYPE_AHEAD:
      if (code == EN_CHANGE) TypeAheadSelect(dlg, IDC_GRP_CANDIDATES);
      break;
    case IDC_GRP_PROPERTIES:
      OnMemberProperties(dlg, true);
      break;
    case IDC_GRP_CANDIDATES:
      if (code == LBN_DBLCLK) OnMemberProperties(dlg, false);
      break;
    // Both buttons end with the same result because this dialog returns nothing to store;
    // individuals edited from it are written by their own dialog.
    case IDOK:
    case IDCANCEL:
      EndDialog(dlg, 2);
      break;
    default:
      break;
  }
}
}  // namespace

extern "C" INT_PTR CALLBACK EditDBGrpDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_VKEYTOITEM:
      if (LOWORD(wParam) == VK_DELETE && reinterpret_cast<HWND>(lParam) == Members(dlg)) {
        return OnMembersDeleteKey(dlg);
      }
      // For this message 0 or more would name an item to act on, so -1 is needed to leave the
      // other keys to the list box.
      return -1;
    case WM_PAINT:
      PaintSeparator(dlg, 8, 1);
      return TRUE;
    default:
      return HandleDialogMessage<OnGroupInit, OnGroupCommand>(dlg, msg, wParam);
  }
}

extern "C" INT_PTR CALLBACK ShowDBGrpDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnMembersInit, OnMembersCommand>(dlg, msg, wParam);
}

int OpenGroupDialog(HWND owner, int listId, const wchar_t* oldDisplay) {
  DirectoryModuleState& m = Module();
  // details.state carries the list id into the dialog and the outcome out of it, so the caller's
  // value is saved here and put back at the end.
  const int32_t kept = m.details.state;
  m.details.state = listId;
  // Cancel, or a dialog that could not be created, also returns DIR_OK: the caller sees an error
  // only when the write fails.
  int status = DIR_OK;
  if (DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_ENTRY_GROUP), owner, EditDBGrpDlgProc,
                      0) == 1) {
    const int outcome = m.details.state;
    status = WriteGroupEntry(oldDisplay, outcome);
    if (status == DIR_OK) {
      // The list follows the store: after a failed write it keeps showing the old entry.
      UpdateOwnerList(owner, listId, outcome, oldDisplay, Wide(GroupDisplay(m.groupName)),
                      static_cast<int>(kGroupData));
    }
  }
  // Released only after the write, and on every path, whether or not the dialog built a record.
  m.group.Release();
  m.details.state = kept;
  return status;
}
