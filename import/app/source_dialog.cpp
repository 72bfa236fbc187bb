/*
 * Fills a combo box with the import sources on offer and ends the dialog with the code of the
 * chosen one. Each entry carries its code as item data; code_ follows the selection, decides which
 * check box shows, and is refined by that box on OK.
 */
#include "import/app/source_dialog.h"

#include "import/app/import_ids.h"
#include "import/app/import_run.h"
#include "import/app/library_path_win32.h"

SourceDialog::SourceDialog() : ModalDialog(kDlgSource) {}

void SourceDialog::AddSource(const wchar_t* text, int code) {
  HWND combo = Item(IDC_SOURCE_LIST);
  const LRESULT i = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  // The code is tied to the index the combo box returned, so reading it back does not depend on
  // the order of the entries.
  SendMessageW(combo, CB_SETITEMDATA, i, code);
}

void SourceDialog::OnInit() {
  SendMessageW(Item(IDC_SOURCE_LIST), CB_RESETCONTENT, 0, 0);
  CheckDlgButton(hwnd(), IDC_CSV_AUTO, BST_UNCHECKED);
  CheckDlgButton(hwnd(), IDC_WAB_DEFAULT, BST_CHECKED);
  if (GetProfileIntW(L"Mail", L"MAPIX", 0) == 1)
    AddSource(L"Catálogo de Endereços do MS Messaging System", kSourceMapi);
  // Offered when the library's file is there; it is not loaded here, so no code of it runs
  // before the user picks the address book.
  std::string& wab = ImportRun().wabLibraryPath;
  wab = AddressBookLibraryPath();
  if (LibraryPresent(wab))
    AddSource(L"Catálogo de endereços do Windows (WAB)", kSourceWabFile);
  else
    wab.clear();
  AddSource(L"Valores Separados por Vírgulas (CSV)", kSourceCsvMapped);
  AddSource(L"Dados da Discagem Rápida EWS-CSV", kSourceSpeedDial);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so code_ and the check boxes are set by hand here.
  SendMessageW(Item(IDC_SOURCE_LIST), CB_SETCURSEL, 0, 0);
  code_ = static_cast<int>(SendMessageW(Item(IDC_SOURCE_LIST), CB_GETITEMDATA, 0, 0));
  ShowOptions();
  ComeForward();
}

// Each check box belongs to one source and shares its place with the other.
void SourceDialog::ShowOptions() {
  const struct {
    int id;
    int code;
  } options[] = {{IDC_CSV_AUTO, kSourceCsvMapped}, {IDC_WAB_DEFAULT, kSourceWabFile}};
  for (const auto& o : options) {
    const bool on = code_ == o.code;
    ShowWindow(Item(o.id), on ? SW_SHOW : SW_HIDE);
    // Disabled as well as hidden, because a hidden button can still react to its keyboard
    // mnemonic.
    EnableWindow(Item(o.id), on);
  }
}

void SourceDialog::OnCommand(int id, int code) {
  if (id == IDC_SOURCE_LIST && code == CBN_SELCHANGE) {
    const LRESULT i = SendMessageW(Item(IDC_SOURCE_LIST), CB_GETCURSEL, 0, 0);
    code_ = i == CB_ERR
                ? 0
                : static_cast<int>(SendMessageW(Item(IDC_SOURCE_LIST), CB_GETITEMDATA, i, 0));
    ShowOptions();
  } else if (id == IDC_SOURCE_HELP && code == BN_CLICKED) {
    ShowHelp(hwnd(), kHelpSourceDialog);
  }
}

void SourceDialog::OnOK() {
  // The source is tested along with the box because a hidden box keeps its state: IDC_WAB_DEFAULT
  // starts checked even when CSV is chosen.
  if (code_ == kSourceCsvMapped && IsDlgButtonChecked(hwnd(), IDC_CSV_AUTO) == BST_CHECKED)
    code_ = kSourceCsvHeadings;
  else if (code_ == kSourceWabFile && IsDlgButtonChecked(hwnd(), IDC_WAB_DEFAULT) == BST_CHECKED)
    code_ = kSourceWabDefault;
  End(code_);
}
