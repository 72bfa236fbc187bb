#include "host/prefs_sheet.h"

#include <commctrl.h>
#include <prsht.h>

#include <array>
#include <cstring>
#include <vector>

#include "common/host_values.h"
#include "ui/pagekit/host_page.h"

namespace {

constexpr size_t kServiceTableAt = 84;
constexpr int kAddPagesSlot = 14;  // byte 56 of the service table
constexpr int kServiceSlots = 16;
constexpr size_t kMaxPages = 8;

struct PrefsSheet {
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
  for (uint32_t i = 0; i < list->count && sheet->count < kMaxPages; ++i) {
    const PageDescriptor& d = list->first[i];
    KitHostPage& host = sheet->hostPages[sheet->count];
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

}  // namespace

PrefsResult ShowPrefsSheet(void* hostContext, const AddOnTableLayout& uiTable,
                           const AddonEntry& entry, uint8_t* settings, uint32_t size, HWND owner) {
  static uintptr_t services[kServiceSlots] = {};
  services[kAddPagesSlot] = reinterpret_cast<uintptr_t>(&AddPagesService);
  const uint32_t servicesAddress = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(services));
  std::memcpy(static_cast<uint8_t*>(hostContext) + kServiceTableAt, &servicesAddress,
              sizeof servicesAddress);

  std::vector<uint8_t> edited(settings, settings + size);
  PrefsSheet sheet;
  sheet.kit = {edited.data(),
               settings,
               size,
               {entry.block1Offset, entry.block2Offset, entry.block3Offset},
               0};

  PrefsResult result{-1, 0, 0};
  auto callback = reinterpret_cast<PageCallback>(uiTable.slot[kSlotPageCallback]);
  if (callback == nullptr) return result;
  callback(hostContext, &sheet, edited.data());
  result.pages = static_cast<int>(sheet.count);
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

void SetPrefsOptions(uint8_t* settings, const AddonEntry& entry, int32_t faxJobType,
                     int32_t faxInstalled) {
  FaxDSOf(settings, entry)->faxJobType = faxJobType;
  HostSettingsView view(settings);
  HostSettingsView::Set(view.device(), host_values::kFaxInstalled, faxInstalled);
}
