// The host's printing-preferences sheet: it asks the UI add-on for its pages (page
// callback, slot 14), builds real property pages from the page descriptors through its
// add-pages service, and shows them with PropertySheetW. The pages edit a copy of the job's
// settings record; an apply writes the copy back into the job.
#pragma once

#include <windows.h>

#include "host/host_job.h"

struct PrefsResult {
  INT_PTR sheetResult = -1;  // PropertySheetW's: 1 after OK, 0 after Cancel, -1 not shown
  int commits = 0;           // how many times a page committed the edited copy
  int pages = 0;             // pages the add-on added
  int shown = 0;             // of those, the pages this sheet shows
};

// Which sheet the host is showing. A page descriptor's sheet flags name the sheet the page
// belongs to: 3 the document's printing preferences, 1 the printer's own properties. The
// add-on hands every page it has; the host shows those of the sheet it is building, so each
// sheet carries one About page.
enum class SheetKind : uint32_t { kDocument = 3, kPrinter = 1 };
bool PageBelongsTo(uint32_t sheetFlags, SheetKind kind);

inline constexpr wchar_t kPrefsSheetCaption[] = L"Preferências de Impressão";

// Shows the sheet for `job`, whose entry list holds the UI add-on (`uiTable`). The job's
// service table is pointed at this sheet's services while it is built.
PrefsResult ShowPrefsSheet(HostJob& job, const void* uiTable, HWND owner,
                           SheetKind kind = SheetKind::kDocument);
