// What the entry dialog tests share: directory files built byte by byte, an owner dialog
// that stands for the directory dialog (its list 601 filled from the current directory, a
// list 605, and in one form the control 701 of the group dialogs), operations run on the
// owner's thread while the test drives the dialogs they open, and the help and beep calls
// caught in an import table (WinHelpW never returns on the virtual display).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_files_test_support.h"
#include "ui/fax/fax_dialogs_test_support.h"

namespace entry_test {

inline constexpr int kOwnerTemplate = 9001;
inline constexpr int kGroupLikeOwnerTemplate = 9002;  // has control 701
inline constexpr wchar_t kOwnerCaption[] = L"Dono de Teste";

// The fields of an individual record after name and number (defaults: none set).
struct Settings {
  std::string company, phone, eMail, memo;
  char sendKind = '0', printAtRelay = '0';
  std::string station;
  std::vector<std::string> dests;
  int mode = 0;
  std::string mailboxId, mailboxPassword, fCode, fCodePassword;
};
std::string Tag();  // the version-2000 tag and its line feed
std::string Individual(const std::string& name, const std::string& fax, const Settings& s = {});
using directory_files_test::Group;  // a name, then each member's name and number
// Windows-1252 bytes of UTF-8 text (the tests' names with accents).
std::string Ansi(const char* utf8);

// The help and beep calls the dialogs made (the fax dialog tests' record of them).
using HelpCall = fax_test::HelpCall;
using Seen = fax_test::Calls;
Seen& Calls();

class EntryDialogTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::wstring Path(const wchar_t* name) const { return folder_ + L"\\" + name; }
  std::string Read(const wchar_t* name = L"e.RFD") const;
  void Write(const wchar_t* name, const std::string& bytes) const;
  // Makes e.RFD with these bytes the current directory.
  void Use(const std::string& bytes);

  std::wstring folder_;
  std::unique_ptr<ScopedImportPatch> help_, beep_;
};

// Shows the owner dialog (its list 601 filled from the current directory) on this thread
// while `drive` runs on a driver thread; the owner is closed when `drive` returns.
void WithOwner(int ownerTemplate, const std::function<void(HWND owner)>& drive);

// Runs `operation` on the owner's thread (it typically opens a modal dialog) and returns at
// once; Wait() waits until it has returned.
class OnOwner {
 public:
  OnOwner(HWND owner, std::function<void(HWND)> operation);
  ~OnOwner();
  bool Wait(DWORD timeoutMs = ui_driver::kDefaultWaitMs);

 private:
  std::function<void(HWND)> operation_;
  HANDLE done_;
  friend INT_PTR CALLBACK OwnerProc(HWND, UINT, WPARAM, LPARAM);
};

// The texts of a list box of the owner.
std::vector<std::wstring> Items(HWND dlg, int id);
bool IsReadOnly(HWND dlg, int id);
using directory_files_test::ExpectBox;
// Selects these entries of a multiple-selection list box alone (by text).
void SelectItems(HWND dlg, int id, const std::vector<std::wstring>& texts);

}  // namespace entry_test
