// The fax directory dialog that the fax options page opens (template 106). Until the
// directory dialog itself is part of the add-on, directory_placeholder.cpp supplies a
// minimal one with the same name and template id; it goes when the real one arrives.
#pragma once

#include <windows.h>

INT_PTR CALLBACK PhonebookDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
