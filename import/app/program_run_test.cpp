// The import program's run as a whole, started from a test window: the source dialog, the
// final check and its warnings, the file errors, the result file and the command back.
#include "import/app/program_test_support.h"

using namespace import_test;

// Runs the program three times with different settings, ending each run by cancelling the source
// dialog, and compares the sources offered and the check box that goes with each.
TEST(ImportProgram, SourceDialogOffersMapiAndWabOnlyWhenAvailable) {
  {
    // The path names a DLL that Windows has, so the address book is offered; the second block
    // names a file that does not exist, and the entry is gone.
    SourceSettings settings(true, "C:\\windows\\system32\\comdlg32.dll");
    Starter starter(L"Destinatários", true);
    const std::wstring dir = TempFolder();
    Program program(dir + L"\\result.bin");
    HWND src = WaitForSourceDialog();
    ASSERT_NE(src, nullptr);
    // The starting window is disabled before the source dialog opens and must stay so while it is
    // shown.
    EXPECT_FALSE(IsWindowEnabled(starter.hwnd()));
    EXPECT_EQ(ud::ListItems(src, 1056),
              (std::vector<std::wstring>{L"Catálogo de Endereços do MS Messaging System",
                                         L"Catálogo de endereços do Windows (WAB)", kCsvSource,
                                         L"Dados da Discagem Rápida EWS-CSV"}));
    EXPECT_EQ(ud::ListSelection(src, 1056), std::vector<int>{0});
    // The first source is selected at the start, and neither check box belongs to it.
    EXPECT_FALSE(ud::IsVisible(src, 1057));
    EXPECT_FALSE(ud::IsVisible(src, 1059));
    ud::SelectListItem(src, 1056, 1);  // the address book: its check box, ticked
    EXPECT_TRUE(ud::IsVisible(src, 1059));
    EXPECT_TRUE(ud::IsEnabled(src, 1059));
    EXPECT_TRUE(ud::IsChecked(src, 1059));
    EXPECT_FALSE(ud::IsVisible(src, 1057));
    ud::SelectListItem(src, 1056, 2);  // CSV: its check box, not ticked
    EXPECT_TRUE(ud::IsVisible(src, 1057));
    EXPECT_FALSE(ud::IsChecked(src, 1057));
    EXPECT_FALSE(ud::IsVisible(src, 1059));
    // Cancel: no message, no file, command 1022.
    ud::Click(src, IDCANCEL);
    ud::ExpectNoMessageBox();
    ExpectEnd(program, starter, 1022);
    EXPECT_FALSE(FileExists(dir + L"\\result.bin"));
  }
  {
    SourceSettings settings(false, "C:\\no\\such\\library.dll");
    Starter starter(L"Destinatários", false);
    Program program(L"");
    HWND src = WaitForSourceDialog();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(ud::ListItems(src, 1056),
              (std::vector<std::wstring>{kCsvSource, L"Dados da Discagem Rápida EWS-CSV"}));
    // With only the two file sources left, CSV moves up to index 0 and is selected from the start,
    // so its check box is visible without a click.
    EXPECT_EQ(ud::ListSelection(src, 1056), std::vector<int>{0});
    EXPECT_TRUE(ud::IsVisible(src, 1057));
    EXPECT_TRUE(ud::IsEnabled(src, 1057));
    EXPECT_FALSE(ud::IsVisible(src, 1059));
    ud::Click(src, IDCANCEL);
    ExpectEnd(program, starter, 1022);
  }
  {
    // Without a registry entry the program tries "WAB32.DLL", which this system lacks.
    SourceSettings settings(false, nullptr);
    Starter starter(L"Destinatários", false);
    Program program(L"", L"KVBIMP.EXE");
    HWND src = WaitForSourceDialog();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(ud::ListItems(src, 1056).size(), 2u);
    ud::Click(src, IDCANCEL);
    ExpectEnd(program, starter, 1022);
  }
}

TEST(ImportProgram, CancelInTheConfirmationWritesNothing) {
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  const std::wstring result = TempFolder() + L"\\result.bin";
  const std::wstring file = TestData(L"people.csv");
  // The result path is set here, so the missing file at the end can only come from the cancelled
  // confirmation.
  Program program(result);
  ChooseCsv(file);
  HWND confirm = SelectFirstCandidate(file);
  ASSERT_NE(confirm, nullptr);
  EXPECT_EQ(ud::GetText(confirm, 1002), L"1 entradas de fax serão importadas:");
  ud::Click(confirm, IDCANCEL);
  // Cancelling leads FinalCheck to its warning, and the command is posted only after that box
  // closes. The box therefore has to be dealt with before the end is checked.
  ExpectNothingImported();
  ExpectEnd(program, starter, 1022);
  EXPECT_FALSE(FileExists(result));
}

TEST(ImportProgram, WithoutACommandLineTailNothingIsWritten) {
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  const std::wstring file = TestData(L"people.csv");
  // The empty result path is the point of this test: the user confirms with OK, yet FinalCheck
  // gives the same warning as for a cancel, because there is no file to write to.
  Program program(L"");
  ChooseCsv(file);
  HWND confirm = SelectFirstCandidate(file);
  ASSERT_NE(confirm, nullptr);
  ud::Click(confirm, IDOK);
  ExpectNothingImported();
  ExpectEnd(program, starter, 1022);
}

TEST(ImportProgram, FileErrorsAreReportedWithTheirTexts) {
  SourceSettings settings(false, nullptr);
  const std::wstring dir = TempFolder();
  const std::wstring locked = dir + L"\\locked.csv";
  // The content is a valid header and one entry, so opening the file is the only step that can
  // fail for it.
  WriteFile(locked, "Nome,Fax\r\nAna,1\r\n");
  // The locked and the empty file both expect the general access text, while nofax.csv and
  // unclosed.csv each expect the text of their own error code.
  const struct {
    std::wstring file;
    std::wstring text;  // with %s for the path
  } cases[] = {
      {locked, L"Falha ao acessar %s.\nNenhum dado foi lido para a importação."},
      {TestData(L"empty.csv"), L"Falha ao acessar %s.\nNenhum dado foi lido para a importação."},
      {TestData(L"nofax.csv"),
       L"Não é possível localizar o número de fax em %s.\nNenhuma entrada será importada."},
      {TestData(L"unclosed.csv"),
       L"Formato de dados CSV inválido!\nNão é possível importar dados de %s."},
  };
  // Held open without sharing, so that the program cannot open it for reading.
  HANDLE hold = CreateFileW(locked.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  // If the file could not be held, the first case would open it normally and wait for an error box
  // that never comes.
  ASSERT_NE(hold, INVALID_HANDLE_VALUE);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file.begin(), c.file.end()));
    // Every case gets a new starting window and a new program, since a run handles one file and
    // then ends.
    Starter starter(L"Destinatários", true);
    const std::wstring result = dir + L"\\result.bin";
    Program program(result);
    ChooseCsv(c.file);
    std::wstring text = c.text;
    // Builds the expected text the way ImportMessage does, by replacing the two characters of %s
    // with the path.
    text.replace(text.find(L"%s"), 2, c.file);
    ud::MessageBoxInfo box = ud::WaitForMessageBox();
    EXPECT_EQ(box.caption, L"Erro ao Importar CSV");
    EXPECT_EQ(box.text, text);
    if (box.window) ud::Answer(box, IDOK);
    // A second box follows the error: the failed read leaves the evaluated figure at 0, so
    // FinalCheck adds its own warning before the command is posted.
    ExpectNothingImported();
    ExpectEnd(program, starter, 1022);
    EXPECT_FALSE(FileExists(result));
  }
  // Released only after the loop, so the file stays locked throughout the first case.
  CloseHandle(hold);
}

TEST(ImportProgram, SpeedDialWithTheFileChoiceCancelled) {
  SourceSettings settings(false, nullptr);
  Starter starter(L"Destinatários", true);
  Program program(TempFolder() + L"\\result.bin");
  HWND src = WaitForSourceDialog();
  ASSERT_NE(src, nullptr);
  // The position is looked up by text because it depends on which sources are available; here,
  // with two entries, it is 1.
  ud::SelectListItem(src, 1056,
                     IndexOf(ud::ListItems(src, 1056), L"Dados da Discagem Rápida EWS-CSV"));
  EXPECT_FALSE(ud::IsVisible(src, 1057));
  ud::Click(src, IDOK);
  // The cancelled choice makes RunFileSource return before it looks up a source, so nothing is
  // read and the evaluated figure stays 0.
  ud::CancelFileDialog(L"Importar Arquivo EWS-CSV da Discagem Rápida");
  ExpectNothingImported();
  // The command follows from the source chosen, not from the outcome: the run keeps the speed-dial
  // code although nothing was imported, and so ends with 1028 where the cancelled CSV run ends
  // with 1022.
  ExpectEnd(program, starter, 1028);
}
