/*
 * Exercises the UI driver against a real modal dialog built from a dialog resource. RunModal shows
 * the dialog on the test's thread while a lambda drives it from another thread, and the dialog
 * procedure records what it received in a shared global that the lambda compares with what it
 * sent. Tests that read the record clear it before the dialog opens, and the lambdas close the
 * dialog themselves, except where leaving it open is the point.
 */
#include "testing/uidriver/uidriver.h"

#include <gtest/gtest.h>
#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

using namespace ui_driver;

namespace {

// What the test dialog saw: every edit change and selection change, and the answers of the
// message box it asks.
struct Seen {
  int editChanges = 0;
  int selChanges = 0;
  int answer = 0;
};
// Written by the dialog procedure on the test's thread and read by the driver lambda on its own,
// so a read belongs after a driver call that has waited for the dialog.
Seen gSeen;

INT_PTR CALLBACK TestDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      for (const wchar_t* s : {L"Ana", L"Bruno", L"Carla"})
        SendDlgItemMessageW(dlg, 103, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      // The combo box must be unsorted: CB_ADDSTRING appends only without CBS_SORT, and the test
      // expects "G3 - Auto" before "F4800".
      for (const wchar_t* s : {L"G3 - Auto", L"F4800"})
        SendDlgItemMessageW(dlg, 106, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wp)) {
        case 101:
          if (HIWORD(wp) == EN_CHANGE) ++gSeen.editChanges;
          return TRUE;
        case 103:
          if (HIWORD(wp) == LBN_SELCHANGE) ++gSeen.selChanges;
          return TRUE;
        case 102:
          // Blocks in this handler until the box is answered, so the answer is stored only after
          // the box has closed.
          gSeen.answer = MessageBoxW(dlg, L"Substituir a entrada?", L"Diretório", MB_YESNO);
          return TRUE;
        case IDOK:
        case IDCANCEL:
          EndDialog(dlg, LOWORD(wp));
          return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR ShowTestDialog() {
  return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(100), nullptr, TestDlgProc, 0);
}

}  // namespace

TEST(UiDriver, TypesReadsClicksAndSelects) {
  gSeen = {};
  const INT_PTR result = RunModal(ShowTestDialog, [] {
    HWND dlg = WaitForWindow(L"Diálogo de Teste");
    // A failed ASSERT leaves only this lambda; RunModal then cancels the dialog that is still
    // open.
    ASSERT_NE(dlg, nullptr);
    TypeChars(dlg, 101, L"José");
    EXPECT_EQ(GetText(dlg, 101), L"José");
    EXPECT_EQ(gSeen.editChanges, 4);  // one change per character
    SetText(dlg, 101, L"Ana");
    EXPECT_EQ(GetText(dlg, 101), L"Ana");

    EXPECT_EQ(ListItems(dlg, 103), (std::vector<std::wstring>{L"Ana", L"Bruno", L"Carla"}));
    SelectListItem(dlg, 103, 0);
    SelectListItem(dlg, 103, 2, true);
    EXPECT_EQ(ListSelection(dlg, 103), (std::vector<int>{0, 2}));
    SelectListItem(dlg, 103, 1);
    EXPECT_EQ(ListSelection(dlg, 103), (std::vector<int>{1}));
    // One notification for each of the three selections above, the added one included.
    EXPECT_EQ(gSeen.selChanges, 3);

    EXPECT_EQ(ListItems(dlg, 106), (std::vector<std::wstring>{L"G3 - Auto", L"F4800"}));
    SelectListItem(dlg, 106, 1);
    EXPECT_EQ(ListSelection(dlg, 106), (std::vector<int>{1}));

    EXPECT_FALSE(IsChecked(dlg, 104));
    EXPECT_TRUE(Click(dlg, 104));
    EXPECT_TRUE(IsChecked(dlg, 104));
    EXPECT_FALSE(IsEnabled(dlg, 105));
    EXPECT_TRUE(IsVisible(dlg, 105));
    EXPECT_TRUE(Click(dlg, IDOK));
  });
  EXPECT_EQ(result, IDOK);
}

TEST(UiDriver, AnswersAMessageBoxWithTheChosenButton) {
  gSeen = {};
  RunModal(ShowTestDialog, [] {
    HWND dlg = WaitForWindow(L"Diálogo de Teste");
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Click(dlg, 102));
    MessageBoxInfo box = WaitForMessageBox();
    EXPECT_EQ(box.caption, L"Diretório");
    EXPECT_EQ(box.text, L"Substituir a entrada?");
    Answer(box, IDNO);
    // The box can be gone before the handler has stored its result, so wait for the dialog before
    // reading the answer.
    Settle(dlg);
    EXPECT_EQ(gSeen.answer, IDNO);
    ExpectNoMessageBox();
    Click(dlg, IDCANCEL);
  });
}

TEST(UiDriver, FailsInsteadOfClickingADisabledButtonOrWaitingForever) {
  RunModal(ShowTestDialog, [] {
    HWND dlg = WaitForWindow(L"Diálogo de Teste");
    ASSERT_NE(dlg, nullptr);
    // The plain form of this macro sees failures of the current thread only.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(Click(dlg, 105), "disabled");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(WaitForWindow(L"Nenhuma Janela", 100), "no window");
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(WaitForMessageBox(100), "no message box");
    Click(dlg, IDCANCEL);
  });
}

TEST(UiDriver, ReportsAndClosesAnUnexpectedMessageBox) {
  gSeen = {};
  RunModal(ShowTestDialog, [] {
    HWND dlg = WaitForWindow(L"Diálogo de Teste");
    ASSERT_NE(dlg, nullptr);
    Click(dlg, 102);
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(ExpectNoMessageBox(2000), "Substituir a entrada?");
    Settle(dlg);
    EXPECT_EQ(gSeen.answer, IDNO);
    Click(dlg, IDCANCEL);
  });
}

TEST(UiDriver, ClosesADialogLeftOpenAndFailsTheTest) {
  INT_PTR result = 0;
  EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(
      result = RunModal(
          ShowTestDialog, [] { WaitForWindow(L"Diálogo de Teste"); }, 200),
      "still open");
  // Cancelling reaches the IDCANCEL branch of the dialog procedure, which ends the dialog with
  // that value.
  EXPECT_EQ(result, IDCANCEL);
}
