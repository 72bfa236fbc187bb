// Shared by the import bridge's Windows tests: the user's temporary folder, the shipped
// deliverables, and the import program driven as a user would.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "import/app/program_test_support.h"
#include "testing/uidriver/uidriver.h"

namespace bridge_test {
namespace it = import_test;
using namespace ui_driver;

inline std::wstring Deliverable(const wchar_t* name) {
  return it::WindowsPath(KV_DELIVERABLES_DIR) + L"\\" + name;
}
inline std::string Ansi(const std::wstring& w) {
  char buf[4 * MAX_PATH] = {};
  WideCharToMultiByte(CP_ACP, 0, w.c_str(), -1, buf, sizeof buf, nullptr, nullptr);
  return buf;
}
// The speed-dial import's own fixture, by its full path as the open-file dialog gives it.
inline std::wstring SpeedDialFixture() {
  const std::wstring relative = it::WindowsPath(KV_TESTDATA) +
                                L"\\..\\..\\..\\import\\speeddial\\testdata\\speeddial_export.csv";
  wchar_t full[MAX_PATH] = {};
  GetFullPathNameW(relative.c_str(), MAX_PATH, full, nullptr);
  return full;
}

// The user's temporary folder for one test: TMP of this process (where the add-on runs).
class UserTemp {
 public:
  explicit UserTemp(const std::wstring& name = L"temp") {
    path_ = it::TempFolder() + L"\\" + name;
    EXPECT_TRUE(CreateDirectoryW(path_.c_str(), nullptr));
    wchar_t old[MAX_PATH] = {};
    had_ = GetEnvironmentVariableW(L"TMP", old, MAX_PATH) > 0;
    old_ = old;
    SetEnvironmentVariableW(L"TMP", path_.c_str());
  }
  ~UserTemp() { SetEnvironmentVariableW(L"TMP", had_ ? old_.c_str() : nullptr); }
  const std::wstring& path() const { return path_; }
  // The result files (DB*.TMP) in it.
  std::vector<std::wstring> ResultFiles() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW f;
    HANDLE h = FindFirstFileW((path_ + L"\\DB*.TMP").c_str(), &f);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(f.cFileName);
    while (FindNextFileW(h, &f));
    FindClose(h);
    return names;
  }

 private:
  std::wstring path_;
  std::wstring old_;
  bool had_ = false;
};

// True when a window with this caption shows up within `ms`.
inline bool Appears(const wchar_t* caption, DWORD ms) {
  const DWORD start = GetTickCount();
  do {
    if (FindWindowW(nullptr, caption) != nullptr) return true;
    Sleep(50);
  } while (GetTickCount() - start < ms);
  return false;
}

// In the import program: the CSV file by its headings, every row selected, confirmed.
inline void ImportCsv(const std::wstring& file) {
  it::ChooseCsv(file);
  HWND select = WaitForWindow(it::CaptionOf102(file).c_str());
  ASSERT_NE(select, nullptr);
  it::AddAllCandidates(select);
  Click(select, IDOK);
  HWND confirm = WaitForWindow(it::kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  Click(confirm, IDOK);
}

}  // namespace bridge_test
