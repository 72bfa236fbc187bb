// The two dialogs the print-time handler shows for a fax job, modal, from the add-on's
// templates. Both work on FaxJob() (ui/fax/fax_job_state.h) and end with 1 (OK) or 0.
#pragma once

#include <windows.h>

inline constexpr int kRecipientDialogTemplate = 101;
inline constexpr int kFaxPromptDialogTemplate = 108;

extern "C" INT_PTR CALLBACK RecipientDlgProc(HWND dialog, UINT message, WPARAM w, LPARAM l);
extern "C" INT_PTR CALLBACK FaxPromptDlgProc(HWND dialog, UINT message, WPARAM w, LPARAM l);
