/*
 * Hands the add-on's pages to the host and then handles their messages. UiPageCallback installs
 * the page kit hooks, finds the host's add-pages service through two addresses in host memory and
 * gives it the page list that fits the fax setting. The messages of those pages then reach
 * UiPageDlgProc, which passes them on with one handler table for both templates. Pages() holds the
 * state they share, including the page id that decides which help table is current.
 */
#include "ui/pages/page_callback.h"

#include <cstdint>
#include <cstring>

#include "common/host_values.h"
#include "ui/frame/ui_module.h"
#include "ui/pagekit/page_kit.h"
#include "ui/pages/page_tables.h"
#include "ui/pages/pages_ids.h"
#include "ui/pages/pages_state.h"

namespace {

constexpr size_t kServiceTableAt = 84;
constexpr size_t kAddPagesServiceAt = 56;

using AddPagesService = LONG(WINAPI*)(void* sheetContext, const PageList* pages, DWORD zero,
                                      HINSTANCE module, HINSTANCE resources, DLGPROC dlgProc, DWORD,
                                      DWORD, DWORD);

INT_PTR Done(HWND, const PageMessage&) { return 1; }
INT_PTR Nothing(HWND, const PageMessage&) { return 0; }

// The table serves both templates, so a handler for one of them has to check which page it was
// given, as the fax handlers do.
const PageHandlerEntry kPageHandlers[] = {
    {kPageInit, FaxPageInit},       {kPageDrawItem, Done},      {kPageMeasureItem, Done},
    {kPageCommand, FaxPageCommand}, {kPagePaint, PagePaint},    {kPageSetActive, FaxPageSetActive},
    {kPageKillActive, Done},        {kPageApply, FaxPageApply}, {kPageReset, Done},
    {kPageDestroy, Nothing},
};
static_assert(sizeof(kPageHandlers) / sizeof(kPageHandlers[0]) == 10);

const wchar_t* PageDataPropertyName() { return kPageDataProperty; }

const PageKitHooks kHooks = {PageDataPropertyName, CurrentPageHelpIds, GetHelpFilePath};

uintptr_t WordAt(const void* base, size_t at) {
  uint32_t word;
  // Copied rather than dereferenced, so base plus offset needs no alignment.
  std::memcpy(&word, static_cast<const uint8_t*>(base) + at, sizeof word);
  return word;
}

}  // namespace

PagesState& Pages() {
  // Built on the first call, so it is ready however early a caller needs it.
  static PagesState state;
  return state;
}

const HelpIdPair* CurrentPageHelpIds() {
  return Pages().currentPageId == IDD_FAX_OPTIONS_PAGE ? FaxPageHelpIds() : AboutPageHelpIds();
}

INT_PTR CALLBACK UiPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageDispatch(page, message, wParam, lParam, kPageHandlers,
                      sizeof(kPageHandlers) / sizeof(kPageHandlers[0]));
}

extern "C" LONG WINAPI UiPageCallback(void* hostContext, void* sheetContext, void* settings) {
  // Comes before the service call, which hands over pages that rely on these hooks.
  SetPageKitHooks(&kHooks);
  if (hostContext == nullptr || settings == nullptr) return 1;
  const uintptr_t services = WordAt(hostContext, kServiceTableAt);
  if (services == 0) return 1;
  const uintptr_t service = WordAt(reinterpret_cast<const void*>(services), kAddPagesServiceAt);
  if (service == 0) return 1;
  const bool faxInstalled = HostSettingsView(settings).faxInstalled() == 1;
  HINSTANCE module = UiInstance();
  reinterpret_cast<AddPagesService>(service)(sheetContext, &PageListFor(faxInstalled), 0, module,
                                             module, UiPageDlgProc, 0, 0, 0);
  return 1;
}
