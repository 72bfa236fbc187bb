// The import into the fax directory as the directory dialog (templates 106 and 600) runs
// it: button 1018 starts the import program, and its command (1022 or 1028) adds the
// imported recipients to the current directory and to the dialog's entry list 601.
#pragma once

#include <windows.h>

// 1018 clicked: the folder of the result file is set again and the program started, without
// a question.
void StartDirectoryImport(HWND dialog);

// Command 1022 or 1028: each record of the result file is added, or replaces the entry
// listed under the same display string after the user's Yes; No skips it, Cancel or a
// directory failure (after its message) ends the import. The file is deleted in every case.
void TakeDirectoryImport(HWND dialog, int command);
