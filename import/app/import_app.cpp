/*
 * Runs one import from start to end: it disables the window that was in front, asks for a source,
 * reads the chosen file, has the entries confirmed and writes the result file. The steps share no
 * return values; they communicate through the state from ImportRun, where the reading step leaves
 * its list and figures and the final check judges them. A step that fails or is cancelled simply
 * returns, and the zero figures lead the final check to its warning. End comes last on every path,
 * because it enables the starting window again and posts the command for the source.
 */
#include "import/app/import_app.h"

#include "import/app/confirm_dialog.h"
#include "import/app/import_ids.h"
#include "import/app/import_run.h"
#include "import/app/source_dialog.h"
#include "import/core/result_file.h"
#include "import/core/run_setup.h"

namespace {
constexpr const wchar_t kRunCaption[] = L"Importar Dados do Destinatário do Fax";
constexpr const wchar_t kNothingText[] = L"Nenhuma entrada a ser importada.";
constexpr const wchar_t kNoNumberText[] =
    L"Não é possível localizar o número de fax nas entradas selecionadas.\n"
    L"Nenhuma entrada será importada.";
constexpr const wchar_t kWriteFailedText[] =
    L"Falha ao gravar o arquivo de resultado %s.\nNenhuma entrada foi importada.";
constexpr const wchar_t kFileErrorCaption[] = L"Erro ao Importar CSV";

// Each text holds one %s, which ImportMessage replaces with the file's path.
const wchar_t* FileErrorText(int code) {
  switch (code) {
    case kErrMemory:
      return L"Memória insuficiente para importar dados de %s.";
    case kErrNoFaxColumn:
      return L"Não é possível localizar o número de fax em %s.\nNenhuma entrada será importada.";
    case kErrBadCsv:
      return L"Formato de dados CSV inválido!\nNão é possível importar dados de %s.";
    case kErrNotSpeedDial:
      return L"Formato de dados CSV de EWS da Discagem Rápida inválido!\n"
             L"Não é possível importar dados de %s.";
    default:  // -1, -2, -4: the file could not be opened, sized or read
      return L"Falha ao acessar %s.\nNenhum dado foi lido para a importação.";
  }
}

void Warn(const wchar_t* text) { ImportMessage(text, kRunCaption, MB_OK | MB_ICONWARNING); }
}  // namespace

int ImportApp::InitInstance() {
  Start();
  ImportRunState& run = ImportRun();
  run.source = static_cast<int>(SourceDialog().Run(nullptr));
  if (run.source < kSourceNone) run.source = kSourceNone;  // the dialog could not be shown
  if (run.source != kSourceNone) {
    Dispatch();
    FinalCheck();
  }
  End();
  return 0;
}

void ImportApp::Start() {
  ImportRunState& run = ImportRun();
  // Must be read before the program shows a window of its own, which would then be the one in the
  // foreground.
  run.startingWindow = GetForegroundWindow();
  if (run.startingWindow) {
    // Control 1008 in the starting window decides the limit: kRecipientDialogLimit when it exists,
    // otherwise 0.
    run.list.limit = GetDlgItem(run.startingWindow, 1008) ? kRecipientDialogLimit : 0;
    EnableWindow(run.startingWindow, FALSE);
  }
  run.resultPath = resultPath_;
  run.helpPath = HelpPathBeside(programPath_, variant_);
}

// The address-book sources (codes 1 to 3) come with their own part of the program; without
// it their codes reach the final check as if nothing was imported.
void ImportApp::Dispatch() {
  const int code = ImportRun().source;
  if (code == kSourceWabFile) {
    std::string path;
    ChooseImportFile(code, &path);
  } else if (code >= kSourceCsvMapped && code <= kSourceSpeedDial) {
    RunFileSource(code);
  }
}

// Sources of other parts register in the table of import_run.h; a code without a
// registered source reads nothing.
void ImportApp::RunFileSource(int code) {
  std::string path;
  // On cancel the figures stay at zero, so FinalCheck reports that there is nothing to import.
  if (!ChooseImportFile(code, &path)) return;
  const FileSource* source = FindFileSource(code);
  if (source == nullptr) return;
  ImportRunState& run = ImportRun();
  int32_t rejected = 0;
  const int result = source->read(path.c_str(), run.list, &rejected);
  // The figures are not set here either, so the user sees this error first and then the warning
  // from FinalCheck.
  if (result < 0) {
    ImportMessage(FileErrorText(result), kFileErrorCaption, MB_OK | MB_ICONERROR, path);
    return;
  }
  // The result of `read` is the number of entries selected, so for a file source the evaluated and
  // valid figures are equal; rejected lines are counted apart.
  run.stats.evaluated = result;
  run.stats.valid = result;
  run.stats.rejected = rejected;
}

void ImportApp::FinalCheck() {
  ImportRunState& run = ImportRun();
  // Tested before the list, because an empty list would otherwise give the message about missing
  // fax numbers even when nothing was evaluated.
  if (run.stats.evaluated == 0) {
    Warn(kNothingText);
  } else if (run.list.count == 0) {
    Warn(kNoNumberText);
  } else {
    const INT_PTR ok = ConfirmDialog(run.list, run.stats, run.source).Run(nullptr);
    // A confirmed import without a result path has nowhere to go and is reported like a cancelled
    // one.
    if (ok == IDOK && !run.resultPath.empty())
      WriteResult();
    else
      Warn(kNothingText);
  }
}

void ImportApp::WriteResult() {
  ImportRunState& run = ImportRun();
  std::vector<uint8_t> bytes;
  bool ready = true;
  const FileSource* source = FindFileSource(run.source);
  // A source with a `records` function supplies whole records; for the others the result is built
  // from the list's entries.
  if (source != nullptr && source->records != nullptr) {
    std::vector<FaxRecipient> records;
    ready = source->records(run.list, &records);
    bytes = BuildRecordResult(records);
  } else {
    bytes = BuildEntryResult(run.list);
  }
  // When the records could not be had, the test stops at `ready` and no result file is created.
  if (!ready || !WriteResultFile(SystemImportFiles(), run.resultPath.c_str(), bytes))
    ImportMessage(kWriteFailedText, kRunCaption, MB_OK | MB_ICONERROR, run.resultPath);
}

void ImportApp::End() {
  ReleaseFileSources();
  const ImportRunState& run = ImportRun();
  if (run.startingWindow == nullptr) return;
  EnableWindow(run.startingWindow, TRUE);
  SetForegroundWindow(run.startingWindow);
  // Posted rather than sent, so the program can end without waiting for the window to handle the
  // command.
  PostMessageW(run.startingWindow, WM_COMMAND, ResultCommandFor(run.source), 0);
}
