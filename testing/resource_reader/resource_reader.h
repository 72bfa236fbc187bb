// Test support: reads a module's resources as stored (dialog templates, string tables, the
// list of resources with their languages), for checks of positions, styles and texts that
// the Win32 API does not show directly.
#pragma once

#include <windows.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace resource_reader {

struct DialogItem {
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  int id = 0;              // sign-extended from 16 bits for classic templates
  std::wstring className;  // predefined classes by name: Button, Edit, Static, ListBox, ...
  std::wstring text;       // empty when the text is an ordinal
  int textOrdinal = -1;    // a resource ordinal given as the text, else -1
};

struct DialogTemplate {
  bool extended = false;
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::wstring menu;
  std::wstring windowClass;
  std::wstring caption;
  int pointSize = 0;
  std::wstring font;
  std::vector<DialogItem> items;

  // The first item with this id, or null.
  const DialogItem* Item(int id) const;
};

// Parses a classic or extended dialog template; nullopt when it is cut short or malformed.
std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);
// Finds and parses a dialog of `module` under exactly `language`.
std::optional<DialogTemplate> LoadDialogTemplate(HMODULE module, LPCWSTR name, WORD language);

// Every string of the module's string table under `language`, by id; empty strings, which
// the table cannot tell from missing ones, are left out.
std::map<UINT, std::wstring> LoadStringTable(HMODULE module, WORD language);

struct ResourceEntry {
  std::wstring type;  // "#n" for a numbered type or name
  std::wstring name;
  WORD language = 0;
};
// Every resource of the module: type, name and language.
std::vector<ResourceEntry> ListResources(HMODULE module);

// The raw bytes of one resource under exactly `language`; empty when there is none.
std::vector<BYTE> ResourceBytes(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

}  // namespace resource_reader
