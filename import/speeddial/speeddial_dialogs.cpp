#include "import/speeddial/speeddial_dialogs.h"

#include <new>
#include <string>
#include <vector>

#include "import/speeddial/speeddial_ids.h"
#include "import/speeddial/speeddial_select_rules.h"
#include "import/speeddial/speeddial_texts.h"

namespace speeddial {
namespace {

constexpr int kTabStop = 85;  // dialog units: speed-dial number | entry text
constexpr int kTypeAheadMax = 3;

std::wstring Wide(const std::string& text) {
  if (text.empty()) return std::wstring();
  const int n =
      MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), w.data(), n);
  return w;
}

std::string Narrow(const std::wstring& text) {
  if (text.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string s(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

int Ask(HWND dlg, const std::string& text, UINT flags) {
  return MessageBoxW(dlg, Wide(text).c_str(), Wide(kSelectTitle).c_str(), flags);
}
void Warn(HWND dlg, const char* text) { Ask(dlg, text, MB_OK | MB_ICONWARNING); }

std::string ItemText(HWND list, int i) {
  const LRESULT len = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
  if (len <= 0) return std::string();
  std::wstring w(static_cast<size_t>(len) + 1, L'\0');
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(w.data()));
  w.resize(static_cast<size_t>(len));
  return Narrow(w);
}

size_t ItemRecord(HWND list, int i) {
  return static_cast<size_t>(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0));
}

int Count(HWND list) { return static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0)); }

void Append(HWND list, const std::string& text, size_t record) {
  const LRESULT at =
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
  if (at >= 0)
    SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(record));
}

// Record indexes of the selected lines, in their order.
std::vector<size_t> SelectedRecords(HWND list) {
  std::vector<size_t> records;
  for (int i = 0; i < Count(list); ++i) records.push_back(ItemRecord(list, i));
  return records;
}

// The selected items of an extended-selection list; false when the memory for them cannot
// be had.
bool SelectedItems(HWND list, std::vector<int>& items) {
  const LRESULT n = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  items.clear();
  if (n <= 0) return true;
  int* buffer = new (std::nothrow) int[static_cast<size_t>(n)];
  if (buffer == nullptr) return false;
  const LRESULT got =
      SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(buffer));
  for (LRESULT i = 0; i < got; ++i) items.push_back(buffer[i]);
  delete[] buffer;
  return true;
}

struct SelectState {
  SpeedDialRecords* records;
  SpeedDialList* list;
  const char* path;
  int recordCount;
};

// Dialog 118's list of selected entries: the Delete key (and "Excluir") removes the
// selected lines, from the highest index down. True when there was something to remove.
bool DeleteSelectedLines(HWND list) {
  const LRESULT n = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (n <= 0) return false;
  for (int i = Count(list) - 1; i >= 0; --i)
    if (SendMessageW(list, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0)
      SendMessageW(list, LB_DELETESTRING, static_cast<WPARAM>(i), 0);
  return true;
}

bool LimitReached(const SpeedDialList& list, HWND selected) {
  return list.limit > 0 && Count(selected) >= list.limit;
}

void AddPicked(HWND dlg, SelectState& s) {
  HWND available = GetDlgItem(dlg, IDC_SD_AVAILABLE);
  HWND selected = GetDlgItem(dlg, IDC_SD_SELECTED);
  if (SendMessageW(available, LB_GETSELCOUNT, 0, 0) <= 0) return;
  if (LimitReached(*s.list, selected)) return Warn(dlg, kLimitMessage);
  std::vector<int> picked;
  if (!SelectedItems(available, picked)) return Warn(dlg, kNoMemoryMessage);
  for (int item : picked) {
    if (LimitReached(*s.list, selected)) return Warn(dlg, kLimitMessage);
    const size_t r = ItemRecord(available, item);
    const AddCheck check = CheckAddition(*s.records, SelectedRecords(selected), r);
    if (check.decision == AddDecision::kPassOver) continue;
    if (check.decision == AddDecision::kAskReplace) {
      const FaxRecipient& existing =
          (*s.records)[ItemRecord(selected, static_cast<int>(check.line))];
      if (Ask(dlg, ReplaceQuestion(existing), MB_YESNO | MB_ICONQUESTION) != IDYES) continue;
      SendMessageW(selected, LB_DELETESTRING, check.line, 0);
    }
    Append(selected, SelectedLineText(ItemText(available, item), (*s.records)[r]), r);
  }
}

void TypeAhead(HWND dlg) {
  HWND available = GetDlgItem(dlg, IDC_SD_AVAILABLE);
  wchar_t typed[kTypeAheadMax + 2] = {};
  GetDlgItemTextW(dlg, IDC_SD_TYPEAHEAD, typed, kTypeAheadMax + 1);
  int start = 0;
  SendMessageW(available, LB_GETSELITEMS, 1, reinterpret_cast<LPARAM>(&start));
  std::vector<std::string> items;
  for (int i = 0; i < Count(available); ++i) items.push_back(ItemText(available, i));
  const int found = FindTypeAheadItem(items, start, Narrow(typed));
  if (found < 0) return;
  SendMessageW(available, LB_SETSEL, FALSE, -1);
  SendMessageW(available, LB_SETSEL, TRUE, found);
  SendMessageW(available, LB_SETTOPINDEX, static_cast<WPARAM>(found), 0);
}

void ShowDetails(HWND dlg, SelectState& s) {
  HWND available = GetDlgItem(dlg, IDC_SD_AVAILABLE);
  std::vector<int> picked;
  if (!SelectedItems(available, picked)) return Warn(dlg, kNoMemoryMessage);
  if (picked.size() != 1) return Warn(dlg, kDetailsNeedOneMessage);
  SpeedDialDetailDialog(*s.records, *s.list, ItemRecord(available, picked[0]));
}

void InitSelect(HWND dlg, SelectState& s) {
  s.recordCount = s.list->count;
  s.list->count = 0;
  HWND selected = GetDlgItem(dlg, IDC_SD_SELECTED);
  HWND available = GetDlgItem(dlg, IDC_SD_AVAILABLE);
  int tab = kTabStop;
  SendMessageW(selected, LB_RESETCONTENT, 0, 0);
  SendMessageW(selected, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  SendMessageW(available, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageW(dlg, IDC_SD_TYPEAHEAD, EM_LIMITTEXT, kTypeAheadMax, 0);
  SendDlgItemMessageW(dlg, IDC_SD_HEADING, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tab));
  SetDlgItemTextW(dlg, IDC_SD_HEADING, Wide(kSelectedHeading).c_str());
  for (int i = 0; i < s.recordCount; ++i)
    Append(available, s.list->speedDialNumbers[static_cast<size_t>(i)], static_cast<size_t>(i));
  SendMessageW(available, LB_SETSEL, TRUE, 0);
  SetWindowTextW(dlg, Wide(SelectCaption(s.path)).c_str());
  SetForegroundWindow(dlg);
}

void FinishSelect(HWND dlg, SelectState& s, bool ok) {
  if (ok) {
    HWND selected = GetDlgItem(dlg, IDC_SD_SELECTED);
    std::vector<std::string> lines;
    for (int i = 0; i < Count(selected); ++i) lines.push_back(ItemText(selected, i));
    TakeSelection(lines, SelectedRecords(selected), *s.list);
  } else {
    DropSelection(*s.list);
  }
  EndDialog(dlg, ok ? IDOK : IDCANCEL);
}

void OnSelectCommand(HWND dlg, SelectState& s, int id, int code) {
  switch (id) {
    case IDC_SD_ADD:
      if (code == BN_CLICKED) AddPicked(dlg, s);
      break;
    case IDC_SD_AVAILABLE:
      if (code == LBN_DBLCLK) AddPicked(dlg, s);
      break;
    case IDC_SD_DELETE:
      if (code == BN_CLICKED) DeleteSelectedLines(GetDlgItem(dlg, IDC_SD_SELECTED));
      break;
    case IDC_SD_DETAILS:
      if (code == BN_CLICKED) ShowDetails(dlg, s);
      break;
    case IDC_SD_TYPEAHEAD:
      if (code == EN_CHANGE) TypeAhead(dlg);
      break;
    case IDC_SD_HELP:
      if (code == BN_CLICKED && Shell().showHelp != nullptr) Shell().showHelp(HELP_SD_SELECT);
      break;
    case IDOK:
    case IDCANCEL:
      FinishSelect(dlg, s, id == IDOK);
      break;
    default:
      break;
  }
}

INT_PTR CALLBACK SelectDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  auto* s = reinterpret_cast<SelectState*>(GetWindowLongPtrW(dlg, DWLP_USER));
  switch (msg) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(dlg, DWLP_USER, lp);
      InitSelect(dlg, *reinterpret_cast<SelectState*>(lp));
      return TRUE;
    case WM_COMMAND:
      if (s != nullptr) OnSelectCommand(dlg, *s, LOWORD(wp), HIWORD(wp));
      return TRUE;
    case WM_VKEYTOITEM:
      if (reinterpret_cast<HWND>(lp) == GetDlgItem(dlg, IDC_SD_SELECTED) &&
          LOWORD(wp) == VK_DELETE && DeleteSelectedLines(reinterpret_cast<HWND>(lp)))
        return -2;  // handled
      return -1;    // default handling
    default:
      return FALSE;
  }
}

struct DetailState {
  const SpeedDialRecords* records;
  const SpeedDialList* list;
  size_t index;
};

void InitDetail(HWND dlg, const DetailState& d) {
  const FaxRecipient& r = (*d.records)[d.index];
  const SpeedDialList& l = *d.list;
  SetDlgItemTextW(dlg, IDC_SD_NAME, Wide(r.name).c_str());
  SetDlgItemTextW(dlg, IDC_SD_FAXNUMBER, Wide(r.faxNumber).c_str());
  SetDlgItemTextW(dlg, IDC_SD_COMMMODE, Wide(l.commModeTexts[d.index]).c_str());
  SetDlgItemTextW(dlg, IDC_SD_SECURE, Wide(l.secureTexts[d.index]).c_str());
  SetDlgItemTextW(dlg, IDC_SD_RELAY, Wide(l.relayTexts[d.index]).c_str());
  SetDlgItemTextW(dlg, IDC_SD_FCODE, Wide(l.fCodeTexts[d.index]).c_str());
  SetWindowTextW(dlg, Wide(DetailCaption(l.speedDialNumbers[d.index])).c_str());
  SetForegroundWindow(dlg);
}

INT_PTR CALLBACK DetailDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_INITDIALOG:
      InitDetail(dlg, *reinterpret_cast<const DetailState*>(lp));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) EndDialog(dlg, IDOK);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

SpeedDialShell& Shell() {
  static SpeedDialShell shell;
  return shell;
}

bool SpeedDialSelectDialog(SpeedDialRecords& records, SpeedDialList& list, const char* path) {
  SelectState s{&records, &list, path, 0};
  const INT_PTR result =
      DialogBoxParamW(Shell().instance, MAKEINTRESOURCEW(IDD_SPEEDDIAL_SELECT), Shell().owner,
                      SelectDlgProc, reinterpret_cast<LPARAM>(&s));
  if (result != IDOK) DropSelection(list);
  return result == IDOK;
}

void SpeedDialDetailDialog(const SpeedDialRecords& records, const SpeedDialList& list,
                           size_t index) {
  DetailState d{&records, &list, index};
  HWND owner = GetActiveWindow();
  DialogBoxParamW(Shell().instance, MAKEINTRESOURCEW(IDD_SPEEDDIAL_DETAIL), owner, DetailDlgProc,
                  reinterpret_cast<LPARAM>(&d));
}

bool SelectWithDialog(SpeedDialRecords& records, SpeedDialList& list, const char* path, void*) {
  return SpeedDialSelectDialog(records, list, path);
}

}  // namespace speeddial
