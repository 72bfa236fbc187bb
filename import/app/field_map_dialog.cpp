// Dialog 114: the user maps one header field to the name (optional) and one to the fax
// number. A field can be mapped to only one of them.
#include "import/app/csv_dialogs.h"
#include "import/app/dialog_framework.h"
#include "import/app/import_ids.h"
#include "import/app/import_run.h"

namespace {
constexpr const wchar_t kMapText[] = L"Mapear para";
constexpr const wchar_t kUnmapText[] = L"Anular Mapeamento";

// Holds two independent mappings and keeps them from sharing a field. The caller reads the two
// column members after Run returns, so they outlive the window.
class FieldMapDialog final : public ModalDialog {
 public:
  FieldMapDialog(char* const* fields, int count, const char* path)
      : ModalDialog(kDlgFieldMap), fields_(fields), count_(count), path_(path) {}
  // A column counts from 0 in the order of the fields; -1 means not mapped.
  int nameColumn = -1;
  int faxColumn = -1;

 private:
  // Ties a button and an edit control to the column they set, so that Clear and Toggle serve both
  // the name and the fax number.
  struct Mapping {
    int button, edit;
    int* column;
  };
  Mapping NameMapping() { return {IDC_MAP_NAME, IDC_NAME_FIELD, &nameColumn}; }
  Mapping FaxMapping() { return {IDC_MAP_FAX, IDC_FAX_FIELD, &faxColumn}; }

  void OnInit() override {
    // Toggle uses the list index as the column number, so the list box has to keep the fields in
    // the order they are added here.
    for (int i = 0; i < count_; ++i)
      SendMessageW(Item(IDC_FIELDS), LB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(Widen(fields_[i]).c_str()));
    SendMessageW(Item(IDC_FIELDS), LB_SETCURSEL, 0, 0);
    Clear(NameMapping());
    Clear(FaxMapping());
    SetPathCaption(hwnd(), L"Importar CSV", path_);
    ComeForward();
  }
  void Clear(const Mapping& m) {
    *m.column = -1;
    SetDlgItemTextW(hwnd(), m.edit, L"");
    SetDlgItemTextW(hwnd(), m.button, kMapText);
  }
  // Maps the selected field, or clears the mapping when the button offers that.
  void Toggle(const Mapping& m, const Mapping& other) {
    if (count_ < 1) return;
    wchar_t text[32] = {};
    GetDlgItemTextW(hwnd(), m.button, text, 32);
    // The button's caption is the state: anything other than kMapText means that the field is
    // mapped, and the click undoes it.
    if (std::wstring(text) != kMapText) {
      Clear(m);
      return;
    }
    const int i = static_cast<int>(SendMessageW(Item(IDC_FIELDS), LB_GETCURSEL, 0, 0));
    if (i < 0 || i >= count_) return;
    *m.column = i;
    SetDlgItemTextW(hwnd(), m.edit, Widen(fields_[i]).c_str());
    // Takes the field away from the other mapping. If the name holds column 2 and the fax number
    // is mapped to 2, the name goes back to -1.
    if (*other.column == i) Clear(other);
    SetDlgItemTextW(hwnd(), m.button, kUnmapText);
  }
  void OnCommand(int id, int code) override {
    if (code != BN_CLICKED) return;
    if (id == IDC_MAP_NAME) Toggle(NameMapping(), FaxMapping());
    if (id == IDC_MAP_FAX) Toggle(FaxMapping(), NameMapping());
  }
  void OnOK() override {
    // Returning without End keeps the dialog open, so the user can still map the number.
    if (faxColumn < 0) {
      MessageBoxW(hwnd(), L"É preciso mapear pelo menos um campo para o Número de Fax.",
                  L"Importar CSV", MB_OK | MB_ICONWARNING);
      return;
    }
    End(IDOK);
  }

  char* const* fields_;
  int count_;
  const char* path_;
};
}  // namespace

bool Win32CsvDialogs::MapFields(char* const* fields, int count, const char* path, int* nameColumn,
                                int* faxColumn) {
  FieldMapDialog dialog(fields, count, path);
  // The output parameters are written only after OK; on cancel the caller's values stay as they
  // were.
  if (dialog.Run(nullptr) != IDOK) return false;
  *nameColumn = dialog.nameColumn;
  *faxColumn = dialog.faxColumn;
  return true;
}
