/*
 * Small guards around a lookup, so that a null host context or an absent control is harmless.
 */
#include "ui/frame/ui_utils.h"

bool GetFaxAddonMCB(const void* hostContext, AddonEntry* entry) {
  return hostContext != nullptr && FindFaxAddonEntry(hostContext, entry);
}

void EnableDlgItem(HWND dialog, int id, BOOL enable) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, enable);
}
