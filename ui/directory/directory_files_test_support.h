// What the Windows tests of the directory dialogs share: the directory files of the
// prefix's Windows directory read and written byte by byte, the record builders, another
// process holding a file open, and the message box a test expects next.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "testing/uidriver/uidriver.h"

namespace directory_files_test {

// A file of the Windows directory.
std::wstring WindowsFile(const wchar_t* name);
// The bytes of a file; `ifMissing` when it cannot be opened.
std::string ReadBytes(const std::wstring& path, const std::string& ifMissing = "");
// Writes a whole file, read-only or not; a failure fails the test.
void WriteBytes(const std::wstring& path, const std::string& bytes);
// The version-2000 tag and its line feed.
std::string Head();
// An individual record with the new-recipient template's settings: name, number, company,
// the other details empty, send kind 0, no print at relay, no station, no destinations,
// mode 0, no mailbox and no F code.
std::string IndividualRecord(const std::string& name, const std::string& fax,
                             const std::string& company = "");
// A group record: its name, then each member's name and number.
std::string Group(const std::string& name, const std::vector<std::string>& pairs);

// Another process holding a file open without sharing, as a user of the directory on
// another machine would, until the holder goes out of scope.
class FileHeld {
 public:
  explicit FileHeld(const std::wstring& path);
  ~FileHeld();
  FileHeld(const FileHeld&) = delete;
  FileHeld& operator=(const FileHeld&) = delete;

 private:
  HANDLE opened_ = nullptr, close_ = nullptr;
  PROCESS_INFORMATION process_ = {};
};

// Expects the next message box with this caption and text, and presses `button`.
void ExpectBox(const std::wstring& caption, const std::wstring& text, int button = IDOK,
               DWORD timeoutMs = ui_driver::kDefaultWaitMs);

}  // namespace directory_files_test
