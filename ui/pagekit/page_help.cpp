// Help on a page. F1 (the focused window asks) and the sheet's help button open the help
// file at one help id: the focused control's, else the page's. The "?" pointer (help asked
// for a control that does not have the focus) and a right-click open context help with the
// whole table of the current page.
#include "ui/pagekit/page_help.h"

#include <commctrl.h>
#include <prsht.h>

#include "ui/pagekit/help_ids.h"
#include "ui/pagekit/page_kit_state.h"

namespace {

void OpenHelp(HWND owner, UINT command, ULONG_PTR data) {
  const PageKitHooks* h = PageKit().hooks;
  const wchar_t* path = (h != nullptr && h->helpFilePath != nullptr) ? h->helpFilePath() : nullptr;
  if (path == nullptr || path[0] == L'\0') return;
  WinHelpW(owner, path, command, data);
}

// The help id of `window` on `page`: its own when it is a listed control, else the page's.
uint32_t HelpIdOfWindow(HWND page, HWND window, const HelpIdPair* table) {
  if (window != nullptr && window != page && IsChild(page, window)) {
    return HelpIdFor(table, static_cast<uint32_t>(GetDlgCtrlID(window)));
  }
  return table[0].helpId;
}

}  // namespace

INT_PTR OnPageHelp(HWND page, const HELPINFO* info) {
  const HelpIdPair* table = CurrentHelpIds();
  if (info == nullptr || info->iContextType != HELPINFO_WINDOW || table == nullptr) return TRUE;
  HWND item = static_cast<HWND>(info->hItemHandle);
  if (item == page || item == GetFocus()) {
    OpenHelp(page, HELP_CONTEXT, HelpIdOfWindow(page, item, table));
  } else {
    OpenHelp(item, HELP_WM_HELP, reinterpret_cast<ULONG_PTR>(table));
  }
  return TRUE;
}

INT_PTR OnPageContextMenu(HWND page, HWND clicked) {
  const HelpIdPair* table = CurrentHelpIds();
  if (table != nullptr) {
    OpenHelp(clicked != nullptr ? clicked : page, HELP_CONTEXTMENU,
             reinterpret_cast<ULONG_PTR>(table));
  }
  return TRUE;
}

void OnSheetHelpButton(HWND page) {
  const HelpIdPair* table = CurrentHelpIds();
  if (table != nullptr) OpenHelp(page, HELP_CONTEXT, HelpIdOfWindow(page, GetFocus(), table));
}
