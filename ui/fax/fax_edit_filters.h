// The edit-field filters of the fax and directory dialogs, run on an edit's change
// notification: a refused character is removed with a beep (the replacement reports a
// change again, so the rest of the text is filtered on that pass).
#pragma once

#include <windows.h>

#include "ui/fax/edit_filters.h"

// 1 when the text was accepted, 0 when a character was removed.
int FilterEditText(HWND dlg, int id, const wchar_t* text, wchar_t low, wchar_t high,
                   FilterMode mode);
// 1 when the text was accepted or a lowercase letter made a capital, 0 when a character was
// removed.
int FilterFaxNum(HWND dlg, int id, const wchar_t* text);
