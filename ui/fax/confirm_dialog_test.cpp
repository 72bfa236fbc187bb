// The job confirmation shown from its template and driven like a user.
#include <cstring>
#include <string>
#include <vector>

#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_dialogs_test_support.h"

using namespace ui_driver;
using namespace fax_test;

namespace {
const wchar_t kCaption[] = L"Confirmação do Trabalho de Fax";

// Gives the job two recipients, one with an ordinary number and one speed dial, so that both
// display forms appear in the list.
class ConfirmDialog : public FaxDialogTest {
 protected:
  void SetUp() override {
    FaxDialogTest::SetUp();
    FaxRecipientList& list = FaxJob().list;
    list.recipientCount = 2;
    list.recipients[0] = EmptyFaxRecipient();
    std::strcpy(list.recipients[0].name, "Jos\xE9");  // Windows-1252
    std::strcpy(list.recipients[0].faxNumber, "123");
    list.recipients[1] = EmptyFaxRecipient();
    std::strcpy(list.recipients[1].name, "Loja");
    std::strcpy(list.recipients[1].faxNumber, "005");
    list.recipients[1].speedDial = 1;
    FaxJob().schedule = {1, 9, 9};  // an earlier job's schedule is never offered
  }
};

TEST_F(ConfirmDialog, ListsTheRecipientsAndSendsAtOnceByDefault) {
  const INT_PTR result = RunModal(ShowPrompt, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    // The speed-dial number is shown in quotes, the ordinary one without.
    EXPECT_EQ(ListItems(dlg, IDC_PROMPT_LIST),
              (std::vector<std::wstring>{L"José <123>", L"Loja <'005'>"}));
    EXPECT_FALSE(IsChecked(dlg, IDC_PROMPT_SCHEDULED));
    EXPECT_FALSE(IsEnabled(dlg, IDC_PROMPT_HOUR));
    EXPECT_FALSE(IsEnabled(dlg, IDC_PROMPT_MINUTE));
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_HOUR), L"00");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_MINUTE), L"00");
    EXPECT_EQ(FocusOf(dlg), Control(dlg, IDC_PROMPT_OK));
    EXPECT_EQ(GetWindowLongW(dlg, GWL_STYLE) & WS_SYSMENU, 0) << "no close box";
    Click(dlg, IDC_PROMPT_OK);
  });
  EXPECT_EQ(result, 1);
  // The schedule 1, 9, 9 set up beforehand must be gone, although the user touched nothing but OK.
  EXPECT_EQ(FaxJob().schedule.delaySend, 0);
  EXPECT_EQ(FaxJob().schedule.delayHour, 0);
  EXPECT_EQ(FaxJob().schedule.delayMinute, 0);
}

// Ticking the box without typing a time leaves 00:00, which is stored as hour 0 and minute 0.
TEST_F(ConfirmDialog, ScheduledAtMidnightWhenTickedOnly) {
  RunModal(ShowPrompt, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_PROMPT_SCHEDULED);
    EXPECT_TRUE(IsEnabled(dlg, IDC_PROMPT_HOUR));
    Click(dlg, IDC_PROMPT_OK);
  });
  EXPECT_EQ(FaxJob().schedule.delaySend, 1);
  EXPECT_EQ(FaxJob().schedule.delayHour, 0);
  EXPECT_EQ(FaxJob().schedule.delayMinute, 0);
}

TEST_F(ConfirmDialog, HourAndMinuteFieldsBeepAndRestore) {
  RunModal(ShowPrompt, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_PROMPT_SCHEDULED);
    // Emptying the field is no error, so the beep count is still 0 after the "2".
    SetText(dlg, IDC_PROMPT_HOUR, L"");
    TypeChars(dlg, IDC_PROMPT_HOUR, L"2");
    EXPECT_EQ(Seen().beeps, 0);
    // "25" is past the last hour, so the new digit is taken back and "2" remains.
    TypeChars(dlg, IDC_PROMPT_HOUR, L"5");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_HOUR), L"2");
    EXPECT_EQ(Seen().beeps, 1);
    SetText(dlg, IDC_PROMPT_HOUR, L"7");
    SendDlgItemMessageW(dlg, IDC_PROMPT_HOUR, EM_SETSEL, 0, 0);  // caret in front of the 7
    // Typing in front makes "97". The wrong digit is now the first one, so cutting off the end
    // would not do; the last good number, 7, is put back.
    TypeChars(dlg, IDC_PROMPT_HOUR, L"9");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_HOUR), L"7");
    EXPECT_EQ(Seen().beeps, 2);
    SetText(dlg, IDC_PROMPT_HOUR, L"");
    // With no number in front of it the letter leaves an empty field.
    TypeChars(dlg, IDC_PROMPT_HOUR, L"a");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_HOUR), L"");
    EXPECT_EQ(Seen().beeps, 3);
    // Leaves 9 as the accepted hour, checked after the dialog closes.
    TypeChars(dlg, IDC_PROMPT_HOUR, L"9");

    SetText(dlg, IDC_PROMPT_MINUTE, L"");
    TypeChars(dlg, IDC_PROMPT_MINUTE, L"6");
    // "60" is the first minute value out of range, so the field goes back to "6".
    TypeChars(dlg, IDC_PROMPT_MINUTE, L"0");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_MINUTE), L"6");
    SetText(dlg, IDC_PROMPT_MINUTE, L"");
    // The leading zero is accepted and the stored minute is 5.
    TypeChars(dlg, IDC_PROMPT_MINUTE, L"05");
    Click(dlg, IDC_PROMPT_OK);
  });
  EXPECT_EQ(FaxJob().schedule.delaySend, 1);
  EXPECT_EQ(FaxJob().schedule.delayHour, 9);
  EXPECT_EQ(FaxJob().schedule.delayMinute, 5);
}

TEST_F(ConfirmDialog, MinuteFiftyNineAndAnEmptyHour) {
  RunModal(ShowPrompt, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_PROMPT_SCHEDULED);
    SetText(dlg, IDC_PROMPT_HOUR, L"13");
    // Clearing the field after 13 resets the stored hour to 0 instead of keeping the old value.
    SetText(dlg, IDC_PROMPT_HOUR, L"");
    SetText(dlg, IDC_PROMPT_MINUTE, L"59");
    EXPECT_EQ(GetText(dlg, IDC_PROMPT_MINUTE), L"59");
    Click(dlg, IDC_PROMPT_SCHEDULED);  // off keeps the values
    EXPECT_FALSE(IsEnabled(dlg, IDC_PROMPT_MINUTE));
    Click(dlg, IDC_PROMPT_OK);
  });
  // With the box off the job goes out at once, even though minute 59 is still stored.
  EXPECT_EQ(FaxJob().schedule.delaySend, 0);
  EXPECT_EQ(FaxJob().schedule.delayHour, 0);
  EXPECT_EQ(FaxJob().schedule.delayMinute, 59);
}

TEST_F(ConfirmDialog, EscIsIgnoredAndSuspendCancels) {
  const INT_PTR result = RunModal(ShowPrompt, [] {
    HWND dlg = WaitForWindow(kCaption);
    ASSERT_NE(dlg, nullptr);
    KeyDown(dlg, IDC_PROMPT_OK, VK_ESCAPE);
    // Posts the command that Esc would produce, so the check does not rest on the key press alone.
    PostMessageW(dlg, WM_COMMAND, IDCANCEL, 0);
    Settle(dlg);
    // The dialog must still be open, since only OK and the suspend button end it.
    EXPECT_TRUE(IsWindowVisible(dlg));
    Click(dlg, IDC_PROMPT_HELP);
    Click(dlg, IDC_PROMPT_SUSPEND);
  });
  EXPECT_EQ(result, 0);
  // The first call opened the help, and suspending closed it again.
  ASSERT_EQ(Seen().help.size(), 2u);
  EXPECT_EQ(Seen().help[0].data, 15609u);
  EXPECT_EQ(Seen().help[1].command, static_cast<UINT>(HELP_QUIT));
}
}  // namespace
