/*
 * Gives the dialog tests their directory bytes and two outside actors: a process that holds a file
 * open, and the message box that comes next. A test joins the record strings after Head(), stores
 * them with WriteBytes and fetches the outcome with ReadBytes, all without text conversion. A
 * FileHeld spans the hold itself: its constructor waits for the holder's signal, its destructor
 * for the holder's exit.
 */
#include "ui/directory/directory_files_test_support.h"

#include "ui/directory/directory_record.h"

using namespace ui_driver;

namespace directory_files_test {

std::wstring WindowsFile(const wchar_t* name) {
  wchar_t dir[MAX_PATH] = {};
  GetWindowsDirectoryW(dir, MAX_PATH);
  std::wstring path = dir;
  // "C:\Windows" needs the separator, while a drive root such as "C:\" already ends in one.
  if (!path.empty() && path.back() != L'\\') path += L'\\';
  return path + name;
}

std::string ReadBytes(const std::wstring& path, const std::string& ifMissing) {
  std::string bytes;
  HANDLE f =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return ifMissing;
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(f, buf, sizeof buf, &n, nullptr) && n > 0) bytes.append(buf, n);
  CloseHandle(f);
  return bytes;
}

void WriteBytes(const std::wstring& path, const std::string& bytes) {
  // CREATE_ALWAYS is refused on a read-only file, so the attribute goes first; on a missing file
  // this call merely fails.
  SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
  HANDLE f = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  WriteFile(f, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
  CloseHandle(f);
  ASSERT_EQ(n, bytes.size());
}

std::string Head() { return std::string(kTag2000) + "\n"; }

std::string IndividualRecord(const std::string& name, const std::string& fax,
                             const std::string& company) {
  // The literals are split because a hex escape takes every hex digit after it: "\x030" would be
  // the single character '0'.
  return "\x01" + name + "\x03" + fax + "\x03" + company + "\x03\x03\x03\x03" + "0\x03" + "0\x03" +
         "\x03" + "0\x03" + "0\x03" + "\x03\x03\x03\x03" + "\x04";
}

std::string Group(const std::string& name, const std::vector<std::string>& pairs) {
  std::string s = "\x02" + name + "\x03";
  for (const std::string& p : pairs) s += p + "\x03";
  return s + "\x04";
}

FileHeld::FileHeld(const std::wstring& path) {
  // Process id plus counter keep the event names of simultaneous holders apart.
  static int serial = 0;
  const std::wstring base =
      L"KvDirHolder" + std::to_wstring(GetCurrentProcessId()) + L"_" + std::to_wstring(++serial);
  opened_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_open").c_str());
  close_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_close").c_str());
  std::wstring command = L"\"" KV_BIN_DIR L"\\dir_file_holder.exe\" \"" + path + L"\" " + base;
  STARTUPINFOW si = {};
  si.cb = sizeof si;
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &process_)) {
    ADD_FAILURE() << "the file holder did not start";
    return;
  }
  EXPECT_EQ(WaitForSingleObject(opened_, 10000), WAIT_OBJECT_0) << "the file was not held";
}

FileHeld::~FileHeld() {
  // Waiting for the exit matters: the file is released only once the holder has closed it or
  // ended.
  SetEvent(close_);
  if (process_.hProcess != nullptr) {
    WaitForSingleObject(process_.hProcess, 10000);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
  }
  CloseHandle(opened_);
  CloseHandle(close_);
}

void ExpectBox(const std::wstring& caption, const std::wstring& text, int button, DWORD timeoutMs) {
  const MessageBoxInfo box = WaitForMessageBox(timeoutMs);
  EXPECT_EQ(box.caption, caption);
  EXPECT_EQ(box.text, text);
  // A box with the wrong text is answered too, so it does not stay open and block the dialog.
  if (box.window != nullptr) Answer(box, button);
}

}  // namespace directory_files_test
