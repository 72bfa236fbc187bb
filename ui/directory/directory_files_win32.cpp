// The directory dialog's file commands. Each one either completes or leaves the current
// directory, and every file it touched, as they were.
#include "ui/directory/directory_files_win32.h"

#include <string>

#include "ui/directory/directory_copy.h"
#include "ui/directory/directory_dialog.h"
#include "ui/directory/directory_selection.h"
#include "ui/directory/directory_shell.h"

namespace {

constexpr wchar_t kReplaceQuestion[] = L"\nO arquivo já existe. Deseja substituí-lo?";

const char16_t* U(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }
const wchar_t* W(const char16_t* s) { return reinterpret_cast<const wchar_t*>(s); }

bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A directory is current and `path` names it (letter case ignored).
bool IsCurrent(const std::wstring& path) {
  const DirectoryModuleState& m = DirectoryModule();
  return m.noDirectory == 0 && SameTextIgnoringCase(m.store.CurrentPath(), U(path.c_str()));
}

// Asks for a file name to write (purpose 0 "Nova" or 2 "Salvar Como") until the user picks
// a new file or agrees to replace an existing one. Empty when cancelled, or (save as) when
// the name is the current directory's own.
std::wstring AskTarget(HWND dlg, int purpose, const wchar_t* caption) {
  for (;;) {
    wchar_t name[kMaxPath + 1] = {};
    if (AskDirectoryFileName(dlg, name, purpose) == 0) return {};
    const std::u16string chosen = WithDirectoryExtension(U(name));
    std::wstring path(W(chosen.c_str()));
    if (purpose == 2 && IsCurrent(path)) return {};
    if (!FileExists(path)) return path;
    const std::wstring question = path + kReplaceQuestion;
    if (MessageBoxW(dlg, question.c_str(), caption, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) ==
        IDYES) {
      return path;
    }
  }
}

}  // namespace

void OnNewDirectoryFile(HWND dlg) {
  const std::wstring path = AskTarget(dlg, 0, L"Nova");
  if (path.empty()) return;
  // The empty directory replaces the old file in one step: if it cannot be written, the
  // old file and the current directory stay as they were.
  if (!DirectoryModule().store.WriteLineFile(U(path.c_str()), kTag2000)) {
    ReportDirectoryError(dlg, path.c_str(), L"Nova", DIR_ACCESS_FAILED);
    return;
  }
  SwitchDirectoryFile(dlg, path.c_str());
}

void OnOpenDirectoryFile(HWND dlg) {
  wchar_t name[kMaxPath + 1] = {};
  if (AskDirectoryFileName(dlg, name, 1) == 0) return;
  std::wstring path(name);
  if (HasDirectoryExtension(name) == 0) {
    const std::wstring withExtension = path + L".RFD";
    if (path.size() + 4 <= static_cast<size_t>(kMaxPath) && FileExists(withExtension)) {
      path = withExtension;
    }
  }
  if (IsCurrent(path)) return;
  const int status = CheckDirectoryFile(path.c_str());
  if (status == DIR_OLD_0000 || status == DIR_OLD_1000) {
    wchar_t converted[kMaxPath + 1];
    lstrcpynW(converted, path.c_str(), kMaxPath + 1);
    if (OfferConversion(dlg, converted, status) != 1) return;  // the current one stays
    path = converted;
  } else if (status != DIR_OK) {
    // A file in use elsewhere is no format error.
    ReportDirectoryError(dlg, path.c_str(), L"Abrir",
                         status == DIR_ACCESS_FAILED ? DIR_ACCESS_FAILED : DIR_BAD_FORMAT);
    return;
  }
  SwitchDirectoryFile(dlg, path.c_str());
}

void OnSaveDirectoryAs(HWND dlg) {
  const std::wstring path = AskTarget(dlg, 2, L"Salvar Como");
  if (path.empty()) return;
  DirectoryStore& store = DirectoryModule().store;
  const std::u16string current = store.CurrentPath();
  if (!CopyDirectoryFile(store.Files(), current.c_str(), U(path.c_str()))) {
    MessageBoxW(dlg, L"Erro de cópia de arquivo !\nFalha ao executar a operação Salvar Como.",
                L"Salvar Como", MB_OK | MB_ICONERROR);
    return;
  }
  SelectDirectoryFile(path.c_str());
  const std::wstring caption = L"Diretório de Fax - " + path;
  SetWindowTextW(dlg, caption.c_str());
}
