// The held-job dialogs driven as a user would: the checks and their messages, the password
// fields, the note of each mode, and what reaches FaxDS and the job owner.
#include "host/held_jobs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "common/host_values.h"
#include "testing/uidriver/uidriver.h"
#include "ui/resources/held_jobs_ids.h"

namespace ud = ui_driver;
using host_values::kModeSamplePrint;
using host_values::kModeSecurePrint;

namespace {

// The driver finds each dialog by its title. The held-job titles are set from string resources
// when the dialog opens, while the owner title comes from its template; a changed text there must
// be changed here too.
const wchar_t kSecureTitle[] = L"Configurações da Impressão Protegida";
const wchar_t kSampleTitle[] = L"Configurações da Impressão de Amostra";
const wchar_t kOwnerTitle[] = L"Configurações do Proprietário do Trabalho";

// This test program carries the dialog resources itself, so no add-on DLL is needed.
HINSTANCE Resources() { return GetModuleHandleW(nullptr); }

// Presses OK and expects the message box with this caption and text; answers it.
void ExpectMessageOnOk(HWND dlg, const wchar_t* caption, const wchar_t* text) {
  // A failed click ends only this helper; the calling test continues.
  ASSERT_TRUE(ud::Click(dlg, IDOK));
  ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(caption, box.caption);
  EXPECT_EQ(text, box.text);
  ud::Answer(box, IDOK);
  EXPECT_TRUE(IsWindow(dlg)) << "the dialog stays open after the message";
}

class HeldJobDialog : public ::testing::Test {
 protected:
  // The first callback blocks inside the modal dialog while the second drives it, so each `drive`
  // must end with an accepted OK or a Cancel. The title waited for follows from the mode. Returns
  // the dialog's result.
  INT_PTR Run(int32_t mode, const std::function<void(HWND)>& drive) {
    const wchar_t* title = mode == kModeSecurePrint ? kSecureTitle : kSampleTitle;
    return ud::RunModal([&] { return ShowHeldJobDialog(Resources(), nullptr, mode, ds_); },
                        [&] { drive(ud::WaitForWindow(title)); });
  }
  // Each test gets a new fixture, so entries stored by one test don't reach the next.
  FaxDS ds_ = DefaultFaxDS;
};

}  // namespace

// Walks through the checks in the order they are made: user id, missing confirmation, then
// mismatch. Each message is answered and the same dialog is used further.
TEST_F(HeldJobDialog, SecurePrintReportsEachMissingPieceThenStoresTheEntry) {
  INT_PTR result = Run(kModeSecurePrint, [](HWND dlg) {
    ExpectMessageOnOk(dlg, L"ID do Usuário Inválida",
                      L"Você deve inserir uma ID de Usuário para configurar um trabalho de "
                      L"Impressão Protegida ou de Impressão de Amostra.");
    ud::TypeChars(dlg, IDC_HELD_USER_ID, L"joão.silva");
    ud::TypeChars(dlg, IDC_HELD_DOCUMENT, L"Orçamento");
    ud::TypeChars(dlg, IDC_HELD_PASSWORD, L"4711");
    ExpectMessageOnOk(dlg, L"Confirmar Senha", L"Você deve confirmar a sua senha.");
    // Differs from 4711 in the last digit only.
    ud::TypeChars(dlg, IDC_HELD_CONFIRM, L"4712");
    ExpectMessageOnOk(dlg, L"Erro ao Confirmar Senha",
                      L"A senha original e a senha confirmada não coincidem.");
    EXPECT_EQ(L"", ud::GetText(dlg, IDC_HELD_CONFIRM)) << "the wrong confirmation is cleared";
    // Typed into the field that the mismatch has just emptied, so the text is exactly 4711.
    ud::TypeChars(dlg, IDC_HELD_CONFIRM, L"4711");
    ASSERT_TRUE(ud::Click(dlg, IDOK));
    ud::ExpectNoMessageBox();
  });
  EXPECT_EQ(1, result);
  // ToAnsi uses the system's ANSI code page, so these bytes need one that places the letters as
  // Windows-1252 does.
  EXPECT_STREQ("jo\xE3o.silva", ds_.userId);  // Windows-1252
  // The literal is split because a hex escape takes all hex digits that follow: in one piece, the
  // 'a' of "amento" would join \xE7.
  EXPECT_STREQ(
      "Or\xE7"
      "amento",
      ds_.documentName);
  EXPECT_STREQ("4711", ds_.holdKey);
  // The dialog has no control for the resolution, so OK must leave it alone.
  EXPECT_EQ(1, ds_.resolution);
}

TEST_F(HeldJobDialog, PasswordFieldsTakeFourDigitsOnlyAndMaskThem) {
  Run(kModeSecurePrint, [](HWND dlg) {
    for (int id : {IDC_HELD_PASSWORD, IDC_HELD_CONFIRM}) {
      // The letters and the dash are refused, leaving 1, 2, 3, 4, 5, 6, and the limit of four
      // stops after the 4.
      ud::TypeChars(dlg, id, L"1a2-b3x456");
      EXPECT_EQ(L"1234", ud::GetText(dlg, id)) << id;
      // A nonzero password character means that the edit masks its text.
      EXPECT_NE(0, SendMessageW(ud::Control(dlg, id), EM_GETPASSWORDCHAR, 0, 0)) << id;
    }
    ud::Click(dlg, IDCANCEL);
  });
}

TEST_F(HeldJobDialog, PastedPasswordKeepsItsDigitsOnly) {
  INT_PTR result = Run(kModeSecurePrint, [](HWND dlg) {
    ud::TypeChars(dlg, IDC_HELD_USER_ID, L"ana");
    // A paste (here WM_SETTEXT) passes the edit's own digits-only filter.
    ud::SetText(dlg, IDC_HELD_PASSWORD, L"12a4");
    // Setting the text raises EN_CHANGE, whose handler removes the 'a' and writes "124" back. That
    // write raises EN_CHANGE again, but with digits only there is nothing left to change.
    EXPECT_EQ(L"124", ud::GetText(dlg, IDC_HELD_PASSWORD));
    ud::SetText(dlg, IDC_HELD_CONFIRM, L"1 2 4");
    EXPECT_EQ(L"124", ud::GetText(dlg, IDC_HELD_CONFIRM));
    ASSERT_TRUE(ud::Click(dlg, IDOK));
    ud::ExpectNoMessageBox();
  });
  EXPECT_EQ(1, result);
  EXPECT_STREQ("124", ds_.holdKey);
}

// Both modes use one template, so the difference must come from the title and visibility set at
// initialisation.
TEST_F(HeldJobDialog, EachModeShowsItsTitleAndNote) {
  Run(kModeSecurePrint, [](HWND dlg) {
    EXPECT_TRUE(ud::IsVisible(dlg, IDC_HELD_NOTE_SECURE));
    EXPECT_FALSE(ud::IsVisible(dlg, IDC_HELD_NOTE_SAMPLE));
    EXPECT_TRUE(ud::IsVisible(dlg, IDC_HELD_PASSWORD));
    ud::Click(dlg, IDCANCEL);
  });
  Run(kModeSamplePrint, [](HWND dlg) {
    EXPECT_FALSE(ud::IsVisible(dlg, IDC_HELD_NOTE_SECURE));
    EXPECT_TRUE(ud::IsVisible(dlg, IDC_HELD_NOTE_SAMPLE));
    // The labels must disappear with their edits.
    for (int id :
         {IDC_HELD_PASSWORD, IDC_HELD_CONFIRM, IDC_HELD_PASSWORD_LABEL, IDC_HELD_CONFIRM_LABEL})
      EXPECT_FALSE(ud::IsVisible(dlg, id)) << id;
    ud::Click(dlg, IDCANCEL);
  });
}

TEST_F(HeldJobDialog, SamplePrintNeedsAUserIdButLeavesThePasswordAlone) {
  // Five bytes, so that the terminator is copied too.
  std::memcpy(ds_.holdKey, "1234", 5);
  INT_PTR result = Run(kModeSamplePrint, [](HWND dlg) {
    ExpectMessageOnOk(dlg, L"ID do Usuário Inválida",
                      L"Você deve inserir uma ID de Usuário para configurar um trabalho de "
                      L"Impressão Protegida ou de Impressão de Amostra.");
    ud::TypeChars(dlg, IDC_HELD_USER_ID, L"maria");
    ASSERT_TRUE(ud::Click(dlg, IDOK));
    ud::ExpectNoMessageBox();
  });
  EXPECT_EQ(1, result);
  EXPECT_STREQ("maria", ds_.userId);
  EXPECT_STREQ("", ds_.documentName);
  // The hidden password fields are empty in sample mode, and storing them would have erased this
  // password.
  EXPECT_STREQ("1234", ds_.holdKey);
}

TEST_F(HeldJobDialog, ShowsTheStoredEntryAndCutsLongTexts) {
  std::strcpy(ds_.userId, "pedro");
  // Leading zeros show that the password is handled as text and not as a number.
  std::strcpy(ds_.holdKey, "0042");
  INT_PTR result = Run(kModeSecurePrint, [](HWND dlg) {
    EXPECT_EQ(L"pedro", ud::GetText(dlg, IDC_HELD_USER_ID));
    EXPECT_EQ(L"0042", ud::GetText(dlg, IDC_HELD_PASSWORD));
    EXPECT_EQ(L"0042", ud::GetText(dlg, IDC_HELD_CONFIRM));
    // Typing respects the edit's limit: of 26 letters the first 24 stay, up to 'x'.
    ud::TypeChars(dlg, IDC_HELD_DOCUMENT, L"abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(L"abcdefghijklmnopqrstuvwx", ud::GetText(dlg, IDC_HELD_DOCUMENT));
    // Setting the text goes past that limit, so all 30 characters are in the edit; ReadEdit cuts
    // them to 24 on OK.
    ud::SetText(dlg, IDC_HELD_USER_ID, L"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    ASSERT_TRUE(ud::Click(dlg, IDOK));
  });
  EXPECT_EQ(1, result);
  EXPECT_STREQ("ABCDEFGHIJKLMNOPQRSTUVWX", ds_.userId);
  EXPECT_STREQ("abcdefghijklmnopqrstuvwx", ds_.documentName);
  EXPECT_STREQ("0042", ds_.holdKey);
}

TEST_F(HeldJobDialog, CancelChangesNothing) {
  // The typed entry would pass the checks on OK, so only Cancel keeps it out of the record.
  // Comparing the whole record also catches changes in fields without a control.
  FaxDS before = ds_;
  INT_PTR result = Run(kModeSecurePrint, [](HWND dlg) {
    ud::TypeChars(dlg, IDC_HELD_USER_ID, L"x");
    ud::TypeChars(dlg, IDC_HELD_PASSWORD, L"1");
    ud::TypeChars(dlg, IDC_HELD_CONFIRM, L"1");
    ud::Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(0, result);
  EXPECT_EQ(0, std::memcmp(&before, &ds_, sizeof ds_));
}

TEST(JobOwnerDialog, OwnerLongerThan31CharactersIsCutTo31) {
  char owner[host_values::kJobOwnerSize] = "antigo";
  INT_PTR result =
      ud::RunModal([&] { return ShowJobOwnerDialog(Resources(), nullptr, owner); },
                   [] {
                     HWND dlg = ud::WaitForWindow(kOwnerTitle);
                     EXPECT_EQ(L"antigo", ud::GetText(dlg, IDC_OWNER_NAME));
                     // "Departamento de Contabilidade " has 30 characters, so the cut at 31 falls
                     // just after the 'S' and before the accented letter.
                     ud::SetText(dlg, IDC_OWNER_NAME, L"Departamento de Contabilidade São Paulo");
                     ASSERT_TRUE(ud::Click(dlg, IDOK));
                   });
  EXPECT_EQ(1, result);
  EXPECT_STREQ("Departamento de Contabilidade S", owner);
  // Leaves the last byte of the 32-byte field for the terminator.
  EXPECT_EQ(31u, std::strlen(owner));
}

TEST(JobOwnerDialog, TypingStopsAt31AndAnEmptyOwnerIsLegal) {
  char owner[host_values::kJobOwnerSize] = "antigo";
  INT_PTR result =
      ud::RunModal([&] { return ShowJobOwnerDialog(Resources(), nullptr, owner); },
                   [] {
                     HWND dlg = ud::WaitForWindow(kOwnerTitle);
                     // 34 characters are typed, three more than the limit.
                     ud::TypeChars(dlg, IDC_OWNER_NAME, L"0123456789012345678901234567890123");
                     EXPECT_EQ(31u, ud::GetText(dlg, IDC_OWNER_NAME).size());
                     // An empty owner must replace the old name, not be taken as no change.
                     ud::SetText(dlg, IDC_OWNER_NAME, L"");
                     ASSERT_TRUE(ud::Click(dlg, IDOK));
                     ud::ExpectNoMessageBox();
                   });
  EXPECT_EQ(1, result);
  EXPECT_STREQ("", owner);
}

TEST(JobOwnerDialog, CancelKeepsTheOwner) {
  char owner[host_values::kJobOwnerSize] = "antigo";
  INT_PTR result = ud::RunModal([&] { return ShowJobOwnerDialog(Resources(), nullptr, owner); },
                                [] {
                                  HWND dlg = ud::WaitForWindow(kOwnerTitle);
                                  // The edit holds a new name when Cancel is pressed, so an
                                  // unchanged buffer proves that nothing was stored.
                                  ud::SetText(dlg, IDC_OWNER_NAME, L"novo");
                                  ud::Click(dlg, IDCANCEL);
                                });
  EXPECT_EQ(0, result);
  EXPECT_STREQ("antigo", owner);
}

TEST_F(HeldJobDialog, AnUnterminatedFieldShowsOnlyItsOwnBytes) {
  // Without a terminator, a plain string read would run on into holdKey and show its digits after
  // the 25 letters.
  std::memset(ds_.userId, 'u', sizeof ds_.userId);  // damaged: no terminator
  std::strcpy(ds_.holdKey, "1234");                 // the field right after it
  INT_PTR result = Run(kModeSecurePrint, [](HWND dlg) {
    // All 25 bytes are shown, because the limit of 24 applies to typing and not to text set by the
    // program.
    EXPECT_EQ(std::wstring(25, L'u'), ud::GetText(dlg, IDC_HELD_USER_ID));
    ASSERT_TRUE(ud::Click(dlg, IDOK));
  });
  EXPECT_EQ(1, result);
  // ReadEdit takes 24 of the 25 characters on OK, which leaves room for a terminator in the field.
  EXPECT_EQ(std::string(24, 'u'), ds_.userId) << "stored again cut to 24 and terminated";
}
