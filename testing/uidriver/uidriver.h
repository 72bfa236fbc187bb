// Drives real dialogs the way a user would, from a thread other than the dialog's (or from
// another process): find a window by caption, type characters one by one so that edit
// filters see each change, click, tick, select list items, read what is shown, and answer
// message boxes and file dialogs. Every wait is bounded: a test that meets an unexpected
// window or waits too long fails instead of hanging.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui_driver {

inline constexpr DWORD kDefaultWaitMs = 5000;

// A visible top-level window with exactly this caption, of any process.
HWND WaitForWindow(const wchar_t* caption, DWORD timeoutMs = kDefaultWaitMs);
// Polls `condition` until it holds; fails the test after the timeout.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kDefaultWaitMs,
               const char* what = "condition");

HWND Control(HWND dlg, int id);

// One WM_CHAR per character, each handled before the next is sent.
void TypeChars(HWND dlg, int id, std::wstring_view text);
void SetText(HWND dlg, int id, std::wstring_view text);
std::wstring GetText(HWND dlg, int id);
std::wstring GetText(HWND window);

// Clicks a button (posted BM_CLICK, then waits until the dialog has handled it, or has
// opened a message box or dialog of its own). A disabled or hidden control cannot be
// clicked by a user: the test fails and false is returned.
bool Click(HWND dlg, int id);
// A key pressed while the control has the keyboard (WM_KEYDOWN + WM_KEYUP, posted).
void KeyDown(HWND dlg, int id, UINT vk);

bool IsEnabled(HWND dlg, int id);
bool IsVisible(HWND dlg, int id);
bool IsChecked(HWND dlg, int id);

// Texts of a list box or combo box, in display order.
std::vector<std::wstring> ListItems(HWND dlg, int id);
// Selected indexes of a list box (all of them for a multiple-selection list) or combo box.
std::vector<int> ListSelection(HWND dlg, int id);
// Selects an item and sends the selection-change notification a click would send. With
// `add`, a multiple-selection list keeps its other selected items.
void SelectListItem(HWND dlg, int id, int index, bool add = false);

struct MessageBoxInfo {
  HWND window = nullptr;
  std::wstring caption;
  std::wstring text;
};
// The next message box shown by any process; fails the test on timeout.
MessageBoxInfo WaitForMessageBox(DWORD timeoutMs = kDefaultWaitMs);
// Presses a button of the box (IDOK, IDYES, IDNO, IDCANCEL...) and waits until it closes.
void Answer(const MessageBoxInfo& box, int buttonId);
// Fails the test if a message box appears within `waitMs` (and closes it).
void ExpectNoMessageBox(DWORD waitMs = 300);

// Types `path` into the open/save dialog with this caption and presses its OK button.
void AnswerFileDialog(const wchar_t* caption, std::wstring_view path,
                      DWORD timeoutMs = kDefaultWaitMs);
// Presses Cancel in the open/save dialog with this caption.
void CancelFileDialog(const wchar_t* caption, DWORD timeoutMs = kDefaultWaitMs);

// Waits until the window's thread has handled everything posted to it so far (for windows
// of this process; for another process's windows a short pause).
void Settle(HWND window);

// Runs show() (typically a modal dialog) on this thread while drive() runs on a driver
// thread. If the dialog is still open `timeoutMs` after drive() returns, the test fails and
// the dialog is cancelled; if it cannot be closed, the process ends with exit code 3 instead
// of hanging. Returns what show() returned.
INT_PTR RunModal(const std::function<INT_PTR()>& show, const std::function<void()>& drive,
                 DWORD timeoutMs = 10000);

}  // namespace ui_driver
