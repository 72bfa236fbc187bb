/*
 * Routes a page's messages: host messages and help are served here, the rest go by key to the
 * add-on's handler table. Two window properties tie state to the page: the host's page object,
 * attached at WM_INITDIALOG before the handler runs, and a page data block created on request
 * under the name the hooks give. Both are taken off at WM_DESTROY, after the handler. The hooks
 * must be set before page data is created and must keep giving the same name until the page is
 * destroyed.
 */
#include "ui/pagekit/page_kit.h"

#include <commctrl.h>
#include <prsht.h>

#include <cstring>

#include "ui/pagekit/host_page.h"
#include "ui/pagekit/page_help.h"
#include "ui/pagekit/page_kit_state.h"

// The page data block: this header, then the page area.
struct PageData {
  // Copied from the window property when the block is created, so the host page has to be attached
  // by then.
  KitHostPage* host;
  uint32_t areaSize;
  uint32_t reserved;
};

namespace {

KitHostPage* HostPageOf(HWND page) {
  return static_cast<KitHostPage*>(GetPropW(page, kHostPageProperty));
}

// At initialisation the page's lParam is its PROPSHEETPAGE, whose lParam is the host's page.
void AttachHostPage(HWND page, LPARAM initParam) {
  const auto* psp = reinterpret_cast<const PROPSHEETPAGEW*>(initParam);
  if (psp != nullptr && psp->lParam != 0) {
    SetPropW(page, kHostPageProperty, reinterpret_cast<HANDLE>(psp->lParam));
  }
}

// Frees the page data block, but takes only the property off for the host's page object, which is
// not freed here.
void DetachPageData(HWND page) {
  const wchar_t* name = PageDataProperty();
  if (name[0] != L'\0') {
    if (HGLOBAL block = static_cast<HGLOBAL>(GetPropW(page, name))) GlobalFree(block);
    RemovePropW(page, name);
  }
  RemovePropW(page, kHostPageProperty);
}

INT_PTR ForwardHostMessage(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  KitHostPage* host = HostPageOf(page);
  const LRESULT answer = (host != nullptr && host->onHostMessage != nullptr)
                             ? host->onHostMessage(host, page, message, wParam, lParam)
                             : 0;
  // A dialog procedure's return value only says that the message was handled; the answer itself
  // travels in DWLP_MSGRESULT.
  SetWindowLongPtrW(page, DWLP_MSGRESULT, answer);
  return TRUE;
}

// Searches by key, as the table may leave keys out and stand in any order; the first match wins.
PageHandler FindHandler(const PageHandlerEntry* handlers, int count, int key) {
  for (int i = 0; i < count; ++i) {
    if (handlers[i].key == key) return handlers[i].handler;
  }
  return nullptr;
}

}  // namespace

PageKitState& PageKit() {
  static PageKitState state;
  return state;
}

void SetPageKitHooks(const PageKitHooks* hooks) { PageKit().hooks = hooks; }

const HelpIdPair* CurrentHelpIds() {
  const PageKitHooks* h = PageKit().hooks;
  return (h != nullptr && h->currentHelpIds != nullptr) ? h->currentHelpIds() : nullptr;
}

const wchar_t* PageDataProperty() {
  const PageKitHooks* h = PageKit().hooks;
  const wchar_t* name =
      (h != nullptr && h->pageDataProperty != nullptr) ? h->pageDataProperty() : nullptr;
  // An empty name stands for none, so callers test name[0] without a null check.
  return name != nullptr ? name : L"";
}

int PageKeyOf(UINT message, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return kPageInit;
    case WM_DRAWITEM:
      return kPageDrawItem;
    case WM_MEASUREITEM:
      return kPageMeasureItem;
    case WM_COMMAND:
      return kPageCommand;
    case WM_PAINT:
      return kPagePaint;
    case WM_ERASEBKGND:
      return kPageEraseBackground;
    case WM_DESTROY:
      return kPageDestroy;
    case WM_NOTIFY:
      break;
    default:
      return -1;
  }
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header == nullptr) return -1;
  switch (header->code) {
    case PSN_SETACTIVE:
      return kPageSetActive;
    case PSN_KILLACTIVE:
    // Shares the key of PSN_KILLACTIVE; a handler that must tell them apart reads the code through
    // the message's lParam.
    case PSN_QUERYCANCEL:
      return kPageKillActive;
    case PSN_APPLY:
      return kPageApply;
    case PSN_RESET:
      return kPageReset;
    default:
      return -1;
  }
}

INT_PTR PageDispatch(HWND page, UINT message, WPARAM wParam, LPARAM lParam,
                     const PageHandlerEntry* handlers, int count) {
  switch (message) {
    case WM_INITDIALOG:
      // Comes before the handler lookup so that an init handler calling CreatePageData already
      // finds the host page.
      AttachHostPage(page, lParam);
      break;
    case kHostMessageA:
    case kHostMessageB:
      return ForwardHostMessage(page, message, wParam, lParam);
    case WM_HELP:
      return OnPageHelp(page, reinterpret_cast<const HELPINFO*>(lParam));
    case WM_CONTEXTMENU:
      return OnPageContextMenu(page, reinterpret_cast<HWND>(wParam));
    case WM_NOTIFY:
      if (lParam != 0 && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_HELP) {
        OnSheetHelpButton(page);
        return TRUE;
      }
      break;
    default:
      break;
  }
  INT_PTR result = FALSE;
  const int key = PageKeyOf(message, lParam);
  if (PageHandler handler = key >= 0 ? FindHandler(handlers, count, key) : nullptr) {
    const PageMessage m{key, message, wParam, lParam, LOWORD(wParam), HIWORD(wParam)};
    // Preset before the call, not after, so that a handler can still put its own answer there.
    if (message == WM_NOTIFY) SetWindowLongPtrW(page, DWLP_MSGRESULT, 0);
    result = handler(page, m);
  }
  // Runs last so that the destroy handler can still lock and read its page data.
  if (message == WM_DESTROY) DetachPageData(page);
  return result;
}

PageData* CreatePageData(HWND page, uint32_t areaSize) {
  const wchar_t* name = PageDataProperty();
  // A second block under the same name would replace the first handle in the property and leave
  // that block unfreed.
  if (name[0] == L'\0' || GetPropW(page, name) != nullptr) return nullptr;
  // The property holds the handle of a movable block; the address is valid only while the block is
  // locked.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(PageData) + areaSize);
  if (block == nullptr) return nullptr;
  if (!SetPropW(page, name, block)) {
    GlobalFree(block);
    return nullptr;
  }
  // The lock stays held for the caller, who ends it with UnlockPageData. Each failure from here
  // back undoes the steps already done.
  auto* data = static_cast<PageData*>(GlobalLock(block));
  if (data == nullptr) {
    RemovePropW(page, name);
    GlobalFree(block);
    return nullptr;
  }
  data->host = HostPageOf(page);
  data->areaSize = areaSize;
  return data;
}

PageData* LockPageData(HWND page) {
  const wchar_t* name = PageDataProperty();
  HGLOBAL block = name[0] != L'\0' ? static_cast<HGLOBAL>(GetPropW(page, name)) : nullptr;
  return block != nullptr ? static_cast<PageData*>(GlobalLock(block)) : nullptr;
}

void UnlockPageData(HWND page) {
  const wchar_t* name = PageDataProperty();
  if (name[0] == L'\0') return;
  if (HGLOBAL block = static_cast<HGLOBAL>(GetPropW(page, name))) GlobalUnlock(block);
}

// The area follows the header directly: with 4-byte pointers the header takes 12 bytes, so the
// area starts at offset 12.
void* PageArea(PageData* data) { return reinterpret_cast<uint8_t*>(data) + sizeof(PageData); }

bool GetPageBlocks(const PageData* data, void* blocks[3]) {
  if (data == nullptr || data->host == nullptr || data->host->sheet == nullptr ||
      data->host->sheet->edited == nullptr) {
    return false;
  }
  const KitSheet& sheet = *data->host->sheet;
  // The pointers lead into the live record: offsets {8, 0, 32} give edited + 8, edited and edited
  // + 32.
  for (int i = 0; i < 3; ++i) blocks[i] = sheet.edited + sheet.blockOffsets[i];
  return true;
}

void MarkPageChanged(HWND page) {
  SendMessageW(GetParent(page), PSM_CHANGED, reinterpret_cast<WPARAM>(page), 0);
}

void CommitPage(HWND page) {
  KitHostPage* host = HostPageOf(page);
  if (host != nullptr && host->sheet != nullptr) {
    KitSheet& sheet = *host->sheet;
    if (sheet.edited != nullptr && sheet.caller != nullptr) {
      // Copies the whole record, so edits made on the sheet's other pages are committed too.
      std::memcpy(sheet.caller, sheet.edited, sheet.size);
      ++sheet.commits;
    }
  }
  SetWindowLongPtrW(page, DWLP_MSGRESULT, PSNRET_NOERROR);
}
