// Small Win32 helpers of the fax dialogs: control texts, ANSI fields, beeps, messages and
// the help file.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The control's text, at most `maxChars` characters.
std::wstring ItemText(HWND dlg, int id, int maxChars);
// Selects characters 0..index of the edit and replaces them with `keep`: the character at
// `index` is replaced or dropped, the text behind it stays.
void ReplaceHead(HWND dlg, int id, int index, const std::wstring& keep);
void SelectAllAndFocus(HWND dlg, int id);
void FocusItem(HWND dlg, int id);
void ShowItem(HWND dlg, int id, bool show);  // shows and enables, or hides and disables
void EnableItem(HWND dlg, int id, bool enable);
// The refused-keystroke beep.
void FaxBeep();
int FaxMessage(HWND owner, std::wstring_view text, const wchar_t* caption, UINT type);

// ANSI (system code page) <-> UTF-16; ToAnsiField cuts to `size` - 1 bytes and zero-fills.
void ToAnsiField(std::wstring_view text, char* field, int size);
std::wstring FromAnsi(const char* text);

inline const wchar_t* W(const std::u16string& s) {
  return reinterpret_cast<const wchar_t*>(s.c_str());
}
inline std::u16string_view U(const std::wstring& s) {
  return {reinterpret_cast<const char16_t*>(s.data()), s.size()};
}

// Opens the help file at `context` (remembering it in `opened`) and closes it on exit.
void OpenFaxHelp(HWND dlg, DWORD context, bool* opened);
void CloseFaxHelp(HWND dlg, bool* opened);

// The two messages a fax dialog handles: initialisation (which sets the focus itself) and
// commands (control id, notification code).
template <void (*Init)(HWND), void (*Command)(HWND, int, int)>
INT_PTR HandleDialogMessage(HWND dlg, UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_INITDIALOG:
      Init(dlg);
      return FALSE;
    case WM_COMMAND:
      Command(dlg, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default:
      return FALSE;
  }
}
