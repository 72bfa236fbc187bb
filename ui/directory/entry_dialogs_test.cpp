// The entry dialogs from their own templates, over an owner dialog that stands for the
// directory dialog, on real directory files; driven the way a user would (typing, clicking,
// answering message boxes). After every change the file's bytes are checked.
#include "ui/directory/entry_dialogs.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "ui/directory/directory_shell.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/directory/entry_dialogs_test_support.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_dialogs_test_support.h"

using namespace ui_driver;
using namespace entry_test;

namespace {

// The captions both find the windows and serve as the titles expected on message boxes, so they
// also prove whether a dialog opened as new or as edit.
constexpr wchar_t kEditCaption[] = L"Editar Propriedades do Indivíduo";
constexpr wchar_t kNewCaption[] = L"Nova Entrada de Indivíduo";
constexpr wchar_t kEditGroupCaption[] = L"Editar Propriedades do Grupo";
constexpr wchar_t kNewGroupCaption[] = L"Nova Entrada de Grupo";
constexpr wchar_t kDuplicateIndividual[] =
    L"Este indivíduo já existe no arquivo de dados do Diretório de Fax atual.\nInforme um nome "
    L"diferente.";
constexpr wchar_t kDuplicateGroup[] =
    L"Este nome de grupo já existe no arquivo de dados do Diretório de Fax atual.\nInsira um "
    L"nome diferente.";

// The directory file holds names as ANSI bytes while the dialogs work in Unicode, so accented
// names are converted for the expected file contents and written as wide literals for the
// controls.
const std::string kElida = Ansi("Élida");
const std::string kElidaLower = Ansi("élida");

int Status(const std::atomic<int>& s) { return s.load(); }

// Waits for a dialog of the owner's thread with this caption.
HWND Dialog(const wchar_t* caption) { return WaitForWindow(caption); }
// Needed wherever a window of the same caption is opened next; otherwise the search could return
// the one still closing.
void Closed(HWND dlg) {
  WaitUntil([&] { return !IsWindow(dlg); }, kDefaultWaitMs, "the dialog to close");
}

std::vector<int> Selected(HWND dlg, int id) { return ui_driver::ListSelection(dlg, id); }
// Compares letter case exactly, unlike the list box's own search messages, so that "Ana <1>" and
// "ANA <1>" count as different strings here.
bool Has(const std::vector<std::wstring>& items, const std::wstring& text) {
  for (const std::wstring& item : items) {
    if (item == text) return true;
  }
  return false;
}
// Returns -1 when the text is missing, which no list selection equals, so a comparison with the
// selected index then fails as it should.
int IndexOf(const std::vector<std::wstring>& items, const std::wstring& text) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i] == text) return static_cast<int>(i);
  }
  return -1;
}

// Opens the individual shown as `display` from the owner's list `listId`.
struct EditIndividual : OnOwner {
  // `display` is taken and captured by value because the call runs on the owner's thread after
  // this constructor may have returned. The dialog is modal there; the test drives it and then
  // calls Wait().
  EditIndividual(HWND owner, int listId, std::wstring display)
      : OnOwner(owner,
                [listId, display](HWND o) { EditIndividualEntry(o, listId, display.c_str()); }) {}
};

// Opens the group `name` (empty: a new group) from the owner's list 601.
struct EditGroup : OnOwner {
  // `status` is kept as a pointer and written when the dialog ends, so it must outlive the opener;
  // the tests declare it first and wait before they read it.
  EditGroup(HWND owner, std::u16string name, std::atomic<int>* status)
      : OnOwner(owner, [name, status](HWND o) {
          DirectoryModule().groupName = name;
          // The old display string is the name in brackets, G giving [G]. Copying unit by unit is
          // right because char16_t and Windows' wchar_t are both 16 bits wide.
          const std::wstring old = L"[" + std::wstring(name.begin(), name.end()) + L"]";
          *status = OpenGroupDialog(o, 601, name.empty() ? nullptr : old.c_str());
        }) {}
};

class EntryDialogs : public EntryDialogTest {};

// ---- the key of an individual ----

TEST_F(EntryDialogs, LetterCaseOfANameKeepsTheKeyOnlyWhereTheStoreSeesTheSameKey) {
  // `others` stands behind the group in the starting file, so a record that is rewritten shows up
  // as moved from its place to the very end.
  const std::string others = Individual("Zeca", "3");
  const std::string start = Tag() + Individual("Ana", "1") + Individual(kElida, "2") +
                            Group("G", {"Ana", "1", kElida, "2"}) + others;
  // ASCII letters: the same key for the file (outcome 1). The record is rewritten with the
  // new letters at the end; the list keeps its string, which still finds it.
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 601, L"Ana <1>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(GetText(dlg, IDC_IND_NAME), L"Ana");
    EXPECT_FALSE(IsReadOnly(dlg, IDC_IND_NAME));
    EXPECT_FALSE(IsReadOnly(dlg, IDC_IND_FAX));
    SetText(dlg, IDC_IND_NAME, L"ANA");
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    ExpectNoMessageBox();
    // Ana's record has left its place and stands last with the new letters, while the pair in the
    // group still reads "Ana", "1": under the same key the groups need no rewriting.
    EXPECT_EQ(Read(), Tag() + Individual(kElida, "2") + Group("G", {"Ana", "1", kElida, "2"}) +
                          others + Individual("ANA", "1"));
    const std::vector<std::wstring> items = Items(owner, 601);
    EXPECT_TRUE(Has(items, L"Ana <1>"));
    EXPECT_FALSE(Has(items, L"ANA <1>"));
  });
  EXPECT_EQ(ReadIndividualEntry(L"Ana <1>"), DIR_OK);

  // An accented letter: the file compares its bytes exactly, so this is a new key
  // (outcome 2): the entry is replaced under it, with its pair in the group, and the list
  // shows the new string, under which the entry is found again.
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 601, L"Élida <2>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    SetText(dlg, IDC_IND_NAME, L"élida");
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    ExpectNoMessageBox();
    // Here the pair inside the group was rewritten too, in its old position, because a pair with
    // the old bytes would no longer lead to any individual.
    EXPECT_EQ(Read(), Tag() + Individual("Ana", "1") + Group("G", {"Ana", "1", kElidaLower, "2"}) +
                          others + Individual(kElidaLower, "2"));
    const std::vector<std::wstring> items = Items(owner, 601);
    EXPECT_FALSE(Has(items, L"Élida <2>"));
    ASSERT_TRUE(Has(items, L"élida <2>"));
    // The new string is added and selected, at whatever index the sorted list gives it, so the
    // index is looked up and not written as a number.
    EXPECT_EQ(Selected(owner, 601), std::vector<int>{IndexOf(items, L"élida <2>")});
    // Properties again, from the list's new string, finds the entry.
    EditIndividual again(owner, 601, L"élida <2>");
    HWND second = Dialog(kEditCaption);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(GetText(second, IDC_IND_NAME), L"élida");
    Click(second, IDCANCEL);
    ASSERT_TRUE(again.Wait());
    ExpectNoMessageBox();
  });
  // The counterpart to the ASCII case above: there the old string still found the entry, here the
  // old key is gone from the file.
  EXPECT_EQ(ReadIndividualEntry(L"Élida <2>"), DIR_NOT_FOUND);
}

TEST_F(EntryDialogs, RenamingOntoAnotherEntryWarnsAndKeepsTheDialogOpen) {
  const std::string start = Tag() + Individual("Ana", "1") + Individual("Zeca", "3") +
                            Group("G", {"Ana", "1"}) + Group("H", {}) + Group(kElida, {});
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    {
      EditIndividual edit(owner, 601, L"Ana <1>");
      HWND dlg = Dialog(kEditCaption);
      ASSERT_NE(dlg, nullptr);
      SetText(dlg, IDC_IND_NAME, L"zeca");  // another entry, letter case aside
      // Both halves must match for a duplicate, as the key of an individual is name and number
      // together; the name alone would be accepted beside Zeca's.
      SetText(dlg, IDC_IND_FAX, L"3");
      Click(dlg, IDOK);
      ExpectBox(kEditCaption, kDuplicateIndividual);
      EXPECT_TRUE(IsWindow(dlg));
      EXPECT_EQ(GetText(dlg, IDC_IND_NAME), L"zeca");
      Click(dlg, IDCANCEL);
      ASSERT_TRUE(edit.Wait());
    }
    std::atomic<int> status{-1};
    // The check for a taken name also ignores the case of accented letters: "élida" is refused
    // because of "Élida", although the file itself would keep the two apart as different keys.
    for (const wchar_t* taken : {L"h", L"élida"}) {
      EditGroup edit(owner, u"G", &status);
      HWND dlg = Dialog(kEditGroupCaption);
      ASSERT_NE(dlg, nullptr);
      SetText(dlg, IDC_GRP_NAME, taken);
      Click(dlg, IDOK);
      ExpectBox(kEditGroupCaption, kDuplicateGroup);
      EXPECT_TRUE(IsWindow(dlg));
      Click(dlg, IDCANCEL);
      ASSERT_TRUE(edit.Wait());
      // Cancelling after a refusal counts as an ordinary cancel, so the caller gets DIR_OK and has
      // nothing to report.
      EXPECT_EQ(Status(status), DIR_OK);
    }
    EXPECT_EQ(Read(), start);
  });
}

TEST_F(EntryDialogs, NameAndNumberAreReadOnlyFromGroupDialogsAndFromTheSelectedList) {
  const std::string start = Tag() + Individual("Ana", "1") + Individual("Zeca", "3") +
                            Group("G", {"Ana", "1"}) + Group("H", {"Zeca", "3"});
  Use(start);
  // The key is name and number; with those fixed, the remaining four fields must still be open for
  // editing.
  const auto expectKeyFixed = [](HWND dlg) {
    EXPECT_TRUE(IsReadOnly(dlg, IDC_IND_NAME));
    EXPECT_TRUE(IsReadOnly(dlg, IDC_IND_FAX));
    for (int id : {IDC_IND_COMPANY, IDC_IND_PHONE, IDC_IND_EMAIL, IDC_IND_MEMO}) {
      EXPECT_FALSE(IsReadOnly(dlg, id)) << id;
    }
  };
  // From the selected-recipients list (605): the other fields still change.
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 605, L"Ana <1>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    expectKeyFixed(dlg);
    // The blanks around the company are removed on OK, so "Acme" is what the file must hold. Name
    // and number are left alone here, since in this mode they are not the user's to change.
    SetText(dlg, IDC_IND_COMPANY, L"  Acme  ");
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    Settings s;
    s.company = "Acme";
    // Saving without a new key still moves the record: Ana now stands behind both groups, and her
    // pair in G is as before.
    EXPECT_EQ(Read(), Tag() + Individual("Zeca", "3") + Group("G", {"Ana", "1"}) +
                          Group("H", {"Zeca", "3"}) + Individual("Ana", "1", s));
  });
  // A name with blanks around it (as an import may store it) stays as it is: trimmed it
  // would no longer name the entry the selected list shows.
  const std::string padded = Tag() + Individual(" Ana ", "1");
  Use(padded);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    // A display string is the name, a blank and the number in angle brackets, so the name " Ana "
    // gives two blanks before the bracket. Trimming it anywhere on the way would produce "Ana <1>"
    // and miss the entry.
    SendDlgItemMessageW(owner, 605, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L" Ana  <1>"));
    EditIndividual edit(owner, 605, L" Ana  <1>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    expectKeyFixed(dlg);
    SetText(dlg, IDC_IND_PHONE, L"55");
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    Settings s;
    s.phone = "55";
    EXPECT_EQ(Read(), Tag() + Individual(" Ana ", "1", s));
    EXPECT_EQ(Items(owner, 605), std::vector<std::wstring>{L" Ana  <1>"});
  });
  // From a dialog that has control 701, even with its list 601.
  Use(start);
  WithOwner(kGroupLikeOwnerTemplate, [&](HWND owner) {
    // List 601 would normally allow the key to be edited, as the first test shows; it is the
    // presence of control 701 in this owner that fixes it.
    EditIndividual edit(owner, 601, L"Zeca <3>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    expectKeyFixed(dlg);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(edit.Wait());
  });
  // From the group dialog's candidates (603) and members (double-click), and from the
  // members dialog 700 over it.
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup group(owner, u"G", &status);
    HWND dlg = Dialog(kEditGroupCaption);
    ASSERT_NE(dlg, nullptr);
    SelectItems(dlg, IDC_GRP_CANDIDATES, {L"Zeca <3>"});
    Click(dlg, IDC_GRP_PROPERTIES);
    HWND ind = Dialog(kEditCaption);
    ASSERT_NE(ind, nullptr);
    expectKeyFixed(ind);
    Click(ind, IDCANCEL);
    Closed(ind);

    SelectListItem(dlg, IDC_GRP_MEMBERS, 0);
    // Posted because the handler opens a modal dialog; a sent message would hold this thread until
    // that dialog closed, and nobody would be left to close it.
    PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_GRP_MEMBERS, LBN_DBLCLK),
                 reinterpret_cast<LPARAM>(Control(dlg, IDC_GRP_MEMBERS)));
    ind = Dialog(kEditCaption);
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(GetText(ind, IDC_IND_NAME), L"Ana");
    expectKeyFixed(ind);
    Click(ind, IDCANCEL);
    Closed(ind);

    // Properties depends on what is selected: an individual opened the entry dialog above, while a
    // group opens the members dialog, from which an individual can be opened in turn.
    SelectItems(dlg, IDC_GRP_CANDIDATES, {L"[H]"});
    Click(dlg, IDC_GRP_PROPERTIES);
    HWND members = Dialog(L"H Propriedades do Grupo");
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(Items(members, IDC_GRP_CANDIDATES), std::vector<std::wstring>{L"Zeca <3>"});
    SelectListItem(members, IDC_GRP_CANDIDATES, 0);
    Click(members, IDC_GRP_PROPERTIES);
    ind = Dialog(kEditCaption);
    ASSERT_NE(ind, nullptr);
    expectKeyFixed(ind);
    Click(ind, IDCANCEL);
    Closed(ind);
    // The dialogs are modal and stacked three deep, so they are closed from the innermost outward,
    // each one gone before its owner is used again.
    Click(members, IDCANCEL);
    Closed(members);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(group.Wait());
  });
  EXPECT_EQ(Read(), start);
}

TEST_F(EntryDialogs, CancelInTheCommunicationSettingsRestoresWhatTheEntryHad) {
  Settings relay;
  relay.sendKind = '1';
  relay.station = "12";
  relay.dests = {"005"};
  // Ana carries relay settings so that the values to be restored differ from the defaults; with a
  // plain entry, resetting to defaults would look the same as restoring.
  const std::string start = Tag() + Individual("Ana", "1", relay) + Individual("Zeca", "3");
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 601, L"Ana <1>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    // Changed there and cancelled: OK here keeps the settings the entry had.
    Click(dlg, IDC_IND_COMM);
    HWND comm = Dialog(L"Configuração da Comunicação");
    ASSERT_NE(comm, nullptr);
    EXPECT_TRUE(IsChecked(comm, IDC_COMM_RELAY));
    // Three settings of different kinds are changed before the cancel, a list choice, a check box
    // and a text, because each could be missed separately when the old values are put back.
    SelectListItem(comm, IDC_COMM_MODE, 1);
    Click(comm, IDC_COMM_RELAY);  // relay send off
    SetText(comm, IDC_COMM_FCODE, L"77");
    Click(comm, IDCANCEL);
    Closed(comm);
    // Opened again it shows them too.
    Click(dlg, IDC_IND_COMM);
    comm = Dialog(L"Configuração da Comunicação");
    ASSERT_NE(comm, nullptr);
    EXPECT_TRUE(IsChecked(comm, IDC_COMM_RELAY));
    EXPECT_EQ(GetText(comm, IDC_COMM_FCODE), L"");
    EXPECT_EQ(ui_driver::ListSelection(comm, IDC_COMM_MODE), std::vector<int>{0});
    Click(comm, IDCANCEL);
    Closed(comm);
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    // OK did write the entry, as its move to the end shows, and the record still holds the relay
    // settings it started with.
    EXPECT_EQ(Read(), Tag() + Individual("Zeca", "3") + Individual("Ana", "1", relay));

    // Changed there and confirmed: OK here stores them.
    EditIndividual second(owner, 601, L"Ana <1>");
    dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_IND_COMM);
    comm = Dialog(L"Configuração da Comunicação");
    ASSERT_NE(comm, nullptr);
    SelectListItem(comm, IDC_COMM_MODE, 1);
    SetText(comm, IDC_COMM_FCODE, L"77");
    Click(comm, IDOK);
    Closed(comm);
    Click(dlg, IDOK);
    ASSERT_TRUE(second.Wait());
    // Starts from `relay` because this time the relay box was left alone: the expected record has
    // the old station and destination together with the new mode and F code.
    Settings changed = relay;
    changed.mode = 1;
    changed.fCode = "77";
    EXPECT_EQ(Read(), Tag() + Individual("Zeca", "3") + Individual("Ana", "1", changed));
  });
}

// Changes a key field and a plain field before cancelling, so that neither the list string nor any
// byte of the file may follow the edit.
TEST_F(EntryDialogs, CancelLeavesTheFileAndTheListAsTheyWere) {
  const std::string start = Tag() + Individual("Ana", "1");
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 601, L"Ana <1>");
    HWND dlg = Dialog(kEditCaption);
    ASSERT_NE(dlg, nullptr);
    SetText(dlg, IDC_IND_NAME, L"Bia");
    SetText(dlg, IDC_IND_MEMO, L"linha");
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(edit.Wait());
    EXPECT_EQ(Items(owner, 601), std::vector<std::wstring>{L"Ana <1>"});
  });
  EXPECT_EQ(Read(), start);
}

TEST_F(EntryDialogs, NewIndividualNeedsANumberAndMayHaveABlankName) {
  Use(Tag());
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    OnOwner open(owner, [&](HWND o) {
      // The dialog fills its fields from the working records, so a new entry starts by clearing
      // both; values left from an earlier entry would otherwise appear in the form. This happens
      // on the owner's thread, right before opening.
      DirectoryModule().recipient = EmptyFaxRecipient();
      DirectoryModule().details = FaxRecipientInfo{};
      status = OpenIndividualDialog(o, 601, nullptr);
    });
    HWND dlg = Dialog(kNewCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDOK);
    ExpectBox(kNewCaption, L"Informe um número de fax.");
    EXPECT_TRUE(IsWindow(dlg));
    TypeChars(dlg, IDC_IND_NAME, L"a[b]");
    EXPECT_EQ(GetText(dlg, IDC_IND_NAME), L"ab");
    // One beep for each refused character: "a[b]" contains two brackets and leaves "ab".
    EXPECT_EQ(Calls().beeps.load(), 2);
    SetText(dlg, IDC_IND_NAME, L"   ");
    // Letters in a fax number are turned into capitals as they are typed, so "5a" becomes "5A" and
    // is stored that way.
    TypeChars(dlg, IDC_IND_FAX, L"5a");
    EXPECT_EQ(GetText(dlg, IDC_IND_FAX), L"5A");
    // Set as a whole and not typed, the text still loses its blank, so the filter works on the
    // field's content as well as on single key presses.
    SetText(dlg, IDC_IND_PHONE, L"9 9");  // a blank is refused in numbers
    EXPECT_EQ(GetText(dlg, IDC_IND_PHONE), L"99");
    SetText(dlg, IDC_IND_EMAIL, L" a@b ");
    SetText(dlg, IDC_IND_MEMO, L" um\r\ndois ");
    Click(dlg, IDC_IND_HELP);
    Click(dlg, IDOK);
    ASSERT_TRUE(open.Wait());
    EXPECT_EQ(Status(status), DIR_OK);
    Settings s;
    s.phone = "99";
    s.eMail = "a@b";
    s.memo = "um\r\ndois";
    // The name of three blanks is trimmed to an empty one, which is accepted since the number is
    // there. The memo loses its outer blanks but keeps the line break inside.
    EXPECT_EQ(Read(), Tag() + Individual("", "5A", s));
    const std::vector<std::wstring> items = Items(owner, 601);
    // An empty name leaves the separating blank in front of the number, so the display string
    // begins with a space.
    EXPECT_EQ(items, std::vector<std::wstring>{L" <5A>"});
    EXPECT_EQ(Selected(owner, 601), std::vector<int>{0});
  });
  ASSERT_EQ(Calls().help.size(), 2u);
  EXPECT_EQ(Calls().help[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(Calls().help[0].data, 15601u);
  EXPECT_EQ(Calls().help[1].command, static_cast<UINT>(HELP_QUIT));
}

// A write that fails (the file held by another process) is reported; the list and the
// file stay as they were.
TEST_F(EntryDialogs, AFailedWriteChangesNeitherTheListNorTheFile) {
  const std::string start = Tag() + Individual(kElida, "2") + Group("G", {kElida, "2"});
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    {
      EditIndividual edit(owner, 601, L"Élida <2>");
      HWND dlg = Dialog(kEditCaption);
      ASSERT_NE(dlg, nullptr);
      SetText(dlg, IDC_IND_NAME, L"élida");
      // The file is held from here on, after the dialog has already read the entry, so it is the
      // write that fails and not the opening. The hold ends with this block, which lets the group
      // below be read again.
      fax_test::FileHeld held(Path(L"e.RFD"));
      Click(dlg, IDOK);
      // The individual path shows its own message, with the path of the file; the group path
      // further down shows none and hands the status back instead.
      ExpectBox(kEditCaption, L"Falha ao acessar Diretório de Fax - " + Path(L"e.RFD"));
      ASSERT_TRUE(edit.Wait());
    }
    std::atomic<int> status{-1};
    {
      EditGroup edit(owner, u"G", &status);
      HWND dlg = Dialog(kEditGroupCaption);
      ASSERT_NE(dlg, nullptr);
      SetText(dlg, IDC_GRP_NAME, L"Outro");
      fax_test::FileHeld held(Path(L"e.RFD"));
      Click(dlg, IDOK);
      ASSERT_TRUE(edit.Wait());
      EXPECT_EQ(Status(status), DIR_ACCESS_FAILED);  // the directory dialog reports it
    }
    const std::vector<std::wstring> items = Items(owner, 601);
    // The list is sorted, which puts the bracket of the group before the letters; the old strings
    // are both present and no new one was added.
    EXPECT_EQ(items, (std::vector<std::wstring>{L"[G]", L"Élida <2>"}));
  });
  EXPECT_EQ(Read(), start);
}

TEST_F(EntryDialogs, TheGroupDialogPaintsItsTwoSeparatorLines) {
  Use(Tag() + Individual("Ana", "1"));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup edit(owner, u"", &status);
    HWND dlg = Dialog(kNewGroupCaption);
    ASSERT_NE(dlg, nullptr);
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Settle(dlg);
    RECT client;
    GetClientRect(dlg, &client);
    HDC dc = GetDC(dlg);
    // Integer division fixes the two rows, so the test has to round as the painting does: a height
    // of 100 gives 88 and 11.
    for (int y : {client.bottom * 8 / 9, client.bottom / 9}) {
      SCOPED_TRACE("line at " + std::to_string(y));
      // The etched line: the bitmap's gray row over its white row, across the client area.
      for (int x : {1, static_cast<int>(client.right / 2), static_cast<int>(client.right - 2)}) {
        EXPECT_EQ(GetPixel(dc, x, y), RGB(128, 128, 128)) << "x " << x;
        EXPECT_EQ(GetPixel(dc, x, y + 1), RGB(255, 255, 255)) << "x " << x;
      }
      // The row above must not be gray, or the line would have been painted too high or too thick
      // for the check of the two rows to notice.
      EXPECT_NE(GetPixel(dc, 1, y - 1), RGB(128, 128, 128));
    }
    ReleaseDC(dlg, dc);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(edit.Wait());
  });
}

TEST_F(EntryDialogs, AnEntryNoLongerInTheFileIsReported) {
  Use(Tag() + Individual("Ana", "1"));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    EditIndividual edit(owner, 601, L"Bia <9>");
    // The message takes the display string apart, "Bia <9>" into name Bia and number 9. It has the
    // edit caption although no dialog opens, and the call ends once it is answered.
    ExpectBox(kEditCaption,
              L"Nome : Bia\nNúm. Fax : 9\n\nErro no Banco de Dados.\nA entrada individual não "
              L"pôde ser localizada no arquivo de dados do Diretório de Fax - " +
                  Path(L"e.RFD"));
    ASSERT_TRUE(edit.Wait());
  });
}

// ---- groups ----

TEST_F(EntryDialogs, GroupCandidatesAndMembersAGroupAddsItsMembers) {
  const std::string individuals =
      Individual("Ana", "1") + Individual("Bia", "2") + Individual("Caio", "3");
  Use(Tag() + individuals + Group("H", {"Bia", "2", "Caio", "3"}) + Group("G", {"Ana", "1"}));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    {
      EditGroup edit(owner, u"G", &status);
      HWND dlg = Dialog(kEditGroupCaption);
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(GetText(dlg, IDC_GRP_NAME), L"G");
      // Every entry of the owner's list but the group itself.
      std::vector<std::wstring> candidates = Items(dlg, IDC_GRP_CANDIDATES);
      // The file has five entries, three individuals and two groups, and the group being edited is
      // left out.
      EXPECT_EQ(candidates.size(), 4u);
      EXPECT_FALSE(Has(candidates, L"[G]"));
      for (const wchar_t* c : {L"Ana <1>", L"Bia <2>", L"Caio <3>", L"[H]"}) {
        EXPECT_TRUE(Has(candidates, c)) << "candidate missing";
      }
      EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), std::vector<std::wstring>{L"Ana <1>"});
      // A group adds its members; members already there are not added again.
      SelectItems(dlg, IDC_GRP_CANDIDATES, {L"Ana <1>", L"[H]"});
      Click(dlg, IDC_GRP_ADD);
      EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS),
                (std::vector<std::wstring>{L"Ana <1>", L"Bia <2>", L"Caio <3>"}));
      // The same candidates are still selected, so a second click repeats the whole addition and
      // must leave the count at three.
      Click(dlg, IDC_GRP_ADD);
      EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS).size(), 3u);
      Click(dlg, IDC_GRP_HELP);
      Click(dlg, IDOK);
      ASSERT_TRUE(edit.Wait());
      EXPECT_EQ(Status(status), DIR_OK);
      EXPECT_EQ(Read(), Tag() + individuals + Group("H", {"Bia", "2", "Caio", "3"}) +
                            Group("G", {"Ana", "1", "Bia", "2", "Caio", "3"}));
    }
    {
      // A new group: its candidates are every entry; a double-click adds one.
      EditGroup edit(owner, u"", &status);
      HWND dlg = Dialog(kNewGroupCaption);
      ASSERT_NE(dlg, nullptr);
      // A new group has no entry of its own to leave out, so all five are offered, G among them.
      EXPECT_EQ(Items(dlg, IDC_GRP_CANDIDATES).size(), 5u);
      EXPECT_TRUE(Items(dlg, IDC_GRP_MEMBERS).empty());
      Click(dlg, IDOK);
      ExpectBox(kNewGroupCaption, L"Insira um nome de grupo.");
      TypeChars(dlg, IDC_GRP_NAME, L"[Novo]");
      EXPECT_EQ(GetText(dlg, IDC_GRP_NAME), L"Novo");
      SelectItems(dlg, IDC_GRP_CANDIDATES, {L"Bia <2>"});
      PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_GRP_CANDIDATES, LBN_DBLCLK),
                   reinterpret_cast<LPARAM>(Control(dlg, IDC_GRP_CANDIDATES)));
      // The double-click was posted, so the list may be read only after the dialog has worked
      // through its messages.
      Settle(dlg);
      EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), std::vector<std::wstring>{L"Bia <2>"});
      Click(dlg, IDOK);
      ASSERT_TRUE(edit.Wait());
      EXPECT_EQ(Status(status), DIR_OK);
      const std::vector<std::wstring> items = Items(owner, 601);
      ASSERT_TRUE(Has(items, L"[Novo]"));
      EXPECT_EQ(Selected(owner, 601), std::vector<int>{IndexOf(items, L"[Novo]")});
    }
    {
      // A new group without members is the marker, the name, 0x03 and 0x04.
      EditGroup edit(owner, u"", &status);
      HWND dlg = Dialog(kNewGroupCaption);
      ASSERT_NE(dlg, nullptr);
      SetText(dlg, IDC_GRP_NAME, L" Vazio ");
      Click(dlg, IDOK);
      ASSERT_TRUE(edit.Wait());
    }
  });
  // The string literal works because V is no hexadecimal digit: a name beginning with a letter
  // from A to F would be swallowed by the \x02 escape and would need a split literal.
  EXPECT_EQ(Read(), Tag() + individuals + Group("H", {"Bia", "2", "Caio", "3"}) +
                        Group("G", {"Ana", "1", "Bia", "2", "Caio", "3"}) +
                        Group("Novo", {"Bia", "2"}) + "\x02Vazio\x03\x04");
  ASSERT_GE(Calls().help.size(), 1u);
  EXPECT_EQ(Calls().help[0].data, 15602u);
}

// The group being edited is no candidate, under whatever letter case the store finds it;
// a group whose name differs from it in the case of an accented letter is another group.
TEST_F(EntryDialogs, AGroupIsNeverItsOwnCandidate) {
  Use(Tag() + Individual("Ana", "1") + Group(Ansi("Éguas"), {"Ana", "1"}) +
      Group(Ansi("ÉGUAS"), {}) + Group("FIM", {}));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    const struct {
      std::u16string name;
      std::vector<std::wstring> others;
    } cases[] = {{u"Éguas", {L"Ana <1>", L"[ÉGUAS]", L"[FIM]"}},
                 {u"fim", {L"Ana <1>", L"[Éguas]", L"[ÉGUAS]"}}};
    for (const auto& c : cases) {
      std::atomic<int> status{-1};
      EditGroup edit(owner, c.name, &status);
      HWND dlg = Dialog(kEditGroupCaption);
      ASSERT_NE(dlg, nullptr);
      std::vector<std::wstring> candidates = Items(dlg, IDC_GRP_CANDIDATES);
      // The count and the presence checks together prove that the edited group is missing: the
      // file has four entries and three are expected, so nothing else may be in the list.
      EXPECT_EQ(candidates.size(), c.others.size());
      for (const std::wstring& other : c.others) EXPECT_TRUE(Has(candidates, other));
      Click(dlg, IDCANCEL);
      ASSERT_TRUE(edit.Wait());
    }
  });
}

TEST_F(EntryDialogs, AGroupWithARepeatedPairKeepsItsBytesWhenNothingChanged) {
  const std::string start = Tag() + Individual("Ana", "1") + Group("R", {"Ana", "1", "Ana", "1"});
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup edit(owner, u"R", &status);
    HWND dlg = Dialog(kEditGroupCaption);
    ASSERT_NE(dlg, nullptr);
    // Loading keeps repeated pairs as they are stored, whereas adding skips members already there;
    // removing duplicates on load would change the file on a plain OK.
    EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), (std::vector<std::wstring>{L"Ana <1>", L"Ana <1>"}));
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    EXPECT_EQ(Status(status), DIR_OK);
  });
  // R is the last record, so being rewritten at the end leaves it in the same place and the whole
  // file can be compared with the start.
  EXPECT_EQ(Read(), start);
}

TEST_F(EntryDialogs, DeletingMembersAsksFirst) {
  const std::string start = Tag() + Individual("Ana", "1") + Individual("Bia", "2") +
                            Individual("Caio", "3") +
                            Group("G", {"Ana", "1", "Bia", "2", "Caio", "3"});
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup edit(owner, u"G", &status);
    HWND dlg = Dialog(kEditGroupCaption);
    ASSERT_NE(dlg, nullptr);
    SelectListItem(dlg, IDC_GRP_MEMBERS, 0);
    // The last argument extends the selection, so items 0 and 1 are selected together and go in
    // one step.
    SelectListItem(dlg, IDC_GRP_MEMBERS, 1, true);
    Click(dlg, IDC_GRP_REMOVE);
    ExpectBox(L"Excluir Membros do Grupo",
              L"Deseja excluir os membros do grupo selecionado da lista?", IDNO);
    EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS).size(), 3u);
    // The Del key must lead to the same question as the button. Answering No above left all three
    // members and the selection in place, so nothing has to be selected again.
    KeyDown(dlg, IDC_GRP_MEMBERS, VK_DELETE);
    ExpectBox(L"Excluir Membros do Grupo",
              L"Deseja excluir os membros do grupo selecionado da lista?", IDYES);
    Settle(dlg);
    EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), std::vector<std::wstring>{L"Caio <3>"});
    // With the first two gone, the remaining member moves up to index 0 and is selected, so the
    // list is not left without a selection.
    EXPECT_EQ(Selected(dlg, IDC_GRP_MEMBERS), std::vector<int>{0});
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
  });
  EXPECT_EQ(Read(), Tag() + Individual("Ana", "1") + Individual("Bia", "2") +
                        Individual("Caio", "3") + Group("G", {"Caio", "3"}));
}

TEST_F(EntryDialogs, LetterCaseOfAnAccentedGroupNameIsANewName) {
  const std::string eguas = Ansi("Éguas"), eguasLower = Ansi("éguas");
  Use(Tag() + Individual("Ana", "1") + Group(eguas, {"Ana", "1"}) + Group("Fim", {}));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    {
      EditGroup edit(owner, u"Éguas", &status);
      HWND dlg = Dialog(kEditGroupCaption);
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), std::vector<std::wstring>{L"Ana <1>"});
      SetText(dlg, IDC_GRP_NAME, L"éguas");
      Click(dlg, IDOK);
      ASSERT_TRUE(edit.Wait());
      EXPECT_EQ(Status(status), DIR_OK);
    }
    // É and é are different bytes, so this is a new key: the group leaves its place and is written
    // after Fim with its members intact.
    EXPECT_EQ(Read(),
              Tag() + Individual("Ana", "1") + Group("Fim", {}) + Group(eguasLower, {"Ana", "1"}));
    const std::vector<std::wstring> items = Items(owner, 601);
    EXPECT_TRUE(Has(items, L"[éguas]"));
    EXPECT_FALSE(Has(items, L"[Éguas]"));
    // Opened under its new name it shows its members.
    EditGroup again(owner, u"éguas", &status);
    HWND dlg = Dialog(kEditGroupCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS), std::vector<std::wstring>{L"Ana <1>"});
    // ASCII letters only: the same name for the file, replaced in place.
    SetText(dlg, IDC_GRP_NAME, L"éGUAS");
    // From éguas to éGUAS just ASCII letters change, so the check for a taken name must not stop
    // the group because of its own record.
    Click(dlg, IDOK);
    ASSERT_TRUE(again.Wait());
  });
  EXPECT_EQ(Read(),
            Tag() + Individual("Ana", "1") + Group("Fim", {}) + Group(Ansi("éGUAS"), {"Ana", "1"}));
}

TEST_F(EntryDialogs, AGroupTooLongForTheFileWindowIsRefused) {
  // 300 members of 62 bytes each would make a record that no later scan could read.
  std::string start = Tag();
  std::vector<std::wstring> displays;
  for (int i = 0; i < 300; ++i) {
    // "Nome" and 26 digits make 30 characters, as does the number; with one byte to end each, a
    // pair takes 62 bytes, so 300 pairs come to 18,600.
    char name[32], fax[32];
    std::snprintf(name, sizeof name, "Nome%026d", i);
    std::snprintf(fax, sizeof fax, "%030d", i);
    start += Individual(name, fax);
  }
  Use(start);
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup edit(owner, u"", &status);
    HWND dlg = Dialog(kNewGroupCaption);
    ASSERT_NE(dlg, nullptr);
    SetText(dlg, IDC_GRP_NAME, L"Todos");
    // An index of -1 applies LB_SETSEL to all items of a multiple-selection list; it selects here
    // and, with FALSE, clears below.
    SendMessageW(Control(dlg, IDC_GRP_CANDIDATES), LB_SETSEL, TRUE, -1);
    Click(dlg, IDC_GRP_ADD);
    EXPECT_EQ(Items(dlg, IDC_GRP_MEMBERS).size(), 300u);
    Click(dlg, IDOK);
    ExpectBox(kNewGroupCaption,
              L"Não há memória suficiente para continuar.\nReduza o número de membros do grupo "
              L"e tente novamente.");
    EXPECT_TRUE(IsWindow(dlg));
    // With fewer members it is stored.
    SendMessageW(Control(dlg, IDC_GRP_MEMBERS), LB_SETSEL, FALSE, -1);
    for (int i = 0; i < 100; ++i) SendMessageW(Control(dlg, IDC_GRP_MEMBERS), LB_SETSEL, TRUE, i);
    KeyDown(dlg, IDC_GRP_MEMBERS, VK_DELETE);
    ExpectBox(L"Excluir Membros do Grupo",
              L"Deseja excluir os membros do grupo selecionado da lista?", IDYES);
    Click(dlg, IDOK);
    ASSERT_TRUE(edit.Wait());
    EXPECT_EQ(Status(status), DIR_OK);
  });
  const std::string after = Read();
  ASSERT_GT(after.size(), start.size());
  // The old content is an unchanged prefix: the refused attempt wrote nothing and the new group
  // was appended behind it.
  EXPECT_EQ(after.compare(0, start.size(), start), 0);
  EXPECT_EQ(after.size() - start.size(), 8u + 200u * 62u);  // 0x02, name, 0x03 ... 0x04
}

// ---- type-ahead and the members dialog ----

TEST_F(EntryDialogs, TypeAheadSelectsFromTheSelectionOnwardLetterCaseIgnored) {
  Use(Tag() + Individual("Ana", "1") + Individual("bruno", "2") + Individual("Beto", "3") +
      Individual(kElida, "4") + Individual(Ansi("élcio"), "5") + Individual("Zilda", "6") +
      Group("T", {kElida, "4", Ansi("élcio"), "5", "Beto", "3"}));
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    std::atomic<int> status{-1};
    EditGroup edit(owner, u"", &status);
    HWND dlg = Dialog(kNewGroupCaption);
    ASSERT_NE(dlg, nullptr);
    const std::vector<std::wstring> items = Items(dlg, IDC_GRP_CANDIDATES);
    // Yields the text of the single selected entry; for none or several it yields a count in
    // words, so a failed comparison says what was selected instead.
    const auto selected = [&] {
      const std::vector<int> sel = Selected(dlg, IDC_GRP_CANDIDATES);
      return sel.size() == 1 ? items[static_cast<size_t>(sel[0])]
                             : L"<" + std::to_wstring(sel.size()) + L" selected>";
    };
    // Empties the edit first and then types one character at a time, so each letter starts a
    // search with the text so far from the selection the previous one left.
    const auto type = [&](const wchar_t* text) {
      SetText(dlg, IDC_GRP_TYPE_AHEAD, L"");
      TypeChars(dlg, IDC_GRP_TYPE_AHEAD, text);
    };
    type(L"b");
    EXPECT_EQ(selected(), L"Beto <3>");
    SelectItems(dlg, IDC_GRP_CANDIDATES, {L"bruno <2>"});
    type(L"B");  // from the selected entry onward: it begins so itself
    EXPECT_EQ(selected(), L"bruno <2>");
    type(L"z");
    EXPECT_EQ(selected(), L"Zilda <6>");
    type(L"A");  // past the end: from the top again
    EXPECT_EQ(selected(), L"Ana <1>");
    type(L"É");  // an accented capital finds the small letter
    EXPECT_EQ(selected(), L"élcio <5>");
    // Traced by key: "é" and "él" keep élcio, which begins with both, and "éli" no longer fits it,
    // so the search moves on to Élida.
    type(L"éli");  // and the small letter the capital
    EXPECT_EQ(selected(), L"Élida <4>");
    // Starting from the last entry forces the wrap with an accented text too, which must find the
    // first match from the top, élcio, and not Élida.
    SelectItems(dlg, IDC_GRP_CANDIDATES, {L"Zilda <6>"});
    type(L"é");
    EXPECT_EQ(selected(), L"élcio <5>");
    type(L"x");  // nothing begins so: the selection stays
    EXPECT_EQ(selected(), L"élcio <5>");

    // The members dialog lists the group's members and has its own type-ahead.
    SelectItems(dlg, IDC_GRP_CANDIDATES, {L"[T]"});
    Click(dlg, IDC_GRP_PROPERTIES);
    HWND members = Dialog(L"T Propriedades do Grupo");
    ASSERT_NE(members, nullptr);
    const std::vector<std::wstring> listed = Items(members, IDC_GRP_CANDIDATES);
    EXPECT_EQ(listed.size(), 3u);
    for (const wchar_t* m : {L"Élida <4>", L"élcio <5>", L"Beto <3>"}) {
      EXPECT_TRUE(Has(listed, m)) << "member missing";
    }
    TypeChars(members, IDC_GRP_TYPE_AHEAD, L"ÉLI");
    const std::vector<int> sel = Selected(members, IDC_GRP_CANDIDATES);
    // Stops here unless exactly one entry is selected, since the next line uses the index without
    // checking it.
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(listed[static_cast<size_t>(sel[0])], L"Élida <4>");
    // Properties needs exactly one member.
    SendMessageW(Control(members, IDC_GRP_CANDIDATES), LB_SETSEL, TRUE, -1);
    Click(members, IDC_GRP_PROPERTIES);
    ExpectBox(kEditCaption,
              L"A caixa de diálogo Propriedades do Indivíduo não pôde ser exibida.\nPara exibir "
              L"esta caixa, você deve selecionar um item individual da lista.");
    Click(members, IDCANCEL);
    Closed(members);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(edit.Wait());
  });
}

// Offices keep thousands of entries: type-ahead answers at once on 100,000 of them, also
// when it must read every entry itself (an accented text that nothing begins with).
TEST_F(EntryDialogs, TypeAheadOnAHundredThousandEntries) {
  constexpr int kEntries = 100000;
  WithOwner(kOwnerTemplate, [&](HWND owner) {
    {
      // Filled on the owner's own thread, so 100,000 insertions are direct calls and not messages
      // passed between threads.
      OnOwner fill(owner, [](HWND o) {
        HWND list = GetDlgItem(o, 601);
        SendMessageW(list, WM_SETREDRAW, FALSE, 0);
        // Reserves room for all entries beforehand, so the list does not have to grow its memory
        // again and again while it is filled.
        SendMessageW(list, LB_INITSTORAGE, kEntries, kEntries * 40);
        wchar_t text[40];
        for (int i = 0; i < kEntries; ++i) {  // in the list's own order
          wsprintfW(text, L"Nome %06d <%d>", i, i);
          // LB_INSERTSTRING at -1 appends without sorting, which is quick but leaves the order to
          // the caller; the number padded to six digits makes the order of insertion the sorted
          // one.
          SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                       reinterpret_cast<LPARAM>(text));
        }
        SendMessageW(list, LB_INSERTSTRING, static_cast<WPARAM>(-1),
                     reinterpret_cast<LPARAM>(L"Érico <1>"));
        SendMessageW(list, WM_SETREDRAW, TRUE, 0);
      });
      ASSERT_TRUE(fill.Wait(60000));
    }
    // The cases build on each other: the first selects index 99,999, the second the accented entry
    // at 100,000, and the last two match nothing and must leave that selection.
    const struct {
      const wchar_t* typed;
      int found;  // the entry selected after it; where nothing begins so, the selection stays
    } cases[] = {
        {L"nome 099999", kEntries - 1}, {L"érico", kEntries}, {L"zz", kEntries}, {L"ç", kEntries}};
    for (const auto& c : cases) {
      SetText(owner, 606, c.typed);
      DWORD elapsed = 0;
      OnOwner run(owner, [&](HWND o) {
        // Measured on the owner's thread around the call itself, so the time for handing over the
        // work is not counted. Unsigned subtraction stays right even when the tick counter wraps.
        const DWORD start = GetTickCount();
        TypeAheadSelect(o, 601);
        elapsed = GetTickCount() - start;
      });
      ASSERT_TRUE(run.Wait(30000));
      EXPECT_EQ(Selected(owner, 601), std::vector<int>{c.found});
      EXPECT_LT(elapsed, 500u) << "type-ahead took " << elapsed << " ms";
      std::printf("type-ahead on %d entries, text of %zu characters: %lu ms\n", kEntries + 1,
                  std::wcslen(c.typed), static_cast<unsigned long>(elapsed));
    }
    // The group dialog takes every one of them as a candidate, in the list's order.
    std::atomic<int> status{-1};
    const DWORD start = GetTickCount();
    OnOwner open(owner, [&](HWND o) {
      DirectoryModule().groupName.clear();
      status = OpenGroupDialog(o, 601, nullptr);
    });
    HWND dlg = WaitForWindow(kNewGroupCaption, 30000);
    ASSERT_NE(dlg, nullptr);
    // Includes the hand-over to the owner's thread and the search for the window, so it is an
    // upper bound on the opening itself; the limit below is wide enough for that.
    const DWORD opened = GetTickCount() - start;
    std::printf("group dialog with %d candidates open after %lu ms\n", kEntries + 1,
                static_cast<unsigned long>(opened));
    EXPECT_LT(opened, 5000u);
    HWND candidates = Control(dlg, IDC_GRP_CANDIDATES);
    // The group is new, so none is left out: 100,000 numbered entries and the accented one.
    EXPECT_EQ(SendMessageW(candidates, LB_GETCOUNT, 0, 0), kEntries + 1);
    wchar_t last[40] = {};
    // Checks a position near the end, where an entry lost or put out of order on the way from the
    // owner's list would show.
    SendMessageW(candidates, LB_GETTEXT, kEntries - 1, reinterpret_cast<LPARAM>(last));
    EXPECT_STREQ(last, L"Nome 099999 <99999>");
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(open.Wait(30000));
  });
}

TEST_F(EntryDialogs, NewEntryKindIsIndividualOrGroup) {
  // A `pick` of 0 accepts the preselected kind. In the last case a kind is chosen and then
  // cancelled, and the result must be 2 and not the chosen id, or the caller would go on to open a
  // group.
  const struct {
    int pick;
    int button;
    INT_PTR result;
  } cases[] = {{0, IDOK, IDC_KIND_INDIVIDUAL},
               {IDC_KIND_GROUP, IDOK, IDC_KIND_GROUP},
               {IDC_KIND_GROUP, IDCANCEL, 2}};
  for (const auto& c : cases) {
    const INT_PTR result = RunModal(
        [] {
          return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ENTRY_KIND),
                                 nullptr, NewEntryDlgProc, 0);
        },
        [&] {
          HWND dlg = WaitForWindow(L"Nova Entrada");
          ASSERT_NE(dlg, nullptr);
          EXPECT_TRUE(IsChecked(dlg, IDC_KIND_INDIVIDUAL));
          EXPECT_FALSE(IsChecked(dlg, IDC_KIND_GROUP));
          if (c.pick != 0) Click(dlg, c.pick);
          Click(dlg, c.button);
        });
    EXPECT_EQ(result, c.result);
  }
}

}  // namespace
