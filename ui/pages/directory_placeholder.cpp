/*
 * Answers just enough messages for a modal dialog to open and to close again on OK or Cancel.
 */
#include "ui/pages/directory_placeholder.h"

INT_PTR CALLBACK PhonebookDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
