// The held-job dialogs as the host driver's pages run them: the user id and password dialog
// (template 1088) for secure and sample print, and the job owner dialog (template 1077).
// The templates and their strings are resources of the UI add-on; `resources` is the module
// they are loaded from.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/fax_records.h"

// Shows template 1088 for a secure print (1) or sample print (2) job with the entry of `ds`.
// On OK the user id, document name and, for secure print, the password are in `ds`.
// Returns 1 for OK, 0 for Cancel, -1 when the dialog could not be shown (nothing changed).
INT_PTR ShowHeldJobDialog(HINSTANCE resources, HWND owner, int32_t jobMode, FaxDS& ds);
// Shows template 1077 with the owner of the 32-byte field `jobOwner`; on OK the new owner,
// cut to 31 characters, is in the field. Results as above.
INT_PTR ShowJobOwnerDialog(HINSTANCE resources, HWND owner, char* jobOwner);

INT_PTR CALLBACK HeldJobDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK JobOwnerDlgProc(HWND dlg, UINT message, WPARAM wParam, LPARAM lParam);
