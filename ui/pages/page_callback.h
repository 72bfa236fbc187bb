// Slot 14 of the UI add-on table: the host calls it while it builds its printing-
// preferences sheet, and it adds this add-on's pages through the host's add-pages service.
#pragma once

#include <windows.h>

// hostContext: the host's context record (its service table address at byte 84, the
// add-pages service at byte 56 of that table); sheetContext: passed back to the service;
// settings: the job's settings record (faxInstalled in its device block). Result 1.
extern "C" LONG WINAPI UiPageCallback(void* hostContext, void* sheetContext, void* settings);

// The dialog procedure of every page this add-on adds.
INT_PTR CALLBACK UiPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
