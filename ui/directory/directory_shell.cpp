/*
 * Connects the directory store to Windows: wrappers turn wide strings into the store's UTF-16
 * types, call the one shared DirectoryModuleState and, for several operations, show failures as
 * message boxes. The store calls back through adapters that fill a list box or ask the user.
 * Locating the current directory can thus lead through DialogOffer to OfferConversion, which asks
 * for a target and calls the store again to convert. Individual and group entries travel through
 * the shared working records, so these must be filled before a write and are read after a
 * successful read.
 */
#include "ui/directory/directory_shell.h"

#include <commdlg.h>

#include <cwchar>
#include <string>

#include "common/ports_win32.h"
#include "ui/directory/directory_ids.h"
#include "ui/frame/ui_module.h"

namespace {

constexpr wchar_t kFileErrorCaption[] = L"Erro no Arquivo de Banco de Dados";
constexpr wchar_t kNoMemoryText[] =
    L"Não há memória suficiente para acessar o arquivo de dados do Diretório de Fax.";
constexpr wchar_t kAddRecipientCaption[] = L"Adicionar Destinatário à Lista";
constexpr wchar_t kSaveConversionCaption[] = L"Salvar Conversão Como";
// Ends in a dash and a blank because a path is appended, both in ReportDirectoryError and in the
// message about a renamed file.
constexpr wchar_t kBadFormatText[] =
    L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - ";
// Told when a damaged default directory file was renamed aside: path, backup path.
constexpr wchar_t kMovedAsideText[] = L"\nO arquivo foi renomeado para ";
constexpr wchar_t kNewEmptyText[] = L" e um novo Diretório de Fax vazio foi criado.";

// Relies on wchar_t having 16 bits, as it does on Windows. Nothing is copied, so the result lives
// as long as the argument, and null stays null.
const char16_t* U(const wchar_t* s) { return reinterpret_cast<const char16_t*>(s); }
// Null becomes an empty view, because measuring the length of a null string would crash.
std::u16string_view View(const wchar_t* s) {
  return s == nullptr ? std::u16string_view() : std::u16string_view(U(s));
}
// The pointer belongs to `s` and goes stale when that string changes or is destroyed.
const wchar_t* W(const std::u16string& s) { return reinterpret_cast<const wchar_t*>(s.c_str()); }
std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

DirectoryStore& Store() { return DirectoryModule().store; }

// A display string with its terminator, for the list box messages.
struct Terminated {
  explicit Terminated(std::u16string_view s) {
    // A view need not end in a terminator, so the text is copied. Anything beyond 127 units is
    // cut, both when adding and when searching, so a long entry is still compared in the form in
    // which it was added.
    const size_t n = s.size() < 127 ? s.size() : 127;
    for (size_t i = 0; i < n; ++i) chars[i] = static_cast<wchar_t>(s[i]);
    chars[n] = L'\0';
  }
  wchar_t chars[128];
};

// A list box as the store's entry list.
class ListBoxEntries : public EntryList {
 public:
  explicit ListBoxEntries(HWND list) : list_(list) {}
  int Count() override { return static_cast<int>(SendMessageW(list_, LB_GETCOUNT, 0, 0)); }
  bool Contains(std::u16string_view display) override {
    const Terminated text(display);
    // Starting at -1 searches the whole list. The message compares complete strings but ignores
    // case, so "ana <11>" counts as present when "Ana <11>" is asked for.
    return SendMessageW(list_, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                        reinterpret_cast<LPARAM>(text.chars)) != LB_ERR;
  }
  void Add(std::u16string_view display, int kind) override {
    const Terminated text(display);
    const LRESULT index =
        SendMessageW(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.chars));
    // A negative index means the string was not added, so there is no item to carry the kind.
    if (index >= 0) SendMessageW(list_, LB_SETITEMDATA, static_cast<WPARAM>(index), kind);
  }
  void Clear() override { SendMessageW(list_, LB_RESETCONTENT, 0, 0); }

 private:
  HWND list_;
};

// The owner's scratch list box, or a hidden one of our own when the owner has none.
class ScratchList {
 public:
  explicit ScratchList(HWND owner)
      : list_(owner != nullptr ? GetDlgItem(owner, IDC_DIRECTORY_SCRATCH) : nullptr) {
    // Reached both without an owner and with an owner that lacks the control. The replacement is
    // created without WS_VISIBLE and so stays hidden.
    if (list_ == nullptr) {
      own_ = CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
      list_ = own_;
    }
  }
  ScratchList(const ScratchList&) = delete;
  ScratchList& operator=(const ScratchList&) = delete;
  ~ScratchList() {
    // Only the list box created here is destroyed; the owner's control is borrowed and lives on
    // with its dialog.
    if (own_ != nullptr) DestroyWindow(own_);
  }
  HWND Handle() const { return list_; }

 private:
  HWND list_;
  HWND own_ = nullptr;
};

void ShowListingError(HWND owner, ListResult result) {
  const wchar_t* path = W(Store().CurrentPath());
  // The last two cases share their text and differ in the icon. A result without a case shows
  // nothing, yet the listing functions still return 0 for it.
  switch (result) {
    case ListResult::kMissing:
      ReportDirectoryError(owner, path, kFileErrorCaption, DIR_NOT_FOUND);
      break;
    case ListResult::kAccessFailed:
      ReportDirectoryError(owner, path, kFileErrorCaption, DIR_ACCESS_FAILED);
      break;
    case ListResult::kBadFormat:
      ReportDirectoryError(owner, path, kFileErrorCaption, DIR_BAD_FORMAT);
      break;
    case ListResult::kNoMemory:
      MessageBoxW(owner, kNoMemoryText, kFileErrorCaption, MB_OK | MB_ICONWARNING);
      break;
    case ListResult::kTooLong:
      MessageBoxW(owner, kNoMemoryText, kFileErrorCaption, MB_OK | MB_ICONERROR);
      break;
    default:
      break;
  }
}

class DialogOffer : public ConversionOffer {
 public:
  explicit DialogOffer(HWND owner) : owner_(owner) {}
  // OfferConversion rewrites its buffer in place, so it works on a copy. `path` is replaced only
  // when the conversion succeeded and otherwise still names the old file.
  int Offer(std::u16string& path, int status) override {
    wchar_t buffer[kMaxPath + 1];
    lstrcpynW(buffer, W(path), kMaxPath + 1);
    if (OfferConversion(owner_, buffer, status) != 1) return 0;
    path.assign(U(buffer));
    return 1;
  }
  void DefaultMovedAside(const std::u16string& path, const std::u16string& backup) override {
    const std::wstring text =
        std::wstring(kBadFormatText) + Wide(path) + kMovedAsideText + Wide(backup) + kNewEmptyText;
    MessageBoxW(owner_, text.c_str(), kFileErrorCaption, MB_OK | MB_ICONWARNING);
  }
  void DefaultLeftAlone(const std::u16string& path, int code) override {
    ReportDirectoryError(owner_, W(path), kFileErrorCaption, code);
  }

 private:
  HWND owner_;
};

class MemberQuestions : public MemberPrompts {
 public:
  explicit MemberQuestions(HWND owner) : owner_(owner) {}
  bool AddDuplicate(const std::u16string& name, const std::u16string& fax) override {
    const std::wstring text = L"Nome : " + Wide(name) + L"\nNúm. Fax : " + Wide(fax) +
                              L"\n\nO destinatário já existe na lista.\nAinda deseja adicioná-lo?";
    // Only Yes adds the duplicate; closing the box counts as No.
    return MessageBoxW(owner_, text.c_str(), kAddRecipientCaption, MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
  }
  void LimitReached() override {
    MessageBoxW(owner_,
                L"O número de destinatários da lista atingiu o limite de 50 entradas no "
                L"máximo.\nAlgumas entradas não foram adicionadas.",
                kAddRecipientCaption, MB_OK | MB_ICONWARNING);
  }

 private:
  HWND owner_;
};

}  // namespace

DirectoryModuleState::DirectoryModuleState()
    : store(Win32Files(), Win32Ansi()), recipient(EmptyFaxRecipient()), details{} {}

DirectoryModuleState& DirectoryModule() {
  // Constructed at the first call and then shared by all callers, so the working records keep
  // their contents from one operation to the next.
  static DirectoryModuleState state;
  return state;
}

void ReportDirectoryError(HWND owner, const wchar_t* path, const wchar_t* caption, int code) {
  // The access failure text is the fallback for codes without a text of their own.
  const wchar_t* text = L"Falha ao acessar Diretório de Fax - ";
  if (code == DIR_NOT_FOUND) text = L"Arquivo de dados do Diretório de Fax não localizado - ";
  if (code == DIR_BAD_FORMAT) text = kBadFormatText;
  const std::wstring message = std::wstring(text) + (path != nullptr ? path : L"");
  MessageBoxW(owner, message.c_str(), caption, MB_OK | MB_ICONERROR);
}

int AskDirectoryFileName(HWND owner, wchar_t* fileName, int purpose) {
  static const wchar_t* const kTitles[] = {L"Nova", L"Abrir", L"Salvar Como",
                                           kSaveConversionCaption};
  wchar_t filter[128] = {};
  // At most 126 characters are loaded, so the zeroed buffer still ends in a spare terminator. The
  // dialog needs that empty string to find the end of the filter list: "A|*.B|" becomes "A", "*.B"
  // and an empty string.
  const int length = LoadStringW(UiInstance(), IDS_DIRECTORY_FILTER, filter, 127);
  if (length > 0) {
    // The last character is the separator: each one becomes a string end.
    const wchar_t separator = filter[length - 1];
    for (int i = 0; i < length; ++i) {
      if (filter[i] == separator) filter[i] = L'\0';
    }
  }
  // Start in the current file's folder, or in the Windows directory.
  wchar_t folder[kMaxPath + 1] = {};
  const std::u16string& current = Store().CurrentPath();
  const size_t slash = current.rfind(u'\\');
  // The bound makes sure that the folder, its backslash and the terminator fit into `folder`.
  if (slash != std::u16string::npos && slash < kMaxPath) {
    // The count includes the terminator, so the backslash is kept: in "C:\a\d.RFD" it is at 4, and
    // a count of 6 gives "C:\a\". A file in the root thus yields "C:\" and not "C:".
    lstrcpynW(folder, W(current), static_cast<int>(slash) + 2);
  } else {
    GetWindowsDirectoryW(folder, kMaxPath + 1);
  }
  wchar_t name[kMaxPath + 1];
  // The dialog edits this copy, so the caller's name stays as it was on cancel.
  lstrcpynW(name, fileName, kMaxPath + 1);

  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof(ofn);
  ofn.hwndOwner = owner;
  ofn.hInstance = UiInstance();
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = name;
  ofn.nMaxFile = kMaxPath;
  ofn.lpstrInitialDir = folder;
  // An unknown purpose falls back to the first title and, below, to the save dialog.
  ofn.lpstrTitle = kTitles[purpose >= 0 && purpose <= 3 ? purpose : 0];
  ofn.lpstrDefExt = L"RFD";
  ofn.Flags = OFN_HIDEREADONLY | OFN_NOREADONLYRETURN | OFN_NONETWORKBUTTON | OFN_LONGNAMES;
  // Only opening requires an existing file. The save dialogs are not told to ask before replacing
  // one; OfferConversion puts that question itself.
  if (purpose == 1) ofn.Flags |= OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
  const BOOL chosen = purpose == 1 ? GetOpenFileNameW(&ofn) : GetSaveFileNameW(&ofn);
  if (!chosen) return 0;
  lstrcpynW(fileName, name, kMaxPath + 1);
  return 1;
}

int HasDirectoryExtension(const wchar_t* name) { return HasDirectoryExtension(View(name)); }
int CheckDirectoryFile(const wchar_t* path) { return Store().CheckDirectoryFile(U(path)); }
void WriteLineFile(const wchar_t* path, const char* text) { Store().WriteLineFile(U(path), text); }

int LocateCurrentDirectory(HWND owner) {
  wchar_t windows[kMaxPath + 2] = {};
  // On success this is the length without the terminator; for a buffer that is too small it is the
  // size needed. A value above kMaxPath therefore means that no path was written.
  const UINT n = GetWindowsDirectoryW(windows, kMaxPath + 1);
  if (n == 0 || n > kMaxPath) windows[0] = L'\0';  // the store falls back to C:\ then
  DialogOffer offer(owner);
  return Store().LocateCurrentDirectory(View(windows), offer);
}

// Turns the store's status code into a yes or no, with the message already shown when the answer
// is 0.
int VerifyCurrentDirectory(HWND owner) {
  const int code = Store().VerifyCurrentDirectory();
  if (code == DIR_OK) return 1;
  ReportDirectoryError(owner, W(Store().CurrentPath()), kFileErrorCaption, code);
  return 0;
}

void SelectDirectoryFile(const wchar_t* path) { Store().SelectDirectoryFile(View(path)); }

int ListDirectoryEntries(HWND owner, HWND list) {
  ListBoxEntries entries(list);
  const ListResult result = Store().ListDirectoryEntries(entries);
  if (result == ListResult::kDone) return 1;
  ShowListingError(owner, result);
  return 0;
}

int ListGroupMembers(HWND owner, HWND list, const wchar_t* groupName, int selectionMode,
                     WorkingSelection* working) {
  ListBoxEntries entries(list);
  MemberQuestions questions(owner);
  const ListResult result =
      Store().ListGroupMembers(entries, View(groupName), selectionMode, working, &questions);
  if (result == ListResult::kDone) return 1;
  ShowListingError(owner, result);
  return 0;
}

int ReadIndividualEntry(const wchar_t* display) {
  DirectoryModuleState& m = DirectoryModule();
  return m.store.ReadIndividualEntry(View(display), m.recipient, m.details);
}

int WriteIndividualEntry(const wchar_t* oldDisplay, int mode) {
  DirectoryModuleState& m = DirectoryModule();
  // Null is passed on as null rather than as an empty string, so the store can tell a missing old
  // entry from a blank one.
  return m.store.WriteIndividualEntry(oldDisplay != nullptr ? U(oldDisplay) : nullptr, m.recipient,
                                      m.details, mode);
}

int WriteGroupEntry(const wchar_t* oldDisplay, int mode) {
  DirectoryModuleState& m = DirectoryModule();
  return m.store.WriteGroupEntry(oldDisplay != nullptr ? U(oldDisplay) : nullptr, m.group.Data(),
                                 m.group.Length(), mode);
}

int DeleteDirectoryEntry(const wchar_t* display, int kind) {
  return Store().DeleteDirectoryEntry(View(display), kind);
}

int ConvertOldDirectory(HWND owner, const wchar_t* source, const wchar_t* destination, int status) {
  ScratchList scratch(owner);
  ListBoxEntries entries(scratch.Handle());
  // The owner's scratch list may still hold entries from earlier use, so it is emptied before the
  // store sees it, and again afterwards to leave nothing behind.
  entries.Clear();
  const int result = Store().ConvertOldDirectory(U(source), U(destination), status, entries);
  entries.Clear();
  return result;
}

int OfferConversion(HWND owner, wchar_t* path, int status) {
  const std::wstring question =
      std::wstring(path) +
      L"\nO formato de arquivo foi criado por uma versão anterior do driver.\nDeseja "
      L"convertê-lo?"
      L"\n\nNota:\nAs entradas que compartilham o mesmo nome e número de fax são "
      L"consideradas\nduplicatas. Apenas a primeira duplicata será convertida.";
  if (MessageBoxW(owner, question.c_str(), L"Conversão de Arquivo",
                  MB_YESNO | MB_ICONQUESTION | MB_SYSTEMMODAL) != IDYES) {
    return 0;
  }
  wchar_t chosen[kMaxPath + 8];
  for (;;) {
    // Cleared in each round, so a name that was just refused is not suggested again.
    chosen[0] = L'\0';
    if (AskDirectoryFileName(owner, chosen, 3) == 0) return 0;
    // The dialog may have added the extension already. It is appended here only while the result
    // stays within kMaxPath, which `chosen` has room for.
    if (HasDirectoryExtension(chosen) == 0 && std::wcslen(chosen) + 4 <= kMaxPath) {
      std::wcscat(chosen, L".RFD");
    }
    // A failed query is taken to mean that the name is free, and the loop ends without a question.
    if (GetFileAttributesW(chosen) == INVALID_FILE_ATTRIBUTES) break;
    const std::wstring replace =
        std::wstring(chosen) + L"\nO arquivo já existe. Deseja substituí-lo?";
    // No is the default button, so pressing Enter by mistake does not replace a file but leads
    // back to the dialog.
    if (MessageBoxW(owner, replace.c_str(), kSaveConversionCaption,
                    MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION | MB_SYSTEMMODAL) == IDYES) {
      break;
    }
  }
  // `path` still names the old file here. It changes only after success, so the messages below and
  // the caller keep the right name on failure.
  const int result = ConvertOldDirectory(owner, path, chosen, status);
  if (result == DIR_NO_MEMORY || result == DIR_WRITE_FAILED) {
    MessageBoxW(owner,
                result == DIR_NO_MEMORY
                    ? L"Não há memória suficiente para executar a operação de Salvar Como."
                    : L"Não há espaço em disco suficiente para executar a operação de Salvar "
                      L"Como.",
                kSaveConversionCaption, MB_OK | MB_ICONERROR | MB_SYSTEMMODAL);
    return 0;
  }
  if (result != DIR_OK) {  // the old file itself could not be read
    ReportDirectoryError(owner, path, kSaveConversionCaption, DIR_ACCESS_FAILED);
    return 0;
  }
  lstrcpynW(path, chosen, kMaxPath + 1);
  return 1;
}
