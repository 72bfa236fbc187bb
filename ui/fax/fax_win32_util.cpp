/*
 * Wraps the Win32 calls that the fax dialogs share. The control helpers look their control up by
 * id on each call and keep nothing themselves. Text crosses to and from ANSI in two calls, one
 * that measures and one that converts. The help pair shares the caller's `opened` flag, so
 * HELP_QUIT goes out only after a HELP_CONTEXT.
 */
#include "ui/fax/fax_win32_util.h"

#include <vector>

#include "common/text_utils.h"
#include "ui/frame/ui_module.h"

std::wstring ItemText(HWND dlg, int id, int maxChars) {
  // GetDlgItemTextW counts the terminator in its limit, hence the extra element; longer text is
  // cut there.
  std::vector<wchar_t> buf(static_cast<size_t>(maxChars) + 1, L'\0');
  GetDlgItemTextW(dlg, id, buf.data(), maxChars + 1);
  return buf.data();
}

void ReplaceHead(HWND dlg, int id, int index, const std::wstring& keep) {
  // The end of EM_SETSEL is exclusive: index 2 selects 0 to 3, so the character at the index goes
  // too.
  SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, index + 1);
  SendDlgItemMessageW(dlg, id, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(keep.c_str()));
}

void SelectAllAndFocus(HWND dlg, int id) {
  SendDlgItemMessageW(dlg, id, EM_SETSEL, 0, -1);
  FocusItem(dlg, id);
}

void FocusItem(HWND dlg, int id) {
  // Unlike a bare SetFocus, WM_NEXTDLGCTL also keeps the default button's border in step.
  SendMessageW(dlg, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(dlg, id)), TRUE);
}

void ShowItem(HWND dlg, int id, bool show) {
  HWND item = GetDlgItem(dlg, id);
  if (item == nullptr) return;
  ShowWindow(item, show ? SW_SHOW : SW_HIDE);
  // A control that is hidden but still enabled could be reached by its keyboard mnemonic.
  EnableWindow(item, show);
}

void EnableItem(HWND dlg, int id, bool enable) {
  HWND item = GetDlgItem(dlg, id);
  if (item != nullptr) EnableWindow(item, enable);
}

void FaxBeep() { MessageBeep(MB_OK); }

int FaxMessage(HWND owner, std::wstring_view text, const wchar_t* caption, UINT type) {
  // A view need not end in a null character, which MessageBoxW relies on.
  const std::wstring t(text);
  return MessageBoxW(owner, t.c_str(), caption, type);
}

void ToAnsiField(std::wstring_view text, char* field, int size) {
  std::string ansi;
  const int n = WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text.data(),
                                    static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  // Empty text and a failed conversion both give 0, and the field then gets an empty string.
  if (n > 0) {
    ansi.resize(static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, WC_COMPOSITECHECK, text.data(), static_cast<int>(text.size()),
                        ansi.data(), n, nullptr, nullptr);
  }
  CopyStringA(field, ansi.c_str(), size);
}

std::wstring FromAnsi(const char* text) {
  const int n = MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, nullptr, 0);
  // With length -1 the count includes the terminator: "Ana" gives 4, an empty text 1, a failure 0.
  if (n <= 1) return L"";
  std::wstring w(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_ACP, MB_PRECOMPOSED, text, -1, w.data(), n);
  w.resize(static_cast<size_t>(n - 1));
  return w;
}

void OpenFaxHelp(HWND dlg, DWORD context, bool* opened) {
  WinHelpW(dlg, GetHelpFilePath(), HELP_CONTEXT, context);
  *opened = true;
}

void CloseFaxHelp(HWND dlg, bool* opened) {
  if (*opened) WinHelpW(dlg, GetHelpFilePath(), HELP_QUIT, 0);
  *opened = false;
}
