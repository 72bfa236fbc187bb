// What the recipient dialog asks of the fax directory store. The store registers its
// operations here; until it has, no directory is current (the dialog shows "--Nenhum--" and
// never offers to add to the directory).
#pragma once

#include <windows.h>

#include "common/fax_records.h"
#include "ui/fax/recipient_details.h"

struct RecipientDirectoryOps {
  // Locates the current directory and checks it; false when none is usable (the store has
  // shown its own messages).
  bool (*locateAndVerify)(HWND owner);
  // Full path of the current directory file.
  const wchar_t* (*currentPath)();
  // Lists every entry's display string into `list`; false after the store's own message.
  bool (*listEntries)(HWND owner, HWND list);
  // Adds (oldDisplay null) or replaces the individual; status 0, 1, 2, 3 or 5.
  int (*writeIndividual)(const wchar_t* oldDisplay, const FaxRecipient& recipient,
                         const RecipientDetails& details);
};

const RecipientDirectoryOps& RecipientDirectory();
// Installs the store's operations (null: back to no directory).
void SetRecipientDirectory(const RecipientDirectoryOps* ops);
