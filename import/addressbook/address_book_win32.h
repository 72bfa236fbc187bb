// The address-book sources: MAPI (code 1) and the Windows Address Book (codes 2 and 3).
// Their libraries are loaded at run time by full path; everything they hand out goes back
// through their own allocator.
#pragma once

#include <string>

#include "import/addressbook/mapi_declarations.h"
#include "import/core/import_list.h"

namespace addressbook {

// What the program holds of an address-book source during one run.
struct AddressBookState {
  HMODULE mapiLibrary = nullptr;
  bool mapiInitialized = false;
  LPMAPISESSION session = nullptr;
  HMODULE wabLibrary = nullptr;
  LPWABOBJECT wabObject = nullptr;  // null for MAPI
  LPADRBOOK addressBook = nullptr;
  LPMAPIALLOCATEBUFFER mapiAllocate = nullptr;
  LPMAPIFREEBUFFER mapiFree = nullptr;
  // Entry identifiers of the distribution lists expanded in this evaluation, each in a
  // buffer of the source's allocator.
  static constexpr int kMaxExpandedLists = 256;
  SBinary expanded[kMaxExpandedLists] = {};
  int expandedCount = 0;
};
AddressBookState& AddressBook();

bool OpenMapiAddressBook(HWND startingWindow);
void CloseMapiAddressBook();
bool OpenWabAddressBook(const std::string& file);
void CloseWabAddressBook();

// The address dialog; null when it failed or the user cancelled. FreeAddressList gives back
// what it returned.
LPADRLIST PickAddresses(HWND startingWindow);
void FreeAddressList(LPADRLIST list);

void EvaluateAddresses(const ADRLIST& picked, ImportList& list, ImportStats& stats);

// The dispatch of codes 1 to 3: open, pick, evaluate, release; `path` is the chosen file of
// code 2.
void RunAddressBookSource(int code, const std::string& path);

}  // namespace addressbook
