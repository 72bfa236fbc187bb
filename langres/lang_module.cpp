// The language module's only code: its entry routine and the module identification record.
// The module is built without the C runtime and imports nothing, so nothing here may call a
// library function; everything else in the module is resources.
#include "langres/lang_module.h"

#include <windows.h>

// The module's one piece of state: the handle the loader gave it at process attach. It has
// external linkage so that the store is kept although nothing in the module reads it.
struct LangModuleState {
  HINSTANCE instance;
};
LangModuleState g_langModule;

namespace {

#if defined(KV_VARIANT_A)
#define KV_MODEL_LINE "Model: variant A (KVALNG)"
#else
#define KV_MODEL_LINE "Model: variant B (KVBLNG)"
#endif

// Seven lines and the terminating null; the same array on every call.
const char* const kModuleInfo[kModuleInfoLines + 1] = {
    "Module: Printer interface DLL static library",
    "Version: 1.00.0001",
    "Notice: Brazilian Portuguese user-interface resources of the printer driver",
    KV_MODEL_LINE,
    "Notice: resource-only module, no code beyond its entry points",
    "Notice: identifiers are fixed; the host driver looks every resource up by number",
    "Notice: all rights reserved",
    nullptr,
};

}  // namespace

extern "C" BOOL WINAPI DllInitialize(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) g_langModule.instance = instance;
  return TRUE;
}

extern "C" const char* const* WINAPI ModuleInfo() { return kModuleInfo; }
