// One add-on library loaded by path, with the table its GetFuncTable hands out. The
// library is freed when the object goes.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

class AddonModule {
 public:
  AddonModule() = default;
  ~AddonModule();
  AddonModule(const AddonModule&) = delete;
  AddonModule& operator=(const AddonModule&) = delete;

  // Loads the library and calls its GetFuncTable. False with a message when the library
  // does not load, lacks GetFuncTable, or hands out no table in the add-on table format.
  bool Load(const std::string& path, std::string* error);

  HMODULE module() const { return module_; }
  const void* table() const { return table_; }
  // Word `slot` of the table (0..21).
  uint32_t Slot(int slot) const;

 private:
  HMODULE module_ = nullptr;
  const void* table_ = nullptr;
};
