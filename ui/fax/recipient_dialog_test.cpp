// The recipient dialog shown from its template and driven like a user.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_dialogs_test_support.h"

using namespace ui_driver;
using namespace fax_test;

namespace {
const wchar_t kCaption[] = L"Destinatário do Fax";
const wchar_t kAddCaption[] = L"Adicionar Destinatário à Lista";
const wchar_t kDirCaption[] = L"Adicionar ao Diretório";

// Gives a path as the bytes expected in RFD.INI. The buffer allows two bytes per character, and
// length -1 converts the terminator too, so the returned string ends there.
std::string ToAnsi(const std::wstring& w) {
  char buf[MAX_PATH * 2] = {};
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
  return buf;
}
using Strings = std::vector<std::wstring>;

// RunModal gets a script that finds the open dialog by its caption, works its controls and leaves
// by OK or cancel, which ends the modal call. What remains in FaxJob() and on disk can be checked
// afterwards. A failed ASSERT_NE returns from the script alone, not from the test.
class RecipientDialog : public FaxDialogTest {};

// Opening the dialog creates the directory file and shows its path. Cancel gives result 0 yet
// leaves the added recipient in the job's list, so a caller must go by the result and not by the
// count.
TEST_F(RecipientDialog, OpensEmptyWithANewDirectory) {
  FaxJob().list.recipientCount = 3;  // a list of an earlier job is never shown
  const INT_PTR result = RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(ListItems(dlg, IDC_RCP_LIST).empty());
    EXPECT_EQ(GetText(dlg, IDC_RCP_DIR_PATH), DefaultDirectory());
    EXPECT_TRUE(IsVisible(dlg, IDC_RCP_NUMBER_LABEL));
    EXPECT_FALSE(IsVisible(dlg, IDC_RCP_SPEED_LABEL_200));
    EXPECT_FALSE(IsVisible(dlg, IDC_RCP_SPEED_LABEL_999));
    EXPECT_FALSE(IsVisible(dlg, IDC_RCP_SCRATCH));
    EXPECT_FALSE(IsChecked(dlg, IDC_RCP_SPEED_DIAL));
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_RCP_NAME, EM_GETLIMITTEXT, 0, 0), 30);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_RCP_NUMBER, EM_GETLIMITTEXT, 0, 0), 30);
    for (int id : {IDC_RCP_INFO, IDC_RCP_REMOVE, IDC_RCP_COMM, IDC_RCP_ADD_TO_DIR}) {
      EXPECT_FALSE(IsEnabled(dlg, id)) << id;
    }
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD));
    EXPECT_EQ(FocusOf(dlg), Control(dlg, IDC_RCP_NAME));
    EXPECT_EQ(GetText(dlg, IDC_RCP_SPEED_DIAL), L"&Inserir Núm. Discagem Rápida");
    // The button was off for lack of a recipient; one is enough because the directory is usable.
    AddRecipient(dlg, L"Ana", L"123");
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD_TO_DIR));
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FaxJob().list.recipientCount, 1);
  // First use: an empty directory and the file that remembers it.
  EXPECT_EQ(ReadBytes(DefaultDirectory()), DirectoryHead());
  EXPECT_EQ(ReadBytes(WindowsFile(L"RFD.INI")), ToAnsi(DefaultDirectory()) + "\n");
}

// The directory file has a proper head but is held, so the failure comes from access and not from
// the format. The message appears before the dialog because locating and verifying run in OnInit.
TEST_F(RecipientDialog, WithoutAUsableDirectoryShowsNone) {
  WriteBytes(DefaultDirectory(), DirectoryHead());
  FileHeld held(DefaultDirectory());  // in use by another process
  RunModal(ShowRecipientDialog, [] {
    ExpectBox(L"Erro no Arquivo de Banco de Dados",
              L"Falha ao acessar Diretório de Fax - " + DefaultDirectory());
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(GetText(dlg, IDC_RCP_DIR_PATH), L"--Nenhum--");
    AddRecipient(dlg, L"Ana", L"123");
    // With one recipient listed, remove is on and storing is off, so the missing directory is what
    // disables it.
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_ADD_TO_DIR));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_REMOVE));
    Click(dlg, IDCANCEL);
  });
}

// Checks the filters by the text they leave and by a running total of beeps: 4 after the number, 2
// more for the brackets in the name, 2 more for the a and # in speed-dial mode. Switching the mode
// either way empties the number and changes its limit between 30 and 3.
TEST_F(RecipientDialog, FiltersTheNameAndTheNumberAsTyped) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    TypeChars(dlg, IDC_RCP_NUMBER, L"ab c,1[2]z");
    EXPECT_EQ(GetText(dlg, IDC_RCP_NUMBER), L"ABC12Z");
    EXPECT_EQ(Seen().beeps, 4);  // blank, comma, '[' and ']'; capitals need no beep
    TypeChars(dlg, IDC_RCP_NAME, L"Jo[ão]");
    EXPECT_EQ(GetText(dlg, IDC_RCP_NAME), L"João");
    EXPECT_EQ(Seen().beeps, 6);

    Click(dlg, IDC_RCP_SPEED_DIAL);  // speed-dial mode empties the number
    EXPECT_EQ(GetText(dlg, IDC_RCP_NUMBER), L"");
    EXPECT_TRUE(IsVisible(dlg, IDC_RCP_SPEED_LABEL_200));
    EXPECT_FALSE(IsVisible(dlg, IDC_RCP_NUMBER_LABEL));
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_RCP_NUMBER, EM_GETLIMITTEXT, 0, 0), 3);
    TypeChars(dlg, IDC_RCP_NUMBER, L"1a*#");
    EXPECT_EQ(GetText(dlg, IDC_RCP_NUMBER), L"1*");
    EXPECT_EQ(Seen().beeps, 8);

    Click(dlg, IDC_RCP_SPEED_DIAL);
    EXPECT_EQ(GetText(dlg, IDC_RCP_NUMBER), L"");
    EXPECT_TRUE(IsVisible(dlg, IDC_RCP_NUMBER_LABEL));
    EXPECT_FALSE(IsVisible(dlg, IDC_RCP_SPEED_LABEL_200));
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_RCP_NUMBER, EM_GETLIMITTEXT, 0, 0), 30);
    Click(dlg, IDCANCEL);
  });
}

// One typed number. With a message it must be refused and shown is not read; otherwise shown is
// the number expected between the quotes in the list.
struct SpeedCase {
  const wchar_t* typed;
  const wchar_t* message;  // nullptr: accepted
  const wchar_t* shown;
};
const wchar_t kWildcard[] =
    L"Número de discagem rápida inválido.\nO curinga (*) só pode ser usado nos formatos dd* ou "
    L"***.";
const wchar_t kRange[] = L"O número de discagem rápida informado não consta na escala.";

// Adds the cases one after another in a single dialog, so accepted rows pile up in the order typed
// and a refused number that added a row would spoil the final comparison. Leaves by OK, after
// which the caller can look at the recipients in FaxJob().
void RunSpeedDialCases(const std::vector<SpeedCase>& cases, int labelShown) {
  RunModal(ShowRecipientDialog, [&] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_RCP_SPEED_DIAL);
    EXPECT_TRUE(IsVisible(dlg, labelShown));
    Strings expected;
    for (const SpeedCase& c : cases) {
      SetText(dlg, IDC_RCP_NAME, L"Loja");
      // A refused number stays in the field, so it is emptied before the next one is typed.
      SetText(dlg, IDC_RCP_NUMBER, L"");
      TypeChars(dlg, IDC_RCP_NUMBER, c.typed);
      Click(dlg, IDC_RCP_ADD);
      if (c.message != nullptr) {
        ExpectBox(kAddCaption, c.message);
        EXPECT_EQ(GetText(dlg, IDC_RCP_NUMBER), c.typed) << "the edits keep their text";
        EXPECT_EQ(GetText(dlg, IDC_RCP_NAME), L"Loja");
      } else {
        expected.push_back(std::wstring(L"Loja <'") + c.shown + L"'>");
      }
    }
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), expected);
    Click(dlg, IDOK);
  });
}

// Covers both edges, 000 and 201, and both kinds of refusal: 1*2, *5 and * break the wildcard
// form, while the other refused numbers lie outside the range. Four of the ten cases are accepted,
// hence the count of 4 at the end.
TEST_F(RecipientDialog, SpeedDialRange200) {
  RunSpeedDialCases({{L"5", nullptr, L"005"},
                     {L"12*", nullptr, L"12*"},
                     {L"***", nullptr, L"***"},
                     {L"20*", nullptr, L"20*"},
                     {L"1*2", kWildcard, nullptr},
                     {L"*5", kWildcard, nullptr},
                     {L"*", kWildcard, nullptr},
                     {L"000", kRange, nullptr},
                     {L"201", kRange, nullptr},
                     {L"999", kRange, nullptr}},
                    IDC_RCP_SPEED_LABEL_200);
  const FaxRecipient& first = FaxJob().list.recipients[0];
  EXPECT_STREQ(first.faxNumber, "005");
  EXPECT_STREQ(first.name, "Loja");
  EXPECT_EQ(first.speedDial, 1);
  EXPECT_EQ(FaxJob().list.recipientCount, 4);
}

// The host values are set before the dialog opens because OnInit reads the range once. 999,
// refused with range 200, is now accepted, and 0 still lies below the range.
TEST_F(RecipientDialog, SpeedDialRange999) {
  SetHost(1, 1);
  RunSpeedDialCases({{L"999", nullptr, L"999"}, {L"99*", nullptr, L"99*"}, {L"0", kRange, nullptr}},
                    IDC_RCP_SPEED_LABEL_999);
}

// Fills the list to its limit, then removes one from the middle to show that the add button comes
// back and the slots close up. With row 10 gone, slot 10 holds R11 and the last slot, 48, holds
// number 1000 + 49 = 1049.
TEST_F(RecipientDialog, FiftyRecipientsAtMost) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    for (int i = 0; i < 50; ++i)
      AddRecipient(dlg, L"R" + std::to_wstring(i), std::to_wstring(1000 + i));
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST).size(), 50u);
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_ADD));
    SelectListItem(dlg, IDC_RCP_LIST, 10);
    Click(dlg, IDC_RCP_REMOVE);
    ExpectBox(L"Excluir Destinatários da Lista",
              L"Deseja excluir os destinatários de fax selecionados na lista?", IDYES);
    // The removal runs from a posted message, so the dialog has to settle before the rows are
    // counted.
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST).size(), 49u);
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD));
    Click(dlg, IDOK);
  });
  EXPECT_EQ(FaxJob().list.recipientCount, 49);
  EXPECT_STREQ(FaxJob().list.recipients[10].name, "R11");
  EXPECT_STREQ(FaxJob().list.recipients[48].faxNumber, "1049");
}

// The duplicate search ignores case, so JOSÉ with the same number raises the question. No leaves
// the edits filled, which is why a second click on add asks again without any typing; yes adds a
// second row.
TEST_F(RecipientDialog, AsksBeforeAddingTheSameRecipientAgain) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    AddRecipient(dlg, L"  José  ", L"123");  // blanks around the name are dropped
    AddRecipient(dlg, L"JOSÉ", L"123");
    ExpectBox(kAddCaption,
              L"Nome : JOSÉ\nNúm. Fax : 123\n\nO destinatário já existe na lista.\nAinda deseja "
              L"adicioná-lo?",
              IDNO);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), (Strings{L"José <123>"}));
    EXPECT_EQ(GetText(dlg, IDC_RCP_NAME), L"JOSÉ");
    Click(dlg, IDC_RCP_ADD);
    ExpectBox(kAddCaption,
              L"Nome : JOSÉ\nNúm. Fax : 123\n\nO destinatário já existe na lista.\nAinda deseja "
              L"adicioná-lo?",
              IDYES);
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), (Strings{L"José <123>", L"JOSÉ <123>"}));
    AddRecipient(dlg, L"   ", L"55");  // a name of blanks only
    // The name is trimmed to nothing, and the row keeps the space that separates name and number.
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST).back(), L" <55>");
    SetText(dlg, IDC_RCP_NAME, L"Sem número");
    Click(dlg, IDC_RCP_ADD);
    ExpectBox(kAddCaption, L"Informe um número de fax.");
    Settle(dlg);
    EXPECT_EQ(FocusOf(dlg), Control(dlg, IDC_RCP_NUMBER));
    Click(dlg, IDCANCEL);
  });
  // Names and numbers are kept in the ANSI code page (Windows-1252 here).
  EXPECT_STREQ(FaxJob().list.recipients[0].name, "Jos\xE9");
  EXPECT_STREQ(FaxJob().list.recipients[1].name, "JOS\xC9");
  EXPECT_STREQ(FaxJob().list.recipients[0].faxNumber, "123");
  EXPECT_EQ(FaxJob().list.recipients[0].sendKind, '0');
  EXPECT_EQ(FaxJob().list.recipients[0].printAtRelay, '0');
  EXPECT_EQ(FaxJob().list.recipients[0].speedDial, 0);
}
// Looks at where the selection lands after each removal. Deleting row 1 of 4 leaves 3 rows, so row
// 1 is selected and is now C. Deleting rows 1 and 2 of 3 leaves one row, so the selection falls
// back to row 0.
TEST_F(RecipientDialog, RemovingKeepsTheSelectionRule) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    // The names differ, so the shared number raises no duplicate question.
    for (const wchar_t* n : {L"A", L"B", L"C", L"D"}) AddRecipient(dlg, n, L"1");
    SelectListItem(dlg, IDC_RCP_LIST, 1);
    KeyDown(dlg, IDC_RCP_LIST, VK_DELETE);  // the Delete key takes the button's path
    ExpectBox(L"Excluir Destinatários da Lista",
              L"Deseja excluir os destinatários de fax selecionados na lista?", IDNO);
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST).size(), 4u);
    KeyDown(dlg, IDC_RCP_LIST, VK_DELETE);
    ExpectBox(L"Excluir Destinatários da Lista",
              L"Deseja excluir os destinatários de fax selecionados na lista?", IDYES);
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), (Strings{L"A <1>", L"C <1>", L"D <1>"}));
    EXPECT_EQ(ListSelection(dlg, IDC_RCP_LIST), (std::vector<int>{1}));  // the next one
    SelectListItem(dlg, IDC_RCP_LIST, 1);
    SelectListItem(dlg, IDC_RCP_LIST, 2, true);
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_COMM));  // two selected
    Click(dlg, IDC_RCP_REMOVE);
    ExpectBox(L"Excluir Destinatários da Lista",
              L"Deseja excluir os destinatários de fax selecionados na lista?", IDYES);
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), (Strings{L"A <1>"}));
    EXPECT_EQ(ListSelection(dlg, IDC_RCP_LIST), (std::vector<int>{0}));  // the new last one
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_COMM));
    Click(dlg, IDC_RCP_REMOVE);
    ExpectBox(L"Excluir Destinatários da Lista",
              L"Deseja excluir os destinatários de fax selecionados na lista?", IDYES);
    Settle(dlg);
    EXPECT_TRUE(ListItems(dlg, IDC_RCP_LIST).empty());
    for (int id : {IDC_RCP_REMOVE, IDC_RCP_ADD_TO_DIR, IDC_RCP_COMM, IDC_RCP_INFO}) {
      EXPECT_FALSE(IsEnabled(dlg, id)) << id;
    }
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD));
    Click(dlg, IDCANCEL);
  });
}

// Settings go off for a speed-dial recipient and for two selected rows. Remove and store depend on
// the count, so they stay on from the first recipient onwards. Details stay off because nothing is
// stored into the directory here.
TEST_F(RecipientDialog, EnablingRulesAfterEachStep) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    // Returns the button states in the order add, details, settings, remove, store in the
    // directory, which is how the rows of five below are to be read.
    auto enabled = [dlg] {
      std::vector<bool> e;
      for (int id : {IDC_RCP_ADD, IDC_RCP_INFO, IDC_RCP_COMM, IDC_RCP_REMOVE, IDC_RCP_ADD_TO_DIR}) {
        e.push_back(IsEnabled(dlg, id));
      }
      return e;
    };
    using E = std::vector<bool>;
    EXPECT_EQ(enabled(), (E{true, false, false, false, false}));
    AddRecipient(dlg, L"Ana", L"1");
    EXPECT_EQ(enabled(), (E{true, false, true, true, true}));
    Click(dlg, IDC_RCP_SPEED_DIAL);
    AddRecipient(dlg, L"Loja", L"7");
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST).back(), L"Loja <'007'>");
    EXPECT_EQ(enabled(), (E{true, false, false, true, true}));  // a speed-dial recipient
    SelectListItem(dlg, IDC_RCP_LIST, 0);
    EXPECT_EQ(enabled(), (E{true, false, true, true, true}));
    SelectListItem(dlg, IDC_RCP_LIST, 1, true);
    EXPECT_EQ(enabled(), (E{true, false, false, true, true}));
    Click(dlg, IDCANCEL);
  });
}

// Both rounds make the same input, the first left by cancel and the second by OK, so the
// difference in the stored recipient comes from the button. The host values are set first because
// OnInit picks the modes.
TEST_F(RecipientDialog, CommunicationSettingsOfTheSelectedRecipient) {
  SetHost(0, 0);  // no G4: two modes
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    AddRecipient(dlg, L"Ana", L"123");
    Click(dlg, IDC_RCP_COMM);
    HWND comm = WaitForWindow(L"Configuração da Comunicação - Ana <123>");
    ASSERT_NE(comm, nullptr);
    EXPECT_EQ(ListItems(comm, IDC_COMM_MODE), (Strings{L"G3 - Auto", L"F4800"}));
    SelectListItem(comm, IDC_COMM_MODE, 1);
    TypeChars(comm, IDC_COMM_FCODE, L"12");
    Click(comm, IDCANCEL);  // thrown away
    Settle(dlg);
    // The changes went into the shared working copy, which is not copied back after cancel.
    EXPECT_EQ(FaxJob().list.recipients[0].commMode, 0);
    EXPECT_STREQ(FaxJob().list.recipients[0].fCode, "");
    Click(dlg, IDC_RCP_COMM);
    comm = WaitForWindow(L"Configuração da Comunicação - Ana <123>");
    ASSERT_NE(comm, nullptr);
    SelectListItem(comm, IDC_COMM_MODE, 1);
    TypeChars(comm, IDC_COMM_FCODE, L"12");
    Click(comm, IDOK);
    Settle(dlg);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), (Strings{L"Ana <123>"}));
    Click(dlg, IDOK);
  });
  EXPECT_EQ(FaxJob().list.recipients[0].commMode, 1);
  EXPECT_STREQ(FaxJob().list.recipients[0].fCode, "12");
}

// OK with an empty list gives a message and keeps the dialog open. Later the edits hold a second
// name and number, and OK passes over them, so one recipient remains.
TEST_F(RecipientDialog, OkNeedsARecipientAndHelpIsClosedOnExit) {
  const INT_PTR result = RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDOK);
    ExpectBox(L"Trabalho de Fax",
              L"O número de fax não foi inserido.\nO Trabalho de Fax não pode ser enviado.");
    EXPECT_TRUE(IsWindow(dlg));
    Click(dlg, IDC_RCP_HELP);
    SetText(dlg, IDC_RCP_NUMBER, L"321");
    Click(dlg, IDC_RCP_ADD);
    SetText(dlg, IDC_RCP_NAME, L"Ainda no campo");  // text left in the edits is not added
    SetText(dlg, IDC_RCP_NUMBER, L"999");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(FaxJob().list.recipientCount, 1);
  EXPECT_STREQ(FaxJob().list.recipients[0].faxNumber, "321");
  // One call opened the help, and leaving the dialog by OK made the second, which closes it.
  ASSERT_EQ(Seen().help.size(), 2u);
  EXPECT_EQ(Seen().help[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(Seen().help[0].data, 15500u);
  EXPECT_EQ(Seen().help[1].command, static_cast<UINT>(HELP_QUIT));
}

// A group that names the same recipient as the individual record. The literal is cut after the
// escapes because a hex escape takes in the hex digits that follow: \x03 directly before BRUNO
// would swallow the B.
const std::string kGroup =
    "\x02"
    "Filiais\x03"
    "BRUNO\x03"
    "456\x03\x04";

// Three recipients give three outcomes: Ana is stored without a question, Bruno matches the stored
// BRUNO and is asked about, Loja is a speed-dial number and is passed over. The rows are handled
// in order, so the question precedes the information.
TEST_F(RecipientDialog, AddingToTheDirectory) {
  WriteBytes(DefaultDirectory(), DirectoryHead() + kGroup + IndividualRecord("BRUNO", "456"));
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    AddRecipient(dlg, L"Ana", L"123");
    AddRecipient(dlg, L"Bruno", L"456");
    Click(dlg, IDC_RCP_SPEED_DIAL);
    AddRecipient(dlg, L"Loja", L"5");
    // The speed-dial recipient alone.
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    ExpectBox(kDirCaption,
              L"A entrada de discagem rápida não pode ser adicionada ao Diretório de Fax.");
    Settle(dlg);
    EXPECT_EQ(ReadBytes(DefaultDirectory()),
              DirectoryHead() + kGroup + IndividualRecord("BRUNO", "456"));
    // All three: a question for the name already stored, then one information.
    for (int i = 0; i < 3; ++i) SelectListItem(dlg, IDC_RCP_LIST, i, i > 0);
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    ExpectBox(kDirCaption,
              L"Nome : Bruno\nNúm. Fax : 456\n\nO nome do destinatário já existe no Diretório de "
              L"Fax atual.\nDeseja substituí-lo?",
              IDYES);
    ExpectBox(kDirCaption,
              L"A sua seleção contém uma ou mais entradas de discagem rápida.\nEssas entradas de "
              L"discagem rápida não serão adicionadas ao Diretório de Fax.");
    Settle(dlg);
    // Stored recipients now have details to show.
    SelectListItem(dlg, IDC_RCP_LIST, 0);
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_INFO));
    SelectListItem(dlg, IDC_RCP_LIST, 2);
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_INFO));
    // Cancel does not take back what was written to the directory.
    Click(dlg, IDCANCEL);
  });
  // Ana appended; Bruno replaced, so written anew at the end; the group untouched.
  EXPECT_EQ(
      ReadBytes(DefaultDirectory()),
      DirectoryHead() + kGroup + IndividualRecord("Ana", "123") + IndividualRecord("Bruno", "456"));
}

// Settings made before storing must reach the file, which shows that the recipient as it stands in
// the list is written, not a fresh template.
TEST_F(RecipientDialog, AddingWithCommunicationSettingsStoresThem) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    AddRecipient(dlg, L"Vendas", L"123");
    Click(dlg, IDC_RCP_COMM);
    HWND comm = WaitForWindow(L"Configuração da Comunicação - Vendas <123>");
    ASSERT_NE(comm, nullptr);
    Click(comm, IDC_COMM_SECURE);
    TypeChars(comm, IDC_COMM_MAILBOX, L"12");
    Click(comm, IDOK);
    Settle(dlg);
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    // The directory was created on opening and has no entries yet, so there is no replace
    // question.
    ExpectNoMessageBox();
    Click(dlg, IDCANCEL);
  });
  // Secure send '4', mailbox 12: the fields after the mode.
  EXPECT_EQ(ReadBytes(DefaultDirectory()), DirectoryHead() +
                                               "\x01Vendas\x03"
                                               "123\x03\x03\x03\x03\x03"
                                               "4\x03"
                                               "0\x03\x03"
                                               "0\x03"
                                               "0\x03"
                                               "12\x03\x03\x03\x03\x04");
}

// Failures that happen while the question about a stored name is open: the listing went
// well, then the store's write fails.
TEST_F(RecipientDialog, DirectoryFailuresByStatus) {
  // The starting content of every case. ANA, added below, matches this entry because case is
  // ignored, and that brings up the question.
  const std::string stored = DirectoryHead() + IndividualRecord("Ana", "123");
  const std::wstring path = DefaultDirectory();
  const std::wstring temporary = WindowsFile(L"DEFAULT.TMP");
  const std::wstring numberedTemporaries[] = {
      WindowsFile(L"DEFAULT.TM1"), WindowsFile(L"DEFAULT.TM2"), WindowsFile(L"DEFAULT.TM3"),
      WindowsFile(L"DEFAULT.TM4")};
  // fail runs while the question is open and may return a file hold, which lasts until the script
  // resets it. unchanged is false where the case itself overwrites the file, so the stored bytes
  // cannot be expected afterwards.
  const struct {
    const char* what;
    std::function<std::unique_ptr<FileHeld>()> fail;
    std::wstring text;
    bool unchanged;
  } cases[] = {
      {"file in use", [&] { return std::make_unique<FileHeld>(path); },
       L"Falha ao acessar Diretório de Fax - " + path, true},
      {"no memory",
       [] {
         // An allocator that returns null makes the store run out of memory. The script below sets
         // it back to malloc once the message has been seen.
         DirectoryModule().store.SetAllocator([](size_t) -> void* { return nullptr; });
         return std::unique_ptr<FileHeld>();
       },
       L"Não há memória suficiente para continuar.", true},
      {"every temporary name in use",
       [&] {
         // The first name held by another process, the numbered ones taken by folders.
         WriteBytes(temporary, "x");
         // A folder with a file in it cannot be removed by a plain delete, so its name stays
         // taken.
         for (const std::wstring& folder : numberedTemporaries) {
           CreateDirectoryW(folder.c_str(), nullptr);
           WriteBytes(folder + L"\\x", "x");
         }
         return std::make_unique<FileHeld>(temporary);
       },
       L"Não há espaço em disco suficiente para continuar.", true},
      {"no directory file any more",
       [&] {
         // The file is exchanged after the listing has succeeded, so the format error arises in
         // the write.
         WriteBytes(path, "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2001\n");
         return std::unique_ptr<FileHeld>();
       },
       L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " + path, false},
  };
  for (const auto& c : cases) {
    WriteBytes(path, stored);
    RunModal(ShowRecipientDialog, [&] {
      HWND dlg = WaitForWindow(kCaption);
      ASSERT_NE(dlg, nullptr);
      AddRecipient(dlg, L"ANA", L"123");
      AddRecipient(dlg, L"Bia", L"124");
      SelectListItem(dlg, IDC_RCP_LIST, 0);
      SelectListItem(dlg, IDC_RCP_LIST, 1, true);
      Click(dlg, IDC_RCP_ADD_TO_DIR);
      // Waiting and answering are separate steps here, so that the failure can be set up between
      // the listing and the write.
      const MessageBoxInfo question = WaitForMessageBox();
      EXPECT_NE(question.text.find(L"já existe no Diretório de Fax atual"), std::wstring::npos);
      std::unique_ptr<FileHeld> failure = c.fail();
      Answer(question, IDYES);
      ExpectBox(kDirCaption, c.text);
      Settle(dlg);
      ExpectNoMessageBox();  // the first failing add stops: Bia is not tried
      // Allocator and hold are put back before the dialog is left, and the file has to be free
      // again before ReadBytes opens it.
      DirectoryModule().store.SetAllocator(&std::malloc);
      failure.reset();
      Click(dlg, IDCANCEL);
    });
    for (const std::wstring& folder : numberedTemporaries) {
      // RemoveDirectoryW needs an empty folder, so the file inside goes first. In cases that made
      // no folders both calls simply fail.
      DeleteFileW((folder + L"\\x").c_str());
      RemoveDirectoryW(folder.c_str());
    }
    if (c.unchanged) {
      EXPECT_EQ(ReadBytes(path), stored) << c.what << ": the directory is as it was";
    }
    EXPECT_EQ(ReadBytes(path).find("Bia"), std::string::npos) << c.what;
  }
}

// Holding the file after the dialog has opened makes the listing fail instead of the locating. Two
// messages follow, the listing's own and then the general one of the add operation. Once the hold
// has ended, the same click without a selection gives a third message, and the file still has just
// its head.
TEST_F(RecipientDialog, DirectoryThatCannotBeListed) {
  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    AddRecipient(dlg, L"Ana", L"123");
    {
      FileHeld held(DefaultDirectory());
      Click(dlg, IDC_RCP_ADD_TO_DIR);
      ExpectBox(L"Erro no Arquivo de Banco de Dados",
                L"Arquivo de dados do Diretório de Fax não localizado - " + DefaultDirectory());
      ExpectBox(kDirCaption,
                L"Falha ao adicionar os destinatários selecionados ao Diretório de Fax atual.");
      Settle(dlg);
    }
    // Adding Ana selected her row, so the selection has to be cleared by hand to reach the message
    // for an empty one.
    SendDlgItemMessageW(dlg, IDC_RCP_LIST, LB_SETSEL, FALSE, -1);
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    ExpectBox(kDirCaption,
              L"Pelo menos um destinatário deve ser selecionado na lista para fazer uma adição ao "
              L"Diretório de Fax atual.");
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(ReadBytes(DefaultDirectory()), DirectoryHead());
}
}  // namespace
