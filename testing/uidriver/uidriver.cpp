/*
 * Operates dialogs from a test thread by finding windows, sending or posting messages to their
 * controls and reading the state back. Queries are sent with a time limit, while clicks, keys and
 * selection notifications are posted, because their handlers may open a modal window. After
 * posting, Settle waits for the dialog's thread to catch up, using a message hook and a shared
 * marker number. RunModal ties it together: the dialog runs on the calling thread and the driving
 * function on a second one. Problems are recorded as test failures and the functions then return,
 * so a test goes on after them.
 */
#include "testing/uidriver/uidriver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

namespace ui_driver {
namespace {

constexpr DWORD kPollMs = 10;
constexpr DWORD kSendTimeoutMs = 5000;

std::string Narrow(std::wstring_view w) {
  std::string s;
  // The conversion call treats a length of zero as an error, so empty text is answered here.
  if (w.empty()) return s;
  // The first call only measures; the second fills the string. With the length passed in, no
  // terminator is counted.
  const int n = WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  s.resize(n);
  WideCharToMultiByte(CP_UTF8, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::wstring ClassOf(HWND w) {
  wchar_t name[64] = {};
  GetClassNameW(w, name, 64);
  return name;
}

bool IsClass(HWND w, const wchar_t* cls) { return lstrcmpiW(ClassOf(w).c_str(), cls) == 0; }

// Sends a message and fails the test when the window does not handle it in time (a modal
// window opened by the handler, or a hung thread).
LRESULT SendChecked(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  // A call that times out delivers no result, so callers then go on with this zero.
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(w, msg, wp, lp, SMTO_NORMAL, kSendTimeoutMs, &result))
    ADD_FAILURE() << "window " << w << " did not handle message 0x" << std::hex << msg;
  return static_cast<LRESULT>(result);
}

// Looks up a control and records a failure when it is missing. Callers still have to handle the
// null, since the test is not stopped.
HWND Must(HWND dlg, int id) {
  HWND c = GetDlgItem(dlg, id);
  if (c == nullptr) ADD_FAILURE() << "dialog has no control " << id;
  return c;
}

// Settling for windows of this process: a message hook on the window's thread sees a
// marker posted after everything else, so once it has been taken from the queue everything
// posted before it has been handled (or a modal loop of its own is running).
const UINT kSyncMessage = RegisterWindowMessageW(L"KvUiDriverSync");
std::mutex gHookLock;
std::map<DWORD, HHOOK> gHooks;  // thread id -> hook
// Number of the marker last taken from a queue; written by the hook on the dialog's thread and
// polled by Settle.
std::atomic<LONG> gSyncSeen{0};

LRESULT CALLBACK SyncHook(int code, WPARAM wp, LPARAM lp) {
  // The hook also runs when a message is only peeked at. Counting that would report the marker
  // while it is still in the queue.
  if (code == HC_ACTION && wp == PM_REMOVE) {
    const MSG* m = reinterpret_cast<const MSG*>(lp);
    if (m->message == kSyncMessage) gSyncSeen.store(static_cast<LONG>(m->wParam));
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

bool EnsureHook(DWORD thread) {
  std::lock_guard<std::mutex> lock(gHookLock);
  if (gHooks.count(thread)) return true;
  // A null module is allowed because the thread belongs to this process, which Settle has checked.
  // The map keeps a second call from hooking the same thread again.
  HHOOK h = SetWindowsHookExW(WH_GETMESSAGE, SyncHook, nullptr, thread);
  if (h == nullptr) return false;
  gHooks[thread] = h;
  return true;
}

bool IsMessageBox(HWND w) {
  // Message boxes share the standard dialog class, so the class alone is not enough: there must
  // also be a control 0xFFFF, which holds the message text, and below only buttons and statics are
  // accepted.
  if (!IsClass(w, L"#32770") || !IsWindowVisible(w) || GetDlgItem(w, 0xFFFF) == nullptr)
    return false;
  bool hasButton = false;
  for (HWND c = GetWindow(w, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
    if (IsClass(c, L"Button")) {
      hasButton = true;
    } else if (!IsClass(c, L"Static")) {
      return false;  // a dialog of the system's own, not a message box
    }
  }
  return hasButton;
}

BOOL CALLBACK FindMessageBoxProc(HWND w, LPARAM lp) {
  if (!IsMessageBox(w)) return TRUE;
  *reinterpret_cast<HWND*>(lp) = w;
  // Ends the enumeration at the first match; the TRUE above moves on to the next window.
  return FALSE;
}

HWND FindMessageBox() {
  HWND found = nullptr;
  EnumWindows(FindMessageBoxProc, reinterpret_cast<LPARAM>(&found));
  return found;
}

struct CaptionSearch {
  const wchar_t* caption;
  HWND found;
};

BOOL CALLBACK FindCaptionProc(HWND w, LPARAM lp) {
  auto* s = reinterpret_cast<CaptionSearch*>(lp);
  if (!IsWindowVisible(w)) return TRUE;
  wchar_t text[512] = {};
  GetWindowTextW(w, text, 512);
  // The whole caption must match, including case.
  if (lstrcmpW(text, s->caption) != 0) return TRUE;
  s->found = w;
  return FALSE;
}

}  // namespace

HWND WaitForWindow(const wchar_t* caption, DWORD timeoutMs) {
  CaptionSearch s{caption, nullptr};
  // The body runs at least once, even with a timeout of zero. The unsigned subtraction below stays
  // right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
  const DWORD start = GetTickCount();
  do {
    EnumWindows(FindCaptionProc, reinterpret_cast<LPARAM>(&s));
    if (s.found != nullptr) return s.found;
    Sleep(kPollMs);
  } while (GetTickCount() - start < timeoutMs);
  ADD_FAILURE() << "no window \"" << Narrow(caption) << "\" appeared within " << timeoutMs << " ms";
  return nullptr;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs, const char* what) {
  const DWORD start = GetTickCount();
  do {
    if (condition()) return true;
    Sleep(kPollMs);
  } while (GetTickCount() - start < timeoutMs);
  // One last look, since the condition may have come true during the final sleep.
  if (condition()) return true;
  ADD_FAILURE() << what << " did not come true within " << timeoutMs << " ms";
  return false;
}

HWND Control(HWND dlg, int id) { return Must(dlg, id); }

void Settle(HWND window) {
  DWORD pid = 0;
  const DWORD thread = GetWindowThreadProcessId(window, &pid);
  if (thread == 0) return;  // the window is gone: nothing left to wait for
  // The marker cannot be used for another process, whose threads this hook cannot enter, nor for
  // the calling thread, which would wait for a message only it can take. A fixed pause stands in
  // for it.
  if (pid != GetCurrentProcessId() || thread == GetCurrentThreadId() || !EnsureHook(thread)) {
    Sleep(100);
    return;
  }
  static std::atomic<LONG> sequence{0};
  // Each call gets its own number, so a marker left from an earlier call does not end this wait:
  // with 5 posted, a seen value of 4 keeps it going.
  const LONG mine = ++sequence;
  if (!PostThreadMessageW(thread, kSyncMessage, static_cast<WPARAM>(mine), 0)) return;
  const DWORD start = GetTickCount();
  while (gSyncSeen.load() < mine) {
    // A posted click may have closed the dialog, and its thread may then take no more messages.
    if (!IsWindow(window)) return;  // closed by what was posted: nothing left to handle
    if (GetTickCount() - start > kSendTimeoutMs) {
      ADD_FAILURE() << "the dialog's thread did not take its messages within " << kSendTimeoutMs
                    << " ms";
      return;
    }
    Sleep(1);
  }
}

void TypeChars(HWND dlg, int id, std::wstring_view text) {
  HWND c = Must(dlg, id);
  if (c == nullptr) return;
  // Each character goes through the control's own input handling, in order, with a repeat count of
  // 1. SetText replaces the whole text instead.
  for (wchar_t ch : text) SendChecked(c, WM_CHAR, ch, 1);
}

void SetText(HWND dlg, int id, std::wstring_view text) {
  HWND c = Must(dlg, id);
  if (c == nullptr) return;
  // A view need not end in a zero, but the message needs a terminated string.
  const std::wstring s(text);
  SendChecked(c, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.c_str()));
}

std::wstring GetText(HWND window) {
  if (window == nullptr) return {};
  const LRESULT n = SendChecked(window, WM_GETTEXTLENGTH, 0, 0);
  // Room for the terminator; the resize below cuts the string to the characters really copied.
  std::wstring s(static_cast<size_t>(n) + 1, L'\0');
  const LRESULT got = SendChecked(window, WM_GETTEXT, s.size(), reinterpret_cast<LPARAM>(s.data()));
  s.resize(static_cast<size_t>(got));
  return s;
}

std::wstring GetText(HWND dlg, int id) { return GetText(Must(dlg, id)); }

bool Click(HWND dlg, int id) {
  HWND c = Must(dlg, id);
  if (c == nullptr) return false;
  // Wine fires BN_CLICKED even for a disabled button; a user could not click it.
  if (!IsWindowEnabled(c) || !IsWindowVisible(c)) {
    ADD_FAILURE() << "control " << id << " is " << (IsWindowEnabled(c) ? "hidden" : "disabled")
                  << " and cannot be clicked";
    return false;
  }
  // A sent click would not return while its handler shows a message box, and the driver could then
  // never answer it.
  PostMessageW(c, BM_CLICK, 0, 0);
  Settle(dlg);
  return true;
}

void KeyDown(HWND dlg, int id, UINT vk) {
  HWND c = Must(dlg, id);
  if (c == nullptr) return;
  const UINT scan = MapVirtualKeyW(vk, 0);
  // The low word is the repeat count and the scan code starts at bit 16. The release also sets
  // bits 30 and 31, for a key that was down and is going up: scan code 0x1C gives 0x001C0001, then
  // 0xC01C0001.
  PostMessageW(c, WM_KEYDOWN, vk, 1 | (scan << 16));
  PostMessageW(c, WM_KEYUP, vk, 1 | (scan << 16) | 0xC0000000u);
  Settle(dlg);
}

bool IsEnabled(HWND dlg, int id) {
  HWND c = Must(dlg, id);
  // False also for a missing control, but then a failure has been recorded.
  return c != nullptr && IsWindowEnabled(c);
}

bool IsVisible(HWND dlg, int id) {
  HWND c = Must(dlg, id);
  // A control inside a hidden parent counts as hidden too.
  return c != nullptr && IsWindowVisible(c);
}

bool IsChecked(HWND dlg, int id) {
  HWND c = Must(dlg, id);
  // The third state of a three-state box counts as not checked.
  return c != nullptr && SendChecked(c, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

std::vector<std::wstring> ListItems(HWND dlg, int id) {
  std::vector<std::wstring> items;
  HWND c = Must(dlg, id);
  if (c == nullptr) return items;
  const bool combo = IsClass(c, L"ComboBox");
  const LRESULT count = SendChecked(c, combo ? CB_GETCOUNT : LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT len = SendChecked(c, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, i, 0);
    // A negative length is an error. The entry still gets a small buffer and ends up as an empty
    // string if its text fails too, so positions in the result match the list's indexes.
    std::wstring s(len < 0 ? 1 : static_cast<size_t>(len) + 1, L'\0');
    const LRESULT got =
        SendChecked(c, combo ? CB_GETLBTEXT : LB_GETTEXT, i, reinterpret_cast<LPARAM>(s.data()));
    s.resize(got < 0 ? 0 : static_cast<size_t>(got));
    items.push_back(s);
  }
  return items;
}

namespace {
bool IsMultiSelect(HWND list) {
  return (GetWindowLongW(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
}  // namespace

std::vector<int> ListSelection(HWND dlg, int id) {
  std::vector<int> sel;
  HWND c = Must(dlg, id);
  if (c == nullptr) return sel;
  if (IsClass(c, L"ComboBox")) {
    const LRESULT i = SendChecked(c, CB_GETCURSEL, 0, 0);
    // A negative index means nothing is selected, which gives an empty result.
    if (i >= 0) sel.push_back(static_cast<int>(i));
    return sel;
  }
  // The current-selection message is meant for single-selection lists; the others are asked for
  // their selected entries below.
  if (!IsMultiSelect(c)) {
    const LRESULT i = SendChecked(c, LB_GETCURSEL, 0, 0);
    if (i >= 0) sel.push_back(static_cast<int>(i));
    return sel;
  }
  DWORD pid = 0;
  GetWindowThreadProcessId(c, &pid);
  // For a list of another process each entry is asked on its own, so no buffer address has to be
  // passed.
  if (pid != GetCurrentProcessId()) {
    const LRESULT count = SendChecked(c, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i)
      if (SendChecked(c, LB_GETSEL, i, 0) > 0) sel.push_back(static_cast<int>(i));
    return sel;
  }
  // A list of this process: one message for all of them, not one per entry, so that lists
  // of many thousands of entries are read at once.
  const LRESULT count = SendChecked(c, LB_GETSELCOUNT, 0, 0);
  if (count <= 0) return sel;
  sel.resize(static_cast<size_t>(count));
  const LRESULT n = SendChecked(c, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                reinterpret_cast<LPARAM>(sel.data()));
  // Keeps only the entries really written, or none on an error.
  sel.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return sel;
}

void SelectListItem(HWND dlg, int id, int index, bool add) {
  HWND c = Must(dlg, id);
  if (c == nullptr) return;
  // Selecting by message does not notify the dialog as a user's choice does, so each branch picks
  // the code to post afterwards.
  WORD notification;
  if (IsClass(c, L"ComboBox")) {
    SendChecked(c, CB_SETCURSEL, index, 0);
    notification = CBN_SELCHANGE;
  } else if (IsMultiSelect(c)) {
    // Index -1 addresses every entry, so this clears the old selection unless the new entry is to
    // be added.
    if (!add) SendChecked(c, LB_SETSEL, FALSE, -1);
    SendChecked(c, LB_SETSEL, TRUE, index);
    // A user's click moves the caret too, and a handler may read it.
    SendChecked(c, LB_SETCARETINDEX, index, 0);
    notification = LBN_SELCHANGE;
  } else {
    SendChecked(c, LB_SETCURSEL, index, 0);
    notification = LBN_SELCHANGE;
  }
  // Posted like a click's notification, so a handler that opens a message box cannot block
  // the driver.
  PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(id, notification), reinterpret_cast<LPARAM>(c));
  Settle(dlg);
}

MessageBoxInfo WaitForMessageBox(DWORD timeoutMs) {
  MessageBoxInfo info;
  const DWORD start = GetTickCount();
  do {
    HWND box = FindMessageBox();
    if (box != nullptr) {
      info.window = box;
      info.caption = GetText(box);
      info.text = GetText(box, 0xFFFF);
      return info;
    }
    Sleep(kPollMs);
  } while (GetTickCount() - start < timeoutMs);
  ADD_FAILURE() << "no message box appeared within " << timeoutMs << " ms";
  return info;
}

void Answer(const MessageBoxInfo& box, int buttonId) {
  if (box.window == nullptr) return;
  HWND b = GetDlgItem(box.window, buttonId);
  if (b == nullptr || !IsWindowVisible(b)) {  // Wine's boxes keep unused buttons hidden
    ADD_FAILURE() << "message box \"" << Narrow(box.text) << "\" has no button " << buttonId;
    return;
  }
  PostMessageW(b, BM_CLICK, 0, 0);
  // Waits until the box is gone, so that a following search does not find this same one again. A
  // hidden box counts as closed.
  WaitUntil([&] { return !IsWindow(box.window) || !IsWindowVisible(box.window); },
            kDefaultWaitMs, "the message box closing");
}

void ExpectNoMessageBox(DWORD waitMs) {
  // Looks again until the time is up, so a passing check takes the full wait.
  const DWORD start = GetTickCount();
  do {
    HWND box = FindMessageBox();
    if (box != nullptr) {
      MessageBoxInfo info{box, GetText(box), GetText(box, 0xFFFF)};
      ADD_FAILURE() << "unexpected message box \"" << Narrow(info.caption) << "\": \""
                    << Narrow(info.text) << "\"";
      // Takes the first visible button in this order, so that the unexpected box does not stay
      // open and block the steps that follow.
      for (int id : {IDCANCEL, IDNO, IDOK})
        if (HWND b = GetDlgItem(box, id); b != nullptr && IsWindowVisible(b)) {
          Answer(info, id);
          break;
        }
      return;
    }
    Sleep(kPollMs);
  } while (GetTickCount() - start < waitMs);
}

namespace {
constexpr int kFileNameCombo = 0x47C;  // Wine's open/save dialog keeps the name here
}

void AnswerFileDialog(const wchar_t* caption, std::wstring_view path, DWORD timeoutMs) {
  HWND dlg = WaitForWindow(caption, timeoutMs);
  if (dlg == nullptr) return;
  const std::wstring s(path);
  SetDlgItemTextW(dlg, kFileNameCombo, s.c_str());
  // Posted, because the dialog may run a modal loop of its own before it closes. A question it
  // asks is not answered here, and the wait below would then run out.
  PostMessageW(GetDlgItem(dlg, IDOK), BM_CLICK, 0, 0);
  WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, timeoutMs,
            "the file dialog closing");
}

void CancelFileDialog(const wchar_t* caption, DWORD timeoutMs) {
  HWND dlg = WaitForWindow(caption, timeoutMs);
  if (dlg == nullptr) return;
  PostMessageW(GetDlgItem(dlg, IDCANCEL), BM_CLICK, 0, 0);
  WaitUntil([&] { return !IsWindow(dlg) || !IsWindowVisible(dlg); }, timeoutMs,
            "the file dialog closing");
}

namespace {
BOOL CALLBACK CancelWindowProc(HWND w, LPARAM) {
  if (IsWindowVisible(w)) {
    // Two requests, for dialogs that end on Cancel and for windows that react only to closing.
    // Both are posted, so a stuck window cannot hold up the driver thread.
    PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
    PostMessageW(w, WM_CLOSE, 0, 0);
  }
  return TRUE;
}

void CloseThreadWindows(DWORD thread) { EnumThreadWindows(thread, CancelWindowProc, 0); }
}  // namespace

INT_PTR RunModal(const std::function<INT_PTR()>& show, const std::function<void()>& drive,
                 DWORD timeoutMs) {
  // Manual reset: once set it stays set, so the dialog may end before or after the driver starts
  // to wait.
  HANDLE shown = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  // Taken before the thread starts, because inside it the call would name the driver's own thread.
  const DWORD dialogThread = GetCurrentThreadId();
  std::thread driver([&] {
    drive();
    // The time limit starts only when drive has returned; it does not limit drive itself.
    if (WaitForSingleObject(shown, timeoutMs) == WAIT_OBJECT_0) return;
    ADD_FAILURE() << "the dialog was still open " << timeoutMs << " ms after the driver finished";
    // Closing one window may uncover another, such as the dialog under a message box, so this is
    // tried up to five times, a second apart.
    for (int attempt = 0; attempt < 5; ++attempt) {
      CloseThreadWindows(dialogThread);
      if (WaitForSingleObject(shown, 1000) == WAIT_OBJECT_0) return;
    }
    std::fprintf(stderr, "ui_driver: the dialog cannot be closed; ending the test program\n");
    std::fflush(stderr);
    // show() cannot be interrupted from this thread, so without ending the process the test
    // program would hang for good.
    TerminateProcess(GetCurrentProcess(), 3);
  });
  const INT_PTR result = show();
  // Must come before the join: the driver waits for this event and would otherwise report an open
  // dialog.
  SetEvent(shown);
  // The driver uses the event and the caller's functions by reference, so it has to finish before
  // the handle is closed and this function returns.
  driver.join();
  CloseHandle(shown);
  return result;
}

}  // namespace ui_driver
