/*
 * Gives the job a service table, calls the UI add-on's page callback, and turns the descriptors
 * that reach AddPagesService into property pages. The sheet context passed to the callback comes
 * back to the service, which finds its PrefsSheet through it. The kit holds both the edited copy
 * and the job's own settings, so a commit can write one into the other. PropertySheetW returns
 * after the sheet closes, so the locals of ShowPrefsSheet last as long as the pages do.
 */
#include "host/prefs_sheet.h"

#include <commctrl.h>
#include <prsht.h>

#include <array>
#include <cstring>
#include <vector>

#include "common/addon_entry.h"
#include "common/addon_table.h"
#include "ui/pagekit/host_page.h"

namespace {

constexpr int kAddPagesSlot = 14;  // byte 56 of the service table
constexpr int kServiceSlots = 16;
constexpr size_t kMaxPages = 8;

// Pages keep addresses of elements in hostPages, and those point to kit, so the storage is fixed
// arrays and the object must not be copied or moved once pages are added.
struct PrefsSheet {
  SheetKind kind = SheetKind::kDocument;
  int added = 0;
  KitSheet kit{};
  std::array<KitHostPage, kMaxPages> hostPages{};
  std::array<PROPSHEETPAGEW, kMaxPages> pages{};
  size_t count = 0;
};

// The host's answers to its two page messages: the page's help id and its sheet flags.
LRESULT OnHostMessage(KitHostPage* self, HWND, UINT message, WPARAM, LPARAM) {
  if (self->descriptor == nullptr) return 0;
  return message == kHostMessageA ? self->descriptor->helpId : self->descriptor->sheetFlags;
}

LONG WINAPI AddPagesService(void* sheetContext, const PageList* list, DWORD, HINSTANCE,
                            HINSTANCE resources, DLGPROC dlgProc, DWORD, DWORD, DWORD) {
  auto* sheet = static_cast<PrefsSheet*>(sheetContext);
  if (sheet == nullptr || list == nullptr || dlgProc == nullptr) return 0;
  for (uint32_t i = 0; i < list->count; ++i) {
    const PageDescriptor& d = list->first[i];
    // Counted before the filter, so added includes the pages that are skipped. For a document
    // sheet, descriptors with flags 3, 3 and 1 give added 3 and count 2.
    ++sheet->added;
    if (!PageBelongsTo(d.sheetFlags, sheet->kind) || sheet->count >= kMaxPages) continue;
    KitHostPage& host = sheet->hostPages[sheet->count];
    // The descriptor is kept by address, so the add-on's list must stay valid until the sheet is
    // closed.
    host = {&sheet->kit, &d, OnHostMessage};
    PROPSHEETPAGEW& p = sheet->pages[sheet->count];
    p = {};
    p.dwSize = sizeof p;
    p.dwFlags = PSP_DEFAULT | PSP_HASHELP;
    p.hInstance = resources;
    p.pszTemplate = MAKEINTRESOURCEW(d.templateId);
    p.pfnDlgProc = dlgProc;
    p.lParam = reinterpret_cast<LPARAM>(&host);
    ++sheet->count;
  }
  return 1;
}

using PageCallback = LONG(WINAPI*)(void* hostContext, void* sheetContext, void* settings);

PageCallback PageCallbackOf(const void* table) {
  uint32_t word;
  // Slot n is the 32-bit word at byte n * 4. Turning it into a function pointer relies on a 32-bit
  // process, where an address fits in one word.
  std::memcpy(&word, static_cast<const uint8_t*>(table) + kSlotPageCallback * 4, sizeof word);
  return reinterpret_cast<PageCallback>(static_cast<uintptr_t>(word));
}

}  // namespace

bool PageBelongsTo(uint32_t sheetFlags, SheetKind kind) {
  return sheetFlags == static_cast<uint32_t>(kind);
}

PrefsResult ShowPrefsSheet(HostJob& job, const void* uiTable, HWND owner, SheetKind kind) {
  // Static, so the address given to the job stays valid after this function returns.
  static uintptr_t services[kServiceSlots] = {};
  services[kAddPagesSlot] = reinterpret_cast<uintptr_t>(&AddPagesService);
  job.SetServiceTable(services);

  PrefsResult result;
  AddonEntry entry;
  PageCallback callback = uiTable != nullptr ? PageCallbackOf(uiTable) : nullptr;
  if (callback == nullptr || !FindFaxAddonEntry(job.context(), &entry)) return result;

  auto* settings = static_cast<uint8_t*>(job.settings());
  const size_t size = job.settingsSize();
  std::vector<uint8_t> edited(settings, settings + size);
  PrefsSheet sheet;
  sheet.kind = kind;
  sheet.kit = {edited.data(),
               settings,
               static_cast<uint32_t>(size),
               {entry.block1Offset, entry.block2Offset, entry.block3Offset},
               0};
  callback(job.context(), &sheet, edited.data());
  result.pages = sheet.added;
  result.shown = static_cast<int>(sheet.count);
  // With no page to show, sheetResult keeps its -1, which callers read as not shown; the page
  // counts are already filled in.
  if (sheet.count == 0) return result;

  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  PROPSHEETHEADERW header{};
  header.dwSize = sizeof header;
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_HASHELP;
  header.hwndParent = owner;
  header.pszCaption = kPrefsSheetCaption;
  header.nPages = static_cast<UINT>(sheet.count);
  header.ppsp = sheet.pages.data();
  result.sheetResult = PropertySheetW(&header);
  result.commits = sheet.kit.commits;
  return result;
}
