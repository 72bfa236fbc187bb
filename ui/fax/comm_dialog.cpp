// The communication settings of one recipient (template 104). Every accepted keystroke,
// click and selection goes into the working record at once; the caller keeps the record
// only when the dialog ends with 1.
#include <cstring>
#include <string>
#include <vector>

#include "common/text_utils.h"
#include "ui/directory/directory_shell.h"
#include "ui/fax/comm_rules.h"
#include "ui/fax/display_strings.h"
#include "ui/fax/fax_dialog_state.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_edit_filters.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/frame/ui_module.h"

namespace {
constexpr DWORD kHelpContext = 15508;
constexpr int kModeNameChars = 63;
// The record stores a position in this list, not a string id, so reordering the entries changes
// what a stored commMode means. The -1 ends the list.
const int kDirectoryCommModes[] = {IDS_MODE_G3_AUTO, IDS_MODE_F4800, IDS_MODE_G4_AUTO, -1};
const wchar_t kRelayCaption[] = L"Configurações de Retransmissão de Fax Inválidas";
const wchar_t kSecureCaption[] = L"Configurações de Fax Protegido Inválidas";
const int kSecureGroup[] = {IDC_COMM_MAILBOX_LABEL, IDC_COMM_MAILBOX, IDC_COMM_MAILBOX_PW_LABEL,
                            IDC_COMM_MAILBOX_PW};

// The record is shared module state, not a copy, so whatever is written through this reference is
// already visible outside the dialog.
FaxRecipient& Working() { return DirectoryModule().recipient; }
HWND Dests(HWND dlg) { return GetDlgItem(dlg, IDC_COMM_DEST_LIST); }
int DestCount(HWND dlg) { return static_cast<int>(SendMessageW(Dests(dlg), LB_GETCOUNT, 0, 0)); }

void ShowSecureGroup(HWND dlg, bool show) {
  for (int id : kSecureGroup) ShowItem(dlg, id, show);
}

// Shows one of the two labels and limits typing to one character for a group (1 - 9) or two for a
// single destination (1 - 99). Text already in the field is not shortened by the limit.
void ApplyDestLabelRule(HWND dlg) {
  const bool group = IsDlgButtonChecked(dlg, IDC_COMM_GROUP) == BST_CHECKED;
  ShowItem(dlg, IDC_COMM_GROUP_LABEL, group);
  ShowItem(dlg, IDC_COMM_DEST_LABEL, !group);
  SendDlgItemMessageW(dlg, IDC_COMM_DEST, EM_LIMITTEXT, group ? 1 : 2, 0);
}

void ShowRelayGroup(HWND dlg, bool show) {
  // Relies on the relay controls having consecutive ids: a control numbered in between would be
  // shown and hidden with them. The two labels are then set apart, because at most one of them may
  // be visible.
  for (int id = IDC_COMM_STATION_LABEL; id <= IDC_COMM_GROUP; ++id) ShowItem(dlg, id, show);
  if (!show) {
    ShowItem(dlg, IDC_COMM_DEST_LABEL, false);
    ShowItem(dlg, IDC_COMM_GROUP_LABEL, false);
    return;
  }
  ApplyDestLabelRule(dlg);
  // Both buttons follow the list's present contents, so the list must be filled before the group
  // is shown.
  EnableItem(dlg, IDC_COMM_DEST_REMOVE, DestCount(dlg) > 0);
  EnableItem(dlg, IDC_COMM_DEST_ADD, DestCount(dlg) < kMaxRelayDests);
}

// The recipient dialog owns the list 1008; the directory's entry dialog does not.
bool OpenedFromRecipientDialog(HWND dlg) {
  HWND owner = GetWindow(dlg, GW_OWNER);
  return owner != nullptr && GetDlgItem(owner, IDC_RCP_LIST) != nullptr;
}

// Rebuilds the destinations from the list box, so the record has the list's order and no leftovers
// after the last one. Entry i starts at byte i * 3, so the third entry starts at 6. The count is
// not touched here: the callers set it.
void RewriteRelayDests(HWND dlg) {
  FaxRecipient& r = Working();
  std::memset(r.relayDests, 0, sizeof r.relayDests);
  const int n = DestCount(dlg);
  for (int i = 0; i < n && i < kMaxRelayDests; ++i) {
    wchar_t id[8] = {};
    // Seven characters and the terminator are all that `id` holds; a longer entry is skipped and
    // its slot stays zero.
    if (SendMessageW(Dests(dlg), LB_GETTEXTLEN, i, 0) > 7) continue;
    SendMessageW(Dests(dlg), LB_GETTEXT, i, reinterpret_cast<LPARAM>(id));
    for (int k = 0; k < kRelayDestWidth; ++k) r.relayDests[i * 3 + k] = static_cast<char>(id[k]);
  }
}

// Fills the controls from the working record. The order matters: the mode list comes before its
// selection, and the destinations before the relay group is shown. Setting an edit field's text
// sends EN_CHANGE at once, so OnCommand already runs during this function.
void OnInit(HWND dlg) {
  FaxDialogState& s = FaxDialogs();
  FaxRecipient& r = Working();
  s.commHelpOpen = false;
  const bool fromRecipients = OpenedFromRecipientDialog(dlg);
  if (fromRecipients) {
    const std::wstring name = FromAnsi(r.name), number = FromAnsi(r.faxNumber);
    SetWindowTextW(dlg, W(CommDialogTitle(U(name), U(number), r.speedDial != 0)));
  } else {
    SetWindowTextW(dlg, L"Configuração da Comunicação");
  }
  const int limits[][2] = {{IDC_COMM_MAILBOX, 3},
                           {IDC_COMM_MAILBOX_PW, 4},
                           {IDC_COMM_STATION, 2},
                           {IDC_COMM_FCODE, 20},
                           {IDC_COMM_FCODE_PW, 20}};
  // These limits hold for typing only; the texts set below are not cut by them.
  for (const auto& l : limits) SendDlgItemMessageW(dlg, l[0], EM_LIMITTEXT, l[1], 0);
  // The recipient dialog can supply its own list of modes; without one, or when opened from
  // elsewhere, the fixed list applies. Either list must end with -1, which is where the loop
  // stops.
  const int* modes = fromRecipients && s.recipientModes ? s.recipientModes : kDirectoryCommModes;
  int modeCount = 0;
  for (; modes[modeCount] != -1; ++modeCount) {
    wchar_t text[kModeNameChars + 1] = {};
    LoadStringW(UiInstance(), static_cast<UINT>(modes[modeCount]), text, kModeNameChars + 1);
    SendDlgItemMessageW(dlg, IDC_COMM_MODE, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
  // A mode the list does not offer (or any index past its end) falls back to the default.
  if (r.commMode < 0 || r.commMode >= modeCount) r.commMode = 0;
  // Setting the selection from code sends no notification, so a corrected mode had to be written
  // to the record directly.
  SendDlgItemMessageW(dlg, IDC_COMM_MODE, CB_SETCURSEL, static_cast<WPARAM>(r.commMode), 0);
  // Copies first: showing one field stores every field's text back through its filter.
  const FaxRecipient shown = r;
  SetDlgItemTextW(dlg, IDC_COMM_FCODE, FromAnsi(shown.fCode).c_str());
  SetDlgItemTextW(dlg, IDC_COMM_FCODE_PW, FromAnsi(shown.fCodePassword).c_str());
  // CheckDlgButton sends no click, so OnSendKindClicked does not run and each group has to be
  // shown or hidden explicitly here.
  CheckDlgButton(dlg, IDC_COMM_SECURE, shown.sendKind == '4' ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextW(dlg, IDC_COMM_MAILBOX, FromAnsi(shown.mailboxId).c_str());
  SetDlgItemTextW(dlg, IDC_COMM_MAILBOX_PW, FromAnsi(shown.mailboxPassword).c_str());
  ShowSecureGroup(dlg, shown.sendKind == '4');
  CheckDlgButton(dlg, IDC_COMM_RELAY, shown.sendKind == '1' ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextW(dlg, IDC_COMM_STATION, FromAnsi(shown.relayStationId).c_str());
  CheckDlgButton(dlg, IDC_COMM_PRINT_AT_RELAY,
                 shown.printAtRelay == '1' ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dlg, IDC_COMM_GROUP, BST_UNCHECKED);
  SetDlgItemTextW(dlg, IDC_COMM_DEST, L"");
  // Bounds the loop below to the slots the list may use; a count of -1 shows nothing. The record's
  // own count is not corrected by this.
  const int count = shown.relayDestCount < 0                ? 0
                    : shown.relayDestCount > kMaxRelayDests ? kMaxRelayDests
                                                            : shown.relayDestCount;
  for (int i = 0; i < count; ++i) {
    // The step through unsigned char keeps a byte of 0x80 or above from being sign-extended into a
    // different character. An id shorter than three characters ends at its zero byte.
    const wchar_t id[4] = {
        static_cast<wchar_t>(static_cast<unsigned char>(shown.relayDests[i * 3])),
        static_cast<wchar_t>(static_cast<unsigned char>(shown.relayDests[i * 3 + 1])),
        static_cast<wchar_t>(static_cast<unsigned char>(shown.relayDests[i * 3 + 2])), L'\0'};
    SendMessageW(Dests(dlg), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id));
  }
  // Comes after the list is filled, because the Add and Remove buttons are enabled by the number
  // of entries.
  ShowRelayGroup(dlg, shown.sendKind == '1');
  SetFocus(GetDlgItem(dlg, IDOK));
}

// Secure (403, '4') and relay send (404, '1') exclude each other; the fields of the kind
// switched off keep their values.
struct SendKindBox {
  // The check box, the value `sendKind` takes while it is checked, and the function that shows or
  // hides its fields. With these three, one click handler serves both boxes.
  int box;
  char kind;
  void (*show)(HWND, bool);
};
const SendKindBox kSecureBox = {IDC_COMM_SECURE, '4', &ShowSecureGroup};
const SendKindBox kRelayBox = {IDC_COMM_RELAY, '1', &ShowRelayGroup};

// Handles a click on `own`, keeping at most one box checked. With '4' in the record, checking
// relay unchecks secure, hides its fields, shows the relay fields and stores '1'; unchecking relay
// then stores '0', neither kind.
void OnSendKindClicked(HWND dlg, const SendKindBox& own, const SendKindBox& other) {
  FaxRecipient& r = Working();
  const bool on = IsDlgButtonChecked(dlg, own.box) == BST_CHECKED;
  // The record already agrees with the box, so there is nothing to switch.
  if (on == (r.sendKind == own.kind)) return;
  if (on && r.sendKind == other.kind) {
    // Unchecking from code raises no click for the other box, so its fields are hidden here as
    // well.
    CheckDlgButton(dlg, other.box, BST_UNCHECKED);
    other.show(dlg, false);
  }
  own.show(dlg, on);
  r.sendKind = on ? own.kind : '0';
}

// Immediate storing of a digit field (or the F-code password with '*' and '#').
void StoreField(HWND dlg, int id, char* field, int size, FilterMode mode) {
  // 20 is the longest limit OnInit sets on any of these fields.
  const std::wstring text = ItemText(dlg, id, 20);
  // The record changes only when the filter accepts the text; otherwise the field keeps its last
  // stored value.
  if (FilterEditText(dlg, id, text.c_str(), L'0', L'9', mode)) ToAnsiField(text, field, size);
}

// Checks the text on every change, since it can also be pasted. With the first refused character
// at index 1, only the one character before it is handed on as the text to keep. Nothing is stored
// until Add.
void OnDestChanged(HWND dlg) {
  const std::wstring text = ItemText(dlg, IDC_COMM_DEST, 6);
  const bool group = IsDlgButtonChecked(dlg, IDC_COMM_GROUP) == BST_CHECKED;
  const int i = FirstRefusedDestChar(U(text), group);
  // Negative means that every character is acceptable.
  if (i < 0) return;
  FaxBeep();
  ReplaceHead(dlg, IDC_COMM_DEST, i, text.substr(0, static_cast<size_t>(i)));
}

// Turns the typed text into a stored id and adds it to the list and the record. A full list moves
// the focus to OK, an empty field takes the focus itself, and a bad id is reported and left
// selected for retyping.
void OnAddDest(HWND dlg) {
  FaxRecipient& r = Working();
  if (DestCount(dlg) >= kMaxRelayDests) {
    FocusItem(dlg, IDOK);
    return;
  }
  const std::wstring text = ItemText(dlg, IDC_COMM_DEST, 6);
  if (text.empty()) {
    FocusItem(dlg, IDC_COMM_DEST);
    return;
  }
  const bool group = IsDlgButtonChecked(dlg, IDC_COMM_GROUP) == BST_CHECKED;
  char16_t form[3];
  // `form` is read below only when the result is kNone.
  const RelayDestError error = MakeRelayDest(U(text), group, form);
  if (error != RelayDestError::kNone) {
    const wchar_t* message =
        error == RelayDestError::kDigitAfterStar
            ? L"Não é necessário adicionar um dígito após '*' (discagem rápida) quando for "
              L"inserir um número de discagem rápida na Lista de Destino do Envio de "
              L"Retransmissão de Fax."
        : error == RelayDestError::kRange
            ? L"Uma ID de destino entre 1 - 99 deve ser inserida para o Envio de Retransmissão "
              L"de Fax."
            : L"Uma ID de destino de grupo entre 1 - 9 deve ser inserida para o Envio de "
              L"Retransmissão de Fax.";
    FaxMessage(dlg, message, kRelayCaption, MB_OK | MB_ICONERROR);
    SelectAllAndFocus(dlg, IDC_COMM_DEST);
    return;
  }
  const wchar_t id[4] = {static_cast<wchar_t>(form[0]), static_cast<wchar_t>(form[1]),
                         static_cast<wchar_t>(form[2]), L'\0'};
  // An id already in the list is not added again: count, record and typed text stay as they are,
  // and only the focus moves on.
  if (SendMessageW(Dests(dlg), LB_FINDSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(id)) == LB_ERR) {
    // Taken before the entry is added, because Remove has to be enabled only on the step from none
    // to one.
    const bool wasEmpty = DestCount(dlg) == 0;
    const int index =
        static_cast<int>(SendMessageW(Dests(dlg), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(id)));
    if (wasEmpty) EnableItem(dlg, IDC_COMM_DEST_REMOVE, true);
    if (DestCount(dlg) >= kMaxRelayDests) EnableItem(dlg, IDC_COMM_DEST_ADD, false);
    ++r.relayDestCount;
    RewriteRelayDests(dlg);
    // Clears the whole selection first, so that Remove would take just the new entry.
    SendMessageW(Dests(dlg), LB_SETSEL, FALSE, -1);
    SendMessageW(Dests(dlg), LB_SETSEL, TRUE, index);
    SetDlgItemTextW(dlg, IDC_COMM_DEST, L"");
  }
  FocusItem(dlg, IDOK);
}

// Deletes the selected destinations, selects a neighbour so that Remove can be pressed again, and
// then takes count and contents of the record from what the list still holds.
void OnRemoveDests(HWND dlg) {
  FaxRecipient& r = Working();
  if (r.relayDestCount == 0) return;
  const int before = DestCount(dlg);
  const int n = static_cast<int>(SendMessageW(Dests(dlg), LB_GETSELCOUNT, 0, 0));
  // With nothing selected, or LB_ERR, no entry is deleted and `sel.front()` is never reached.
  if (n > 0) {
    std::vector<int> sel(static_cast<size_t>(n));
    SendMessageW(Dests(dlg), LB_GETSELITEMS, n, reinterpret_cast<LPARAM>(sel.data()));
    // The indexes come in ascending order and are deleted from the back, because each deletion
    // moves the later entries up. With 1 and 3 selected, deleting 1 first would turn 3 into 2.
    for (auto it = sel.rbegin(); it != sel.rend(); ++it) {
      SendMessageW(Dests(dlg), LB_DELETESTRING, *it, 0);
    }
    const int left = DestCount(dlg);
    // Selects the entry that moved into the first freed place, or the last one if there is none.
    // Removing 1 and 3 of five leaves three and selects 1; removing 4 of five leaves four and
    // selects 3.
    if (left > 0)
      SendMessageW(Dests(dlg), LB_SETSEL, TRUE, sel.front() < left ? sel.front() : left - 1);
  }
  if (before >= kMaxRelayDests) EnableItem(dlg, IDC_COMM_DEST_ADD, true);
  // Read from the list after the deletions, so the count and the rewritten slots describe the same
  // entries.
  r.relayDestCount = DestCount(dlg);
  RewriteRelayDests(dlg);
  if (r.relayDestCount == 0) EnableItem(dlg, IDC_COMM_DEST_REMOVE, false);
  FocusItem(dlg, IDOK);
}

// Validates the working record, not the controls, which works because each accepted change was
// stored when it happened. One problem is reported at a time, the focus goes to the field
// concerned, and the dialog stays open.
void OnOk(HWND dlg) {
  switch (ValidateCommSettings(Working())) {
    case CommProblem::kMailboxId:
      FaxMessage(dlg,
                 L"Uma ID de caixa postal (1 - 200) deve ser inserida para o Envio de Fax "
                 L"Protegido.",
                 kSecureCaption, MB_OK | MB_ICONERROR);
      SelectAllAndFocus(dlg, IDC_COMM_MAILBOX);
      return;
    case CommProblem::kMailboxPassword:
      FaxMessage(dlg, L"Uma senha de 4 dígitos deve ser inserida para o Envio de Fax Protegido.",
                 kSecureCaption, MB_OK | MB_ICONERROR);
      SelectAllAndFocus(dlg, IDC_COMM_MAILBOX_PW);
      return;
    case CommProblem::kRelayStation:
      FaxMessage(dlg,
                 L"Uma ID de estação de retransmissão (1 - 99) deve ser inserida para o Envio de "
                 L"Retransmissão de Fax.",
                 kRelayCaption, MB_OK | MB_ICONERROR);
      SelectAllAndFocus(dlg, IDC_COMM_STATION);
      return;
    case CommProblem::kNoDestinations:
      FaxMessage(dlg,
                 L"A ID de destino deve ser adicionada à Lista de Destino do Envio de "
                 L"Retransmissão de Fax.",
                 kRelayCaption, MB_OK | MB_ICONERROR);
      FocusItem(dlg, IDC_COMM_DEST);
      return;
    case CommProblem::kNone:
      break;
  }
  // Help is closed while the dialog window still exists, on OK as on Cancel.
  CloseFaxHelp(dlg, &FaxDialogs().commHelpOpen);
  EndDialog(dlg, 1);
}

// Routes every control to the record. Edit fields also notify about focus and scrolling, so their
// cases act on EN_CHANGE alone.
void OnCommand(HWND dlg, int id, int code) {
  FaxRecipient& r = Working();
  switch (id) {
    case IDC_COMM_MODE: {
      const LRESULT sel = SendDlgItemMessageW(dlg, IDC_COMM_MODE, CB_GETCURSEL, 0, 0);
      // Any notification of the box rereads the selection; with none selected the stored mode is
      // kept.
      if (sel != CB_ERR) r.commMode = static_cast<int32_t>(sel);
      break;
    }
    case IDC_COMM_MAILBOX:
      if (code == EN_CHANGE)
        StoreField(dlg, id, r.mailboxId, sizeof r.mailboxId, FilterMode::kRange);
      break;
    case IDC_COMM_MAILBOX_PW:
      if (code == EN_CHANGE) {
        StoreField(dlg, id, r.mailboxPassword, sizeof r.mailboxPassword, FilterMode::kRange);
      }
      break;
    case IDC_COMM_STATION:
      if (code == EN_CHANGE) {
        StoreField(dlg, id, r.relayStationId, sizeof r.relayStationId, FilterMode::kRange);
      }
      break;
    case IDC_COMM_FCODE:
      if (code == EN_CHANGE) StoreField(dlg, id, r.fCode, sizeof r.fCode, FilterMode::kRange);
      break;
    case IDC_COMM_FCODE_PW:
      if (code == EN_CHANGE) {
        StoreField(dlg, id, r.fCodePassword, sizeof r.fCodePassword, FilterMode::kRangeStarHash);
      }
      break;
    case IDC_COMM_PRINT_AT_RELAY:
      r.printAtRelay = IsDlgButtonChecked(dlg, id) == BST_CHECKED ? '1' : '0';
      break;
    case IDC_COMM_SECURE:
      OnSendKindClicked(dlg, kSecureBox, kRelayBox);
      break;
    case IDC_COMM_RELAY:
      OnSendKindClicked(dlg, kRelayBox, kSecureBox);
      break;
    case IDC_COMM_GROUP:
      // The group box has no field in the record. It only decides how the destination text is
      // checked and converted, and text already typed is looked at again on its next change or on
      // Add.
      ApplyDestLabelRule(dlg);
      break;
    case IDC_COMM_DEST:
      if (code == EN_CHANGE) OnDestChanged(dlg);
      break;
    case IDC_COMM_DEST_ADD:
      OnAddDest(dlg);
      break;
    case IDC_COMM_DEST_REMOVE:
      OnRemoveDests(dlg);
      break;
    case IDOK:
      OnOk(dlg);
      break;
    case IDCANCEL:
      CloseFaxHelp(dlg, &FaxDialogs().commHelpOpen);
      // The working record already holds the edits and nothing is undone here; the result 2 is
      // what tells the caller not to keep them.
      EndDialog(dlg, 2);
      break;
    case IDC_COMM_HELP:
      OpenFaxHelp(dlg, kHelpContext, &FaxDialogs().commHelpOpen);
      break;
    default:
      break;
  }
}
}  // namespace

// The dialog keeps its data in the shared working record and in FaxDialogs(), not with its window,
// so two of these open at once would write over each other.
extern "C" INT_PTR CALLBACK CommDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnInit, OnCommand>(dlg, msg, wParam);  // the focus is on OK
}
