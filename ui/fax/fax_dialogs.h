// The dialog procedures of the fax job, exported by the UI add-on: the recipient dialog
// (template 101), the communication settings (104) and the job confirmation (108). The
// print-time handler shows 101 and then 108 modally; both work on FaxJob()
// (ui/fax/fax_job_state.h) and end with 1 (OK) or 0. 104 ends with 1 (OK) or 2 (Cancel).
#pragma once

#include <windows.h>

inline constexpr int kRecipientDialogTemplate = 101;
inline constexpr int kCommDialogTemplate = 104;
inline constexpr int kFaxPromptDialogTemplate = 108;

extern "C" INT_PTR CALLBACK RecipientDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK CommDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
extern "C" INT_PTR CALLBACK FaxPromptDlgProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam);
