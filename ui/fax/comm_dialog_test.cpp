// The communication settings dialog shown from its template and driven like a user. The
// record it edits is the working record; the tests open it from outside the recipient
// dialog (plain title, the directory's mode list) or over a recipient dialog.
#include <cstring>
#include <string>
#include <vector>

#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_dialogs_test_support.h"
#include "ui/frame/ui_module.h"

using namespace ui_driver;
using namespace fax_test;

namespace {
// The title without an owner window; over a recipient dialog the last test expects the same words
// followed by the recipient's name and number.
const wchar_t kCaption[] = L"Configuração da Comunicação";
const wchar_t kRelayCaption[] = L"Configurações de Retransmissão de Fax Inválidas";
const wchar_t kSecureCaption[] = L"Configurações de Fax Protegido Inválidas";
const wchar_t kMailboxText[] =
    L"Uma ID de caixa postal (1 - 200) deve ser inserida para o Envio de Fax Protegido.";
const wchar_t kPasswordText[] =
    L"Uma senha de 4 dígitos deve ser inserida para o Envio de Fax Protegido.";
const wchar_t kStationText[] =
    L"Uma ID de estação de retransmissão (1 - 99) deve ser inserida para o Envio de "
    L"Retransmissão de Fax.";
const wchar_t kNoDestText[] =
    L"A ID de destino deve ser adicionada à Lista de Destino do Envio de Retransmissão de Fax.";
const wchar_t kStarDigitText[] =
    L"Não é necessário adicionar um dígito após '*' (discagem rápida) quando for inserir um "
    L"número de discagem rápida na Lista de Destino do Envio de Retransmissão de Fax.";
const wchar_t kRangeText[] =
    L"Uma ID de destino entre 1 - 99 deve ser inserida para o Envio de Retransmissão de Fax.";
const wchar_t kGroupText[] =
    L"Uma ID de destino de grupo entre 1 - 9 deve ser inserida para o Envio de Retransmissão de "
    L"Fax.";
using Strings = std::vector<std::wstring>;

// A test prepares working(), drives the dialog and then reads the outcome back from the same
// record, which the dialog edits in place even when it is cancelled.
class CommDialog : public FaxDialogTest {
 protected:
  FaxRecipient& working() { return DirectoryModule().recipient; }
  // ShowComm does not return until the dialog ends, so the user's steps are passed in as a
  // callback. The result is 1 after OK and 2 after Cancel.
  INT_PTR Run(const std::function<void(HWND)>& drive) {
    return RunModal([] { return ShowComm(nullptr); },
                    [&] {
                      HWND dlg = WaitForWindow(kCaption);
                      // A failed ASSERT_NE returns from this lambda only, which is enough to keep
                      // drive from being called with a null window.
                      ASSERT_NE(dlg, nullptr);
                      drive(dlg);
                    });
  }
  void SetUp() override {
    FaxDialogTest::SetUp();
    // The record outlives a single test, so it is emptied before each one; otherwise a send kind
    // or destination list left behind would change how the next dialog opens.
    working() = EmptyFaxRecipient();
    std::strcpy(working().name, "Ana");
    std::strcpy(working().faxNumber, "123");
  }
};

TEST_F(CommDialog, OpensWithTheRecordShown) {
  FaxRecipient& r = working();
  r.sendKind = '1';
  std::strcpy(r.relayStationId, "7");
  r.printAtRelay = '1';
  r.relayDestCount = 2;
  // Destination ids are stored back to back, three characters each with no separator: these six
  // bytes are "005" and "0#3", matching the count of 2.
  std::memcpy(r.relayDests, "0050#3", 6);
  std::strcpy(r.fCode, "99");
  std::strcpy(r.fCodePassword, "1*#");
  // The mode is the index of the list entry, so 2 selects the third one, G4 - Auto.
  r.commMode = 2;
  const INT_PTR result = Run([](HWND dlg) {
    EXPECT_EQ(ListItems(dlg, IDC_COMM_MODE), (Strings{L"G3 - Auto", L"F4800", L"G4 - Auto"}));
    EXPECT_EQ(ListSelection(dlg, IDC_COMM_MODE), (std::vector<int>{2}));
    EXPECT_EQ(GetText(dlg, IDC_COMM_FCODE), L"99");
    EXPECT_EQ(GetText(dlg, IDC_COMM_FCODE_PW), L"1*#");
    EXPECT_TRUE(IsChecked(dlg, IDC_COMM_RELAY));
    EXPECT_FALSE(IsChecked(dlg, IDC_COMM_SECURE));
    // The group label is hidden as well, although "0#3" is a group id: the dialog opens in
    // single-destination entry whatever the list holds.
    for (int id : {IDC_COMM_MAILBOX_LABEL, IDC_COMM_MAILBOX, IDC_COMM_MAILBOX_PW_LABEL,
                   IDC_COMM_MAILBOX_PW, IDC_COMM_GROUP_LABEL}) {
      EXPECT_FALSE(IsVisible(dlg, id)) << id;
    }
    for (int id : {IDC_COMM_STATION, IDC_COMM_PRINT_AT_RELAY, IDC_COMM_GROUP, IDC_COMM_DEST_LABEL,
                   IDC_COMM_DEST, IDC_COMM_DEST_LIST}) {
      EXPECT_TRUE(IsVisible(dlg, id)) << id;
    }
    EXPECT_EQ(GetText(dlg, IDC_COMM_STATION), L"7");
    EXPECT_TRUE(IsChecked(dlg, IDC_COMM_PRINT_AT_RELAY));
    EXPECT_EQ(ListItems(dlg, IDC_COMM_DEST_LIST), (Strings{L"005", L"0#3"}));
    EXPECT_TRUE(IsEnabled(dlg, IDC_COMM_DEST_ADD));
    EXPECT_TRUE(IsEnabled(dlg, IDC_COMM_DEST_REMOVE));
    // The limits match the longest valid entries: three characters for mailbox 200, four for a
    // password, two for station 99.
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_MAILBOX, EM_GETLIMITTEXT, 0, 0), 3);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_MAILBOX_PW, EM_GETLIMITTEXT, 0, 0), 4);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_STATION, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_FCODE, EM_GETLIMITTEXT, 0, 0), 20);
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_DEST, EM_GETLIMITTEXT, 0, 0), 2);
    EXPECT_EQ(FocusOf(dlg), Control(dlg, IDOK));
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
}

TEST_F(CommDialog, SecureSendValidation) {
  // The ids lie on both sides of the limits: 0 and 201 fail, 1 and 200 pass. A password may be
  // left empty, but 2 or 3 digits are refused. The last row has to be an accepted one, because the
  // checks after the loop read the values it leaves.
  const struct {
    const wchar_t* id;
    const wchar_t* password;
    const wchar_t* message;  // nullptr: accepted
    int focus;
  } cases[] = {
      {L"0", L"", kMailboxText, IDC_COMM_MAILBOX},
      {L"201", L"", kMailboxText, IDC_COMM_MAILBOX},
      {L"", L"", kMailboxText, IDC_COMM_MAILBOX},
      {L"1", L"12", kPasswordText, IDC_COMM_MAILBOX_PW},
      {L"200", L"123", kPasswordText, IDC_COMM_MAILBOX_PW},
      {L"1", L"", nullptr, 0},
      {L"200", L"1234", nullptr, 0},
  };
  for (const auto& c : cases) {
    working() = EmptyFaxRecipient();
    const INT_PTR result = Run([&](HWND dlg) {
      Click(dlg, IDC_COMM_SECURE);
      EXPECT_TRUE(IsVisible(dlg, IDC_COMM_MAILBOX));
      TypeChars(dlg, IDC_COMM_MAILBOX, c.id);
      TypeChars(dlg, IDC_COMM_MAILBOX_PW, c.password);
      Click(dlg, IDOK);
      // A refused OK leaves the dialog open, so the case must answer the box and then cancel;
      // otherwise the modal call would not return.
      if (c.message != nullptr) {
        ExpectBox(kSecureCaption, c.message);
        Settle(dlg);
        EXPECT_EQ(FocusOf(dlg), Control(dlg, c.focus));
        Click(dlg, IDCANCEL);
      }
    });
    EXPECT_EQ(result, c.message ? 2 : 1) << "id " << c.id;
    // This holds for the cancelled cases too: ticking the box changes the record at once and
    // Cancel does not take it back.
    EXPECT_EQ(working().sendKind, '4');
  }
  // These are the values of the last row, since the record is emptied before each case.
  EXPECT_STREQ(working().mailboxId, "200");
  EXPECT_STREQ(working().mailboxPassword, "1234");
}

TEST_F(CommDialog, RelaySendValidation) {
  // An empty station counts as 0 and gets the same message. The third row has a valid station, so
  // the check moves on to the missing destination and puts the focus on its field.
  const struct {
    const wchar_t* station;
    const wchar_t* dest;  // nullptr: no destination added
    const wchar_t* message;
    int focus;
  } cases[] = {
      {L"0", L"5", kStationText, IDC_COMM_STATION},
      {L"", L"5", kStationText, IDC_COMM_STATION},
      {L"7", nullptr, kNoDestText, IDC_COMM_DEST},
      {L"7", L"5", nullptr, 0},
  };
  for (const auto& c : cases) {
    // Without this the second case would open with relay send already ticked, and the click below
    // would turn it off.
    working() = EmptyFaxRecipient();
    const INT_PTR result = Run([&](HWND dlg) {
      Click(dlg, IDC_COMM_RELAY);
      TypeChars(dlg, IDC_COMM_STATION, c.station);
      if (c.dest != nullptr) {
        TypeChars(dlg, IDC_COMM_DEST, c.dest);
        Click(dlg, IDC_COMM_DEST_ADD);
      }
      Click(dlg, IDOK);
      if (c.message != nullptr) {
        ExpectBox(kRelayCaption, c.message);
        Settle(dlg);
        EXPECT_EQ(FocusOf(dlg), Control(dlg, c.focus));
        Click(dlg, IDCANCEL);
      }
    });
    EXPECT_EQ(result, c.message ? 2 : 1);
  }
  EXPECT_STREQ(working().relayStationId, "7");
  // Just one destination, from the last row; the typed "5" is stored padded as "005".
  EXPECT_EQ(working().relayDestCount, 1);
  EXPECT_EQ(std::string(working().relayDests, 3), "005");
}

TEST_F(CommDialog, DestinationFormsAndErrors) {
  const INT_PTR result = Run([](HWND dlg) {
    Click(dlg, IDC_COMM_RELAY);
    TypeChars(dlg, IDC_COMM_STATION, L"9");
    // Covers the accepted single forms: one digit, two digits, one star, two stars, and a digit
    // before a star. The closing "5" repeats the first entry. An accepted Add empties the field,
    // so each text starts fresh.
    for (const wchar_t* typed : {L"5", L"12", L"*", L"**", L"5*", L"5"}) {
      TypeChars(dlg, IDC_COMM_DEST, typed);
      Click(dlg, IDC_COMM_DEST_ADD);
      EXPECT_EQ(FocusOf(dlg), Control(dlg, IDOK));
    }
    ExpectNoMessageBox();  // the second 5 is silently not added
    EXPECT_EQ(ListItems(dlg, IDC_COMM_DEST_LIST),
              (Strings{L"005", L"012", L"00*", L"0**", L"05*"}));
    // The selection stays on index 4, the last id really added; the refused duplicate does not
    // move it to the existing "005".
    EXPECT_EQ(ListSelection(dlg, IDC_COMM_DEST_LIST), (std::vector<int>{4}));
    EXPECT_EQ(GetText(dlg, IDC_COMM_DEST), L"5") << "an id already listed stays in the field";
    // The duplicate "5" is still in the field and would mix with the next typed text.
    SetText(dlg, IDC_COMM_DEST, L"");
    // "*5" has a digit after the star and gets its own message, while "0" is a plain number
    // outside 1 - 99.
    for (auto [typed, text] : {std::pair{L"*5", kStarDigitText}, std::pair{L"0", kRangeText}}) {
      TypeChars(dlg, IDC_COMM_DEST, typed);
      Click(dlg, IDC_COMM_DEST_ADD);
      ExpectBox(kRelayCaption, text);
      Settle(dlg);
      EXPECT_EQ(FocusOf(dlg), Control(dlg, IDC_COMM_DEST));
      SetText(dlg, IDC_COMM_DEST, L"");
    }
    // Typed characters: a letter beeps and vanishes.
    const int beeps = Seen().beeps;
    TypeChars(dlg, IDC_COMM_DEST, L"a1");
    EXPECT_EQ(GetText(dlg, IDC_COMM_DEST), L"1");
    EXPECT_EQ(Seen().beeps, beeps + 1);
    // Group send: a text left from before is refused, 5 becomes 0#5.
    SetText(dlg, IDC_COMM_DEST, L"12");
    Click(dlg, IDC_COMM_GROUP);
    EXPECT_TRUE(IsVisible(dlg, IDC_COMM_GROUP_LABEL));
    EXPECT_FALSE(IsVisible(dlg, IDC_COMM_DEST_LABEL));
    // The lower limit restrains typing only. An edit control does not shorten text it already
    // holds, so "12" survives the switch and Add itself has to refuse it.
    EXPECT_EQ(SendDlgItemMessageW(dlg, IDC_COMM_DEST, EM_GETLIMITTEXT, 0, 0), 1);
    EXPECT_EQ(GetText(dlg, IDC_COMM_DEST), L"12");
    Click(dlg, IDC_COMM_DEST_ADD);
    ExpectBox(kRelayCaption, kGroupText);
    SetText(dlg, IDC_COMM_DEST, L"");
    // Outside group send the star is a valid character, so the filter must depend on the group
    // box.
    TypeChars(dlg, IDC_COMM_DEST, L"*");
    EXPECT_EQ(GetText(dlg, IDC_COMM_DEST), L"") << "no '*' in a group id";
    for (auto [typed, text] : {std::pair{L"0", kGroupText}}) {
      TypeChars(dlg, IDC_COMM_DEST, typed);
      Click(dlg, IDC_COMM_DEST_ADD);
      ExpectBox(kRelayCaption, text);
      SetText(dlg, IDC_COMM_DEST, L"");
    }
    TypeChars(dlg, IDC_COMM_DEST, L"5");
    Click(dlg, IDC_COMM_DEST_ADD);
    // The new id goes to the end, and single and group ids share one list.
    EXPECT_EQ(ListItems(dlg, IDC_COMM_DEST_LIST).back(), L"0#5");
    Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  // Five single ids and one group id, so 6 * 3 = 18 characters are in use and the terminator is at
  // index 18.
  EXPECT_EQ(working().relayDestCount, 6);
  EXPECT_EQ(std::string(working().relayDests, 18), "00501200*0**05*0#5");
  EXPECT_EQ(working().relayDests[18], '\0');
}

TEST_F(CommDialog, TwentyDestinationsAtMost) {
  Run([](HWND dlg) {
    Click(dlg, IDC_COMM_RELAY);
    // With an empty list there is nothing to remove, so the button starts disabled.
    EXPECT_FALSE(IsEnabled(dlg, IDC_COMM_DEST_REMOVE));
    for (int i = 1; i <= 20; ++i) {
      // The numbers 1 to 20 give twenty different ids, "001" to "020"; a repeated one would not be
      // added and the list would stay short.
      SetText(dlg, IDC_COMM_DEST, std::to_wstring(i));
      Click(dlg, IDC_COMM_DEST_ADD);
    }
    EXPECT_EQ(ListItems(dlg, IDC_COMM_DEST_LIST).size(), 20u);
    EXPECT_FALSE(IsEnabled(dlg, IDC_COMM_DEST_ADD));
    EXPECT_TRUE(IsEnabled(dlg, IDC_COMM_DEST_REMOVE));
    // Index 19 is the last entry, "020". Removing it frees one place, so Add is enabled again, and
    // the selection falls back to index 18.
    SelectListItem(dlg, IDC_COMM_DEST_LIST, 19);
    Click(dlg, IDC_COMM_DEST_REMOVE);
    EXPECT_TRUE(IsEnabled(dlg, IDC_COMM_DEST_ADD));
    EXPECT_EQ(ListSelection(dlg, IDC_COMM_DEST_LIST), (std::vector<int>{18}));
    Click(dlg, IDCANCEL);
  });
  // The removal has reached the record although the dialog was cancelled.
  EXPECT_EQ(working().relayDestCount, 19);
  EXPECT_EQ(std::string(working().relayDests, 3), "001");
  // Offset 54 is 18 * 3, the start of the nineteenth id. Offset 57 is where the removed twentieth
  // began, and it must be zero again so that no stale id follows the list.
  EXPECT_EQ(std::string(working().relayDests + 54, 3), "019");
  EXPECT_EQ(working().relayDests[57], '\0');
}

TEST_F(CommDialog, SecureAndRelaySendAreExclusiveAndKeepTheirValues) {
  Run([](HWND dlg) {
    Click(dlg, IDC_COMM_SECURE);
    TypeChars(dlg, IDC_COMM_MAILBOX, L"12");
    Click(dlg, IDC_COMM_RELAY);
    // Ticking one kind of send unticks the other and swaps the visible fields.
    EXPECT_FALSE(IsChecked(dlg, IDC_COMM_SECURE));
    EXPECT_FALSE(IsVisible(dlg, IDC_COMM_MAILBOX));
    EXPECT_TRUE(IsVisible(dlg, IDC_COMM_STATION));
    TypeChars(dlg, IDC_COMM_STATION, L"3");
    Click(dlg, IDC_COMM_SECURE);
    EXPECT_FALSE(IsChecked(dlg, IDC_COMM_RELAY));
    EXPECT_FALSE(IsVisible(dlg, IDC_COMM_STATION));
    EXPECT_FALSE(IsVisible(dlg, IDC_COMM_DEST_LABEL));
    // Hiding a field keeps its text, so switching back and forth loses nothing.
    EXPECT_EQ(GetText(dlg, IDC_COMM_MAILBOX), L"12");
    Click(dlg, IDC_COMM_RELAY);
    EXPECT_EQ(GetText(dlg, IDC_COMM_STATION), L"3");
    Click(dlg, IDC_COMM_RELAY);  // off again: no special send
    EXPECT_FALSE(IsVisible(dlg, IDC_COMM_STATION));
    Click(dlg, IDOK);
  });
  // With both boxes off the send kind is '0', yet the mailbox and station typed earlier are still
  // stored. Code reading the record must therefore go by the kind, not by whether these fields are
  // filled.
  EXPECT_EQ(working().sendKind, '0');
  EXPECT_STREQ(working().mailboxId, "12");
  EXPECT_STREQ(working().relayStationId, "3");
}

TEST_F(CommDialog, FCodeFilters) {
  Run([](HWND dlg) {
    TypeChars(dlg, IDC_COMM_FCODE, L"1a*#2");
    // The F-code takes digits only, so 'a', '*' and '#' are dropped with a beep each.
    EXPECT_EQ(GetText(dlg, IDC_COMM_FCODE), L"12");
    TypeChars(dlg, IDC_COMM_FCODE_PW, L"1a*#2");
    // Three beeps come from the F-code and one from the password, which refuses only the letter.
    EXPECT_EQ(Seen().beeps, 4);
    Click(dlg, IDOK);
  });
  EXPECT_STREQ(working().fCode, "12");
  EXPECT_STREQ(working().fCodePassword, "1*#2");
}

TEST_F(CommDialog, ModeListOfTheRecipientDialogAndItsTitle) {
  SetHost(0, 0);
  working().commMode = 2;  // not offered without G4
  working().speedDial = 1;
  std::strcpy(working().faxNumber, "005");
  // A recipient dialog as the owner, the way it opens the settings.
  HWND owner = CreateDialogParamW(UiInstance(), MAKEINTRESOURCEW(IDD_FAX_RECIPIENT), nullptr,
                                  RecipientDlgProc, 0);
  // This owner is modeless, so the test has to destroy it itself once the settings dialog has
  // returned.
  ASSERT_NE(owner, nullptr);
  const INT_PTR result =
      RunModal([owner] { return ShowComm(owner); },
               [] {
                 // The number stands in quotes because the recipient is a speed dial.
                 HWND dlg = WaitForWindow(L"Configuração da Comunicação - Ana <'005'>");
                 ASSERT_NE(dlg, nullptr);
                 EXPECT_EQ(ListItems(dlg, IDC_COMM_MODE), (Strings{L"G3 - Auto", L"F4800"}));
                 // The stored mode 2 lies beyond this two-entry list, so the dialog falls back to
                 // the first entry.
                 EXPECT_EQ(ListSelection(dlg, IDC_COMM_MODE), (std::vector<int>{0}));
                 Click(dlg, IDC_COMM_HELP);
                 Click(dlg, IDCANCEL);
               });
  DestroyWindow(owner);
  EXPECT_EQ(result, 2);
  // The fallback to mode 0 is written to the record as well, although the dialog was cancelled.
  EXPECT_EQ(working().commMode, 0);
  // One call opened the help and a second closed it when the dialog ended.
  ASSERT_EQ(Seen().help.size(), 2u);
  EXPECT_EQ(Seen().help[0].data, 15508u);
  EXPECT_EQ(Seen().help[1].command, static_cast<UINT>(HELP_QUIT));
}
}  // namespace
