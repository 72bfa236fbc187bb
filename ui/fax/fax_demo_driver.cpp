// The demo's user: drives the fax dialogs that `kvhost job` shows in its own process (found
// by caption on the shared display). A GoogleTest program, so every step that does not go
// as a user would see it is reported and the exit code tells.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ui/fax/fax_dialogs_driver.h"

TEST(FaxDemo, DrivesTheRecipientDialogTheSettingsAndTheConfirmation) {
  fax_dialogs_driver::DriveDemoJob();
}

// The import road (scripts/demo-import.sh): KV_DEMO_CSV names the CSV file (a Windows path)
// whose rows are imported; without it this part of the demo is not run.
TEST(FaxDemo, ImportsTheRecipientsOfACsvFileAndConfirmsThem) {
  wchar_t csv[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"KV_DEMO_CSV", csv, MAX_PATH) == 0) GTEST_SKIP() << "no KV_DEMO_CSV";
  const std::vector<std::wstring> shown = fax_dialogs_driver::DriveImportDemoJob(csv);
  EXPECT_EQ(shown.size(), 3u);
}
