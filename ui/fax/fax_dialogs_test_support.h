// What the fax dialog tests share: the dialogs shown from the test program's own resources,
// the host's device block, the help and beep calls caught in the import table (WinHelpW
// never returns on the virtual display), a directory store stand-in, and small helpers.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_files_test_support.h"
#include "ui/directory/directory_shell.h"
#include "ui/fax/fax_dialog_state.h"

namespace fax_test {

struct HelpCall {
  UINT command;
  ULONG_PTR data;
};

// The calls the dialogs made, seen from every thread.
struct Calls {
  std::atomic<int> beeps{0};
  std::vector<HelpCall> help;  // appended on the dialog thread only
};
Calls& Seen();
// Catches WinHelpW and MessageBeep in this program's import table into Seen(), emptied,
// for as long as the two patches live.
void CatchHelpAndBeeps(std::unique_ptr<ScopedImportPatch>* help,
                       std::unique_ptr<ScopedImportPatch>* beep);

// The directory files of the prefix's Windows directory, removed before every test so the
// recipient dialog starts with a new, empty DEFAULT.RFD.
using directory_files_test::ReadBytes;
using directory_files_test::WindowsFile;
using directory_files_test::WriteBytes;
std::wstring DefaultDirectory();  // ...\DEFAULT.RFD
// The version-2000 tag and line feed, and an individual record with default settings.
std::string DirectoryHead();
using directory_files_test::IndividualRecord;

using directory_files_test::FileHeld;

class FaxDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void SetHost(int32_t g4Offered, int32_t speedDial999);

  std::vector<uint8_t> device_ = std::vector<uint8_t>(1024, 0);
  std::unique_ptr<ScopedImportPatch> help_, beep_;
};

INT_PTR ShowRecipientDialog();
INT_PTR ShowPrompt();
// The communication settings owned by `owner` (nullptr: opened from outside the recipient
// dialog).
INT_PTR ShowComm(HWND owner);

// The keyboard focus of the dialog's thread.
HWND FocusOf(HWND dlg);
// Types a recipient and presses "&Para->".
void AddRecipient(HWND dlg, const std::wstring& name, const std::wstring& number);
using directory_files_test::ExpectBox;

}  // namespace fax_test
