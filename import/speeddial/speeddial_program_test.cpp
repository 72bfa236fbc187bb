// The speed-dial import through the real import program: a starting window of this test
// starts KVAIMP.EXE with a result path, the test drives its dialogs as a user would, and the
// starting window receives the command and the result file.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "import/app/program_test_support.h"
#include "import/speeddial/record_bytes_for_test.h"
#include "import/speeddial/speeddial_ids.h"
#include "testing/uidriver/uidriver.h"

namespace ud = ui_driver;
using import_test::kConfirmCaption;
using import_test::kRunCaption;

namespace {

const wchar_t kFileCaption[] = L"Importar Arquivo EWS-CSV da Discagem R\u00e1pida";
const wchar_t kSpeedDialSource[] = L"Dados da Discagem R\u00e1pida EWS-CSV";
constexpr int kSourceCombo = 1056;
constexpr int kConfirmRejectedLabel = 1055;
constexpr int kConfirmEvaluated = 1003;
constexpr int kConfirmRejected = 1004;
constexpr int kConfirmValid = 1005;
constexpr int kConfirmHeading = 1002;
constexpr int kConfirmList = 1001;

const std::wstring kFixture = import_test::TestData(L"speeddial_export.csv");

// Chooses the speed-dial source in dialog 116.
void ChooseSpeedDialSource() {
  HWND source = ud::WaitForWindow(kRunCaption);
  ASSERT_NE(source, nullptr);
  const auto items = ud::ListItems(source, kSourceCombo);
  // Stays -1 when no item has the expected text, and the assertion below then keeps it from being
  // used as an index.
  int index = -1;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == kSpeedDialSource) index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  ud::SelectListItem(source, kSourceCombo, index);
  ud::Click(source, IDOK);
}

// Looks the number up by its text, because its place in the list depends on the other numbers. A
// missing number is a non-fatal failure: the test goes on without a new choice.
void Pick(HWND dlg, const wchar_t* number) {
  const auto items = ud::ListItems(dlg, IDC_SD_AVAILABLE);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == number) return ud::SelectListItem(dlg, IDC_SD_AVAILABLE, static_cast<int>(i));
  ADD_FAILURE() << "no speed-dial number " << std::string(number, number + wcslen(number));
}

// Compares only the latest command received, by the low word of its id, and polls for up to 10
// seconds; another command arriving after it would hide it.
bool WaitForCommand(import_test::Starter& w, WPARAM command) {
  return ud::WaitUntil(
      [&] {
        const auto c = w.Commands();
        return !c.empty() && LOWORD(c.back().id) == command;
      },
      10000, "the command from the import program");
}

}  // namespace

TEST(SpeedDialProgram, ExportPickedConfirmedAndWrittenAsRecords) {
  import_test::Starter starter(L"Destinat\u00e1rios de teste", true);
  const std::wstring result = import_test::TempFolder() + L"\\speeddial_result.bin";
  import_test::Program program(result);
  ChooseSpeedDialSource();
  ud::AnswerFileDialog(kFileCaption, kFixture);

  const std::wstring caption =
      L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida - " + kFixture;
  HWND dlg = ud::WaitForWindow(caption.c_str());
  ASSERT_NE(dlg, nullptr);
  // The order is that of text, not of value: "11" stands before "2", and "3" comes last.
  EXPECT_EQ(ud::ListItems(dlg, IDC_SD_AVAILABLE),
            (std::vector<std::wstring>{L"1", L"11", L"2", L"20", L"21", L"3"}));
  // The same number twice is added once, without a word.
  Pick(dlg, L"11");
  ud::Click(dlg, IDC_SD_ADD);
  ud::Click(dlg, IDC_SD_ADD);
  ud::ExpectNoMessageBox();
  Pick(dlg, L"3");
  ud::Click(dlg, IDC_SD_ADD);
  Pick(dlg, L"2");
  ud::Click(dlg, IDC_SD_ADD);
  // Same name and number under another speed-dial number: replace the one of "3".
  Pick(dlg, L"21");
  ud::Click(dlg, IDC_SD_ADD);
  auto box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida");
  EXPECT_EQ(box.text,
            L"Nome: Filial Rio\nN\u00fam. Fax: 212233-4455\n\nO destinat\u00e1rio j\u00e1 existe "
            L"na sele\u00e7\u00e3o atual.\nDeseja substitu\u00ed-lo?");
  ud::Answer(box, IDYES);
  // The replaced "3" stood second, yet "21" comes last: the old entry goes and the new one is
  // appended. This order is also that of the confirmation list and of the records in the result
  // file.
  EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED),
            (std::vector<std::wstring>{L"11\tJos\u00e9 Ara\u00fajo <319876-5432>",
                                       L"2\tSilva, Ana (Vendas) <08005551234>",
                                       L"21\tFilial Rio <212233-4455>"}));
  // Details of "2": the texts as they stand in the file.
  Pick(dlg, L"2");
  ud::Click(dlg, IDC_SD_DETAILS);
  HWND detail = ud::WaitForWindow(L"N\u00fam. Discagem R\u00e1pida 2");
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(ud::GetText(detail, IDC_SD_NAME), L"Silva, Ana (Vendas)");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_FAXNUMBER), L"08005551234");
  // The column's own text; the record's commMode for it is 1.
  EXPECT_EQ(ud::GetText(detail, IDC_SD_COMMMODE), L"3");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_SECURE), L"ZGV6ZmD1At==");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_RELAY), L"");
  EXPECT_EQ(ud::GetText(detail, IDC_SD_FCODE), L"");
  ud::Click(detail, IDOK);
  ud::WaitUntil([&] { return !IsWindow(detail); }, 5000, "the detail dialog closed");
  ud::Click(dlg, IDOK);

  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(ud::GetText(confirm, kConfirmHeading), L"3 entradas de fax ser\u00e3o importadas:");
  EXPECT_EQ(
      ud::ListItems(confirm, kConfirmList),
      (std::vector<std::wstring>{L"Jos\u00e9 Ara\u00fajo\t319876-5432",
                                 L"Silva, Ana (Vendas)\t08005551234", L"Filial Rio\t212233-4455"}));
  EXPECT_EQ(ud::GetText(confirm, kConfirmRejectedLabel), L"Rejeitado no banco de dados:");
  // Three entries are picked and the fixture has three rows that the reader refuses, so all three
  // counts read 3.
  EXPECT_EQ(ud::GetText(confirm, kConfirmEvaluated), L"3");
  EXPECT_EQ(ud::GetText(confirm, kConfirmRejected), L"3");
  EXPECT_EQ(ud::GetText(confirm, kConfirmValid), L"3");
  ud::Click(confirm, IDOK);
  // The result file is read only after the program has ended, when it is no longer being written.
  program.WaitForExit();
  EXPECT_TRUE(WaitForCommand(starter, 1028));

  // José (record 3 of the file: secure send of a 2-character password, relay 12/001/002,
  // F code), Ana (secure send), Filial Rio of "21" (mode 4, nothing else).
  Bytes expected(4 + 3 * 236, 0);
  // The count leads and the records follow without gaps, at 4, 240 and 476, 712 bytes in all. The
  // buffer begins as zeros, so a byte not set below, padding included, must be zero in the file
  // too.
  PutInt(expected, 0, 3);
  const size_t jose = 4, ana = 4 + 236, rio = 4 + 2 * 236;
  Put(expected, jose, "Jos\xE9 Ara\xFAjo");
  Put(expected, jose + 31, "319876-5432");
  PutInt(expected, jose + 64, 1);
  Put(expected, jose + 68, "1");  // relay usable, secure send not
  // The two-character password makes the secure send unusable, yet id and password stay in the
  // record; sendKind alone tells which send counts.
  Put(expected, jose + 69, "7");
  Put(expected, jose + 73, "12");
  Put(expected, jose + 80, "12");
  Put(expected, jose + 83, "0");
  PutInt(expected, jose + 84, 2);
  // Two destinations of three characters each, side by side without a separator.
  Put(expected, jose + 88, "001002");
  Put(expected, jose + 192, "1234");
  Put(expected, jose + 213, "*#99");
  Put(expected, ana, "Silva, Ana (Vendas)");
  Put(expected, ana + 31, "08005551234");
  PutInt(expected, ana + 64, 1);
  // No relay text and a four-character password: secure send only.
  Put(expected, ana + 68, "4");
  Put(expected, ana + 69, "12");
  Put(expected, ana + 73, "3456");
  Put(expected, ana + 83, "0");
  Put(expected, rio, "Filial Rio");
  Put(expected, rio + 31, "212233-4455");
  // Mode text "4" is stored as 2.
  PutInt(expected, rio + 64, 2);
  Put(expected, rio + 68, "0");
  Put(expected, rio + 83, "0");
  const std::string file = import_test::ReadFile(result);
  const Bytes written(file.begin(), file.end());
  // A length mismatch must stop the test here, since the loop indexes expected by the length of
  // written.
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], expected[i]) << "byte " << i;
  DeleteFileW(result.c_str());
}
