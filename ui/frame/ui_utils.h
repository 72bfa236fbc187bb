// Win32 helpers shared by the parts of the UI add-on.
#pragma once

#include <windows.h>

#include "common/addon_entry.h"

// The own add-on entry (id 1388) in the host's list; false when there is none.
bool GetFaxAddonMCB(const void* hostContext, AddonEntry* entry);

// Enables or disables the control `id` if the dialog has one.
void EnableDlgItem(HWND dialog, int id, BOOL enable);
