// CSV imports through the real program: the open-file dialog, the field mapping, the CSV
// selection with its limit, type-ahead and deletion, the confirmation and the result file.
#include "import/app/program_test_support.h"

using namespace import_test;

// Follows one import from end to end with the limit of 50 in force. People.csv gives 64
// candidates: Ana, Bia, one more, Caio, then Pessoa 01 to Pessoa 60, so Pessoa n stands on line n
// + 3.
TEST(ImportProgram, CsvImportWithTheRecipientLimit) {
  SourceSettings settings(false, nullptr);
  Starter other(L"Outra janela", false);
  Starter starter(L"Destinatários", true);
  // The program looks at the window in the foreground when it starts, so with two windows open
  // this one has to be in front before Program is constructed.
  starter.ComeForward();
  const std::wstring dir = TempFolder();
  const std::wstring result = dir + L"\\result.bin";
  WriteFile(result, std::string(5000, 'x'));  // an existing file is replaced
  const std::wstring file = TestData(L"people.csv");
  Program program(result);
  ChooseCsv(file);

  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  const auto candidates = ud::ListItems(dlg, 1004);
  ASSERT_EQ(candidates.size(), 64u);
  EXPECT_EQ(candidates[0], L"Ana (Vendas) <(11)555-12R.3>");
  EXPECT_EQ(candidates[1], L"Bia <>");  // shown, but it cannot be selected
  EXPECT_EQ(candidates[4], L"Pessoa 01 <3001>");
  EXPECT_EQ(ud::ListSelection(dlg, 1004), std::vector<int>{0});
  // Type-ahead: from the selected line on, ignoring case.
  ud::TypeChars(dlg, 1003, L"cai");
  EXPECT_EQ(ud::ListSelection(dlg, 1004), std::vector<int>{3});
  ud::SetText(dlg, 1003, L"");
  ud::TypeChars(dlg, 1003, L"PESSOA 1");
  EXPECT_EQ(ud::ListSelection(dlg, 1004), std::vector<int>{13});

  // All 64: the empty number and the duplicate are passed over, the 51st stops at the limit.
  AddAllCandidates(dlg);
  ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Importar CSV");
  EXPECT_EQ(box.text, kLimitText);
  ud::Answer(box, IDOK);
  auto selected = ud::ListItems(dlg, 1002);
  // Ana and Caio take two places, which leaves 48 of the 50 for Pessoa 01 to Pessoa 48; Pessoa 49
  // is the one that brings up the message.
  ASSERT_EQ(selected.size(), 50u);
  EXPECT_EQ(selected[0], L"Ana (Vendas) <(11)555-12R.3>");
  EXPECT_EQ(selected[1], L"Caio <2222>");
  EXPECT_EQ(selected[49], L"Pessoa 48 <3048>");
  // Deleting makes room again: the Delete key and "Excluir".
  ud::SelectListItem(dlg, 1002, 49);
  ud::KeyDown(dlg, 1002, VK_DELETE);
  ud::SelectListItem(dlg, 1002, 48);
  ud::Click(dlg, 1049);
  EXPECT_EQ(ud::ListItems(dlg, 1002).size(), 48u);
  ud::SelectListItem(dlg, 1004, 50);        // Pessoa 47
  ud::SelectListItem(dlg, 1004, 51, true);  // Pessoa 48
  ud::Click(dlg, 1001);
  // Filling the list to exactly 50 is allowed without a message; only an addition that finds no
  // room is reported.
  ud::ExpectNoMessageBox();
  selected = ud::ListItems(dlg, 1002);
  ASSERT_EQ(selected.size(), 50u);
  EXPECT_EQ(selected[49], L"Pessoa 48 <3048>");
  ud::Click(dlg, IDOK);

  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  // Control numbers belong to their dialog: 1002 is the heading here but the list of selected
  // recipients in dialog 102, and 1001 is a list here but the add button there.
  EXPECT_EQ(ud::GetText(confirm, 1002), L"50 entradas de fax serão importadas:");
  const auto lines = ud::ListItems(confirm, 1001);
  ASSERT_EQ(lines.size(), 50u);
  EXPECT_EQ(lines[0], L"Ana (Vendas)\t(11)555-12R.3");
  // The statistics count the 50 entries that were selected, not the 64 rows offered as candidates.
  EXPECT_EQ(ud::GetText(confirm, 1003), L"50");
  EXPECT_EQ(ud::GetText(confirm, 1004), L"1");  // Bia's row has no number
  EXPECT_EQ(ud::GetText(confirm, 1005), L"50");
  EXPECT_EQ(ud::GetText(confirm, 1055), L"Rejeitado no banco de dados:");
  // The limit note stays empty because 50 valid entries do not exceed the limit of 50.
  EXPECT_EQ(ud::GetText(confirm, 1054), L"");
  TakeAwayTheStartingWindow(starter, other);
  ud::Click(confirm, IDOK);
  ud::ExpectNoMessageBox();
  ExpectEnd(program, starter, 1022);
  // PeopleSelected takes the number of Pessoa entries: 48 here, which with Ana and Caio makes the
  // 50 confirmed.
  EXPECT_EQ(ReadFile(result), EntryResult(PeopleSelected(48)));
}

// The same file without a limit: all candidates but the empty number and the duplicate are taken,
// 64 - 2 = 62, and no message appears.
TEST(ImportProgram, NoLimitWithoutTheRecipientList) {
  SourceSettings settings(false, nullptr);
  Starter starter(L"Diretório", false);
  const std::wstring dir = TempFolder();
  const std::wstring result = dir + L"\\result.bin";
  const std::wstring file = TestData(L"people.csv");
  // Words after the path on the command line must not become part of the file name; the result is
  // expected at the plain path.
  Program program(result + L" ignored words");
  ChooseCsv(file);
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  AddAllCandidates(dlg);
  ud::ExpectNoMessageBox();
  EXPECT_EQ(ud::ListItems(dlg, 1002).size(), 62u);
  ud::Click(dlg, IDOK);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(ud::GetText(confirm, 1002), L"62 entradas de fax serão importadas:");
  // 62 entries would be beyond 50, but the note also requires a limit above 0, so it stays empty.
  EXPECT_EQ(ud::GetText(confirm, 1054), L"");
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_EQ(ReadFile(result), EntryResult(PeopleSelected(60)));
}

TEST(ImportProgram, MappedColumnsAndCancelInTheSelection) {
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  const std::wstring result = TempFolder() + L"\\result.bin";
  const std::wstring file = TestData(L"people.csv");
  Program program(result);
  ChooseCsv(file, false);
  HWND map = ud::WaitForWindow((L"Importar CSV - " + file).c_str());
  ASSERT_NE(map, nullptr);
  // Dialog 102 builds its caption from the same words and path, so the caption alone does not tell
  // the two apart; a control that belongs to the mapping does.
  ASSERT_NE(GetDlgItem(map, 1051), nullptr) << "not the field-mapping dialog";
  EXPECT_EQ(ud::ListItems(map, 1051),
            (std::vector<std::wstring>{L"Nome", L"Fax Comercial", L"Telefone"}));
  EXPECT_EQ(ud::GetText(map, 1053), L"Mapear para");
  // OK without a fax mapping: the warning, and the dialog stays.
  ud::Click(map, IDOK);
  ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, L"Importar CSV");
  EXPECT_EQ(box.text, L"É preciso mapear pelo menos um campo para o Número de Fax.");
  ud::Answer(box, IDOK);
  ASSERT_TRUE(IsWindow(map));
  // The name on the first field; then the fax number on the same field clears the name.
  ud::SelectListItem(map, 1051, 0);
  ud::Click(map, 1053);
  // 1052 shows the field mapped to the name and 1055 the one mapped to the fax number. The buttons
  // 1053 and 1054 set or clear these for the selected field, and their text changes with the
  // state.
  EXPECT_EQ(ud::GetText(map, 1052), L"Nome");
  EXPECT_EQ(ud::GetText(map, 1053), L"Anular Mapeamento");
  ud::Click(map, 1054);
  EXPECT_EQ(ud::GetText(map, 1055), L"Nome");
  EXPECT_EQ(ud::GetText(map, 1052), L"");
  EXPECT_EQ(ud::GetText(map, 1053), L"Mapear para");
  ud::Click(map, 1054);  // unmap
  EXPECT_EQ(ud::GetText(map, 1055), L"");
  // Field 0 is still selected, so this maps the name to it again before the fax number gets a
  // field of its own.
  ud::Click(map, 1053);
  ud::SelectListItem(map, 1051, 2);
  ud::Click(map, 1054);
  EXPECT_EQ(ud::GetText(map, 1052), L"Nome");
  EXPECT_EQ(ud::GetText(map, 1055), L"Telefone");
  ud::Click(map, IDOK);
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(GetDlgItem(dlg, 1004), nullptr);
  const auto candidates = ud::ListItems(dlg, 1004);
  ASSERT_EQ(candidates.size(), 64u);
  // The number now comes from "Telefone": Ana has 900 instead of the (11)555-12R.3 found by
  // headings, and Pessoa 01, with nothing in that column, is listed with an empty number.
  EXPECT_EQ(candidates[0], L"Ana (Vendas) <900>");
  EXPECT_EQ(candidates[4], L"Pessoa 01 <>");
  // Cancelling here must skip the confirmation and leave no result file, yet the run ends for the
  // starting window just as a successful one does.
  ud::Click(dlg, IDCANCEL);
  ExpectNothingImported();
  ExpectEnd(program, starter, 1022);
  EXPECT_FALSE(FileExists(result));
}

TEST(ImportProgram, AResultFileThatCannotBeWrittenIsReported) {
  SourceSettings settings(false, nullptr);
  Starter other(L"Outra janela", false);
  Starter starter(L"Destinatários", true);
  starter.ComeForward();
  // The folder is missing, so the file cannot be created; the failure shows only after the
  // confirmation, when the result is written.
  const std::wstring result = TempFolder() + L"\\no-such-folder\\result.bin";
  const std::wstring file = TestData(L"people.csv");
  Program program(result);
  ChooseCsv(file);
  HWND confirm = SelectFirstCandidate(file);
  ASSERT_NE(confirm, nullptr);
  ud::Click(confirm, IDOK);
  ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, kRunCaption);
  EXPECT_EQ(box.text, L"Falha ao gravar o arquivo de resultado " + result +
                          L".\nNenhuma entrada foi importada.");
  TakeAwayTheStartingWindow(starter, other);
  // The expectations above do not stop the test, so it can get here without a box to answer.
  if (box.window) ud::Answer(box, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_FALSE(FileExists(result));
}

TEST(ImportProgram, WithoutAStartingWindowThereIsNoLimit) {
  SourceSettings settings(false, nullptr);
  // No window of this test is shown, so nothing is in the foreground when the program starts.
  ud::WaitUntil([] { return GetForegroundWindow() == nullptr; }, 3000, "no foreground window");
  const std::wstring result = TempFolder() + L"\\result.bin";
  const std::wstring file = TestData(L"people.csv");
  Program program(result);
  ChooseCsv(file);
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  AddAllCandidates(dlg);
  ud::ExpectNoMessageBox();
  ud::Click(dlg, IDOK);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  ud::Click(confirm, IDOK);
  // There is no starting window to hand to ExpectEnd, so the exit code is checked directly.
  EXPECT_EQ(program.WaitForExit(), 0u);
  EXPECT_EQ(ReadFile(result), EntryResult(PeopleSelected(60)));
}

namespace {
// A spreadsheet's "CSV UTF-8" as a Brazilian system saves it: a mark, ";", CR LF, quotes
// around a field that holds a ";", a character that Windows-1252 lacks.
constexpr const wchar_t kSpreadsheetUtf8[] = L"planilha_utf8.csv";
}  // namespace

// Reads UTF-8 by its headings and follows the text through the list boxes into the result file,
// which holds one Windows-1252 byte per character.
TEST(ImportProgram, Utf8SpreadsheetWithSemicolonsByHeadings) {
  ASSERT_EQ(GetACP(), 1252u) << "the expected texts are those of Windows-1252";
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  starter.ComeForward();
  const std::wstring result = TempFolder() + L"\\result.bin";
  const std::wstring file = TestData(kSpreadsheetUtf8);
  Program program(result);
  ChooseCsv(file);
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  // The mark does not hide "Nome"; the accents arrive whole; a bracket becomes round.
  EXPECT_EQ(ud::ListItems(dlg, 1004),
            (std::vector<std::wstring>{L"José da Silva <(11)5555-0101>",
                                       L"Conceição Araújo (RH) <(21)5555-0202>",
                                       L"Zoë ????? <(31)5555-0303>"}));
  AddAllCandidates(dlg);
  EXPECT_EQ(ud::ListItems(dlg, 1002).size(), 3u);
  ud::Click(dlg, IDOK);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(ud::ListItems(confirm, 1001)[1], L"Conceição Araújo (RH)\t(21)5555-0202");
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  // A hex escape in a literal runs on over every hex digit that follows it, so an accented letter
  // before a to f or a digit would need the literal split. Here a space or another letter ends
  // each one.
  EXPECT_EQ(ReadFile(result), EntryResult({{"Jos\xE9 da Silva", "(11)5555-0101"},
                                           {"Concei\xE7\xE3o Ara\xFAjo (RH)", "(21)5555-0202"},
                                           {"Zo\xEB ?????", "(31)5555-0303"}}));
}

// Takes the name from "Empresa" instead of "Nome", which brings in the quoted field: its ";" has
// to stay in the name and not start a new column.
TEST(ImportProgram, Utf8SpreadsheetWithSemicolonsByMapping) {
  ASSERT_EQ(GetACP(), 1252u) << "the expected texts are those of Windows-1252";
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  starter.ComeForward();
  const std::wstring result = TempFolder() + L"\\result.bin";
  const std::wstring file = TestData(kSpreadsheetUtf8);
  Program program(result);
  ChooseCsv(file, false);
  HWND map = ud::WaitForWindow((L"Importar CSV - " + file).c_str());
  ASSERT_NE(map, nullptr);
  ASSERT_NE(GetDlgItem(map, 1051), nullptr) << "not the field-mapping dialog";
  EXPECT_EQ(ud::ListItems(map, 1051),
            (std::vector<std::wstring>{L"Nome", L"Empresa", L"Número de Fax", L"Telefone"}));
  ud::SelectListItem(map, 1051, 1);
  ud::Click(map, 1053);
  ud::SelectListItem(map, 1051, 2);
  ud::Click(map, 1054);
  EXPECT_EQ(ud::GetText(map, 1052), L"Empresa");
  EXPECT_EQ(ud::GetText(map, 1055), L"Número de Fax");
  ud::Click(map, IDOK);
  HWND dlg = ud::WaitForWindow(CaptionOf102(file).c_str());
  ASSERT_NE(dlg, nullptr);
  ASSERT_NE(GetDlgItem(dlg, 1004), nullptr);
  // The third row has no company. An empty name does not keep an entry out, unlike an empty
  // number, so it is selected and written with "" as its name.
  EXPECT_EQ(
      ud::ListItems(dlg, 1004),
      (std::vector<std::wstring>{L"Padaria São João; Ltda <(11)5555-0101>",
                                 L"Escritório (Centro) <(21)5555-0202>", L" <(31)5555-0303>"}));
  AddAllCandidates(dlg);
  ud::Click(dlg, IDOK);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_EQ(ReadFile(result), EntryResult({{"Padaria S\xE3o Jo\xE3o; Ltda", "(11)5555-0101"},
                                           {"Escrit\xF3rio (Centro)", "(21)5555-0202"},
                                           {"", "(31)5555-0303"}}));
}
