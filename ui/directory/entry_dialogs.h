// The entry dialogs: an individual (template 103, edited or only shown), a group (107), a
// group's members (700) and the choice of a new entry's kind (105), with the operations
// through which the directory dialog opens them and stores what they return, and the two
// list-dialog services the directory dialog shares with them.
//
// They work on the module's working records (DirectoryModule()): the recipient and details
// records of the individual, the working group name and the group record buffer. On opening,
// the details record's `state` holds the id of the owner dialog's list (601 lists the
// directory's display strings, 605 selected recipients or group members); on OK the dialog
// replaces it with the outcome: 0 a new key (added), 1 the same key (replaced in place),
// 2 a changed key (replaced under the new key).
#pragma once

#include <windows.h>

// Exported by name (ui/exports.def), hence C linkage.
extern "C" {
INT_PTR CALLBACK EditDBInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ShowDBInfoDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK EditDBGrpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK ShowDBGrpDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK NewEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
}

// Opens dialog 103 on the working records and, on OK, writes the individual and updates
// the owner's list `listId`. `oldDisplay` is the entry's display string, or nullptr for a
// new entry. Returns a directory status code; 0 also when the user cancelled.
int OpenIndividualDialog(HWND owner, int listId, const wchar_t* oldDisplay);
// The same for a group (template 107) on the working group name.
int OpenGroupDialog(HWND owner, int listId, const wchar_t* oldDisplay);
// Reads the individual shown as `display` and opens it for editing; reports its own failures.
void EditIndividualEntry(HWND owner, int listId, const wchar_t* display);

// Selects the first entry of list `listId` that begins with the text of edit 606, letter
// case ignored, searching from the current selection onward and wrapping to the top.
void TypeAheadSelect(HWND dialog, int listId);
// Handles WM_PAINT: draws the etched separator (bitmap 103) across the client area at
// each given fraction of the client height (8 for eight ninths, 1 for one ninth).
void PaintSeparator(HWND dialog, int firstNinths, int secondNinths = 0);
