// Module-wide state of the pages: which page painted last, for the help id table.
#pragma once

#include <windows.h>

#include "ui/pagekit/page_descriptor.h"

struct PagesState {
  int currentPageId = 0;  // 102 or 109 once a page has painted
};

PagesState& Pages();

// The page data property of the pages and the help id table of the current page: the
// fax page's when the current page is 102, else the About page's.
inline constexpr wchar_t kPageDataProperty[] = L"QPANEL";
const HelpIdPair* CurrentPageHelpIds();

// Page handlers (fax_page.cpp, about_page.cpp).
struct PageMessage;
INT_PTR FaxPageInit(HWND page, const PageMessage& m);
INT_PTR FaxPageSetActive(HWND page, const PageMessage& m);
INT_PTR FaxPageCommand(HWND page, const PageMessage& m);
INT_PTR FaxPageApply(HWND page, const PageMessage& m);
INT_PTR PagePaint(HWND page, const PageMessage& m);
