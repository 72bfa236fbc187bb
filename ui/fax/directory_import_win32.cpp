/*
 * Connects the import rules to the Win32 directory dialog. One entry point launches the program
 * that produces the result file; the other builds a DialogView and a DirectoryImport on the stack,
 * lends the import the module's store and working records, and feeds the result file through it.
 * DialogView turns lookups, questions and list changes into list box messages and message boxes.
 */
#include "ui/fax/directory_import_win32.h"

#include <string>

#include "ui/directory/directory_shell.h"
#include "ui/fax/directory_import.h"
#include "ui/fax/fax_win32_util.h"
#include "ui/fax/import_bridge_win32.h"

namespace {
constexpr int kEntryList = 601;  // the directory's entries, sorted
constexpr int kIndividual = 1;   // item data of an individual entry
const wchar_t kCaption[] = L"Importar Destinatário de Fax";

// The view need not end in a zero, so the text is copied into `keep`, and the pointer holds only
// while `keep` lives unchanged. The cast relies on the 16-bit wchar_t of Windows.
const wchar_t* W16(std::u16string_view s, std::u16string& keep) {
  keep.assign(s);
  return reinterpret_cast<const wchar_t*>(keep.c_str());
}

// The dialog's side of the import: list 601 and the message boxes.
class DialogView final : public DirectoryImportView {
 public:
  explicit DialogView(HWND dialog) : dialog_(dialog), list_(GetDlgItem(dialog, kEntryList)) {}

  bool FindListed(std::u16string_view display, std::u16string* listed) override {
    const LRESULT at = Find(display);
    if (at == LB_ERR) return false;
    const LRESULT length = SendMessageW(list_, LB_GETTEXTLEN, static_cast<WPARAM>(at), 0);
    if (length == LB_ERR) return false;
    // LB_GETTEXT also writes a terminator, which the length leaves out: the 9 characters of "Ana
    // <111>" need room for 10.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    SendMessageW(list_, LB_GETTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<size_t>(length));
    listed->assign(text.begin(), text.end());
    return true;
  }
  ReplaceAnswer AskReplace(std::u16string_view question) override {
    std::u16string text(question);
    switch (FaxMessage(dialog_, std::wstring(text.begin(), text.end()), kCaption,
                       MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        return ReplaceAnswer::kYes;
      case IDNO:
        return ReplaceAnswer::kNo;
      // Any result other than Yes or No ends the import, so no entry is replaced without a Yes.
      default:
        return ReplaceAnswer::kCancel;
    }
  }
  void Listed(std::u16string_view display) override {
    std::u16string keep;
    const LRESULT at =
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(W16(display, keep)));
    if (at >= 0) SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(at), kIndividual);
  }
  void Relisted(std::u16string_view listed, std::u16string_view display) override {
    const LRESULT at = Find(listed);
    // Deleted and added anew, so the sorted list places the new spelling and Listed sets the item
    // data again.
    if (at != LB_ERR) SendMessageW(list_, LB_DELETESTRING, static_cast<WPARAM>(at), 0);
    Listed(display);
  }
  void Failed(std::u16string_view text) override {
    FaxMessage(dialog_, std::wstring(text.begin(), text.end()), kCaption, MB_OK | MB_ICONERROR);
  }

 private:
  LRESULT Find(std::u16string_view display) {
    std::u16string keep;
    // Starting at -1 searches the whole list; the match covers the full string and ignores case.
    return SendMessageW(list_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(W16(display, keep)));
  }

  HWND dialog_;
  HWND list_;
};
}  // namespace

void StartDirectoryImport(HWND) {
  SetImportResultRoot();
  RunImportProgram();
}

void TakeDirectoryImport(HWND dialog, int command) {
  DirectoryModuleState& m = DirectoryModule();
  DialogView view(dialog);
  DirectoryImport import(m.store, m.recipient, m.details, view);
  ConsumeImportResult(DirectoryImportRules(command), import);
}
