// Module-wide state of the page support layer, shared by its source files.
#pragma once

#include "ui/pagekit/page_kit.h"

struct PageKitState {
  const PageKitHooks* hooks = nullptr;
};

PageKitState& PageKit();

// The hooks' answers; empty or null when the add-on gave no hooks.
const HelpIdPair* CurrentHelpIds();
const wchar_t* PageDataProperty();

// Help for WM_HELP, WM_CONTEXTMENU and the sheet's help button (page_help.cpp).
INT_PTR OnPageHelp(HWND page, const HELPINFO* info);
INT_PTR OnPageContextMenu(HWND page, HWND clicked);
void OnSheetHelpButton(HWND page);
