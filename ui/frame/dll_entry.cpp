// The UI add-on's exports for the host: the entry routine and the add-on table.
#include <windows.h>

#include "common/addon_table.h"
#include "common/fax_records.h"
#include "ui/frame/doc_event.h"
#include "ui/frame/ui_module.h"
#include "ui/pages/page_callback.h"

// The C runtime's own DLL start-up (relocations, TLS, static constructors, atexit table,
// then DllMain). The linker's entry is DllInitialize, so it runs it first itself.
extern "C" BOOL WINAPI DllMainCRTStartup(HANDLE module, DWORD reason, LPVOID reserved);

namespace {
template <typename T>
constexpr uintptr_t Address(T* p) {
  return reinterpret_cast<uintptr_t>(p);
}

const AddOnTableLayout& Table() {
  static const AddOnTableLayout table = {{
      kAddonTableFormat,
      kAddonTableSize,
      1,
      kFaxAddonId,  //
      sizeof(FaxDS),
      0,
      sizeof(FaxSS),  //
      Address(&DefaultFaxDS),
      0,
      Address(&DefaultFaxSS),  //
      0,
      0,
      0,
      0,  // 10-13
      Address(&UiPageCallback),
      0,
      0,
      0,
      0,  // 14-18
      Address(&UiDocumentEvent),
      0,
      0,  // 19-21
  }};
  return table;
}

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }

extern "C" BOOL WINAPI DllInitialize(HINSTANCE module, DWORD reason, LPVOID reserved) {
  if (!DllMainCRTStartup(module, reason, reserved)) return FALSE;
  if (reason == DLL_PROCESS_ATTACH) SetUiInstance(module);
  return TRUE;
}

extern "C" const AddOnTableLayout* WINAPI GetFuncTable() { return &Table(); }
