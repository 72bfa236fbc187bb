/*
 * Runs dialog tests on two threads: the owner dialog's modal loop runs on the test's thread while
 * the test body drives windows from another. Work that must run on the owner's thread is posted to
 * it as a message carrying an OnOwner pointer; the dialog procedure calls the operation and then
 * signals its event. The fixture keeps its directory file in a temp folder, and a directory must
 * be made current before the owner opens, because the list is filled only during dialog
 * initialisation.
 */
#include "ui/directory/entry_dialogs_test_support.h"

#include "ui/directory/directory_shell.h"
#include "ui/fax/fax_dialogs_test_support.h"
#include "ui/frame/ui_module.h"

using namespace ui_driver;

namespace entry_test {
namespace {
constexpr UINT kRunOperation = WM_APP + 1;
}  // namespace

INT_PTR CALLBACK OwnerProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG: {
      // The directory list, when a test made a directory current.
      const std::u16string& path = DirectoryModule().store.CurrentPath();
      const std::wstring wide(path.begin(), path.end());
      // With no current path, or a path whose file is gone, the list stays as the template made
      // it.
      if (!path.empty() && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES) {
        ListDirectoryEntries(dlg, GetDlgItem(dlg, 601));
      }
      return TRUE;
    }
    case kRunOperation: {
      auto* run = reinterpret_cast<OnOwner*>(lParam);
      // If the operation opens a modal dialog, this call returns only once that dialog closes, so
      // the event below marks the end of the whole operation.
      run->operation_(dlg);
      // Must be the last use of run: once signalled, the driver thread may destroy the object.
      SetEvent(run->done_);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) EndDialog(dlg, 0);
      return TRUE;
    default:
      return FALSE;
  }
}

Seen& Calls() { return fax_test::Seen(); }

std::string Tag() { return directory_files_test::Head(); }

// Each field ends in \x03 and the record in \x04, so unset fields still leave their separator.
// With defaults, "Ana" and "12" give \x01Ana\x03 12\x03 (no space), then four bare \x03 before the
// two '0' flags.
std::string Individual(const std::string& name, const std::string& fax, const Settings& s) {
  std::string r = "\x01" + name + "\x03" + fax + "\x03" + s.company + "\x03" + s.phone + "\x03" +
                  s.eMail + "\x03" + s.memo + "\x03";
  r += std::string(1, s.sendKind) + "\x03" + std::string(1, s.printAtRelay) + "\x03" + s.station +
       "\x03" + std::to_string(s.dests.size()) + "\x03";
  // The count written above tells how many of these follow: two entries a and b give 2, a, b, each
  // with its \x03.
  for (const std::string& d : s.dests) r += d + "\x03";
  r += std::to_string(s.mode) + "\x03" + s.mailboxId + "\x03" + s.mailboxPassword + "\x03" +
       s.fCode + "\x03" + s.fCodePassword + "\x03\x04";
  return r;
}

// Goes through UTF-16; the text and its terminator must fit in 256 units.
std::string Ansi(const char* utf8) {
  wchar_t wide[256] = {};
  MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 256);
  char ansi[256] = {};
  WideCharToMultiByte(1252, 0, wide, -1, ansi, 256, nullptr, nullptr);
  return ansi;
}

void EntryDialogTest::SetUp() {
  SetUiInstance(GetModuleHandleW(nullptr));
  fax_test::CatchHelpAndBeeps(&help_, &beep_);
  // A fatal assertion in the helper leaves only the helper, so setup has to check for it.
  if (HasFatalFailure()) return;
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  folder_ = std::wstring(temp) + L"kv_entry_dialogs";
  CreateDirectoryW(folder_.c_str(), nullptr);
  // Leftovers from an earlier test would otherwise be read as this one's output.
  for (const wchar_t* name : {L"e.RFD", L"e.TMP"}) DeleteFileW(Path(name).c_str());
}

void EntryDialogTest::TearDown() {
  // The store outlives the fixture, so an allocator set by one test would carry over to the next.
  DirectoryModule().store.SetAllocator(&std::malloc);
  help_.reset();
  beep_.reset();
}

std::string EntryDialogTest::Read(const wchar_t* name) const {
  HANDLE h = CreateFileW(Path(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         0, nullptr);
  // Lets a test tell an absent file from an empty one.
  if (h == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(h, buf, sizeof buf, &n, nullptr) && n > 0) bytes.append(buf, n);
  CloseHandle(h);
  return bytes;
}

void EntryDialogTest::Write(const wchar_t* name, const std::string& bytes) const {
  HANDLE h = CreateFileW(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(h);
  ASSERT_EQ(n, bytes.size());
}

void EntryDialogTest::Use(const std::string& bytes) {
  Write(L"e.RFD", bytes);
  SelectDirectoryFile(Path(L"e.RFD").c_str());
}

void WithOwner(int ownerTemplate, const std::function<void(HWND owner)>& drive) {
  RunModal(
      [&] {
        return DialogBoxParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(ownerTemplate), nullptr,
                               OwnerProc, 0);
      },
      [&] {
        HWND owner = WaitForWindow(kOwnerCaption);
        if (owner == nullptr) return;
        drive(owner);
        // Posted, not sent, so the driver thread doesn't wait for the owner to handle it; IDCANCEL
        // ends the modal loop.
        PostMessageW(owner, WM_COMMAND, IDCANCEL, 0);
      },
      20000);
}

OnOwner::OnOwner(HWND owner, std::function<void(HWND)> operation)
    : operation_(std::move(operation)), done_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
  PostMessageW(owner, kRunOperation, 0, reinterpret_cast<LPARAM>(this));
}

OnOwner::~OnOwner() {
  // A zero timeout only polls. An unfinished operation is reported, then given up to ten seconds,
  // since the owner's thread still uses this object.
  if (WaitForSingleObject(done_, 0) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "an operation on the owner's thread was still running";
    WaitForSingleObject(done_, 10000);
  }
  CloseHandle(done_);
}

bool OnOwner::Wait(DWORD timeoutMs) {
  const bool done = WaitForSingleObject(done_, timeoutMs) == WAIT_OBJECT_0;
  EXPECT_TRUE(done) << "the operation did not return";
  return done;
}

std::vector<std::wstring> Items(HWND dlg, int id) { return ListItems(dlg, id); }

bool IsReadOnly(HWND dlg, int id) {
  return (GetWindowLongW(GetDlgItem(dlg, id), GWL_STYLE) & ES_READONLY) != 0;
}

void SelectItems(HWND dlg, int id, const std::vector<std::wstring>& texts) {
  HWND list = GetDlgItem(dlg, id);
  // Index -1 clears every selection.
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  bool first = true;
  for (const std::wstring& text : texts) {
    const LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                    reinterpret_cast<LPARAM>(text.c_str()));
    EXPECT_NE(at, LB_ERR) << "no entry to select";
    if (at == LB_ERR) continue;
    SelectListItem(dlg, id, static_cast<int>(at), !first);
    // Reached only for entries found, so a missing first text doesn't make the next one count as
    // an addition.
    first = false;
  }
}

}  // namespace entry_test
