/*
 * Finds the table slot through which a loaded module calls an imported function, and swaps the
 * address held there. FindSlot walks the module's import descriptors, PatchImport exchanges the
 * pointer, and ScopedImportPatch patches when built and patches back when destroyed. The way back
 * looks the slot up again by name, so the module must still be loaded and both name strings must
 * outlive the object.
 */
#include "testing/iat_hook.h"

namespace {

template <typename T>
T* At(HMODULE module, DWORD rva) {
  return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + rva);
}

void** FindSlot(HMODULE module, const char* dll, const char* function) {
  auto* dos = reinterpret_cast<IMAGE_DOS_HEADER*>(module);
  if (dos == nullptr || dos->e_magic != IMAGE_DOS_SIGNATURE) return nullptr;
  auto* nt = At<IMAGE_NT_HEADERS>(module, dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (dir.VirtualAddress == 0) return nullptr;
  for (auto* d = At<IMAGE_IMPORT_DESCRIPTOR>(module, dir.VirtualAddress); d->Name != 0; ++d) {
    if (lstrcmpiA(At<char>(module, d->Name), dll) != 0) continue;
    // The loader overwrites the FirstThunk array with addresses; the names are read from the
    // parallel OriginalFirstThunk array when there is one.
    const DWORD namesRva = d->OriginalFirstThunk ? d->OriginalFirstThunk : d->FirstThunk;
    auto* names = At<IMAGE_THUNK_DATA>(module, namesRva);
    auto* slots = At<IMAGE_THUNK_DATA>(module, d->FirstThunk);
    // Both arrays advance together, so entry i of names describes slot i.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      auto* byName = At<IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
      if (lstrcmpA(reinterpret_cast<const char*>(byName->Name), function) == 0)
        return reinterpret_cast<void**>(&slots->u1.Function);
    }
  }
  return nullptr;
}

}  // namespace

void* PatchImport(HMODULE module, const char* dll, const char* function, void* replacement) {
  void** slot = FindSlot(module, dll, function);
  if (slot == nullptr) return nullptr;
  DWORD old = 0;
  // Import tables are often read-only after loading, and the write below would then fault.
  if (!VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &old)) return nullptr;
  void* previous = *slot;
  *slot = replacement;
  VirtualProtect(slot, sizeof(void*), old, &old);
  return previous;
}

ScopedImportPatch::ScopedImportPatch(HMODULE module, const char* dll, const char* function,
                                     void* replacement)
    : module_(module), dll_(dll), function_(function),
      original_(PatchImport(module, dll, function, replacement)) {}

ScopedImportPatch::~ScopedImportPatch() {
  if (original_ != nullptr) PatchImport(module_, dll_, function_, original_);
}
