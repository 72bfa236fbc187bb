// The module identification record. Built with each variant's deliverable itself (not in a
// part's library), since its texts name the variant.
#include <windows.h>

namespace {
#ifdef KV_VARIANT_B
constexpr const char kModuleName[] = "KVBUI.DLL - fax and held-job UI add-on, model variant B";
#else
constexpr const char kModuleName[] = "KVAUI.DLL - fax and held-job UI add-on, model variant A";
#endif
constexpr const char kModuleVersion[] = "Version 1.0.0";
const char* const kModuleInfo[] = {kModuleName, kModuleVersion, nullptr};
}  // namespace

extern "C" const char* const* WINAPI ModuleInfo() { return kModuleInfo; }
