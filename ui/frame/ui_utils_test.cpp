/*
 * Tries the helpers on real windows and on a missing host context.
 */
#include "ui/frame/ui_utils.h"

#include <gtest/gtest.h>

TEST(UiUtils, EnableDlgItemChangesOnlyAControlTheDialogHas) {
  // A plain static window serves as the dialog, since GetDlgItem works with any window that has
  // children.
  HWND dialog = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  // For a child window the menu argument is the control id, here 1006.
  HWND button = CreateWindowExW(0, L"BUTTON", L"OK", WS_CHILD, 0, 0, 50, 20, dialog,
                                reinterpret_cast<HMENU>(1006), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  EnableDlgItem(dialog, 1006, FALSE);
  EXPECT_FALSE(IsWindowEnabled(button));
  EnableDlgItem(dialog, 1007, FALSE);  // no such control: nothing happens
  EXPECT_FALSE(IsWindowEnabled(button));
  EnableDlgItem(dialog, 1006, TRUE);
  EXPECT_TRUE(IsWindowEnabled(button));
  DestroyWindow(dialog);
}

TEST(UiUtils, GetFaxAddonMCBWithoutAHostContext) {
  AddonEntry entry;
  EXPECT_FALSE(GetFaxAddonMCB(nullptr, &entry));
}
