// kvhost prefs as a process with the real add-ons: the sheet on the display, driven from
// here; what OK leaves is reported and written into the job by the render add-on, Cancel
// leaves the options as they were.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
// clang-format on

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "host/prefs_sheet.h"
#include "testing/uidriver/uidriver.h"
#include "ui/pages/pages_ids.h"

using namespace ui_driver;

namespace {

// Gives a path in the temporary folder and deletes a file already there, so a test cannot read the
// result of an earlier run.
std::string TempFile(const char* name) {
  char dir[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  const std::string path = std::string(dir) + name;
  DeleteFileA(path.c_str());
  return path;
}

// Reads in binary so that line endings can be compared exactly. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs kvhost with its standard output in a file while drive() works the sheet.
DWORD RunKvhostDriven(const std::string& arguments, const std::string& outFile,
                      const std::function<void()>& drive) {
  // The handle must be inheritable, because the child gets it as its standard output and error.
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE out = CreateFileA(outFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &sa, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  EXPECT_NE(out, INVALID_HANDLE_VALUE);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out;
  // Errors go to the same file as the report, so the text that a failed exit code check prints
  // includes kvhost's own message.
  si.hStdError = out;
  std::string cmd = "\"" KV_BIN_DIR "\\kvhost.exe\" " + arguments;
  PROCESS_INFORMATION pi = {};
  const BOOL started =
      CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  CloseHandle(out);
  EXPECT_TRUE(started) << cmd;
  // kvhost's own codes are 0, 1 and 2, so 255 marks a run that did not start or was ended by
  // force.
  if (!started) return 255;
  drive();
  DWORD code = 255;
  // When drive() returns early, for example because the sheet was not found, nobody presses a
  // button and kvhost would stay open. Ending it after 20 seconds keeps the test from hanging.
  if (WaitForSingleObject(pi.hProcess, 20000) != WAIT_OBJECT_0) {
    ADD_FAILURE() << "kvhost prefs did not end";
    TerminateProcess(pi.hProcess, 255);
  }
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  return code;
}

const char kJob[] = "prefs --addon-dir \"" KV_DELIVERABLES_DIR
                    "\" --job-mode fax --fax-job-type 3 --recipient number=5551234 --stages 1";

}  // namespace

TEST(KvhostPrefs, OkReportsTheNewOptionsAndTheJobCarriesThem) {
  const std::string report = TempFile("kvhost_prefs_ok.txt");
  const std::string stream = TempFile("kvhost_prefs_ok.pjl");
  bool applyEnabled = false;
  const DWORD code = RunKvhostDriven(std::string(kJob) + " --out \"" + stream + "\"", report, [&] {
    HWND sheet = WaitForWindow(kPrefsSheetCaption, 10000);
    if (sheet == nullptr) return;
    // The sheet belongs to another process, but window handles are valid across processes and this
    // message carries no pointers, so it can be sent from here.
    HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
    Click(page, IDC_RES_SUPERFINE);
    Click(page, IDC_REPORT_NONE);
    // The page has to tell the sheet that something changed before Apply is enabled, so the state
    // is polled for up to 3 seconds. The result is checked after the run, when the sheet is
    // closed.
    applyEnabled = WaitUntil([&] { return IsWindowEnabled(GetDlgItem(sheet, 0x3021)) != 0; }, 3000,
                             "Apply enabled");
    // Posted rather than sent, so the test goes on to wait for the process instead of waiting
    // inside the call while the sheet handles OK.
    PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_OK, 0);
  });
  EXPECT_EQ(code, 0u) << ReadFile(report);
  EXPECT_TRUE(applyEnabled);
  // Superfine gives resolution=2 and no report gives txReport=2, while the untouched header stays
  // 1. The line ends in CR LF because kvhost prints the report in text mode; the stream file is
  // written in binary.
  EXPECT_EQ(ReadFile(report), "sheet=ok pages=2 commits=1 resolution=2 txReport=2 txHeader=1\r\n");
  EXPECT_EQ(ReadFile(stream),
            "@PJL ORBSND FAXNUM = 5551234{20}{30}\n"
            "@PJL ORBSND FAXRES = SUPERFINE\r\n"
            "@PJL ORBSND TXRPT = OFF\r\n"
            "@PJL ORBSND TXHDR = ON\n");
  DeleteFileA(report.c_str());
  DeleteFileA(stream.c_str());
}

TEST(KvhostPrefs, CancelLeavesTheOptionsAsTheyWere) {
  const std::string report = TempFile("kvhost_prefs_cancel.txt");
  const std::string stream = TempFile("kvhost_prefs_cancel.pjl");
  // The header starts as 0, unlike the 1 seen in the OK test. Cancel must therefore bring back the
  // options given on the command line, which resetting to defaults would not do.
  const DWORD code =
      RunKvhostDriven(std::string(kJob) + " --tx-header 0 --out \"" + stream + "\"", report, [&] {
        HWND sheet = WaitForWindow(kPrefsSheetCaption, 10000);
        if (sheet == nullptr) return;
        HWND page = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
        Click(page, IDC_RES_NORMAL);
        Click(page, IDC_SEND_HEADER);
        PostMessageW(sheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
      });
  EXPECT_EQ(code, 0u) << ReadFile(report);
  EXPECT_EQ(ReadFile(report),
            "sheet=cancel pages=2 commits=0 resolution=1 txReport=1 txHeader=0\r\n");
  // The stream is written after Cancel too, so it can be checked for the old values. Only the
  // option lines are searched for; the recipient line is left to the OK test.
  EXPECT_NE(ReadFile(stream).find("@PJL ORBSND FAXRES = FINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n"
                                  "@PJL ORBSND TXHDR = OFF\n"),
            std::string::npos);
  DeleteFileA(report.c_str());
  DeleteFileA(stream.c_str());
}
