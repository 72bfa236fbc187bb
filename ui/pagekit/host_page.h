// The host's side of a page: what the host hands each page it creates (as the lParam of
// its PROPSHEETPAGE) and what the page support layer reads back from it. The layer keeps
// it on the page window under the host's property "PX_UI_PS".
#pragma once

#include <windows.h>

#include <cstdint>

#include "ui/pagekit/page_descriptor.h"

inline constexpr wchar_t kHostPageProperty[] = L"PX_UI_PS";

// Host messages that the layer hands to the host's page object instead of the page.
inline constexpr UINT kHostMessageA = 4591;
inline constexpr UINT kHostMessageB = 4592;

// One per sheet, shared by all its pages.
struct KitSheet {
  uint8_t* edited;           // the settings record the pages edit
  uint8_t* caller;           // the caller's record: receives `edited` on commit
  uint32_t size;             // bytes of both records
  uint32_t blockOffsets[3];  // the add-on's blocks in the record, from its start
  int32_t commits;           // how many times a page committed
};

struct KitHostPage;
using HostPageMessageFn = LRESULT (*)(KitHostPage* self, HWND page, UINT message, WPARAM wParam,
                                      LPARAM lParam);

// One per page.
struct KitHostPage {
  KitSheet* sheet;
  const PageDescriptor* descriptor;
  HostPageMessageFn onHostMessage;  // may be null: the messages are then answered with 0
};
