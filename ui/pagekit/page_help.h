// Help on a page: WM_HELP, WM_CONTEXTMENU and the sheet's help button (page_help.cpp).
#pragma once

#include <windows.h>

INT_PTR OnPageHelp(HWND page, const HELPINFO* info);
INT_PTR OnPageContextMenu(HWND page, HWND clicked);
void OnSheetHelpButton(HWND page);
