/*
 * Keeps the state of the run and the table of import sources, and supplies the message,
 * file-choice, help and text-conversion helpers that dialogs and sources share. Sources register
 * before the run needs them; the driver then looks one up by code and releases them all at the
 * end. Message boxes and the file dialog are owned by the starting window held in the run state,
 * and both disable that window again once they close. Text is ANSI inside the program and is
 * widened or narrowed where it meets the windows.
 */
#include "import/app/import_run.h"

#include <commdlg.h>

#include "import/app/import_ids.h"

ImportRunState& ImportRun() {
  static ImportRunState state;
  return state;
}

namespace {
struct SourceTable {
  FileSource items[8];
  int count = 0;
};
// The table is built on first use, so registrations from static objects in other source files work
// whatever order those objects are initialised in.
SourceTable& Sources() {
  static SourceTable table;
  return table;
}
}  // namespace

// Takes up to eight sources; a ninth is refused with false. Codes are not compared, and for a
// repeated code FindFileSource returns the one registered first.
bool RegisterFileSource(const FileSource& source) {
  SourceTable& t = Sources();
  if (t.count == static_cast<int>(sizeof t.items / sizeof t.items[0])) return false;
  t.items[t.count++] = source;
  return true;
}

const FileSource* FindFileSource(int code) {
  const SourceTable& t = Sources();
  for (int i = 0; i < t.count; ++i)
    if (t.items[i].code == code) return &t.items[i];
  return nullptr;
}

// Calls the release function of every registered source, not just the one used, so such a function
// must cope with `read` never having been called.
void ReleaseFileSources() {
  const SourceTable& t = Sources();
  for (int i = 0; i < t.count; ++i)
    if (t.items[i].release) t.items[i].release();
}

namespace {
AddressBookSource& AddressBook() {
  static AddressBookSource source = nullptr;
  return source;
}
}  // namespace

// The first registration stays; a later one is refused.
bool RegisterAddressBookSource(AddressBookSource source) {
  if (AddressBook() != nullptr) return false;
  AddressBook() = source;
  return true;
}

AddressBookSource FindAddressBookSource() { return AddressBook(); }

std::wstring Widen(const std::string& ansi) {
  if (ansi.empty()) return std::wstring();
  // The first call only measures and the second converts. Lengths are passed explicitly, so no
  // terminator is counted, and a failed measurement gives 0 and an empty string.
  const int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, ansi.data(),
                                    static_cast<int>(ansi.size()), nullptr, 0);
  std::wstring wide(n, L'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, ansi.data(), static_cast<int>(ansi.size()),
                      wide.data(), n);
  return wide;
}

std::string Narrow(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr,
                                    0, nullptr, nullptr);
  std::string ansi(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), ansi.data(), n,
                      nullptr, nullptr);
  return ansi;
}

void SetPathCaption(HWND dialog, const wchar_t* title, const char* path) {
  const std::wstring caption = std::wstring(title) + L" - " + Widen(path);
  SetWindowTextW(dialog, caption.c_str());
}

int ImportMessage(const wchar_t* text, const wchar_t* caption, UINT flags, const std::string& arg) {
  std::wstring body = text;
  // Only the first %s is replaced, and the text put in is not searched again, so a percent sign in
  // a path is shown as it is.
  const size_t at = body.find(L"%s");
  if (at != std::wstring::npos) body.replace(at, 2, Widen(arg));
  const int answer = MessageBoxW(ImportRun().startingWindow, body.c_str(), caption, flags);
  KeepStartingWindowDisabled();
  return answer;
}

void KeepStartingWindowDisabled() {
  // A closing box or file dialog may enable its owner again; the starting window stays
  // disabled until the end of the run.
  if (ImportRun().startingWindow) EnableWindow(ImportRun().startingWindow, FALSE);
}

bool ChooseImportFile(int source, std::string* path) {
  wchar_t filter[256] = {};
  const int n = LoadStringW(GetModuleHandleW(nullptr),
                            source == kSourceWabFile ? kStrWabFilter : kStrCsvFilter, filter, 256);
  if (n > 0) {
    // The last character separates the pairs of description and pattern.
    const wchar_t separator = filter[n - 1];
    // Turns the resource string into the null-separated list that the dialog expects. With "|" as
    // the last character, "A|*.a|" becomes "A", null, "*.a", null, and the zeroed rest of the
    // buffer supplies the second null that ends the list.
    for (int i = 0; i < n; ++i)
      if (filter[i] == separator) filter[i] = L'\0';
  }
  wchar_t file[MAX_PATH] = {};
  OPENFILENAMEW ofn = {};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = ImportRun().startingWindow;
  ofn.lpstrFilter = filter;
  ofn.nFilterIndex = 1;
  ofn.lpstrFile = file;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = source == kSourceWabFile     ? L"Importar Arquivo WAB"
                   : source == kSourceSpeedDial ? L"Importar Arquivo EWS-CSV da Discagem Rápida"
                                                : L"Importar Arquivo CSV";
  ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_LONGNAMES;
  const BOOL chosen = GetOpenFileNameW(&ofn);
  // Comes before the test for cancel, so the starting window is disabled again on both outcomes.
  KeepStartingWindowDisabled();
  if (!chosen) return false;
  *path = Narrow(file);
  return true;
}

namespace {
// Returning FALSE leaves every message to the system's default dialog handling; the notice has no
// input to process.
INT_PTR CALLBACK NoticeProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
}  // namespace

// If the window cannot be created, window_ stays null and the work goes on without a notice.
ProgressNotice::ProgressNotice() {
  window_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDlgProgress), nullptr,
                               &NoticeProc, 0);
  if (window_) {
    ShowWindow(window_, SW_SHOW);
    // Paints the notice at once, because a long evaluation may keep the thread from handling its
    // paint message.
    UpdateWindow(window_);
  }
}

ProgressNotice::~ProgressNotice() {
  if (window_) DestroyWindow(window_);
}

void ShowHelp(HWND dialog, DWORD context) {
  const std::string& help = ImportRun().helpPath;
  if (!help.empty()) WinHelpA(dialog, help.c_str(), HELP_CONTEXT, context);
}
