// The fax directory dialog: template 106 (browse mode, from the fax options page) and
// template 600 (selection mode, from the recipient dialog), one procedure for both.
#pragma once

#include <windows.h>

#include "ui/directory/directory_store.h"

// The dialog procedure. For template 600 the parameter of DialogBoxParam points to the
// working list (count, 50 slots, 50 details records) that list 605 shows and edits; the
// dialog ends with 1 after OK (the list's pending slots then read from the directory), else 0.
extern "C" INT_PTR CALLBACK PhonebookDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                             LPARAM lParam);

// The open dialog's working list (template 600), or nullptr in browse mode: the import of
// recipients into the selected list (commands 1022 and 1028) appends to it.
WorkingSelection* DirectoryDialogSelection();

// Empties list 601 and fills it from the current directory unless there is none; enables
// the commands that need a directory only when there is one, and shows its path in the
// caption.
void RefreshDirectoryList(HWND dialog);
// Makes `path` the current directory, checks it and lists it.
void SwitchDirectoryFile(HWND dialog, const wchar_t* path);
