// The whole road of a fax job whose recipients come from the fax directory: the host stand-in
// raises the job in the shipped KVAUI.DLL, the user opens the directory from the recipient
// dialog (template 600), picks a group and two individuals, changes one entry's
// communication settings from the selected list, and KVAREN.DLL writes every member with
// its settings as PJL.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

#include "common/host_values.h"
#include "host/print_job.h"
#include "host/recipient_text.h"
#include "host/ui_job.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/directory_files_test_support.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/fax/fax_dialogs_driver.h"
#include "ui/fax/fax_dialogs_ids.h"

using namespace ui_driver;

namespace {

using directory_files_test::WindowsFile;
using directory_files_test::WriteBytes;

std::string ReadBytes(const std::wstring& path) {
  return directory_files_test::ReadBytes(path, "(missing)");
}

// name, number, company, phone, e-mail, memo, send kind, print at relay, station,
// destination count, mode, mailbox id and password, F code and password.
std::string Person(const std::string& name, const std::string& fax, const std::string& mode,
                   const std::string& kind = "0", const std::string& mailbox = "",
                   const std::string& password = "") {
  // The four empty fields after the number are company, phone, e-mail and memo. Print at relay and
  // the destination count are fixed at 0, so the mode follows the count directly, and both F code
  // fields stay empty.
  return "\x01" + name + "\x03" + fax + "\x03\x03\x03\x03\x03" + kind + "\x03" + "0\x03" + "\x03" +
         "0\x03" + mode + "\x03" + mailbox + "\x03" + password + "\x03\x03\x03\x04";
}

// GetLastActivePopup returns the owner itself while no popup is active, so the wait is for a
// different, visible window. If none appears, the failure is recorded without ending the test and
// the owner may come back, which is why some callers compare the result with it.
HWND WaitPopup(HWND owner, const wchar_t* what) {
  HWND popup = nullptr;
  WaitUntil(
      [&] {
        popup = GetLastActivePopup(owner);
        return popup != nullptr && popup != owner && IsWindowVisible(popup);
      },
      5000, "a dialog over its owner");
  if (popup == owner) ADD_FAILURE() << "no " << std::string(what, what + std::wcslen(what));
  return popup;
}

// The driver only collects what the lists show; most checks follow once RunModal has returned and
// the job's result is complete.
TEST(DirectoryRoad, AGroupAndTwoIndividualsFromTheDirectoryReachThePjlWithTheirSettings) {
  const std::string head = std::string(kTag2000) + "\n";
  const std::string ana = Person("Ana", "111", "0"), bia = Person("Bia", "222", "2"),
                    caio = Person("Caio", "333", "0", "4", "200", "1234"),
                    davi = Person("Davi", "444", "0");
  // A group record holds only names and numbers. Bia's mode 2 can therefore reach the job only
  // through her individual record.
  const std::string group =
      std::string("\x02") + "Equipe\x03" + "Ana\x03" + "111\x03" + "Bia\x03" + "222\x03" + "\x04";
  // Davi is already the last record, so rewriting the entry at the end of the file changes its
  // mode but not the order.
  WriteBytes(WindowsFile(L"DEFAULT.RFD"), head + ana + bia + group + caio + davi);
  // Nothing kept in this file by an earlier run may influence the dialog.
  DeleteFileW(WindowsFile(L"RFD.INI").c_str());

  JobOptions options;
  options.variant = 'A';
  options.host.jobMode = host_values::kModeFax;
  options.host.jobOwner = "maria";
  // A fixed time lets the stream be compared byte for byte with a second run of the same options.
  options.clock = ClockTime{9, 5, 7};
  UiJobResult r;
  std::string error;
  bool ran = false;
  std::vector<std::wstring> chosen, listed;
  RunModal(
      [&] {
        ran = RunUiJob(options, UiJobOptions{}, &r, &error);
        return INT_PTR{0};
      },
      [&] {
        HWND recipients = WaitForWindow(fax_dialogs_driver::kRecipientCaption);
        ASSERT_NE(recipients, nullptr);
        Click(recipients, IDC_RCP_DIRECTORY);
        HWND dlg = WaitPopup(recipients, L"directory dialog");
        ASSERT_NE(GetDlgItem(dlg, IDC_DIR_SELECTED), nullptr) << "template 600";
        const std::vector<std::wstring> items = ListItems(dlg, IDC_DIR_ENTRIES);
        // Index -1 applies to every item of a multiple-selection list box, so this clears the
        // selection before the three wanted entries are picked.
        SendDlgItemMessageW(dlg, IDC_DIR_ENTRIES, LB_SETSEL, FALSE, -1);
        for (size_t i = 0; i < items.size(); ++i) {
          // Entries are found by their text, so the test does not depend on their positions in the
          // list.
          if (items[i] == L"[Equipe]" || items[i] == L"Caio <333>" || items[i] == L"Davi <444>") {
            SelectListItem(dlg, IDC_DIR_ENTRIES, static_cast<int>(i), true);
          }
        }
        Click(dlg, IDC_DIR_ADD);
        chosen = ListItems(dlg, IDC_DIR_SELECTED);
        // Davi's settings, changed from the selected list: G4 from now on.
        SendDlgItemMessageW(dlg, IDC_DIR_SELECTED, LB_SETSEL, FALSE, -1);
        // The selection arrives reversed, which puts Davi at index 0.
        SelectListItem(dlg, IDC_DIR_SELECTED, 0);
        HWND list = GetDlgItem(dlg, IDC_DIR_SELECTED);
        RECT at = {};
        SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&at));
        // Both mouse messages are posted, not sent: a sent message returns only after its handler,
        // and a handler that opens a modal dialog ends only when that dialog closes, which the
        // steps below must bring about.
        PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.left + 4, at.top + 2));
        PostMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(at.left + 4, at.top + 2));
        HWND entry = WaitPopup(dlg, L"entry dialog");
        ASSERT_NE(entry, dlg);
        EXPECT_EQ(GetText(entry, IDC_IND_NAME), L"Davi");
        Click(entry, IDC_IND_COMM);
        HWND comm = WaitPopup(entry, L"communication settings");
        ASSERT_NE(comm, entry);
        SelectListItem(comm, IDC_COMM_MODE, 2);
        Click(comm, IDOK);
        // A modal dialog keeps its owner disabled while open, so each window must be gone before
        // the next click goes to its owner.
        WaitUntil([&] { return !IsWindow(comm); }, 5000, "settings closed");
        Click(entry, IDOK);
        WaitUntil([&] { return !IsWindow(entry); }, 5000, "entry closed");
        Click(dlg, IDOK);
        WaitUntil([&] { return !IsWindow(dlg); }, 5000, "directory closed");
        // Read before OK, while the recipient dialog and its list still exist.
        listed = ListItems(recipients, IDC_RCP_LIST);
        Click(recipients, IDOK);
        HWND prompt = WaitForWindow(fax_dialogs_driver::kConfirmationCaption);
        ASSERT_NE(prompt, nullptr);
        Click(prompt, IDC_PROMPT_OK);
      },
      30000);
  ASSERT_TRUE(ran) << error;
  // Davi, Caio and the group come in reverse, but the group's members keep the order of their
  // record: Ana, then Bia.
  const std::vector<std::wstring> expectedList = {L"Davi <444>", L"Caio <333>", L"Ana <111>",
                                                  L"Bia <222>"};
  EXPECT_EQ(chosen, expectedList) << "a selection arrives in reverse display order";
  EXPECT_EQ(listed, expectedList);
  // The changed entry was written at once: replaced in place, moved to the end.
  EXPECT_EQ(ReadBytes(WindowsFile(L"DEFAULT.RFD")),
            head + ana + bia + group + caio + Person("Davi", "444", "2"));

  ASSERT_FALSE(r.failed);
  // The loop below indexes four recipients, so a wrong count has to end the test here.
  ASSERT_EQ(r.faxSS.recipientCount, 4);
  JobOptions expected = options;
  // The same recipients described as text, in the order of the selected list; settings that are
  // not named keep the parser's defaults.
  for (const char* text : {"name=Davi;number=444;mode=2",
                           "name=Caio;number=333;kind=4;"
                           "mailbox=200;mailbox-password=1234",
                           "name=Ana;number=111", "name=Bia;number=222;mode=2"}) {
    FaxRecipient rec;
    ASSERT_TRUE(ParseRecipient(text, &rec, &error)) << error;
    expected.recipients.push_back(rec);
  }
  for (size_t i = 0; i < expected.recipients.size(); ++i) {
    // Comparing whole structures also catches stray bytes behind a terminator, which a string
    // comparison would miss.
    EXPECT_EQ(std::memcmp(&r.faxSS.recipients[i], &expected.recipients[i], sizeof(FaxRecipient)), 0)
        << "recipient " << i;
  }
  std::string want;
  // The reference stream comes from a job that is given the recipients directly, without any
  // dialogs.
  ASSERT_TRUE(RunPrintJob(expected, &want, &error)) << error;
  EXPECT_EQ(r.stream, want);
  // In the order of the selected list; G4 ({34}) for the changed entry and the group's Bia.
  for (const char* line :
       {"@PJL ORBSND FAXNUM = 444{20}{34}\n@PJL ORBSND FAXNUM = 333{20}{30}{402001234}\n"
        "@PJL ORBSND FAXNUM = 111{20}{30}\n@PJL ORBSND FAXNUM = 222{20}{34}\n"}) {
    // The list holds a single string of four lines, so they must appear one right after another
    // and in this order.
    EXPECT_NE(r.stream.find(line), std::string::npos) << line << " in\n" << r.stream;
  }
}

TEST(DirectoryRoad, TheRecipientListTakesTheSelectedListBackOnlyOnOk) {
  const std::string head = std::string(kTag2000) + "\n";
  WriteBytes(WindowsFile(L"DEFAULT.RFD"), head + Person("Ana", "111", "0"));
  DeleteFileW(WindowsFile(L"RFD.INI").c_str());
  JobOptions options;
  options.variant = 'B';
  options.host.jobMode = host_values::kModeFax;
  UiJobResult r;
  std::string error;
  bool ran = false;
  std::vector<std::wstring> shown, afterCancel, afterOk;
  MessageBoxInfo cancelled;
  RunModal(
      [&] {
        ran = RunUiJob(options, UiJobOptions{}, &r, &error);
        return INT_PTR{0};
      },
      [&] {
        HWND recipients = WaitForWindow(fax_dialogs_driver::kRecipientCaption);
        ASSERT_NE(recipients, nullptr);
        // This recipient is typed by hand and is not in the directory file. Finding it in the
        // selected list shows that the dialog starts from the current recipients.
        TypeChars(recipients, IDC_RCP_NAME, L"Zé");
        TypeChars(recipients, IDC_RCP_NUMBER, L"9");
        Click(recipients, IDC_RCP_ADD);
        Click(recipients, IDC_RCP_DIRECTORY);
        HWND dlg = WaitPopup(recipients, L"directory dialog");
        shown = ListItems(dlg, IDC_DIR_SELECTED);
        SelectListItem(dlg, IDC_DIR_ENTRIES, 0);
        Click(dlg, IDC_DIR_ADD);
        // Ana was added to the selected list, but Cancel must drop her: the recipient list still
        // shows only the typed entry.
        Click(dlg, IDCANCEL);
        WaitUntil([&] { return !IsWindow(dlg); }, 5000, "directory closed");
        afterCancel = ListItems(recipients, IDC_RCP_LIST);
        Click(recipients, IDC_RCP_DIRECTORY);
        dlg = WaitPopup(recipients, L"directory dialog");
        // The second visit removes the only recipient, so OK has to carry an empty list back as
        // well.
        SelectListItem(dlg, IDC_DIR_SELECTED, 0);
        Click(dlg, IDC_DIR_REMOVE);
        const MessageBoxInfo ask = WaitForMessageBox();
        EXPECT_EQ(ask.caption, L"Excluir Destinatários da Lista");
        ui_driver::Answer(ask, IDYES);
        Click(dlg, IDOK);
        WaitUntil([&] { return !IsWindow(dlg); }, 5000, "directory closed");
        afterOk = ListItems(recipients, IDC_RCP_LIST);
        // With no recipients left there is nothing to remove, so the button must have been
        // disabled after the directory closed.
        EXPECT_FALSE(IsEnabled(recipients, IDC_RCP_REMOVE)) << "the enabling rules ran";
        Click(recipients, IDCANCEL);
        // Cancelling raises a message that has to be answered before the job can return.
        cancelled = WaitForMessageBox();
        ui_driver::Answer(cancelled, IDOK);
      },
      30000);
  // The run itself succeeds even though the user cancelled; the cancellation shows in r.failed.
  ASSERT_TRUE(ran) << error;
  EXPECT_EQ(shown, std::vector<std::wstring>{L"Zé <9>"});
  EXPECT_EQ(afterCancel, std::vector<std::wstring>{L"Zé <9>"});
  EXPECT_TRUE(afterOk.empty());
  EXPECT_EQ(cancelled.text, L"O seu Trabalho de Fax foi cancelado!");
  EXPECT_TRUE(r.failed);
}
}  // namespace
