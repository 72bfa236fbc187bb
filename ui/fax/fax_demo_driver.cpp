// The demo's user: drives the fax dialogs that `kvhost job` shows in its own process (found
// by caption on the shared display). A GoogleTest program, so every step that does not go
// as a user would see it is reported and the exit code tells.
#include <gtest/gtest.h>

#include "ui/fax/fax_dialogs_driver.h"

TEST(FaxDemo, DrivesTheRecipientDialogTheSettingsAndTheConfirmation) {
  fax_dialogs_driver::DriveDemoJob();
}
