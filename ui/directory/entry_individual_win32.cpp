// The individual entry dialog (template 103) in its two forms, the edit form that creates
// or changes an individual and the show form that only shows a recipient's directory
// details; the choice of a new entry's kind (105); and the operations that open the edit
// form and store what it returns.
#include <cstring>
#include <string>
#include <vector>

#include "common/ports_win32.h"
#include "common/text_utils.h"
#include "ui/directory/directory_shell.h"
#include "ui/directory/entry_dialogs.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/directory/entry_dialogs_win32.h"
#include "ui/directory/entry_rules.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_edit_filters.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/frame/ui_module.h"

namespace {
constexpr DWORD kHelpContext = 15601;
// The directory's own list, the only one from which an individual's name and number may be
// changed.
constexpr int kDirectoryListId = 601;
// Limits in characters without the terminator, used both for the edit controls and for reading
// them back.
constexpr int kKeyChars = 30, kCompanyChars = 59, kPhoneChars = 46, kEMailChars = 59,
              kMemoChars = 254;
const wchar_t kNewCaption[] = L"Nova Entrada de Indivíduo";
const wchar_t kEditCaption[] = L"Editar Propriedades do Indivíduo";

DirectoryModuleState& Module() { return DirectoryModule(); }

// Both character types are 16 bits wide on Windows. The copy ends at the terminator, so the rest
// of a fixed-size field is not taken along.
std::wstring Text16(const char16_t* text) {
  return std::wstring(reinterpret_cast<const wchar_t*>(text));
}

// Copies the text into a details field of `size` characters (terminator included).
template <size_t N>
void SetField(char16_t (&field)[N], const std::wstring& text) {
  // N comes from the array itself, so the limit cannot differ from the field. With N = 4, "abcdef"
  // is cut to "abc" and the fourth place takes the terminator.
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  for (size_t i = 0; i < n; ++i) field[i] = static_cast<char16_t>(text[i]);
  field[n] = u'\0';
  // Clears the tail, so no characters of a longer earlier value stay in the record.
  for (size_t i = n + 1; i < N; ++i) field[i] = u'\0';
}

// Takes its argument by value because trimming changes the buffer in place. The string's size does
// not follow, so the result is built again from c_str().
std::wstring Trimmed(std::wstring text) {
  TrimBlanksW(reinterpret_cast<char16_t*>(text.data()));
  return std::wstring(text.c_str());
}

std::wstring Caption(HWND dlg) {
  wchar_t caption[128] = {};
  GetWindowTextW(dlg, caption, 128);
  return caption;
}

void SetReadOnly(HWND dlg, int id, bool readOnly) {
  SendDlgItemMessageW(dlg, id, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

// The fields both forms show, filled from the working details record.
void FillFields(HWND dlg, int faxId) {
  // The template has two fax number controls, a normal and a wide one; faxId names the one that
  // the calling form shows.
  const FaxRecipientInfo& d = Module().details;
  SetDlgItemTextW(dlg, IDC_IND_NAME, Text16(d.name).c_str());
  SetDlgItemTextW(dlg, IDC_IND_COMPANY, Text16(d.company).c_str());
  SetDlgItemTextW(dlg, faxId, Text16(d.faxNumber).c_str());
  SetDlgItemTextW(dlg, IDC_IND_PHONE, Text16(d.phone).c_str());
  SetDlgItemTextW(dlg, IDC_IND_EMAIL, Text16(d.eMail).c_str());
  SetDlgItemTextW(dlg, IDC_IND_MEMO, Text16(d.memo).c_str());
}

// ---- edit form ----

void OnEditInit(HWND dlg) {
  EntryDialogState& s = EntryDialogs();
  s.individualHelpOpen = false;
  // The edit and show forms share one template, so each sets the visibility of the controls in
  // which they differ instead of relying on the template.
  ShowItem(dlg, IDC_IND_FAX, true);
  ShowItem(dlg, IDC_IND_COMM, true);
  ShowItem(dlg, IDC_IND_FAX_WIDE, false);
  ShowItem(dlg, IDOK, true);
  ShowItem(dlg, IDC_IND_HELP, true);
  SetDlgItemTextW(dlg, IDCANCEL, L"Cancelar");
  // An empty fax number in the working record means a new entry, since OnEditOk accepts no entry
  // without one.
  SetWindowTextW(dlg, Module().recipient.faxNumber[0] == '\0' ? kNewCaption : kEditCaption);

  // OpenIndividualDialog passes the list id through details.state. It is saved here because
  // OnEditOk overwrites that field with the outcome.
  s.individualListId = Module().details.state;
  const struct {
    int id, limit;
  } fields[] = {{IDC_IND_NAME, kKeyChars},    {IDC_IND_COMPANY, kCompanyChars},
                {IDC_IND_FAX, kKeyChars},     {IDC_IND_PHONE, kPhoneChars},
                {IDC_IND_EMAIL, kEMailChars}, {IDC_IND_MEMO, kMemoChars}};
  for (const auto& f : fields) {
    // Makes every field editable first; the name and fax number may be locked again below, so that
    // step has to come after this loop.
    SetReadOnly(dlg, f.id, false);
    SendDlgItemMessageW(dlg, f.id, EM_LIMITTEXT, f.limit, 0);
  }
  FillFields(dlg, IDC_IND_FAX);
  // The key of an individual changes only from the directory list: not from a group's
  // dialogs (which have control 701) nor from a list of selected recipients or members.
  HWND owner = GetWindow(dlg, GW_OWNER);
  // For list 601 and an owner without IDC_GRP_NAME the key can be edited. Another list id, or an
  // owner with that control, fixes it.
  s.individualKeyFixed = (owner != nullptr && GetDlgItem(owner, IDC_GRP_NAME) != nullptr) ||
                         s.individualListId != kDirectoryListId;
  SetReadOnly(dlg, IDC_IND_NAME, s.individualKeyFixed);
  SetReadOnly(dlg, IDC_IND_FAX, s.individualKeyFixed);
  FocusItem(dlg, IDC_IND_NAME);
}

void OnCommSettings(HWND dlg) {
  // The settings dialog works directly on the shared recipient, hence the copy. Any result but 1
  // puts the copy back, including the -1 of a dialog that could not be created.
  FaxRecipient& working = Module().recipient;
  const FaxRecipient before = working;
  if (DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(kCommDialogTemplate), dlg, CommDlgProc, 0) !=
      1) {
    working = before;
  }
}

// Closes the help window before the dialog that opened it. Result 1 tells OpenIndividualDialog to
// store the entry; any other makes it restore the records.
void EndEdit(HWND dlg, INT_PTR result) {
  CloseFaxHelp(dlg, &EntryDialogs().individualHelpOpen);
  EndDialog(dlg, result);
}

// Reads and checks everything before it changes the working records, so a refusal leaves the
// dialog open with the old key still in place for the next try.
void OnEditOk(HWND dlg) {
  DirectoryModuleState& m = Module();
  const std::wstring caption = Caption(dlg);
  // A fixed number comes from the record and not from the control, so it stays exactly as stored.
  const std::wstring fax = EntryDialogs().individualKeyFixed
                               ? FromAnsi(m.recipient.faxNumber)
                               : ItemText(dlg, IDC_IND_FAX, kKeyChars);
  // Only the fax number is required; an empty name passes.
  if (fax.empty()) {
    FaxMessage(dlg, L"Informe um número de fax.", caption.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  // The old key has to be taken here, because ToAnsiField below overwrites these two fields with
  // the new one.
  const std::wstring oldName = FromAnsi(m.recipient.name);
  const std::wstring oldFax = FromAnsi(m.recipient.faxNumber);
  // A key shown read-only stays as it is, even where trimming would change it (a name with
  // blanks from an import): it must go on naming the entry in the owner's list.
  const bool keyFixed = EntryDialogs().individualKeyFixed;
  const std::wstring name = keyFixed ? oldName : Trimmed(ItemText(dlg, IDC_IND_NAME, kKeyChars));
  const std::wstring display = W(IndividualDisplay(U(name), U(fax)));
  const std::wstring oldDisplay = W(IndividualDisplay(U(oldName), U(oldFax)));

  HWND list = OwnerList(GetWindow(dlg, GW_OWNER), EntryDialogs().individualListId);
  // Judged against the owner's list. With the key unchanged the result is kOutcomeSameKey; with a
  // changed key, another listed entry of the new key gives kOutcomeTaken.
  const int outcome =
      DecideIndividualOutcome(Win32Ansi(), {U(oldName), U(oldFax)}, {U(name), U(fax)},
                              ListedLike(list, display), FindListed(list, oldDisplay) != LB_ERR);
  if (outcome == kOutcomeTaken) {
    FaxMessage(dlg,
               L"Este indivíduo já existe no arquivo de dados do Diretório de Fax atual.\nInforme "
               L"um nome diferente.",
               caption.c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  FaxRecipientInfo& d = m.details;
  // Name and number are kept twice, as UTF-16 in details and as ANSI in recipient. Both are set
  // from the same strings so that they name the same entry.
  SetField(d.faxNumber, fax);
  SetField(d.name, name);
  ToAnsiField(name, m.recipient.name, sizeof m.recipient.name);
  ToAnsiField(fax, m.recipient.faxNumber, sizeof m.recipient.faxNumber);
  SetField(d.phone, ItemText(dlg, IDC_IND_PHONE, kPhoneChars));
  SetField(d.company, Trimmed(ItemText(dlg, IDC_IND_COMPANY, kCompanyChars)));
  SetField(d.eMail, Trimmed(ItemText(dlg, IDC_IND_EMAIL, kEMailChars)));
  SetField(d.memo, Trimmed(ItemText(dlg, IDC_IND_MEMO, kMemoChars)));
  // Replaces the list id that came in through this field; OpenIndividualDialog reads it as the
  // outcome.
  d.state = outcome;
  EndEdit(dlg, 1);
}

void OnEditCommand(HWND dlg, int id, int code) {
  switch (id) {
    case IDC_IND_NAME:
      if (code == EN_CHANGE) {
        const std::wstring text = ItemText(dlg, id, kKeyChars);
        // A list without item data tells groups by their square brackets, so an individual's name
        // must not contain them.
        FilterEditText(dlg, id, text.c_str(), L'[', L']', FilterMode::kExcludeTwo);
      }
      break;
    case IDC_IND_FAX:
    case IDC_IND_PHONE:
      if (code == EN_CHANGE) {
        // The text is read with the limit of its own control: 30 characters for the fax number, 46
        // for the phone.
        const std::wstring text = ItemText(dlg, id, id == IDC_IND_FAX ? kKeyChars : kPhoneChars);
        FilterFaxNum(dlg, id, text.c_str());
      }
      break;
    case IDC_IND_COMM:
      OnCommSettings(dlg);
      break;
    case IDC_IND_HELP:
      OpenFaxHelp(dlg, kHelpContext, &EntryDialogs().individualHelpOpen);
      break;
    case IDOK:
      OnEditOk(dlg);
      break;
    case IDCANCEL:
      EndEdit(dlg, 2);
      break;
    default:
      break;
  }
}

// ---- show form ----

void OnShowInit(HWND dlg) {
  ShowItem(dlg, IDC_IND_FAX, false);
  ShowItem(dlg, IDC_IND_COMM, false);
  ShowItem(dlg, IDC_IND_FAX_WIDE, true);
  ShowWindow(GetDlgItem(dlg, IDOK), SW_HIDE);
  ShowWindow(GetDlgItem(dlg, IDC_IND_HELP), SW_HIDE);
  SetDlgItemTextW(dlg, IDCANCEL, L"Fechar");
  SetWindowTextW(dlg, L"Informações do Destinatário");
  // Fills the wide control, because the normal fax field is hidden in this form.
  FillFields(dlg, IDC_IND_FAX_WIDE);
  for (int id : {IDC_IND_NAME, IDC_IND_FAX_WIDE, IDC_IND_COMPANY, IDC_IND_PHONE, IDC_IND_EMAIL,
                 IDC_IND_MEMO}) {
    SetReadOnly(dlg, id, true);
  }
  // Every field is read-only here, so the focus goes to the close button.
  FocusItem(dlg, IDCANCEL);
}

void OnShowCommand(HWND dlg, int id, int) {
  // Nothing is stored from this form, so both ids end it with the same result.
  if (id == IDOK || id == IDCANCEL) EndDialog(dlg, 2);
}

// ---- kind of a new entry ----

void OnKindInit(HWND dlg) {
  // Checks the individual kind and clears the other button, so one kind is chosen from the start.
  CheckRadioButton(dlg, IDC_KIND_INDIVIDUAL, IDC_KIND_GROUP, IDC_KIND_INDIVIDUAL);
  FocusItem(dlg, IDC_KIND_INDIVIDUAL);
}

void OnKindCommand(HWND dlg, int id, int) {
  if (id == IDOK) {
    // The result is the id of the chosen radio button, which the caller compares with the IDC_KIND
    // values; Cancel returns 2.
    EndDialog(dlg, IsDlgButtonChecked(dlg, IDC_KIND_GROUP) == BST_CHECKED ? IDC_KIND_GROUP
                                                                          : IDC_KIND_INDIVIDUAL);
  } else if (id == IDCANCEL) {
    EndDialog(dlg, 2);
  }
}

// Copies character by character, which suffices because char16_t and wchar_t have the same width
// on Windows.
std::wstring CurrentPath() {
  const std::u16string& path = Module().store.CurrentPath();
  return std::wstring(path.begin(), path.end());
}
}  // namespace

extern "C" INT_PTR CALLBACK EditDBInfoDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnEditInit, OnEditCommand>(dlg, msg, wParam);
}

extern "C" INT_PTR CALLBACK ShowDBInfoDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnShowInit, OnShowCommand>(dlg, msg, wParam);
}

extern "C" INT_PTR CALLBACK NewEntryDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  return HandleDialogMessage<OnKindInit, OnKindCommand>(dlg, msg, wParam);
}

// Runs the edit form on the working records, which the caller must have filled beforehand. Cancel
// returns DIR_OK just as a successful write does.
int OpenIndividualDialog(HWND owner, int listId, const wchar_t* oldDisplay) {
  DirectoryModuleState& m = Module();
  // What the dialog may change, for Cancel: the communication settings change the working
  // record while the dialog is open.
  const FaxRecipient recipient = m.recipient;
  // Taken before the list id goes into details.state, so restoring this copy brings back the
  // caller's state as well.
  const FaxRecipientInfo details = m.details;
  const int32_t kept = m.details.state;
  m.details.state = listId;
  int status = DIR_OK;
  if (DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_ENTRY_INDIVIDUAL), owner,
                      EditDBInfoDlgProc, 0) == 1) {
    // Has to be read before kept is put back below, since both use the same field.
    const int outcome = m.details.state;
    status = WriteIndividualEntry(oldDisplay, outcome);
    if (status == DIR_OK) {
      // Built from the record the dialog filled, so the list shows the name and number in the form
      // the record holds them.
      const std::wstring display = W(IndividualDisplay(m.details.name, m.details.faxNumber));
      // The 1 is the item data by which the group dialog recognises an individual.
      UpdateOwnerList(owner, listId, outcome, oldDisplay, display, 1);
    }
  } else {
    // Also undoes accepted communication settings, which had already changed the record while the
    // form was open.
    m.recipient = recipient;
    m.details = details;
  }
  m.details.state = kept;
  return status;
}

// Loads the entry named by its display string, opens the form only if that worked, and reports a
// failure of either step in one place. The same string then identifies the old entry for the
// write.
void EditIndividualEntry(HWND owner, int listId, const wchar_t* display) {
  int status = ReadIndividualEntry(display);
  if (status == DIR_OK) status = OpenIndividualDialog(owner, listId, display);
  const std::wstring path = CurrentPath();
  switch (status) {
    case DIR_OK:
      break;
    case DIR_BAD_FORMAT:
    case DIR_ACCESS_FAILED:
      ReportDirectoryError(owner, path.c_str(), kEditCaption, status);
      break;
    case DIR_NO_MEMORY:
      FaxMessage(owner,
                 L"Não há memória suficiente para acessar o arquivo de dados do Diretório de "
                 L"Fax.\nAs propriedades do indivíduo não podem ser editadas.",
                 kEditCaption, MB_OK | MB_ICONERROR);
      break;
    case DIR_NOT_FOUND: {
      // The entry could not be found, so the message takes name and number from the display string
      // that was looked up.
      std::u16string name, fax;
      SplitIndividualDisplay(U(std::wstring(display)), name, fax);
      const std::wstring text =
          L"Nome : " + std::wstring(W(name)) + L"\nNúm. Fax : " + std::wstring(W(fax)) +
          L"\n\nErro no Banco de Dados.\nA entrada individual não pôde ser localizada no "
          L"arquivo de dados do Diretório de Fax - " +
          path;
      FaxMessage(owner, text, kEditCaption, MB_OK | MB_ICONERROR);
      break;
    }
    case DIR_WRITE_FAILED:
      FaxMessage(owner,
                 L"Não há espaço em disco suficiente para continuar.\nAs propriedades do "
                 L"indivíduo não podem ser editadas.",
                 kEditCaption, MB_OK | MB_ICONERROR);
      break;
    default:
      break;
  }
}
