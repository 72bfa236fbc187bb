// The list services the directory dialog shares with the entry dialogs (type-ahead and the
// separator line), and the list box helpers of the entry dialogs.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "ui/directory/entry_dialogs.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/directory/entry_dialogs_win32.h"
#include "ui/directory/entry_rules.h"
#include "ui/frame/ui_module.h"

namespace {
// The most characters of type-ahead text that are read; the buffer adds one for the terminator,
// and longer text is cut.
constexpr int kTypeAheadChars = 34;

// Views the string's own memory without copying, which works because wchar_t has 16 bits on
// Windows. The view must not outlive `s` or a change to it.
std::u16string_view U16(const std::wstring& s) {
  return {reinterpret_cast<const char16_t*>(s.data()), s.size()};
}

// Entry i's text into a reused buffer: the manual search reads every entry.
class ListReader {
 public:
  explicit ListReader(HWND list) : list_(list) {}
  // The view points into `buffer_` and the next call overwrites it, so a caller must finish with
  // one entry before asking for another, as FindPrefixFrom does.
  std::u16string_view operator()(int index) {
    const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, index, 0);
    // LB_ERR is negative, so a bad index reads as empty text, just like an empty entry.
    if (length <= 0) return {};
    // One more than the length, for the terminator that LB_GETTEXT writes.
    buffer_.resize(static_cast<size_t>(length) + 1);
    const LRESULT n =
        SendMessageW(list_, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer_.data()));
    if (n <= 0) return {};
    return {reinterpret_cast<const char16_t*>(buffer_.data()), static_cast<size_t>(n)};
  }

 private:
  HWND list_;
  std::wstring buffer_;
};
}  // namespace

// Created on the first call; every caller gets a reference to the same object, so what one dialog
// sets the next one sees.
EntryDialogState& EntryDialogs() {
  static EntryDialogState state;
  return state;
}

std::wstring ListText(HWND list, int index) {
  const LRESULT length = SendMessageW(list, LB_GETTEXTLEN, index, 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT n = SendMessageW(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()));
  // Cuts off the terminator's place, or everything when the read failed.
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return text;
}

// Reads the selection of either kind of list box. A negative `limit` asks for all selected
// entries; otherwise at most `limit` are fetched, so 1 with five selected gives one index.
SelectedItems::SelectedItems(HWND list, int limit) {
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  if (count == LB_ERR) {  // a single-selection list
    const LRESULT current = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (current == LB_ERR) return;
    single_ = static_cast<int>(current);
    // A single index needs no allocation: `items_` points at the member, and the destructor
    // recognises that address and does not free it.
    items_ = &single_;
    count_ = 1;
    return;
  }
  const int wanted = limit >= 0 && limit < count ? limit : static_cast<int>(count);
  if (wanted <= 0) return;
  items_ = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(wanted)));
  if (items_ == nullptr) {
    // Lets a caller tell failed memory from an empty selection, since both leave the count at 0.
    ok_ = false;
    return;
  }
  const LRESULT n = SendMessageW(list, LB_GETSELITEMS, static_cast<WPARAM>(wanted),
                                 reinterpret_cast<LPARAM>(items_));
  count_ = n > 0 ? static_cast<int>(n) : 0;
}

SelectedItems::~SelectedItems() {
  if (items_ != &single_) std::free(items_);
}

// Collects every entry equal to `display` with letter case ignored, in their own spelling, which
// the outcome rules need to compare keys the way the store does.
std::vector<std::u16string> ListedLike(HWND list, const std::wstring& display) {
  std::vector<std::u16string> found;
  if (list == nullptr) return found;
  // The exact search wraps around: stop when it comes back to an entry already seen.
  LRESULT first = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                               reinterpret_cast<LPARAM>(display.c_str()));
  LRESULT at = first;
  while (at != LB_ERR) {
    const std::wstring text = ListText(list, static_cast<int>(at));
    found.emplace_back(U16(text));
    at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(at),
                      reinterpret_cast<LPARAM>(display.c_str()));
    if (at == first || at == LB_ERR) break;
  }
  return found;
}

// Prefers the entry spelled exactly like `display` and otherwise returns the first that differs
// only in case. With "ANA <1>" and "Ana <1>" listed, "Ana <1>" gives the second. LB_ERR means no
// match or no list.
int FindListed(HWND list, const std::wstring& display) {
  if (list == nullptr) return LB_ERR;
  const LRESULT first = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(display.c_str()));
  LRESULT at = first;
  while (at != LB_ERR) {
    if (ListText(list, static_cast<int>(at)) == display) return static_cast<int>(at);
    at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(at),
                      reinterpret_cast<LPARAM>(display.c_str()));
    if (at == first) break;
  }
  return static_cast<int>(first);
}

// Works on both kinds of list box: LB_SETSEL fails on a single-selection list, and that failure
// picks LB_SETCURSEL. On the other kind, index -1 first clears every entry.
void SelectOnly(HWND list, int index) {
  if (SendMessageW(list, LB_SETSEL, FALSE, -1) == LB_ERR) {
    SendMessageW(list, LB_SETCURSEL, index, 0);
    return;
  }
  SendMessageW(list, LB_SETSEL, TRUE, index);
  SendMessageW(list, LB_SETCARETINDEX, index, FALSE);
}

// A `listId` of 0 stands for an owner without a list to keep up to date.
HWND OwnerList(HWND owner, int listId) {
  return owner != nullptr && listId != 0 ? GetDlgItem(owner, listId) : nullptr;
}

// Brings the owner's list in line after an accepted OK. Callers must not pass kOutcomeTaken, which
// is not tested here and would add the entry. With kOutcomeSameKey the list keeps its old
// spelling.
void UpdateOwnerList(HWND owner, int listId, int outcome, const wchar_t* oldDisplay,
                     const std::wstring& newDisplay, int kind) {
  HWND list = OwnerList(owner, listId);
  if (list == nullptr || outcome == kOutcomeSameKey) return;
  if (outcome == kOutcomeChangedKey && oldDisplay != nullptr) {
    // The old entry goes before the new one is added: FindListed may settle for a match in other
    // letter case, and could then pick the new entry.
    const int old = FindListed(list, oldDisplay);
    if (old != LB_ERR) SendMessageW(list, LB_DELETESTRING, old, 0);
  }
  const LRESULT added =
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(newDisplay.c_str()));
  // LB_ERR and LB_ERRSPACE are both negative; there is then no entry to mark or select.
  if (added < 0) return;
  SendMessageW(list, LB_SETITEMDATA, added, kind);
  SelectOnly(list, static_cast<int>(added));
}

void TypeAheadSelect(HWND dialog, int listId) {
  HWND list = GetDlgItem(dialog, listId);
  if (list == nullptr) return;
  wchar_t typed[kTypeAheadChars + 1] = {};
  GetDlgItemTextW(dialog, IDC_GRP_TYPE_AHEAD, typed, kTypeAheadChars + 1);
  const std::wstring text(typed);
  const SelectedItems first(list, 1);
  // LB_FINDSTRING looks after the index it is given, so `start - 1` makes the selected entry the
  // first one tried, and 0 becomes -1, the search from the top.
  const int start = first.size() > 0 ? first[0] : 0;
  int found = LB_ERR;
  if (IsAsciiText(U16(text))) {
    // The list's own prefix search: from the entry before `start`, wrapping to the top.
    found = static_cast<int>(SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(start - 1),
                                          reinterpret_cast<LPARAM>(text.c_str())));
  } else {
    // Not every system folds the case of accented letters in that search: search here.
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    found = FindPrefixFrom(count, start, U16(text), ListReader(list));
    if (found < 0) found = LB_ERR;
  }
  // Text that matches nothing leaves the selection and the scroll position as they were.
  if (found == LB_ERR) return;
  SelectOnly(list, found);
  SendMessageW(list, LB_SETTOPINDEX, found, 0);
}

// Handles the dialog's painting: up to two lines, where 0 ninths means no line. BeginPaint and
// EndPaint run even when the bitmap can't be loaded, since otherwise the area would stay invalid
// and be asked for again.
void PaintSeparator(HWND dialog, int firstNinths, int secondNinths) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  HBITMAP bitmap = LoadBitmapW(UiInstance(), MAKEINTRESOURCEW(IDB_ENTRY_SEPARATOR));
  HDC source = bitmap != nullptr ? CreateCompatibleDC(dc) : nullptr;
  if (source != nullptr) {
    HGDIOBJ before = SelectObject(source, bitmap);
    BITMAP size = {};
    GetObjectW(bitmap, sizeof size, &size);
    // A block as wide as the client area and 5 pixels high, within the bitmap's own size.
    const int width = client.right < size.bmWidth ? client.right : size.bmWidth;
    const int height = size.bmHeight < 5 ? size.bmHeight : 5;
    for (int ninths : {firstNinths, secondNinths}) {
      if (ninths == 0) continue;
      BitBlt(dc, 0, SeparatorY(client.bottom, ninths), width, height, source, 0, 0, SRCCOPY);
    }
    // The bitmap must be out of the memory DC before it can be deleted below.
    SelectObject(source, before);
    DeleteDC(source);
  }
  if (bitmap != nullptr) DeleteObject(bitmap);
  EndPaint(dialog, &paint);
}
