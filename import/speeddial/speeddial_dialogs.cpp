/*
 * Runs the dialog in which speed-dial records are picked, and a second one that shows a single
 * record. Each list line carries its record index as item data, and this index, not the line's
 * position or text, leads back to the records and the parallel text arrays of ImportList.
 * SelectDialog fills the available list, Add moves picks through CheckAddition into the selected
 * list, and OK hands the lines and their record indexes to TakeSelection. Until then
 * list.speedDialNumbers still holds the numbers that the lists and the detail dialog show.
 */
#include "import/speeddial/speeddial_dialogs.h"

#include <new>
#include <string>
#include <vector>

#include "import/app/csv_dialogs.h"
#include "import/app/dialog_framework.h"
#include "import/app/import_run.h"
#include "import/core/selection_rules.h"
#include "import/speeddial/speeddial_ids.h"
#include "import/speeddial/speeddial_select_rules.h"

namespace speeddial {
namespace {

constexpr const wchar_t kTitle[] = L"Importação CSV da Discagem Rápida";
constexpr const wchar_t kHeading[] = L"Núm. Discagem Rápida\tDestinatários Selecionados";
constexpr const wchar_t kLimitText[] =
    L"Os destinatários selecionados na lista atingiram o limite máximo de entradas.\n"
    L"Você não pode importar mais de 50 destinatários.";
constexpr const wchar_t kMemoryText[] =
    L"Memória insuficiente para adicionar várias entradas.\nReduza as seleções e tente novamente.";
constexpr const wchar_t kDetailsNeedOne[] =
    L"Você deve selecionar exatamente um número de discagem rápida na lista para exibir os "
    L"detalhes.";
constexpr const wchar_t kDetailCaption[] = L"Núm. Discagem Rápida ";
constexpr int kTabStop = 85;  // dialog units: speed-dial number | entry text
// Sets both the edit control's limit and the size of the buffer in TypeAhead; the two must agree.
constexpr int kTypeAheadMax = 3;

int Count(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

std::string ItemText(HWND list, int i) {
  const LRESULT len = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  // A negative length is the list box's error result and is treated like an empty text.
  if (len <= 0) return std::string();
  // LB_GETTEXT also writes a terminating NUL, so there is room for one more character, which the
  // resize below drops again.
  std::wstring w(static_cast<size_t>(len) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(len));
  return Narrow(w);
}

size_t ItemRecord(HWND list, int i) {
  return static_cast<size_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

// LB_ADDSTRING returns the position the line really got, which in a sorted list need not be the
// end. The record index must go to that position; a negative result means that the line was not
// added.
void Append(HWND list, const std::string& text, size_t record) {
  const LRESULT at =
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(text).c_str()));
  if (at >= 0)
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(record));
}

// Record indexes of the lines of a list, in their order.
std::vector<size_t> LineRecords(HWND list) {
  std::vector<size_t> records;
  for (int i = 0; i < Count(list); ++i) records.push_back(ItemRecord(list, i));
  return records;
}

// Holds only references to the caller's records and list, so both must outlive the modal run.
class SelectDialog final : public ModalDialog {
 public:
  SelectDialog(SpeedDialRecords& records, ImportList& list, const char* path)
      : ModalDialog(IDD_SPEEDDIAL_SELECT), records_(records), list_(list), path_(path) {}

 private:
  void OnInit() override {
    // On entry count is the number of accepted records. It is saved for the loop below and cleared
    // at once, so the list counts as empty until OK fills it.
    const int n = list_.count;
    list_.count = 0;
    HWND available = Item(IDC_SD_AVAILABLE);
    int tab = kTabStop;
    SendMessageW(Item(IDC_SD_SELECTED), LB_RESETCONTENT, 0, 0);
    SendMessageW(Item(IDC_SD_SELECTED), LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    SendMessageW(available, LB_RESETCONTENT, 0, 0);
    SendMessageW(Item(IDC_SD_TYPEAHEAD), EM_LIMITTEXT, kTypeAheadMax, 0);
    SendMessageW(Item(IDC_SD_HEADING), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
    SetDlgItemTextW(hwnd(), IDC_SD_HEADING, kHeading);
    for (int i = 0; i < n; ++i)
      Append(available, list_.speedDialNumbers[static_cast<size_t>(i)], static_cast<size_t>(i));
    // Selects the first line as displayed, which is not necessarily record 0.
    SendMessageW(available, LB_SETSEL, TRUE, 0);
    selected_.Attach(Item(IDC_SD_SELECTED));
    HandKeysTo(&selected_);
    SetPathCaption(hwnd(), kTitle, path_);
    ComeForward();
  }

  void OnCommand(int id, int code) override {
    // Edit and list box notifications are handled before the BN_CLICKED test, which returns for
    // every other code.
    if (id == IDC_SD_TYPEAHEAD && code == EN_CHANGE) TypeAhead();
    if (id == IDC_SD_AVAILABLE && code == LBN_DBLCLK) Add();
    if (code != BN_CLICKED) return;
    if (id == IDC_SD_ADD) Add();
    // The button sends the list the same key that the user could press there, so both ways of
    // deleting share one path.
    if (id == IDC_SD_DELETE) selected_.OnKey(VK_DELETE);
    if (id == IDC_SD_DETAILS) Details();
    if (id == IDC_SD_HELP) ShowHelp(hwnd(), HELP_SD_SELECT);
  }

  void Warn(const wchar_t* text) { MessageBoxW(hwnd(), text, kTitle, MB_OK | MB_ICONWARNING); }

  // Looks for the typed text with FindTypeAhead, giving it the first selected line, or -1 when
  // none is selected. Without a match the selection stays as it is.
  void TypeAhead() {
    wchar_t typed[kTypeAheadMax + 1] = {};
    GetDlgItemTextW(hwnd(), IDC_SD_TYPEAHEAD, typed, kTypeAheadMax + 1);
    HWND available = Item(IDC_SD_AVAILABLE);
    int first = -1;
    SendMessageW(available, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first));
    std::vector<std::string> items;
    for (int i = 0; i < Count(available); ++i) items.push_back(ItemText(available, i));
    const int found = FindTypeAhead(items, first, Narrow(typed));
    if (found < 0) return;
    // In a multiple-selection list box, index -1 addresses all lines. They must be deselected
    // first, because LB_SETSEL otherwise adds to the selection.
    SendMessageW(available, LB_SETSEL, FALSE, -1);
    SendMessageW(available, LB_SETSEL, TRUE, found);
    SendMessageW(available, LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
  }

  // The selected items of the available list; false when the memory for them cannot be had.
  bool PickedItems(std::vector<int>* items) {
    HWND available = Item(IDC_SD_AVAILABLE);
    const LRESULT n = SendMessageW(available, LB_GETSELCOUNT, 0, 0);
    items->clear();
    // No selection, or an error result, is a success with no items; only a failed allocation
    // returns false.
    if (n <= 0) return true;
    // The nothrow form turns a lack of memory into a null pointer, which the callers report with
    // kMemoryText.
    int* buffer = new (std::nothrow) int[static_cast<size_t>(n)];
    if (buffer == nullptr) return false;
    const LRESULT got = SendMessageW(available, LB_GETSELITEMS, static_cast<WPARAM>(n),
                                     reinterpret_cast<LPARAM>(buffer));
    items->assign(buffer, buffer + (got > 0 ? got : 0));
    delete[] buffer;
    return true;
  }

  // A limit of 0 or less means that there is no limit.
  bool LimitReached() { return list_.limit > 0 && Count(Item(IDC_SD_SELECTED)) >= list_.limit; }

  // Asks whether the selected record with the same name and number is to be replaced.
  bool ReplaceConfirmed(const FaxRecipient& existing) {
    const std::wstring text = L"Nome: " + Widen(existing.name) + L"\nNúm. Fax: " +
                              Widen(existing.faxNumber) +
                              L"\n\nO destinatário já existe na seleção atual.\n"
                              L"Deseja substituí-lo?";
    return MessageBoxW(hwnd(), text.c_str(), kTitle, MB_YESNO | MB_ICONQUESTION) == IDYES;
  }

  // Adds the picked lines one by one. Lines added before a limit message stay in the selected
  // list.
  void Add() {
    HWND available = Item(IDC_SD_AVAILABLE);
    HWND selected = Item(IDC_SD_SELECTED);
    if (SendMessageW(available, LB_GETSELCOUNT, 0, 0) <= 0) return;
    if (LimitReached()) return Warn(kLimitText);
    std::vector<int> picked;
    if (!PickedItems(&picked)) return Warn(kMemoryText);
    for (int item : picked) {
      // Checked again for each item, since every addition fills the list: with limit 2 and four
      // picks, two are added and the third brings the message. A full list stops here, before any
      // replacement is offered.
      if (LimitReached()) return Warn(kLimitText);
      const size_t r = ItemRecord(available, item);
      // The records are read from the list afresh for each item, so additions and deletions made
      // earlier in this loop count. check.line is a position in that same list.
      const AddCheck check = CheckAddition(records_, LineRecords(selected), r);
      if (check.decision == AddDecision::kPassOver) continue;
      if (check.decision == AddDecision::kAskReplace) {
        const int line = static_cast<int>(check.line);
        // Declining skips only this item; the remaining picks are still handled.
        if (!ReplaceConfirmed(records_[ItemRecord(selected, line)])) continue;
        SendMessageW(selected, LB_DELETESTRING, static_cast<WPARAM>(line), 0);
      }
      Append(selected, SelectedLineText(ItemText(available, item), records_[r]), r);
    }
  }

  void Details() {
    std::vector<int> picked;
    if (!PickedItems(&picked)) return Warn(kMemoryText);
    // Picking nothing brings the same message as picking several.
    if (picked.size() != 1) return Warn(kDetailsNeedOne);
    SpeedDialDetailDialog(records_, list_, ItemRecord(Item(IDC_SD_AVAILABLE), picked[0]), hwnd());
  }

  void OnOK() override {
    HWND selected = Item(IDC_SD_SELECTED);
    std::vector<std::string> lines;
    // Texts and records are both read in list order, so entry i belongs to record i. An empty
    // selection still ends with IDOK.
    for (int i = 0; i < Count(selected); ++i) lines.push_back(ItemText(selected, i));
    TakeSelection(lines, LineRecords(selected), list_);
    End(IDOK);
  }

  void OnCancel() override {
    DropSelection(list_);
    End(IDCANCEL);
  }

  SpeedDialRecords& records_;
  ImportList& list_;
  const char* path_;
  DeletableListBox selected_;
};

// Shows one record without changing anything. The same index serves the records and all the text
// arrays, so it must be valid in each of them.
class DetailDialog final : public ModalDialog {
 public:
  DetailDialog(const SpeedDialRecords& records, const ImportList& list, size_t index)
      : ModalDialog(IDD_SPEEDDIAL_DETAIL), records_(records), list_(list), index_(index) {}

 private:
  void OnInit() override {
    const FaxRecipient& r = records_[index_];
    const struct {
      int id;
      std::string text;
    } fields[] = {
        {IDC_SD_NAME, r.name},
        {IDC_SD_FAXNUMBER, r.faxNumber},
        {IDC_SD_COMMMODE, list_.commModeTexts[index_]},
        {IDC_SD_SECURE, list_.secureTexts[index_]},
        {IDC_SD_RELAY, list_.relayTexts[index_]},
        {IDC_SD_FCODE, list_.fCodeTexts[index_]},
    };
    for (const auto& f : fields) SetDlgItemTextW(hwnd(), f.id, Widen(f.text).c_str());
    const std::wstring caption = kDetailCaption + Widen(list_.speedDialNumbers[index_]);
    SetWindowTextW(hwnd(), caption.c_str());
    ComeForward();
  }
  // The result does not matter, as SpeedDialDetailDialog ignores it.
  void OnCancel() override { End(IDOK); }

  const SpeedDialRecords& records_;
  const ImportList& list_;
  size_t index_;
};

}  // namespace

bool SpeedDialSelectDialog(SpeedDialRecords& records, ImportList& list, const char* path) {
  SelectDialog dialog(records, list, path);
  if (dialog.Run(nullptr) == IDOK) return true;
  // After Cancel this is the second call, so DropSelection has to bear being repeated.
  DropSelection(list);  // also when the dialog could not be shown
  return false;
}

void SpeedDialDetailDialog(const SpeedDialRecords& records, const ImportList& list, size_t index,
                           HWND owner) {
  DetailDialog(records, list, index).Run(owner);
}

bool SelectWithDialog(SpeedDialRecords& records, ImportList& list, const char* path, void*) {
  return SpeedDialSelectDialog(records, list, path);
}

}  // namespace speeddial
