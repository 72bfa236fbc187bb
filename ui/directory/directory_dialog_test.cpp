// The fax directory dialog of the shipped UI add-on (KVAUI.DLL): templates 106 and 600 shown
// from the DLL's own resources through its exported PhonebookDlgProc, driven like a user,
// on real directory files in the Windows directory. Every change is checked in the file's
// bytes.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/directory/directory_files_test_support.h"
#include "ui/directory/directory_ids.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_store.h"
#include "ui/directory/entry_dialogs_ids.h"

using namespace ui_driver;

namespace {

// The window title while no directory is open. Once one is open, the tests expect " - " and its
// full path after this text.
const wchar_t kCaption[] = L"Diretório de Fax";
// Title of the boxes that appear while recipients are added: both the full-list warning and the
// question about a duplicate.
const wchar_t kAddCaption[] = L"Adicionar Destinatário à Lista";
// First line of the full-list warning. The tests append the second line, which depends on the
// case: some entries were left out, or the single entry picked was refused.
const wchar_t kFull[] =
    L"O número de destinatários da lista atingiu o limite de 50 entradas no máximo.";
using Strings = std::vector<std::wstring>;

using directory_files_test::ExpectBox;
using directory_files_test::FileHeld;
using directory_files_test::Group;
using directory_files_test::Head;
using directory_files_test::WindowsFile;
using directory_files_test::WriteBytes;

std::wstring DefaultDirectory() { return WindowsFile(L"DEFAULT.RFD"); }
// SetUp creates this subfolder and empties it of files, so a test may leave its directories here
// without affecting the next one.
std::wstring Folder() { return WindowsFile(L"kvdirdlg"); }
std::wstring InFolder(const wchar_t* name) { return Folder() + L"\\" + name; }

// A file that does not exist reads as "(missing)" instead of an empty string, so it cannot be
// mistaken for an empty file in a comparison.
std::string ReadBytes(const std::wstring& path) {
  return directory_files_test::ReadBytes(path, "(missing)");
}

// Converts through the system's ANSI code page, the form in which RFD.INI holds its path. Length
// -1 converts the terminator too, so buf can be returned as a C string. The text must fit in 520
// bytes with its terminator.
std::string Ansi(const std::wstring& w) {
  char buf[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
  return buf;
}

// An individual record: name, number, company, phone, e-mail, memo, send kind, print at
// relay, station, destination count, mode, mailbox id and password, F code and password.
std::string Person(const std::string& name, const std::string& fax, const std::string& mode = "0",
                   const std::string& company = "") {
  // Each of the 15 fields ends with byte 3, empty ones too, and byte 4 closes the record. The
  // literals "\x03" and "0\x03" stay separate because a hex escape swallows every hex digit after
  // it: "\x030" would be one character. Person("Ana", "1") gives 01 Ana 03 1 03, four more 03 for
  // company, phone, e-mail and memo, then the remaining fields.
  return "\x01" + name + "\x03" + fax + "\x03" + company + "\x03\x03\x03\x03" + "0\x03" + "0\x03" +
         "\x03" + "0\x03" + mode + "\x03" + "\x03\x03\x03\x03" + "\x04";
}
struct HelpCall {
  UINT command;
  ULONG_PTR data;
};
// The fake is a plain callback without a context argument, so its record has to be global. SetUp
// clears it for each test, and a test that shows the dialog twice clears it between rounds.
std::vector<HelpCall>& HelpCalls() {
  static std::vector<HelpCall> calls;
  return calls;
}
// Records the command and its data and reports success, so no help viewer is started. The window
// and the help file name are not kept.
BOOL WINAPI FakeWinHelp(HWND, LPCWSTR, UINT command, ULONG_PTR data) {
  HelpCalls().push_back({command, data});
  return TRUE;
}

// A hook on the add-on's file replacement: after the first replacement succeeds, another
// process takes hold of the directory file.
using MoveFileExFn = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
// The function that MoveThenHold passes its calls on to. It must be set before the dialog replaces
// its next file, because the hook calls it without a check.
MoveFileExFn gRealMove = nullptr;
// Keeps the directory file held after the hook has returned. It has to be reset before the test
// reads the file's bytes or writes the file for another round.
std::unique_ptr<FileHeld> gHoldAfterMove;
// Counts successful replacements only. The test sets it to zero when it installs the hook, so the
// count starts with the first deletion.
int gMoves = 0;
BOOL WINAPI MoveThenHold(LPCWSTR from, LPCWSTR to, DWORD flags) {
  const BOOL ok = gRealMove(from, to, flags);
  // A failed move is not counted, because && stops before the increment. Only the first success
  // takes the hold, so the first deletion reaches the disk and the second one meets a held target.
  if (ok && ++gMoves == 1) gHoldAfterMove = std::make_unique<FileHeld>(to);
  return ok;
}

// The caller's side of template 600: the count and two parallel arrays, where slots[i] and
// details[i] describe the same recipient. The selection points into this very object, so it must
// stay in place while the dialog runs and is passed by reference.
struct Working {
  int32_t count = 0;
  FaxRecipient slots[kMaxRecipients] = {};
  FaxRecipientInfo details[kMaxRecipients] = {};
  WorkingSelection selection{&count, slots, details};
  // A recipient typed in the recipient dialog: name and number known, details state 0.
  void AddTyped(const char* name, const char* fax) {
    // The slot starts as the empty template, so every setting other than name and number has its
    // default value. The caller keeps count below kMaxRecipients; the tests type at most 49 this
    // way.
    FaxRecipient& r = slots[count] = EmptyFaxRecipient();
    std::strcpy(r.name, name);
    std::strcpy(r.faxNumber, fax);
    // A fresh record has state 0, which marks a typed recipient. Entries added from the directory
    // have state 1, and the tests tell the two apart by it.
    details[count] = FaxRecipientInfo{};
    // Widens one char at a time without a code page, which is right for ASCII only. The names
    // typed through this helper are all ASCII.
    for (size_t i = 0; name[i] != '\0'; ++i)
      details[count].name[i] = static_cast<char16_t>(name[i]);
    for (size_t i = 0; fax[i] != '\0'; ++i)
      details[count].faxNumber[i] = static_cast<char16_t>(fax[i]);
    // The count goes up last, so both arrays are filled at the same index before the recipient
    // counts.
    ++count;
  }
};

// Gives each test the add-on's dialog procedure, a recorded WinHelp and a clean set of directory
// files. Tests first call UseDirectory, then run Browse or Select inside RunModal, and check the
// files after the dialog has closed.
class DirectoryDialog : public ::testing::Test {
 protected:
  static HMODULE Ui() {
    // Loaded once for the whole process and kept, since the local static is initialised on the
    // first call only. The empty wide literal in front turns the macro's ordinary string literal
    // into a wide one.
    static HMODULE ui = LoadLibraryW(L"" KV_DELIVERABLES_DIR L"\\KVAUI.DLL");
    return ui;
  }
  void SetUp() override {
    ASSERT_NE(Ui(), nullptr);
    proc_ = reinterpret_cast<DLGPROC>(
        reinterpret_cast<void*>(GetProcAddress(Ui(), "PhonebookDlgProc")));
    ASSERT_NE(proc_, nullptr);
    // Patches the import of the add-on itself, so its help calls end in FakeWinHelp while other
    // modules keep the real function.
    help_ = std::make_unique<ScopedImportPatch>(Ui(), "user32.dll", "WinHelpW",
                                                reinterpret_cast<void*>(&FakeWinHelp));
    ASSERT_TRUE(help_->active());
    HelpCalls().clear();
    for (const wchar_t* name : {L"RFD.INI", L"DEFAULT.RFD", L"DEFAULT.TMP"}) {
      // DeleteFileW refuses a read-only file, so the attributes are reset first. A file that is
      // not there makes both calls fail harmlessly, and their results are not looked at.
      SetFileAttributesW(WindowsFile(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(WindowsFile(name).c_str());
    }
    CreateDirectoryW(Folder().c_str(), nullptr);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((Folder() + L"\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
      do {
        // Skips "." and ".." along with any real subfolder, so only plain files are removed.
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
          DeleteFileW(InFolder(found.cFileName).c_str());
        }
      } while (FindNextFileW(find, &found));
      FindClose(find);
    }
  }
  // Makes `path` the remembered directory with these bytes.
  void UseDirectory(const std::wstring& path, const std::string& bytes) {
    WriteBytes(path, bytes);
    // RFD.INI holds the remembered path in ANSI, followed by one line feed. Later checks compare
    // the file with exactly this form to see which directory the dialog remembered.
    WriteBytes(WindowsFile(L"RFD.INI"), Ansi(path) + "\n");
  }
  // Shows template 106, which maintains the directory without a recipient list. The zero parameter
  // is what the dialog gets in place of a selection.
  INT_PTR Browse() {
    return DialogBoxParamW(Ui(), MAKEINTRESOURCEW(IDD_DIRECTORY_BROWSE), nullptr, proc_, 0);
  }
  INT_PTR Select(Working& w) {
    // The address of the selection goes in as the dialog's initial parameter, so the dialog works
    // directly on the caller's count and arrays. The result is 1 after OK and 0 after Cancel.
    return DialogBoxParamW(Ui(), MAKEINTRESOURCEW(IDD_DIRECTORY_SELECT), nullptr, proc_,
                           reinterpret_cast<LPARAM>(&w.selection));
  }

  DLGPROC proc_ = nullptr;
  std::unique_ptr<ScopedImportPatch> help_;
};

// Class #32770 belongs to every standard dialog, message boxes included, so the search walks
// through all top-level ones and takes the first visible one with the entry list. If none turns
// up, the walk ends with a null handle, which is why callers assert on the result.
HWND WaitDialog() {
  HWND dlg = nullptr;
  WaitUntil(
      [&] {
        dlg = FindWindowW(L"#32770", nullptr);
        for (; dlg != nullptr; dlg = FindWindowExW(nullptr, dlg, L"#32770", nullptr)) {
          if (GetDlgItem(dlg, IDC_DIR_ENTRIES) != nullptr && IsWindowVisible(dlg)) return true;
        }
        return false;
      },
      5000, "directory dialog");
  return dlg;
}

// A double-click on item `index` of the list, as the mouse gives it.
void DoubleClick(HWND dlg, int id, int index) {
  HWND list = GetDlgItem(dlg, id);
  RECT r = {};
  // The rectangle comes in the list's client coordinates, the same ones a mouse message carries,
  // so its centre can be used unchanged. The item has to be scrolled into view for the point to
  // hit it.
  SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
  const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  // A real double-click begins with a click that selects the item. Only the second half is posted
  // below, so the selection is made here.
  SelectListItem(dlg, id, index);
  // Posted, not sent: the double-click may open a modal box, and a sent message would not return
  // until that box had been closed.
  PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  PostMessageW(list, WM_LBUTTONUP, 0, at);
  Settle(dlg);
}

// Selects the items with these texts in a multiple-selection list.
void SelectTexts(HWND dlg, int id, const Strings& texts) {
  const Strings items = ListItems(dlg, id);
  // Index -1 addresses all items, so the old selection is cleared and only the given texts end up
  // selected.
  SendDlgItemMessageW(dlg, id, LB_SETSEL, FALSE, -1);
  for (const std::wstring& t : texts) {
    bool found = false;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i] == t) {
        // The loop goes on after a match, so equal texts are all selected. With "Bia <2>" twice in
        // the list, asking for it once selects both.
        SelectListItem(dlg, id, static_cast<int>(i), true);
        found = true;
      }
    }
    // Reports a missing text and carries on with the rest, so one wrong name does not hide others.
    EXPECT_TRUE(found) << "no item " << Ansi(t);
  }
}

std::wstring Caption(HWND dlg) { return GetText(dlg); }

TEST_F(DirectoryDialog, WithoutAUsableDirectoryOnlyTheFileCommandsCloseAndHelpWork) {
  WriteBytes(DefaultDirectory(), Head() + Person("Ana", "1"));
  FileHeld held(DefaultDirectory());  // in use by another process
  for (int mode : {106, 600}) {
    // Filled in for template 106 as well, though Browse does not pass it on. The check of the
    // count after the dialog therefore holds in both rounds.
    Working w;
    w.AddTyped("Bia", "22");
    const INT_PTR result =
        RunModal([&] { return mode == 106 ? Browse() : Select(w); },
                 [&] {
                   // A default held elsewhere is left as it is, with the access error.
                   ExpectBox(L"Erro no Arquivo de Banco de Dados",
                             L"Falha ao acessar Diretório de Fax - " + DefaultDirectory());
                   HWND dlg = WaitDialog();
                   ASSERT_NE(dlg, nullptr);
                   EXPECT_EQ(Caption(dlg), kCaption);
                   EXPECT_TRUE(ListItems(dlg, IDC_DIR_ENTRIES).empty());
                   // Each of these needs an open directory to read from or write to, so they are
                   // disabled in both templates.
                   for (int id : {IDC_DIR_NEW_ENTRY, IDC_DIR_DELETE, IDC_DIR_PROPERTIES,
                                  IDC_DIR_IMPORT, IDC_DIR_SAVE_AS}) {
                     EXPECT_FALSE(IsEnabled(dlg, id)) << mode << " " << id;
                   }
                   for (int id : {IDC_DIR_NEW_FILE, IDC_DIR_OPEN_FILE, IDCANCEL, IDC_DIR_HELP}) {
                     EXPECT_TRUE(IsEnabled(dlg, id)) << mode << " " << id;
                   }
                   if (mode == 600) {
                     EXPECT_FALSE(IsEnabled(dlg, IDC_DIR_ADD));
                     // The recipients chosen so far are not lost.
                     EXPECT_TRUE(IsEnabled(dlg, IDOK));
                     EXPECT_TRUE(IsEnabled(dlg, IDC_DIR_REMOVE));
                     EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED), Strings{L"Bia <22>"});
                   }
                   // Help stays usable without a directory. Its call and the one made on closing
                   // are checked after the dialog has ended.
                   Click(dlg, IDC_DIR_HELP);
                   Click(dlg, IDCANCEL);
                 });
    EXPECT_EQ(result, 0);
    // Exactly two calls: the Help button asks for context 115, and closing the dialog sends
    // HELP_QUIT.
    ASSERT_EQ(HelpCalls().size(), 2u);
    EXPECT_EQ(HelpCalls()[0].command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(HelpCalls()[0].data, 115u);
    EXPECT_EQ(HelpCalls()[1].command, static_cast<UINT>(HELP_QUIT));
    // The next round again expects exactly two calls, so the recorded ones must go.
    HelpCalls().clear();
    EXPECT_EQ(w.count, 1);
  }
}

TEST_F(DirectoryDialog, OpensSortedWithThePathInTheCaptionAndTheFirstEntrySelected) {
  // The records are out of order on purpose, and lower-case names stand between capitals, so a
  // plain byte sort would give another result. Byte C9 is É in the Western code page.
  const std::string bytes = Head() + Person("carla", "3") + Group("Equipe", {"Ana", "1"}) +
                            Person("\xc9lida", "5") + Person("Ana", "1") + Person("bruno", "2");
  UseDirectory(InFolder(L"lista.RFD"), bytes);
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + InFolder(L"lista.RFD"));
             EXPECT_EQ(
                 ListItems(dlg, IDC_DIR_ENTRIES),
                 (Strings{L"[Equipe]", L"Ana <1>", L"bruno <2>", L"carla <3>", L"Élida <5>"}));
             // The first entry in display order is selected, here the group, although it is the
             // second record in the file.
             EXPECT_EQ(ListSelection(dlg, IDC_DIR_ENTRIES), std::vector<int>{0});
             EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_DIR_TYPE_AHEAD, EM_GETLIMITTEXT, 0, 0), 32);
             // A later addition finds its place by the list's own search.
             const LRESULT at = SendDlgItemMessageW(dlg, IDC_DIR_ENTRIES, LB_ADDSTRING, 0,
                                                    reinterpret_cast<LPARAM>(L"Bia <9>"));
             // "Bia <9>" goes behind "[Equipe]" at 0 and "Ana <1>" at 1, and before "bruno <2>".
             EXPECT_EQ(at, 2);
             EXPECT_FALSE(IsVisible(dlg, IDC_DIRECTORY_SCRATCH));
             Click(dlg, IDCANCEL);
           });
  // The string added above went to the list box only, so the file must still have its original
  // bytes and order.
  EXPECT_EQ(ReadBytes(InFolder(L"lista.RFD")), bytes);
}

// Ten members, and a directory with the ten individuals.
std::string TenMembers(std::vector<std::string>* pairs) {
  // Fills pairs with name and number in turn, "Membro 0", "100", "Membro 1", "101" and so on,
  // which is the flat form Group takes. The returned records describe the same ten people as
  // individuals.
  std::string records;
  for (int i = 0; i < 10; ++i) {
    const std::string name = "Membro " + std::to_string(i);
    const std::string fax = std::to_string(100 + i);
    records += Person(name, fax);
    pairs->push_back(name);
    pairs->push_back(fax);
  }
  return records;
}

TEST_F(DirectoryDialog, AGroupOfTenAfterFortyFiveRecipientsAddsFiveAndWarns) {
  std::vector<std::string> pairs;
  const std::string people = TenMembers(&pairs);
  const std::string bytes = Head() + people + Group("Dez", pairs);
  UseDirectory(DefaultDirectory(), bytes);
  Working w;
  // With 45 of 50 places taken, the group of ten can only place its first five members.
  for (int i = 0; i < 45; ++i) w.AddTyped(("R" + std::to_string(i)).c_str(), "9");
  const INT_PTR result = RunModal(
      [&] { return Select(w); },
      [&] {
        HWND dlg = WaitDialog();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED).size(), 45u);
        SelectTexts(dlg, IDC_DIR_ENTRIES, {L"[Dez]"});
        Click(dlg, IDC_DIR_ADD);
        ExpectBox(kAddCaption, std::wstring(kFull) + L"\nAlgumas entradas não foram adicionadas.");
        const Strings chosen = ListItems(dlg, IDC_DIR_SELECTED);
        ASSERT_EQ(chosen.size(), 50u);
        // A group's members arrive in the order of the group: places 45 to 49 hold "Membro 0
        // <100>" to "Membro 4 <104>".
        for (int i = 0; i < 5; ++i) {
          EXPECT_EQ(chosen[45 + i],
                    L"Membro " + std::to_wstring(i) + L" <" + std::to_wstring(100 + i) + L">");
        }
        // Full: one more is refused at once.
        SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Membro 9 <109>"});
        Click(dlg, IDC_DIR_ADD);
        ExpectBox(kAddCaption, std::wstring(kFull) + L"\nA entrada não foi adicionada.");
        Click(dlg, IDCANCEL);
      });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(w.count, 50) << "the dialog edits the working list; the caller discards it";
  EXPECT_EQ(ReadBytes(DefaultDirectory()), bytes) << "choosing recipients writes nothing";
  // The five added entries are marked with state 1, but their slots are still blank. The slots are
  // filled from the directory at OK, and this dialog was cancelled.
  for (int i = 45; i < 50; ++i) {
    EXPECT_EQ(w.details[i].state, 1) << i;
    EXPECT_EQ(w.slots[i].faxNumber[0], '\0') << i;
  }
}

TEST_F(DirectoryDialog, AnIndividualAlreadySelectedAsksFirstAndASelectionArrivesReversed) {
  const std::string bytes =
      Head() + Person("Ana", "1") + Person("Bia", "2") + Person("Caio", "3", "2", "Empresa");
  UseDirectory(DefaultDirectory(), bytes);
  Working w;
  w.AddTyped("ana", "1");  // the same entry, another letter case
  const INT_PTR result = RunModal(
      [&] { return Select(w); },
      [&] {
        HWND dlg = WaitDialog();
        ASSERT_NE(dlg, nullptr);
        // The selection is worked through from the end, so Caio and Bia are in the list before Ana
        // is reached. Only Ana matches a recipient already there, so only one question appears.
        SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Ana <1>", L"Bia <2>", L"Caio <3>"});
        Click(dlg, IDC_DIR_ADD);
        ExpectBox(kAddCaption,
                  L"Nome : Ana\nNúm. Fax : 1\n\nO destinatário já "
                  L"existe na lista.\nAinda deseja adicioná-lo?",
                  IDNO);
        // No skips just the entry asked about; the two added before it stay.
        EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED), (Strings{L"ana <1>", L"Caio <3>", L"Bia <2>"}));
        // A double-click in 600 adds too.
        DoubleClick(dlg, IDC_DIR_ENTRIES, 1);
        ExpectBox(kAddCaption,
                  L"Nome : Bia\nNúm. Fax : 2\n\nO destinatário já "
                  L"existe na lista.\nAinda deseja adicioná-lo?",
                  IDYES);
        EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED).size(), 4u);
        // Removing asks, then selects the entry now at that place.
        SelectTexts(dlg, IDC_DIR_SELECTED, {L"Caio <3>"});
        Click(dlg, IDC_DIR_REMOVE);
        ExpectBox(L"Excluir Destinatários da Lista",
                  L"Deseja excluir os destinatários de fax "
                  L"selecionados na lista?",
                  IDYES);
        // Removing place 1 moves the first Bia up from place 2, and the selection lands on her.
        EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED), (Strings{L"ana <1>", L"Bia <2>", L"Bia <2>"}));
        EXPECT_EQ(ListSelection(dlg, IDC_DIR_SELECTED), std::vector<int>{1});
        Click(dlg, IDOK);
      });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(w.count, 3);
  EXPECT_STREQ(w.slots[0].name, "ana") << "a typed recipient is kept as it was";
  EXPECT_EQ(w.details[0].state, 0);
  for (int i : {1, 2}) {  // read from the directory at OK
    EXPECT_STREQ(w.slots[i].name, "Bia");
    EXPECT_STREQ(w.slots[i].faxNumber, "2");
    EXPECT_EQ(w.slots[i].speedDial, 0);
    EXPECT_EQ(w.details[i].state, 1);
    EXPECT_EQ(std::u16string(w.details[i].name), u"Bia");
  }
  EXPECT_EQ(ReadBytes(DefaultDirectory()), bytes);
}

TEST_F(DirectoryDialog, OkReadsEachAddedEntryAndKeepsNameAndNumberOfOneDeletedMeanwhile) {
  const std::string bytes = Head() + Person("Ana", "1") + Person("Caio", "3", "2", "Empresa");
  UseDirectory(DefaultDirectory(), bytes);
  Working w;
  const INT_PTR result = RunModal(
      [&] { return Select(w); },
      [&] {
        HWND dlg = WaitDialog();
        ASSERT_NE(dlg, nullptr);
        SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Ana <1>", L"Caio <3>"});
        Click(dlg, IDC_DIR_ADD);
        SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Ana <1>"});
        // Deletes Ana from the directory while she is still among the chosen recipients, so at OK
        // there is no record left to read for her.
        KeyDown(dlg, IDC_DIR_ENTRIES, VK_DELETE);
        ExpectBox(L"Excluir Entradas do Diretório",
                  L"Deseja excluir as entradas selecionadas do "
                  L"Diretório de Fax atual?",
                  IDYES);
        EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Caio <3>"});
        EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED).size(), 2u)
            << "deleting leaves the selected list alone";
        // The deletion is already on disk here, before OK, so it does not depend on how the dialog
        // ends.
        EXPECT_EQ(ReadBytes(DefaultDirectory()), Head() + Person("Caio", "3", "2", "Empresa"));
        Click(dlg, IDOK);
        // The box is only a notice. The dialog still ends with 1 and keeps both recipients.
        ExpectBox(L"Ler Propriedades do Destinatário",
                  L"Nome : Ana\nNúm. Fax : 1\n\nErro no Banco de "
                  L"Dados.\nAs propriedades do destinatário não podem "
                  L"ser recuperadas.");
      });
  EXPECT_EQ(result, 1);
  ASSERT_EQ(w.count, 2);
  // Caio is first because the two were added from the end of the selection.
  EXPECT_STREQ(w.slots[0].name, "Caio");
  EXPECT_EQ(w.slots[0].commMode, 2) << "the entry's settings";
  EXPECT_EQ(std::u16string(w.details[0].company), u"Empresa");
  // Name and number come from what the list already held, since the record is gone. The remaining
  // settings fall back to the template, for example mode 0.
  EXPECT_STREQ(w.slots[1].name, "Ana");
  EXPECT_STREQ(w.slots[1].faxNumber, "1");
  EXPECT_EQ(w.slots[1].commMode, 0) << "the template's settings";
  EXPECT_EQ(std::u16string(w.details[1].name), u"Ana");
  EXPECT_EQ(std::u16string(w.details[1].faxNumber), u"1");
}

TEST_F(DirectoryDialog, DeletingThreeAsksOnceAndAFailureOnTheSecondStopsAfterTheFirst) {
  // The group contains two of the three people to be deleted, so the file also shows whether a
  // deletion removes them from groups.
  const std::string a = Person("Ana", "1"), b = Person("Bia", "2"), c = Person("Caio", "3"),
                    d = Person("Davi", "4"), g = Group("G", {"Bia", "2", "Davi", "4"});
  for (bool failing : {false, true}) {
    // Both rounds start from the same bytes. Writing them needs a free file, which is why the hold
    // is released at the end of each round.
    UseDirectory(DefaultDirectory(), Head() + a + b + c + d + g);
    std::unique_ptr<ScopedImportPatch> move;
    RunModal([&] { return Browse(); },
             [&] {
               HWND dlg = WaitDialog();
               ASSERT_NE(dlg, nullptr);
               if (failing) {  // from now on: opening wrote RFD.INI by a replacement too
                 gMoves = 0;
                 // Declared outside the dialog's steps and reset after the dialog has closed, so
                 // the hook stays in place for as long as the dialog can replace files.
                 move = std::make_unique<ScopedImportPatch>(Ui(), "kernel32.dll", "MoveFileExW",
                                                            reinterpret_cast<void*>(&MoveThenHold));
                 ASSERT_TRUE(move->active());
                 gRealMove = reinterpret_cast<MoveFileExFn>(move->original());
               }
               SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Bia <2>", L"Caio <3>", L"Davi <4>"});
               Click(dlg, IDC_DIR_DELETE);  // the button takes the Delete key's path
               ExpectBox(L"Excluir Entradas do Diretório",
                         L"Deseja excluir as entradas selecionadas do Diretório de Fax atual?",
                         IDYES);
               if (failing) {
                 ExpectBox(L"Excluir Entradas do Diretório",
                           L"Falha ao acessar Diretório de Fax - " + DefaultDirectory());
                 // Davi went first (from the end); Caio failed; Bia was not tried.
                 EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES),
                           (Strings{L"[G]", L"Ana <1>", L"Bia <2>", L"Caio <3>"}));
               } else {
                 // One question covers all three entries; no further box follows.
                 ExpectNoMessageBox();
                 EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), (Strings{L"[G]", L"Ana <1>"}));
               }
               Click(dlg, IDCANCEL);
             });
    // The hold must go before the file is read below and before the next round rewrites it.
    gHoldAfterMove.reset();
    move.reset();
    if (failing) {
      // Only Davi's deletion was written: his record is gone and so is his place in the group. Bia
      // stays in both, and Caio keeps his record.
      EXPECT_EQ(ReadBytes(DefaultDirectory()), Head() + a + b + c + Group("G", {"Bia", "2"}));
    } else {
      // All three records are gone. The group stays as an entry even though it has lost every
      // member.
      EXPECT_EQ(ReadBytes(DefaultDirectory()), Head() + a + Group("G", {}));
    }
  }
}

TEST_F(DirectoryDialog, ADoubleClickInBrowseModeOpensTheProperties) {
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1") + Person("Bia", "2"));
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             // Properties need exactly one entry.
             SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Ana <1>", L"Bia <2>"});
             // With two entries selected, the button gives an explanation in place of a dialog.
             Click(dlg, IDC_DIR_PROPERTIES);
             ExpectBox(L"Editar Propriedades do Indivíduo",
                       L"A caixa de diálogo Propriedades do Indivíduo não pôde ser "
                       L"exibida.\nPara exibir esta caixa, você deve selecionar um item "
                       L"individual da lista.");
             // The double-click replaces the selection of two with the single entry under the
             // mouse, so the properties can open.
             DoubleClick(dlg, IDC_DIR_ENTRIES, 1);
             HWND entry = nullptr;
             WaitUntil(
                 [&] {
                   // GetLastActivePopup returns the window itself as long as it has no active
                   // popup, so both that and null mean "not yet".
                   entry = GetLastActivePopup(dlg);
                   return entry != dlg && entry != nullptr && IsWindowVisible(entry);
                 },
                 5000, "the entry's properties");
             ASSERT_NE(entry, dlg);
             EXPECT_EQ(GetText(entry), L"Editar Propriedades do Indivíduo");
             EXPECT_EQ(GetText(entry, IDC_IND_NAME), L"Bia") << "the entry double-clicked";
             PostMessageW(entry, WM_COMMAND, IDCANCEL, 0);
             // Waits for the window to be destroyed, so that the Cancel that follows goes to a
             // dialog without an open popup.
             WaitUntil([&] { return !IsWindow(entry); }, 5000, "properties closed");
             Click(dlg, IDCANCEL);
           });
}

// The tag that begins a directory file of version 1000. A test puts it in front of a small body to
// make the dialog offer the conversion.
const char kTag1000[] = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_1000";

TEST_F(DirectoryDialog, SavingACopyUnderItsOwnNameDoesNothingUnderAnotherCopiesAndGoesOn) {
  const std::string bytes = Head() + Person("Ana", "1") + Person("Bia", "2");
  const std::wstring original = InFolder(L"orig.RFD"), copy = InFolder(L"copia.RFD");
  UseDirectory(original, bytes);
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             const std::wstring caption = Caption(dlg);
             Click(dlg, IDC_DIR_SAVE_AS);
             // The name has neither the extension nor the letter case of the open file and still
             // counts as the same one. No question about replacing appears, and the caption stays.
             AnswerFileDialog(L"Salvar Como", InFolder(L"ORIG"));  // the same, other case
             ExpectNoMessageBox();
             EXPECT_EQ(Caption(dlg), caption);
             Click(dlg, IDC_DIR_SAVE_AS);
             AnswerFileDialog(L"Salvar Como", copy);
             ExpectNoMessageBox();
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + copy);
             EXPECT_EQ(ReadBytes(copy), bytes);
             // The copy becomes the remembered directory at once, before the dialog closes.
             EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(copy) + "\n");
             // The copy is the directory now: a deletion changes it, not the original.
             SelectTexts(dlg, IDC_DIR_ENTRIES, {L"Ana <1>"});
             KeyDown(dlg, IDC_DIR_ENTRIES, VK_DELETE);
             ExpectBox(L"Excluir Entradas do Diretório",
                       L"Deseja excluir as entradas selecionadas do Diretório de Fax atual?",
                       IDYES);
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Bia <2>"});
             Click(dlg, IDCANCEL);
           });
  // The deletion went to the copy alone, so the original still holds both records.
  EXPECT_EQ(ReadBytes(original), bytes);
  EXPECT_EQ(ReadBytes(copy), Head() + Person("Bia", "2"));
}

TEST_F(DirectoryDialog, AFailingCopyLeavesTheExistingTargetAsItWas) {
  const std::string bytes = Head() + Person("Ana", "1");
  const std::string target = Head() + Person("Outro", "77") + Person("Mais", "78");
  const std::wstring original = InFolder(L"orig.RFD"), other = InFolder(L"alvo.RFD");
  UseDirectory(original, bytes);
  WriteBytes(other, target);
  RunModal(
      [&] { return Browse(); },
      [&] {
        HWND dlg = WaitDialog();
        ASSERT_NE(dlg, nullptr);
        const std::wstring caption = Caption(dlg);
        // Held only during these steps. The holder goes out of scope when they end, so the target
        // can be read afterwards.
        FileHeld held(other);  // another process has it open
        Click(dlg, IDC_DIR_SAVE_AS);
        AnswerFileDialog(L"Salvar Como", other);
        ExpectBox(L"Salvar Como", other + L"\nO arquivo já existe. Deseja substituí-lo?", IDNO);
        // No: the name is asked again.
        AnswerFileDialog(L"Salvar Como", other);
        ExpectBox(L"Salvar Como", other + L"\nO arquivo já existe. Deseja substituí-lo?", IDYES);
        ExpectBox(L"Salvar Como",
                  L"Erro de cópia de arquivo !\nFalha ao executar a operação Salvar Como.");
        EXPECT_EQ(Caption(dlg), caption) << "the directory stays";
        Click(dlg, IDCANCEL);
      });
  EXPECT_EQ(ReadBytes(other), target);
  EXPECT_EQ(ReadBytes(original), bytes);
  // The failed copy must not become the remembered directory.
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(original) + "\n");
  // No file with ".NEW" added to the target's name may stay behind after the failure.
  EXPECT_EQ(GetFileAttributesW((other + L".NEW").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(DirectoryDialog, ANewDirectoryOnAnExistingNameAsksAndYesReplacesItByAnEmptyOne) {
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1"));
  const std::wstring existing = InFolder(L"velho.RFD");
  const std::string old = Head() + Person("Velho", "5");
  WriteBytes(existing, old);
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             Click(dlg, IDC_DIR_NEW_FILE);
             AnswerFileDialog(L"Nova", existing);
             // No returns to the file dialog, which has to be cancelled separately on the next
             // line. Until then nothing has been written.
             ExpectBox(L"Nova", existing + L"\nO arquivo já existe. Deseja substituí-lo?", IDNO);
             CancelFileDialog(L"Nova");
             ExpectNoMessageBox();
             EXPECT_EQ(ReadBytes(existing), old);
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + DefaultDirectory());
             Click(dlg, IDC_DIR_NEW_FILE);
             AnswerFileDialog(L"Nova", existing);
             ExpectBox(L"Nova", existing + L"\nO arquivo já existe. Deseja substituí-lo?", IDYES);
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + existing);
             EXPECT_TRUE(ListItems(dlg, IDC_DIR_ENTRIES).empty());
             EXPECT_TRUE(IsEnabled(dlg, IDC_DIR_NEW_ENTRY));
             Click(dlg, IDCANCEL);
           });
  EXPECT_EQ(ReadBytes(existing), Head());
  // An empty directory consists of the head alone, and that is 35 bytes.
  EXPECT_EQ(ReadBytes(existing).size(), 35u);
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(existing) + "\n");
  // Changing to the new directory leaves the former one as it was.
  EXPECT_EQ(ReadBytes(DefaultDirectory()), Head() + Person("Ana", "1"));
}

TEST_F(DirectoryDialog, OpeningAVersion1000FileOffersConversionAndNoKeepsTheDirectory) {
  const std::string bytes = Head() + Person("Ana", "1");
  UseDirectory(DefaultDirectory(), bytes);
  const std::wstring old = InFolder(L"antigo.RFD"), other = InFolder(L"outro.RFD");
  const std::string oldBytes = std::string(kTag1000) + "\n{A}\n1\nX|1|||||0|0||0|0|||\n";
  WriteBytes(old, oldBytes);
  WriteBytes(other, Head() + Person("Zeca", "9"));
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             Click(dlg, IDC_DIR_OPEN_FILE);
             AnswerFileDialog(L"Abrir", old);
             const MessageBoxInfo offer = WaitForMessageBox();
             EXPECT_EQ(offer.caption, L"Conversão de Arquivo");
             // Only the path and the line break after it are compared; the wording of the offer is
             // left open.
             EXPECT_EQ(offer.text.substr(0, old.size() + 1), old + L"\n");
             Answer(offer, IDNO);
             ExpectNoMessageBox();
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + DefaultDirectory());
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Ana <1>"});
             // Another version-2000 file, named without its extension, opens.
             Click(dlg, IDC_DIR_OPEN_FILE);
             AnswerFileDialog(L"Abrir", other);
             ExpectNoMessageBox();
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + other);
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Zeca <9>"});
             Click(dlg, IDCANCEL);
           });
  // Refusing the conversion must leave the old file untouched, byte for byte.
  EXPECT_EQ(ReadBytes(old), oldBytes);
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(other) + "\n");
}

TEST_F(DirectoryDialog, ABigMixedListIsInTheListsOwnOrderAndLaterAdditionsFindTheirPlaces) {
  // Letter case, accents, hyphens, blanks, digits and signs, in no order.
  const char* stems[] = {
      "\xc9"
      "lida",
      "elida",
      "Elida",
      "\xe9"
      "lida",
      "Ana-Maria",
      "AnaMaria",
      "ana maria",
      "Zoe",
      "\xc1"
      "lvaro",
      "alvaro",
      "O'Neil",
      "Oneil",
      "1a",
      "_x",
      "Bia",
      "bia",
      "BIA",
      "\xc7"
      "ecilia",
      "cecilia",
      "M\xfc"
      "ller"};
  std::string records;
  int n = 0;
  // 15 rounds of 20 stems make 300 individuals.
  for (int round = 0; round < 15; ++round) {
    for (const char* stem : stems) {
      // Since 7 and 15 have no common factor, the suffix runs through 0, 7, 14, 6, 13 and so on
      // and takes each value from 0 to 14 once. A stem therefore never repeats a name, and the
      // records do not come in sorted order. The fax numbers run from 1000 to 1299.
      records += Person(std::string(stem) + " " + std::to_string((round * 7) % 15),
                        std::to_string(1000 + n++));
      // Every 37th individual is followed by an empty group: after 37, 74 and on to 296, eight in
      // all.
      if (n % 37 == 0) records += Group(std::string("Grupo ") + stem, {});
    }
  }
  UseDirectory(DefaultDirectory(), Head() + records);
  RunModal(
      [&] { return Browse(); },
      [&] {
        HWND dlg = WaitDialog();
        ASSERT_NE(dlg, nullptr);
        HWND list = GetDlgItem(dlg, IDC_DIR_ENTRIES);
        const Strings items = ListItems(dlg, IDC_DIR_ENTRIES);
        // The 300 individuals plus 300 / 37 = 8 groups, 308 items.
        ASSERT_EQ(items.size(), 300u + 300u / 37u);
        // The comparison uses the list box's own locale, so the expected order is the one the
        // control sorts by.
        const LCID locale = static_cast<LCID>(SendMessageW(list, LB_GETLOCALE, 0, 0));
        for (size_t i = 1; i < items.size(); ++i) {
          // Names that differ only in letter case, such as "Bia", "bia" and "BIA", may compare as
          // equal up to the number. The check therefore rejects only a predecessor that is greater
          // and does not demand a smaller one.
          EXPECT_NE(CompareStringW(locale, NORM_IGNORECASE, items[i - 1].c_str(), -1,
                                   items[i].c_str(), -1),
                    CSTR_GREATER_THAN)
              << Ansi(items[i - 1]) << " before " << Ansi(items[i]);
        }
        // The list's own search places new strings among them in the same order.
        for (const wchar_t* added : {L"élida 3 <9>", L"Ana-Maria 0 <1>", L"zz <1>", L"0 <0>"}) {
          const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(added));
          // LB_ADDSTRING returns a negative value on failure, which would make the index
          // arithmetic below meaningless.
          ASSERT_GE(at, 0);
          const Strings now = ListItems(dlg, IDC_DIR_ENTRIES);
          // A string placed first has no predecessor and one placed last has no successor, so each
          // neighbour is compared only if it exists.
          if (at > 0) {
            EXPECT_NE(CompareStringW(locale, NORM_IGNORECASE, now[at - 1].c_str(), -1, added, -1),
                      CSTR_GREATER_THAN)
                << Ansi(added);
          }
          if (static_cast<size_t>(at) + 1 < now.size()) {
            EXPECT_NE(CompareStringW(locale, NORM_IGNORECASE, added, -1, now[at + 1].c_str(), -1),
                      CSTR_GREATER_THAN)
                << Ansi(added);
          }
        }
        Click(dlg, IDCANCEL);
      });
}

TEST_F(DirectoryDialog, TheFiftiethRecipientStopsTheAddingWithAWarningWhateverFilledTheList) {
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1") + Person("Bia", "2") +
                                       Person("Caio", "3") + Group("A", {"Caio", "3"}) +
                                       Group("B", {"Ana", "1", "Bia", "2"}));
  // One filling of the list: how many recipients are typed beforehand, which entries are picked,
  // and which of them must arrive before the limit of 50.
  struct Case {
    int before;
    Strings picked;
    Strings added;  // in the order they arrive
  };
  const Case cases[] = {
      // Two individuals, room for one: the last in display order comes first.
      {49, {L"Ana <1>", L"Bia <2>"}, {L"Bia <2>"}},
      // A group that ends exactly at the limit while another entry is still selected.
      {48, {L"[A]", L"[B]"}, {L"Ana <1>", L"Bia <2>"}},
  };
  for (const Case& c : cases) {
    Working w;
    for (int i = 0; i < c.before; ++i) w.AddTyped(("R" + std::to_string(i)).c_str(), "9");
    RunModal([&] { return Select(w); },
             [&] {
               HWND dlg = WaitDialog();
               ASSERT_NE(dlg, nullptr);
               SelectTexts(dlg, IDC_DIR_ENTRIES, c.picked);
               Click(dlg, IDC_DIR_ADD);
               // In the second case [B] is taken first and its two members fill places 49 and 50.
               // [A] is still waiting, so the warning appears although no group was cut in the
               // middle.
               ExpectBox(kAddCaption,
                         std::wstring(kFull) + L"\nAlgumas entradas não foram adicionadas.");
               ExpectNoMessageBox();
               const Strings chosen = ListItems(dlg, IDC_DIR_SELECTED);
               // Skips the typed recipients and compares only what was added, order included.
               EXPECT_EQ(Strings(chosen.begin() + c.before, chosen.end()), c.added) << c.before;
               Click(dlg, IDCANCEL);
             });
    EXPECT_EQ(w.count, 50);
  }
}

TEST_F(DirectoryDialog, TypingSelectsTheFirstEntryThatBeginsWithTheTextAccentsOfEitherCase) {
  // The literal is split after \xc9 because d is a hex digit and would otherwise be read as part
  // of the escape.
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1") +
                                       Person("\xc9"
                                              "dson",
                                              "2") +
                                       Person("Elias", "3"));
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             // A small é has to find the capital É, and it must not stop at "Elias", which begins
             // with the same letter without the accent.
             TypeChars(dlg, IDC_DIR_TYPE_AHEAD, L"é");
             const Strings items = ListItems(dlg, IDC_DIR_ENTRIES);
             const std::vector<int> selected = ListSelection(dlg, IDC_DIR_ENTRIES);
             ASSERT_EQ(selected.size(), 1u);
             EXPECT_EQ(items[static_cast<size_t>(selected[0])], L"Édson <2>");
             // Without clearing the field the next letters would be appended to the é and form
             // "éeli", which no entry begins with.
             SetText(dlg, IDC_DIR_TYPE_AHEAD, L"");
             TypeChars(dlg, IDC_DIR_TYPE_AHEAD, L"eli");
             const std::vector<int> now = ListSelection(dlg, IDC_DIR_ENTRIES);
             ASSERT_EQ(now.size(), 1u);
             EXPECT_EQ(items[static_cast<size_t>(now[0])], L"Elias <3>");
             Click(dlg, IDCANCEL);
           });
}

TEST_F(DirectoryDialog, NewEntriesAreWrittenAtOnceAndAFileHeldElsewhereIsReported) {
  const std::string before = Head() + Person("Ana", "1");
  UseDirectory(DefaultDirectory(), before);
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             // Goes the whole way through the user's steps: New Entry, the choice of an
             // individual, name and number, OK. A failing ASSERT in here leaves only this helper,
             // not the steps around it.
             auto newIndividual = [&](const wchar_t* name, const wchar_t* fax) {
               Click(dlg, IDC_DIR_NEW_ENTRY);
               HWND kind = WaitForWindow(L"Nova Entrada");
               ASSERT_NE(kind, nullptr);
               Click(kind, IDC_KIND_INDIVIDUAL);
               Click(kind, IDOK);
               HWND entry = nullptr;
               WaitUntil(
                   [&] {
                     entry = GetLastActivePopup(dlg);
                     // The chooser can still be the last active popup right after its OK, so it is
                     // excluded by handle, and the new window must also have the name field.
                     return entry != dlg && entry != kind && entry != nullptr &&
                            IsWindowVisible(entry) && GetDlgItem(entry, IDC_IND_NAME) != nullptr;
                   },
                   5000, "the new individual");
               TypeChars(entry, IDC_IND_NAME, name);
               TypeChars(entry, IDC_IND_FAX, fax);
               Click(entry, IDOK);
             };
             {
               // The block limits the hold to the first attempt. It has to end before the bytes
               // are read and before the second attempt, which must succeed.
               FileHeld held(DefaultDirectory());
               newIndividual(L"Zeca", L"77");
               ExpectBox(L"Nova Entrada de Indivíduo",
                         L"Falha ao acessar Diretório de Fax - " + DefaultDirectory());
             }
             // The entry that could not be written does not appear in the list either, so the list
             // and the file still agree.
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Ana <1>"});
             EXPECT_EQ(ReadBytes(DefaultDirectory()), before);
             newIndividual(L"Zeca", L"77");
             ExpectNoMessageBox();
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), (Strings{L"Ana <1>", L"Zeca <77>"}));
             // The new record is added behind the existing ones, with the same default fields that
             // Person writes.
             EXPECT_EQ(ReadBytes(DefaultDirectory()), before + Person("Zeca", "77"));
             Click(dlg, IDCANCEL);
           });
}

TEST_F(DirectoryDialog, BothTemplatesPaintTheSeparatorAtEightNinthsAndShowSpeedDialsInTheirForm) {
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1") + Group("G", {"Ana", "1"}));
  Working w;
  w.AddTyped("Matriz", "012");
  // A speed dial is shown in quotes inside the brackets, "Matriz <'012'>", while an ordinary
  // number stands without them.
  w.slots[0].speedDial = 1;
  w.AddTyped("Ana", "1");  // typed, not from this opening: no details to show
  for (int mode : {106, 600}) {
    RunModal(
        [&] { return mode == 106 ? Browse() : Select(w); },
        [&] {
          HWND dlg = WaitDialog();
          ASSERT_NE(dlg, nullptr);
          // Forces a complete repaint now, so that the pixels read below come from the dialog's
          // own painting.
          RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
          Settle(dlg);
          RECT client;
          GetClientRect(dlg, &client);
          HDC dc = GetDC(dlg);
          // A client rectangle starts at 0, so its bottom is the height. A height of 270 gives 270
          // * 8 / 9 = 240: the grey line lies at 240 and the white one at 241.
          const int y = client.bottom * 8 / 9;
          // Samples near the left edge, in the middle and near the right edge, to show that the
          // separator crosses the whole width.
          for (int x :
               {1, static_cast<int>(client.right / 2), static_cast<int>(client.right - 2)}) {
            EXPECT_EQ(GetPixel(dc, x, y), RGB(128, 128, 128)) << mode << " x " << x;
            EXPECT_EQ(GetPixel(dc, x, y + 1), RGB(255, 255, 255)) << mode << " x " << x;
          }
          ReleaseDC(dlg, dc);
          if (mode == 600) {
            EXPECT_EQ(ListItems(dlg, IDC_DIR_SELECTED), (Strings{L"Matriz <'012'>", L"Ana <1>"}));
            DoubleClick(dlg, IDC_DIR_SELECTED, 1);
            ExpectNoMessageBox();
            // The function returns the dialog itself when it has no active popup, so equality
            // means that no properties window was opened.
            EXPECT_EQ(GetLastActivePopup(dlg), dlg) << "nothing opens for a typed recipient";
          } else {
            // A group's properties open the group dialog on its name.
            SelectTexts(dlg, IDC_DIR_ENTRIES, {L"[G]"});
            Click(dlg, IDC_DIR_PROPERTIES);
            HWND group = nullptr;
            WaitUntil(
                [&] {
                  group = GetLastActivePopup(dlg);
                  return group != dlg && group != nullptr && IsWindowVisible(group);
                },
                5000, "the group's properties");
            ASSERT_NE(group, dlg);
            EXPECT_EQ(GetText(group, IDC_GRP_NAME), L"G");
            PostMessageW(group, WM_COMMAND, IDCANCEL, 0);
            WaitUntil([&] { return !IsWindow(group); }, 5000, "group closed");
          }
          Click(dlg, IDCANCEL);
        });
  }
}

TEST_F(DirectoryDialog, AcceptingTheConversionOfAnOldFileContinuesWithTheConvertedOne) {
  UseDirectory(DefaultDirectory(), Head() + Person("Ana", "1"));
  const std::string oldBytes = ReadBytes(L"" KV_TESTDATA L"\\old_1000_crlf.rfd");
  // Stops here if the sample file is not found; otherwise the marker text would be written out as
  // if it were an old directory.
  ASSERT_NE(oldBytes, "(missing)");
  const std::wstring old = InFolder(L"antigo.RFD"), converted = InFolder(L"novo.RFD");
  WriteBytes(old, oldBytes);
  Strings listed;
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             Click(dlg, IDC_DIR_OPEN_FILE);
             AnswerFileDialog(L"Abrir", old);
             const MessageBoxInfo offer = WaitForMessageBox();
             EXPECT_EQ(offer.caption, L"Conversão de Arquivo");
             Answer(offer, IDYES);
             // Yes leads to a second file dialog that asks where the converted directory goes; the
             // old file is not overwritten in place.
             AnswerFileDialog(L"Salvar Conversão Como", converted);
             ExpectNoMessageBox();
             EXPECT_EQ(Caption(dlg), std::wstring(kCaption) + L" - " + converted);
             listed = ListItems(dlg, IDC_DIR_ENTRIES);
             EXPECT_TRUE(IsEnabled(dlg, IDC_DIR_NEW_ENTRY));
             Click(dlg, IDCANCEL);
           });
  // The sample's entries are not spelled out here. It is enough that the converted directory lists
  // something.
  EXPECT_FALSE(listed.empty());
  EXPECT_EQ(ReadBytes(old), oldBytes) << "the old file is only read";
  // The converted file begins with the same 35-byte head as a new directory, so it is a file of
  // the current version.
  EXPECT_EQ(ReadBytes(converted).substr(0, 35), Head());
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(converted) + "\n");
}

TEST_F(DirectoryDialog, AFileThatCannotBeOpenedOrWrittenLeavesTheCurrentDirectory) {
  const std::string bytes = Head() + Person("Ana", "1");
  UseDirectory(DefaultDirectory(), bytes);
  const std::wstring held = InFolder(L"ocupado.RFD"), bad = InFolder(L"texto.RFD");
  const std::string heldBytes = Head() + Person("Outro", "2");
  WriteBytes(held, heldBytes);
  // Longer than a tag, so the file is refused for its content and not for being too short.
  WriteBytes(bad, "not a directory file at all, long enough for a tag");
  const std::wstring current = std::wstring(kCaption) + L" - " + DefaultDirectory();
  RunModal([&] { return Browse(); },
           [&] {
             HWND dlg = WaitDialog();
             ASSERT_NE(dlg, nullptr);
             {
               // The block ends the hold before the invalid file is tried, and thus before the
               // held file's bytes are compared at the end.
               FileHeld holder(held);
               // In use elsewhere: said so, not called a format error.
               Click(dlg, IDC_DIR_OPEN_FILE);
               AnswerFileDialog(L"Abrir", held);
               ExpectBox(L"Abrir", L"Falha ao acessar Diretório de Fax - " + held);
               EXPECT_EQ(Caption(dlg), current);
               // A new, empty directory cannot replace it: the file and the directory stay.
               Click(dlg, IDC_DIR_NEW_FILE);
               AnswerFileDialog(L"Nova", held);
               // Yes only permits the replacement. The held file then makes it fail, and a second
               // box reports that.
               ExpectBox(L"Nova", held + L"\nO arquivo já existe. Deseja substituí-lo?", IDYES);
               ExpectBox(L"Nova", L"Falha ao acessar Diretório de Fax - " + held);
               EXPECT_EQ(Caption(dlg), current);
               EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Ana <1>"});
             }
             Click(dlg, IDC_DIR_OPEN_FILE);
             AnswerFileDialog(L"Abrir", bad);
             ExpectBox(L"Abrir",
                       L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " + bad);
             EXPECT_EQ(Caption(dlg), current);
             EXPECT_EQ(ListItems(dlg, IDC_DIR_ENTRIES), Strings{L"Ana <1>"});
             Click(dlg, IDCANCEL);
           });
  EXPECT_EQ(ReadBytes(held), heldBytes);
  EXPECT_EQ(ReadBytes(DefaultDirectory()), bytes);
  // None of the three failed attempts may change the remembered directory.
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), Ansi(DefaultDirectory()) + "\n");
}
}  // namespace
