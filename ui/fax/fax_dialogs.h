// The dialog procedures of the fax job, exported by the UI add-on: the recipient dialog
// (template 101), the communication settings (104) and the job confirmation (108).
#pragma once

#include <windows.h>

INT_PTR CALLBACK RecipientDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CommDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FaxPromptDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
