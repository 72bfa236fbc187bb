// Dialog 102: the user moves the wanted candidates of a CSV file into the list of selected
// recipients.
#include <cstdlib>

#include "import/app/csv_dialogs.h"
#include "import/app/dialog_framework.h"
#include "import/app/import_ids.h"
#include "import/app/import_run.h"
#include "import/core/entry_text.h"
#include "import/core/import_files.h"
#include "import/core/selection_rules.h"

namespace {
constexpr const wchar_t kCaption[] = L"Importar CSV";
constexpr const wchar_t kLimitText[] =
    L"Os destinatários selecionados na lista atingiram o limite máximo de entradas.\n"
    L"Você não pode importar mais de 50 destinatários.";
constexpr const wchar_t kMemoryText[] =
    L"Memória insuficiente para adicionar várias entradas.\nReduza as seleções e tente novamente.";
constexpr int kTypeAheadMax = 30;

class CsvSelectDialog final : public ModalDialog {
 public:
  // Only the pointers and the reference are kept, so the records, the list and the path must
  // outlive the dialog.
  CsvSelectDialog(const ImportEntryRecord* candidates, ImportList& list, const char* path)
      : ModalDialog(kDlgCsvSelect), candidates_(candidates), list_(list), path_(path) {}

 private:
  void OnInit() override {
    ProgressNotice notice;
    // On entry the count is the number of candidates; from here on it stands for the selected
    // entries, of which there are none until OK.
    const int n = list_.count;
    list_.count = 0;
    HWND from = Item(IDC_CANDIDATES);
    SendMessageW(from, LB_RESETCONTENT, 0, 0);
    SendMessageW(Item(IDC_SELECTED), LB_RESETCONTENT, 0, 0);
    lines_.clear();
    lines_.reserve(n);
    for (int i = 0; i < n; ++i) {
      lines_.push_back(MakeEntryText(candidates_[i].name, candidates_[i].faxNumber));
      const LRESULT at = SendMessageW(from, LB_ADDSTRING, 0,
                                      reinterpret_cast<LPARAM>(Widen(lines_.back()).c_str()));
      // Each line carries its candidate's index, which leads back to the record. TypeAhead also
      // uses positions in lines_ as line numbers, so this box has to keep the order of insertion.
      SendMessageW(from, LB_SETITEMDATA, at, i);
    }
    SendMessageW(from, LB_SETSEL, TRUE, 0);
    selected_.Attach(Item(IDC_SELECTED));
    HandKeysTo(&selected_);
    SetPathCaption(hwnd(), kCaption, path_);
    ComeForward();
  }

  void OnCommand(int id, int code) override {
    if (id == IDC_TYPEAHEAD && code == EN_CHANGE) TypeAhead();
    if (id == IDC_CANDIDATES && code == LBN_DBLCLK) Add();
    // The notifications of the edit field and the list box are dealt with above; what follows is
    // for buttons only.
    if (code != BN_CLICKED) return;
    if (id == IDC_ADD) Add();
    if (id == IDC_REMOVE) selected_.OnKey(VK_DELETE);
    if (id == IDC_SELECT_HELP) ShowHelp(hwnd(), kHelpCsvSelect);
  }

  int FirstSelected(HWND list) {
    // Room for one index is offered, so the list box writes just the first selected line; with
    // nothing selected the -1 stays.
    int first = -1;
    SendMessageW(list, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&first));
    return first;
  }

  void TypeAhead() {
    wchar_t typed[kTypeAheadMax + 1] = {};
    GetDlgItemTextW(hwnd(), IDC_TYPEAHEAD, typed, kTypeAheadMax + 1);
    HWND from = Item(IDC_CANDIDATES);
    const int found = FindTypeAhead(lines_, FirstSelected(from), Narrow(typed));
    if (found < 0) return;
    // The list allows several selected lines, so the old selection is cleared first; otherwise
    // each match would be added to it.
    SendMessageW(from, LB_SETSEL, FALSE, -1);
    SendMessageW(from, LB_SETSEL, TRUE, found);
    SendMessageW(from, LB_SETTOPINDEX, found, 0);
  }

  // The list box itself is the record of what is selected, so lines removed by DeletableListBox
  // need no bookkeeping here.
  std::vector<int> SelectedCandidates() {
    HWND to = Item(IDC_SELECTED);
    std::vector<int> out;
    const int n = static_cast<int>(SendMessageW(to, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      out.push_back(static_cast<int>(SendMessageW(to, LB_GETITEMDATA, i, 0)));
    return out;
  }

  void Add() {
    HWND from = Item(IDC_CANDIDATES);
    const int picked = static_cast<int>(SendMessageW(from, LB_GETSELCOUNT, 0, 0));
    if (picked <= 0) return;
    std::vector<int> already = SelectedCandidates();
    // A full list is reported before any memory is taken; a limit of 0 or less means there is
    // none.
    if (list_.limit > 0 && static_cast<int>(already.size()) >= list_.limit) {
      MessageBoxW(hwnd(), kLimitText, kCaption, MB_OK | MB_ICONWARNING);
      return;
    }
    // The selected lines of a long list need memory of their own; without it the user
    // is asked to pick fewer.
    int* lines = static_cast<int*>(ImportUnfilled(sizeof(int) * static_cast<size_t>(picked)));
    if (lines == nullptr) {
      MessageBoxW(hwnd(), kMemoryText, kCaption, MB_OK | MB_ICONWARNING);
      return;
    }
    const int got = static_cast<int>(
        SendMessageW(from, LB_GETSELITEMS, picked, reinterpret_cast<LPARAM>(lines)));
    std::vector<int> candidates;
    // The buffer comes unfilled, so only the entries that the list box reports as written are
    // read. After an error the count is negative and the loop does not run.
    for (int i = 0; i < got; ++i)
      candidates.push_back(static_cast<int>(SendMessageW(from, LB_GETITEMDATA, lines[i], 0)));
    std::free(lines);
    // Checks the picked candidates against those already chosen and the limit. With 62 usable ones
    // picked, an empty list and a limit of 50, it yields 50 indexes and asks for the message,
    // which appears after the lines are in place.
    const AddOutcome outcome = AddPickedCandidates(candidates_, candidates, already, list_.limit);
    HWND to = Item(IDC_SELECTED);
    for (int c : outcome.added) {
      const std::wstring text = Widen(MakeEntryText(candidates_[c].name, candidates_[c].faxNumber));
      const LRESULT at = SendMessageW(to, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
      SendMessageW(to, LB_SETITEMDATA, at, c);
    }
    if (outcome.limitMessage) MessageBoxW(hwnd(), kLimitText, kCaption, MB_OK | MB_ICONWARNING);
  }

  void OnOK() override {
    list_.entries.clear();
    for (int c : SelectedCandidates())
      list_.entries.push_back(MakeEntryText(candidates_[c].name, candidates_[c].faxNumber));
    // Derived from the entries so that both always agree.
    list_.count = static_cast<int32_t>(list_.entries.size());
    End(IDOK);
  }
  void OnCancel() override {
    list_.count = 0;
    list_.entries.clear();
    End(IDCANCEL);
  }

  const ImportEntryRecord* candidates_;
  ImportList& list_;
  const char* path_;
  std::vector<std::string> lines_;
  DeletableListBox selected_;
};
}  // namespace

bool Win32CsvDialogs::SelectCandidates(const ImportEntryRecord* candidates, ImportList& list,
                                       const char* path) {
  CsvSelectDialog dialog(candidates, list, path);
  // Cancel and a dialog that could not be created (-1) both give false.
  return dialog.Run(nullptr) == IDOK;
}
