// What KVDIR.EXE imports into the current directory, the add-on's recipient dialog lists:
// the dialog shown from its template and driven like a user, its "add to directory" command
// finding the imported recipient in its listing of the directory.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tools/kvdir/kvdir_wine_test_support.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/fax_dialogs_test_support.h"

using namespace ui_driver;
using namespace fax_test;

namespace {

class KvdirRecipientDialog : public FaxDialogTest {};

TEST_F(KvdirRecipientDialog, ListsWhatKvdirImported) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring folder = std::wstring(temp) + L"kv_kvdir_rcp";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring csv = folder + L"\\contatos.csv";
  WriteFileBytes(csv, "Nome,Fax\r\nAna,123\r\nBruno,456\r\n");
  // The directory the dialog locates on first use, made by kvdir.
  const KvdirRun run =
      RunKvdirExe(L"import \"" + DefaultDirectory() + L"\" \"" + csv + L"\"", folder);
  ASSERT_EQ(run.code, 0u) << run.err;
  const std::string imported = ReadFileBytes(DefaultDirectory());
  EXPECT_EQ(imported,
            DirectoryHead() + IndividualRecord("Ana", "123") + IndividualRecord("Bruno", "456"));

  RunModal(ShowRecipientDialog, [] {
    HWND dlg = WaitForWindow(L"Destinatário do Fax");
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(GetText(dlg, IDC_RCP_DIR_PATH), DefaultDirectory());
    AddRecipient(dlg, L"Bruno", L"456");
    AddRecipient(dlg, L"Carla", L"789");
    // Bruno is in the directory's listing, so the dialog asks before replacing him.
    SelectListItem(dlg, IDC_RCP_LIST, 0);
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    ExpectBox(L"Adicionar ao Diretório",
              L"Nome : Bruno\nNúm. Fax : 456\n\nO nome do destinatário já existe no Diretório de "
              L"Fax atual.\nDeseja substituí-lo?",
              IDNO);
    Settle(dlg);
    // Carla is not: she is added without a question.
    SelectListItem(dlg, IDC_RCP_LIST, 1);
    Click(dlg, IDC_RCP_ADD_TO_DIR);
    ExpectNoMessageBox();
    Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(ReadFileBytes(DefaultDirectory()), imported + IndividualRecord("Carla", "789"));
  // And kvdir checks what the dialog appended.
  const KvdirRun check = RunKvdirExe(L"check \"" + DefaultDirectory() + L"\"", folder);
  EXPECT_EQ(check.code, 0u) << check.out;
  DeleteFileW(csv.c_str());
  RemoveDirectoryW(folder.c_str());
}

}  // namespace
