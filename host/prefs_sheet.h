// The host's printing-preferences sheet: it asks the UI add-on for its pages (page
// callback, slot 14), builds real property pages from the page descriptors through its
// add-pages service, and shows them with PropertySheetW. The pages edit a copy of the
// settings record; an apply writes the copy back into the caller's record.
#pragma once

#include <windows.h>

#include <cstdint>

#include "common/addon_entry.h"
#include "common/addon_table.h"

struct PrefsResult {
  INT_PTR sheetResult;  // PropertySheetW's: 1 after OK, 0 after Cancel, -1 when it failed
  int commits;          // how many times a page committed the edited copy
  int pages;            // pages the add-on added
};

// Shows the sheet over `settings` (`size` bytes, with the add-on's blocks where `entry`
// says). The host context's service table (byte 84) is pointed at this sheet's services.
PrefsResult ShowPrefsSheet(void* hostContext, const AddOnTableLayout& uiTable,
                           const AddonEntry& entry, uint8_t* settings, uint32_t size, HWND owner);

// The two host values the sheet's options set: FaxDS's job type and the fax module switch.
void SetPrefsOptions(uint8_t* settings, const AddonEntry& entry, int32_t faxJobType,
                     int32_t faxInstalled);

inline constexpr wchar_t kPrefsSheetCaption[] = L"Preferências de Impressão";
