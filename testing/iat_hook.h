// Replaces one imported function of a loaded module by patching its import address table,
// the way the host driver answers GDI calls for the add-ons: the add-ons' code runs exactly
// as shipped and only the address it calls through changes.
#pragma once

#include <windows.h>

// Points `module`'s import of `function` from `dll` (case-insensitive DLL name) at
// `replacement`. Returns the address it held before, or nullptr when the module does not
// import that function by name.
void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement);

// Restores a patch when it goes out of scope.
class ScopedImportPatch {
 public:
  ScopedImportPatch(HMODULE module, const char* dll, const char* function, void* replacement);
  ~ScopedImportPatch();
  ScopedImportPatch(const ScopedImportPatch&) = delete;
  ScopedImportPatch& operator=(const ScopedImportPatch&) = delete;
  bool active() const { return original_ != nullptr; }
  void* original() const { return original_; }

 private:
  HMODULE module_;
  const char* dll_;
  const char* function_;
  void* original_;
};
