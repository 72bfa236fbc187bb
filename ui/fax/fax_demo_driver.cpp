// The demo's user: drives the fax dialogs that `kvhost job` shows in its own process (found
// by caption on the shared display), and the import program's, and says in one line what each step
// did. It links no test runner: a step that does not go as a user would see it is a line on
// standard error, and the exit code is 1.
#include <windows.h>

#include <cstdio>
#include <string>

#include "testing/uidriver/driver_failure.h"
#include "ui/fax/fax_dialogs_driver.h"

namespace {

// The lines go to a terminal of the system running the demo, which reads UTF-8.
void Say(const std::wstring& line) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()),
                                    nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, line.c_str(), static_cast<int>(line.size()), text.data(), n,
                      nullptr, nullptr);
  std::printf("  %s\n", text.c_str());
  std::fflush(stdout);
}

}  // namespace

// fax_demo_driver.exe               the fax road (scripts/demo-fax.sh)
// fax_demo_driver.exe --import CSV  the import road (scripts/demo-import.sh): the recipients
//                                   of the CSV file (a Windows path), imported and confirmed
int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--import") {
    if (fax_dialogs_driver::DriveImportDemoJob(argv[2], Say).empty())
      ui_driver::ReportFailure("no recipient was imported");
  } else if (argc == 1) {
    fax_dialogs_driver::DriveDemoJob(Say);
  } else {
    std::fprintf(stderr, "usage: fax_demo_driver [--import CSV]\n");
    return 2;
  }
  return ui_driver::FailureCount() == 0 ? 0 : 1;
}
