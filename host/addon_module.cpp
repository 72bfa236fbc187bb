/*
 * Loads an add-on DLL, calls its exported GetFuncTable and keeps the table only if its format and
 * size words match the expected constants.
 */
#include "host/addon_module.h"

#include <cstring>

#include "common/addon_table.h"

namespace {
using GetFuncTableFunction = const void*(__stdcall*)();
}

AddonModule::~AddonModule() {
  if (module_ != nullptr) FreeLibrary(module_);
}

uint32_t AddonModule::Slot(int slot) const {
  uint32_t v;
  // Slots are 4-byte words, so slot 2 starts at byte 8; memcpy reads them without requiring an
  // aligned table.
  std::memcpy(&v, static_cast<const uint8_t*>(table_) + slot * 4, sizeof v);
  return v;
}

bool AddonModule::Load(const std::string& path, std::string* error) {
  if (module_ != nullptr) FreeLibrary(module_);
  table_ = nullptr;
  module_ = LoadLibraryA(path.c_str());
  if (module_ == nullptr) {
    *error = "cannot load add-on '" + path + "' (error " + std::to_string(GetLastError()) + ")";
    return false;
  }
  FARPROC proc = GetProcAddress(module_, "GetFuncTable");
  if (proc == nullptr) {
    *error = "'" + path + "' does not export GetFuncTable";
    return false;
  }
  table_ = reinterpret_cast<GetFuncTableFunction>(reinterpret_cast<void*>(proc))();
  // The null test must come first, because Slot reads through table_. On refusal the library stays
  // loaded until the next Load or the destructor.
  if (table_ == nullptr || Slot(kSlotFormat) != kAddonTableFormat ||
      Slot(kSlotSize) != kAddonTableSize) {
    *error = "'" + path + "' hands out no add-on table";
    table_ = nullptr;
    return false;
  }
  return true;
}
