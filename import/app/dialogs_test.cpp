// The CSV selection and confirmation dialogs shown in the test's own process from the
// program's templates, for what a run of the program cannot reach: a failed allocation and
// the figures of an address-book import beyond the limit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "import/app/confirm_dialog.h"
#include "import/app/csv_dialogs.h"
#include "import/core/test_files.h"
#include "testing/uidriver/uidriver.h"

namespace ud = ui_driver;

namespace {
// Value-initialising the record leaves every field that is not set here at zero. Both strings must
// fit the record's arrays, because strcpy checks no length.
ImportEntryRecord Candidate(const char* name, const char* number) {
  ImportEntryRecord r{};
  std::strcpy(r.name, name);
  std::strcpy(r.faxNumber, number);
  return r;
}
}  // namespace

TEST(CsvSelectDialog, NoMemoryForTheSelectedLinesLeavesTheSelectionAsItWas) {
  const std::vector<ImportEntryRecord> candidates = {Candidate("Ana", "1"), Candidate("Bia", "2"),
                                                     Candidate("Caio", "3")};
  ImportList list;
  list.limit = 50;
  // The count goes in as the number of candidates, 3, and is expected back as the number of lines
  // chosen, 2.
  list.count = 3;
  Win32CsvDialogs dialogs;
  // The first callable stays inside the modal dialog while the second drives its window, so the
  // checks after this call see the state the dialog left behind.
  const INT_PTR ok = ud::RunModal(
      [&] {
        return static_cast<INT_PTR>(dialogs.SelectCandidates(candidates.data(), list, "C:\\x.csv"));
      },
      [&] {
        HWND dlg = ud::WaitForWindow(L"Importar CSV - C:\\x.csv");
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(ud::ListItems(dlg, 1004),
                  (std::vector<std::wstring>{L"Ana <1>", L"Bia <2>", L"Caio <3>"}));
        ud::SelectListItem(dlg, 1004, 0);
        ud::SelectListItem(dlg, 1004, 2, true);
        {
          // The object lives only in this block. The second click on 1001 comes after the block,
          // so it repeats the same action without the forced failure.
          FailingAllocation fail(1);
          ud::Click(dlg, 1001);
          const ud::MessageBoxInfo box = ud::WaitForMessageBox();
          EXPECT_EQ(box.caption, L"Importar CSV");
          EXPECT_EQ(box.text,
                    L"Memória insuficiente para adicionar várias entradas.\n"
                    L"Reduza as seleções e tente novamente.");
          if (box.window) ud::Answer(box, IDOK);
        }
        EXPECT_TRUE(ud::ListItems(dlg, 1002).empty());
        EXPECT_EQ(ud::ListSelection(dlg, 1004), (std::vector<int>{0, 2}));
        ud::Click(dlg, 1001);
        EXPECT_EQ(ud::ListItems(dlg, 1002), (std::vector<std::wstring>{L"Ana <1>", L"Caio <3>"}));
        ud::Click(dlg, IDOK);
      });
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(list.count, 2);
  EXPECT_EQ(list.entries, (std::vector<std::string>{"Ana <1>", "Caio <3>"}));
}

TEST(ConfirmDialog, AddressBookImportBeyondTheLimit) {
  ImportList list;
  list.limit = 50;
  // Fills the list exactly to its limit, with numbers 100 to 149.
  for (int i = 0; i < 50; ++i)
    list.entries.push_back("Pessoa " + std::to_string(i) + " <" + std::to_string(100 + i) + ">");
  list.count = 50;
  ImportStats stats;
  // The 70 evaluated entries are 60 valid and 10 rejected. The 60 valid ones exceed the limit of
  // 50, which is why the note in control 1054 is expected.
  stats.evaluated = 70;
  stats.valid = 60;
  stats.rejected = 10;
  const INT_PTR result = ud::RunModal(
      [&] { return ConfirmDialog(list, stats, kSourceMapi).Run(nullptr); },
      [&] {
        HWND dlg = ud::WaitForWindow(L"Importar Dados do Destinatário do Fax - Confirmação");
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(ud::GetText(dlg, 1002), L"50 entradas de fax serão importadas:");
        const auto lines = ud::ListItems(dlg, 1001);
        ASSERT_EQ(lines.size(), 50u);
        // The entry "Pessoa 0 <100>" is shown as name, tab and number, without the angle brackets.
        EXPECT_EQ(lines[0], L"Pessoa 0\t100");
        EXPECT_EQ(ud::GetText(dlg, 1003), L"70");
        EXPECT_EQ(ud::GetText(dlg, 1004), L"10");
        EXPECT_EQ(ud::GetText(dlg, 1005), L"60");
        EXPECT_EQ(ud::GetText(dlg, 1055), L"Rejeitado na seleção:");
        EXPECT_EQ(ud::GetText(dlg, 1054),
                  L"*Apenas as primeiras 50 entradas de fax serão importadas.");
        ud::Click(dlg, IDCANCEL);
      });
  EXPECT_EQ(result, IDCANCEL);
  // Cancelling empties the caller's own list, so both the count and the entries must be reset.
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.entries.empty());
}
