// What the entry dialogs' Win32 files share: the state of the open entry dialogs and the
// list box helpers they and their owners' lists need.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

// One dialog of each kind is open at a time (103 may open over 107 or 700, 700 over 107).
struct EntryDialogState {
  int individualListId = 0;         // the owner's list that 103 was opened for
  bool individualKeyFixed = false;  // name and number shown read-only
  bool individualHelpOpen = false;
  HWND groupOwner = nullptr;  // the owner of 107 and the list id it was opened for
  int groupListId = 0;
  bool groupHelpOpen = false;
};
EntryDialogState& EntryDialogs();

// Entry i's text.
std::wstring ListText(HWND list, int index);
// The selected indexes of a list, ascending (at most `limit` of them), in memory of their
// own: ok() is false when it cannot be had.
class SelectedItems {
 public:
  explicit SelectedItems(HWND list, int limit = -1);
  SelectedItems(const SelectedItems&) = delete;
  SelectedItems& operator=(const SelectedItems&) = delete;
  ~SelectedItems();
  bool ok() const { return ok_; }
  int size() const { return count_; }
  int operator[](int i) const { return items_[i]; }

 private:
  int* items_ = nullptr;
  int single_ = 0;
  int count_ = 0;
  bool ok_ = true;
};
// Every entry equal to `display`, letter case ignored (the list's exact search).
std::vector<std::u16string> ListedLike(HWND list, const std::wstring& display);
// The index of the entry that is `display`: the one equal in every character when there
// is one, else the first equal with letter case ignored; LB_ERR when none.
int FindListed(HWND list, const std::wstring& display);
// Makes the entry the only selected one (multiple- or single-selection lists).
void SelectOnly(HWND list, int index);
// The owner's list of display strings with this id, or null.
HWND OwnerList(HWND owner, int listId);
// After a successful write: the old entry leaves the owner's list (outcome 2) and the new
// one comes in, selected alone (outcomes 0 and 2); outcome 1 changes nothing.
void UpdateOwnerList(HWND owner, int listId, int outcome, const wchar_t* oldDisplay,
                     const std::wstring& newDisplay, int kind);
