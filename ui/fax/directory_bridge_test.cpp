// The import into the fax directory through two real processes: the directory dialog of the
// shipped UI add-on (templates 106 and 600 through its exported PhonebookDlgProc) starts the
// shipped import program; the test drives both and checks list 601, every question and
// message, the directory file's bytes and the result file.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/ports_win32.h"
#include "import/speeddial/speeddial_ids.h"
#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/directory_files_test_support.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_store.h"
#include "ui/fax/import_bridge_test_support.h"

using namespace ui_driver;
using namespace bridge_test;

namespace {
const wchar_t kCaption[] = L"Importar Destinatário de Fax";
using Strings = std::vector<std::wstring>;

using directory_files_test::ExpectBox;
using directory_files_test::FileHeld;
using directory_files_test::Group;
using directory_files_test::Head;
using directory_files_test::IndividualRecord;
using directory_files_test::WindowsFile;

std::wstring Question(const std::wstring& name, const std::wstring& fax) {
  return L"Nome : " + name + L"\nNúm. Fax : " + fax +
         L"\n\nO nome do destinatário já existe no Diretório de Fax atual.\nDeseja substituí-lo?";
}

Strings Sorted(Strings s) {
  std::sort(s.begin(), s.end());
  return s;
}

class DirectoryBridge : public ::testing::Test {
 protected:
  // Loaded for this suite only: the bridge's other tests load copies of the add-on.
  static void SetUpTestSuite() { ui_ = LoadLibraryW(L"" KV_DELIVERABLES_DIR L"\\KVAUI.DLL"); }
  static void TearDownTestSuite() {
    if (ui_ != nullptr) FreeLibrary(ui_);
    ui_ = nullptr;
  }
  static HMODULE Ui() { return ui_; }
  void SetUp() override {
    ASSERT_NE(Ui(), nullptr);
    proc_ = reinterpret_cast<DLGPROC>(
        reinterpret_cast<void*>(GetProcAddress(Ui(), "PhonebookDlgProc")));
    ASSERT_NE(proc_, nullptr);
    path_ = WindowsFile(L"kvbridge.RFD");
  }
  void TearDown() override {
    DeleteFileW(path_.c_str());
    DeleteFileW(WindowsFile(L"RFD.INI").c_str());
  }
  // The remembered directory, with these bytes.
  void UseDirectory(const std::string& bytes) {
    it::WriteFile(path_, bytes);
    it::WriteFile(WindowsFile(L"RFD.INI"), Ansi(path_) + "\n");
  }
  INT_PTR Browse() {
    return DialogBoxParamW(Ui(), MAKEINTRESOURCEW(IDD_DIRECTORY_BROWSE), nullptr, proc_, 0);
  }
  INT_PTR Select(WorkingSelection* w) {
    return DialogBoxParamW(Ui(), MAKEINTRESOURCEW(IDD_DIRECTORY_SELECT), nullptr, proc_,
                           reinterpret_cast<LPARAM>(w));
  }
  HWND Dialog() {
    HWND dlg = WaitForWindow((L"Diretório de Fax - " + path_).c_str());
    if (dlg != nullptr) SetForegroundWindow(dlg);  // where the user clicks
    return dlg;
  }
  // Starts the import program from the dialog.
  void StartImport(HWND dlg) {
    ASSERT_TRUE(IsEnabled(dlg, IDC_DIR_IMPORT));
    SetForegroundWindow(dlg);
    Click(dlg, IDC_DIR_IMPORT);
  }
  void ExpectQuestion(const std::wstring& name, const std::wstring& fax, int answer) {
    ExpectBox(kCaption, Question(name, fax), answer, 10000);
  }

  it::SourceSettings sources_{false, nullptr};
  UserTemp temp_;
  DLGPROC proc_ = nullptr;
  std::wstring path_;
  static HMODULE ui_;
};
HMODULE DirectoryBridge::ui_ = nullptr;

const std::string kJose = "Jos\xe9";
const std::string kJoseCaps = "JOS\xc9";

// Browse mode (template 106, from the fax options page): No keeps the listed entry, Yes
// replaces it under the imported spelling, a new one is added.
TEST_F(DirectoryBridge, ListedEntriesAskNoSkipsYesReplacesNewOnesAreAdded) {
  const std::string ana = IndividualRecord("Ana Souza", "(11)5555-0001", "Acme");
  const std::string equipe = Group("Equipe", {kJose, "5555-0004"});
  UseDirectory(Head() + ana + IndividualRecord("Bruno Lima", "5555-0002") +
               IndividualRecord(kJose, "5555-0004") + equipe);
  ui_driver::RunModal(
      [&] { return Browse(); },
      [&] {
        HWND dlg = Dialog();
        ASSERT_NE(dlg, nullptr);
        StartImport(dlg);
        ImportCsv(it::TestData(L"import_directory.csv"));
        ExpectQuestion(L"Ana Souza", L"(11)5555-0001", IDNO);
        ExpectQuestion(L"BRUNO LIMA", L"5555-0002", IDYES);
        ExpectQuestion(L"JOSÉ", L"5555-0004", IDYES);
        ExpectNoMessageBox(500);
        WaitUntil([&] { return temp_.ResultFiles().empty(); }, 5000, "the result file deleted");
        EXPECT_EQ(Sorted(ListItems(dlg, IDC_DIR_ENTRIES)),
                  Sorted({L"Ana Souza <(11)5555-0001>", L"BRUNO LIMA <5555-0002>",
                          L"Carla Dias <5555-0003>", L"JOSÉ <5555-0004>", L"[Equipe]"}));
        // Every entry of the list says what it is.
        const int n = static_cast<int>(ListItems(dlg, IDC_DIR_ENTRIES).size());
        for (int i = 0; i < n; ++i) {
          const LRESULT kind = SendDlgItemMessageW(dlg, IDC_DIR_ENTRIES, LB_GETITEMDATA, i, 0);
          const std::wstring text = ListItems(dlg, IDC_DIR_ENTRIES)[i];
          EXPECT_EQ(kind, text[0] == L'[' ? 2 : 1) << Ansi(text);
        }
        Click(dlg, IDCANCEL);
      },
      60000);
  // Bruno differs in ASCII letter case only: replaced in place (its record at the end). JOSÉ
  // differs in an accented letter: replaced under the new key, the group's pair follows.
  EXPECT_EQ(it::ReadFile(path_), Head() + ana + Group("Equipe", {kJoseCaps, "5555-0004"}) +
                                     IndividualRecord("BRUNO LIMA", "5555-0002") +
                                     IndividualRecord("Carla Dias", "5555-0003") +
                                     IndividualRecord(kJoseCaps, "5555-0004"));
  EXPECT_TRUE(temp_.ResultFiles().empty());
}

// Selection mode (template 600): Cancel ends the import with the entries before it stored;
// the selected recipients are not touched.
TEST_F(DirectoryBridge, CancelStopsWithTheEarlierEntriesStored) {
  const std::string bruno = IndividualRecord("Bruno Lima", "5555-0002");
  UseDirectory(Head() + bruno);
  int32_t count = 0;
  FaxRecipient slots[kMaxRecipients] = {};
  FaxRecipientInfo details[kMaxRecipients] = {};
  WorkingSelection working{&count, slots, details};
  ui_driver::RunModal(
      [&] { return Select(&working); },
      [&] {
        HWND dlg = Dialog();
        ASSERT_NE(dlg, nullptr);
        StartImport(dlg);
        ImportCsv(it::TestData(L"import_directory.csv"));
        ExpectQuestion(L"BRUNO LIMA", L"5555-0002", IDCANCEL);
        ExpectNoMessageBox(500);
        WaitUntil([&] { return temp_.ResultFiles().empty(); }, 5000, "the result file deleted");
        EXPECT_EQ(Sorted(ListItems(dlg, IDC_DIR_ENTRIES)),
                  Sorted({L"Ana Souza <(11)5555-0001>", L"Bruno Lima <5555-0002>"}));
        EXPECT_TRUE(ListItems(dlg, IDC_DIR_SELECTED).empty());
        Click(dlg, IDCANCEL);
      },
      60000);
  EXPECT_EQ(it::ReadFile(path_), Head() + bruno + IndividualRecord("Ana Souza", "(11)5555-0001"));
  EXPECT_EQ(count, 0);
}

// The directory file held by another process while the import program runs: the first
// write fails with its message, the import stops, and the result file is deleted all the
// same.
TEST_F(DirectoryBridge, ADirectoryFailureStopsWithItsMessage) {
  const std::string before = Head() + IndividualRecord("Bruno Lima", "5555-0002");
  UseDirectory(before);
  std::unique_ptr<FileHeld> held;
  ui_driver::RunModal(
      [&] { return Browse(); },
      [&] {
        HWND dlg = Dialog();
        ASSERT_NE(dlg, nullptr);
        StartImport(dlg);
        held = std::make_unique<FileHeld>(path_);
        ImportCsv(it::TestData(L"import_directory.csv"));
        const MessageBoxInfo box = WaitForMessageBox(10000);
        EXPECT_EQ(box.caption, kCaption);
        EXPECT_EQ(box.text, L"Falha ao acessar Diretório de Fax - " + path_);
        if (box.window != nullptr) Answer(box, IDOK);
        ExpectNoMessageBox(500);
        WaitUntil([&] { return temp_.ResultFiles().empty(); }, 5000, "the result file deleted");
        EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Bruno Lima <5555-0002>"});
        Click(dlg, IDCANCEL);
      },
      60000);
  held.reset();
  EXPECT_EQ(it::ReadFile(path_), before);
}

// A speed-dial export (command 1028) into the directory: whole records with their settings.
TEST_F(DirectoryBridge, ASpeedDialExportIsStoredWithItsSettings) {
  UseDirectory(Head());
  int32_t count = 0;
  FaxRecipient slots[kMaxRecipients] = {};
  FaxRecipientInfo details[kMaxRecipients] = {};
  WorkingSelection working{&count, slots, details};
  ui_driver::RunModal(
      [&] { return Select(&working); },
      [&] {
        HWND dlg = Dialog();
        ASSERT_NE(dlg, nullptr);
        StartImport(dlg);
        HWND source = WaitForWindow(it::kRunCaption);
        ASSERT_NE(source, nullptr);
        SelectListItem(source, 1056,
                       it::IndexOf(ListItems(source, 1056), L"Dados da Discagem Rápida EWS-CSV"));
        Click(source, IDOK);
        AnswerFileDialog(L"Importar Arquivo EWS-CSV da Discagem Rápida", SpeedDialFixture());
        HWND select =
            WaitForWindow((L"Importação CSV da Discagem Rápida - " + SpeedDialFixture()).c_str());
        ASSERT_NE(select, nullptr);
        for (const wchar_t* number : {L"11", L"2"}) {
          SelectListItem(select, IDC_SD_AVAILABLE,
                         it::IndexOf(ListItems(select, IDC_SD_AVAILABLE), number));
          Click(select, IDC_SD_ADD);
        }
        Click(select, IDOK);
        HWND confirm = WaitForWindow(it::kConfirmCaption);
        ASSERT_NE(confirm, nullptr);
        Click(confirm, IDOK);
        WaitUntil([&] { return ListItems(dlg, IDC_DIR_ENTRIES).size() == 2; }, 10000,
                  "the imported entries");
        EXPECT_TRUE(temp_.ResultFiles().empty());
        Click(dlg, IDCANCEL);
      },
      60000);
  DirectoryStore store(Win32Files(), Win32Ansi());
  std::u16string path(path_.begin(), path_.end());
  store.SelectDirectoryFile(path);
  FaxRecipient jose{};
  FaxRecipientInfo info{};
  ASSERT_EQ(store.ReadIndividualEntry(u"José Araújo <319876-5432>", jose, info), DIR_OK);
  EXPECT_EQ(jose.commMode, 1);
  EXPECT_EQ(jose.sendKind, '1');
  EXPECT_STREQ(jose.relayStationId, "12");
  EXPECT_EQ(jose.relayDestCount, 2);
  EXPECT_EQ(std::string(jose.relayDests, 6), "001002");
  EXPECT_STREQ(jose.fCode, "1234");
  EXPECT_STREQ(jose.fCodePassword, "*#99");
  FaxRecipient ana{};
  ASSERT_EQ(store.ReadIndividualEntry(u"Silva, Ana (Vendas) <08005551234>", ana, info), DIR_OK);
  EXPECT_EQ(ana.sendKind, '4');
  EXPECT_STREQ(ana.mailboxId, "12");
  EXPECT_STREQ(ana.mailboxPassword, "3456");
}
}  // namespace
