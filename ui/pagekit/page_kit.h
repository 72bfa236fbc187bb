// The page support layer: routes a page's window messages to the add-on's handler table,
// keeps the page's data on its window, gives access to the settings blocks being edited,
// tells the sheet about changes, commits on apply, and opens help.
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/pagekit/page_descriptor.h"

// The keys a handler table is indexed by.
enum PageKey : int {
  kPageInit = 0,
  kPageDrawItem = 1,
  kPageMeasureItem = 2,
  kPageCommand = 3,
  kPagePaint = 4,
  kPageEraseBackground = 5,
  kPageSetActive = 6,
  kPageKillActive = 7,  // also the query to cancel
  kPageApply = 8,
  kPageReset = 10,
  kPageDestroy = 11,
};

struct PageMessage {
  int key;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  int controlId;   // command: the control's id
  int notifyCode;  // command: the notification code
};

using PageHandler = INT_PTR (*)(HWND page, const PageMessage& m);

struct PageHandlerEntry {
  int key;
  PageHandler handler;
};

// The key of a window message (property-sheet notifications included), or -1.
int PageKeyOf(UINT message, LPARAM lParam);

// The body of a page's dialog procedure. A message whose key has no handler in the table is
// left alone (FALSE). For property-sheet notifications the handler's result is the dialog
// procedure's, with DWLP_MSGRESULT preset to 0 (accept).
INT_PTR PageDispatch(HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                     const PageHandlerEntry* handlers, int count);

// What the layer asks of the add-on.
struct PageKitHooks {
  const wchar_t* (*pageDataProperty)();   // window property of the page data
  const HelpIdPair* (*currentHelpIds)();  // help id table of the current page
  const wchar_t* (*helpFilePath)();
};
void SetPageKitHooks(const PageKitHooks* hooks);

// Page data: the layer's header and a zeroed page area of the add-on's size.
struct PageData;

// Creates the page data, attaches it to the page and returns it locked; nullptr when there
// is no memory or the page already has data.
PageData* CreatePageData(HWND page, uint32_t areaSize);
PageData* LockPageData(HWND page);  // nullptr without page data
void UnlockPageData(HWND page);
void* PageArea(PageData* data);

// The add-on's three blocks in the settings record being edited; false without a host page.
bool GetPageBlocks(const PageData* data, void* blocks[3]);

// Tells the sheet that the page has changes (enables Apply).
void MarkPageChanged(HWND page);

// Copies the edited settings back to the host's caller and reports success to the sheet.
void CommitPage(HWND page);
