// A held job from the dialogs to the job stream: set up in the held-job dialogs, printed
// through the host stand-in with the render add-on, in this process and through
// `kvhost held-job` as a shell would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "host/held_job_setup.h"
#include "host/print_job.h"
#include "testing/uidriver/uidriver.h"
#include "ui/resources/held_jobs_ids.h"

namespace ud = ui_driver;

namespace {

// The tests find each dialog by its exact title, so these must match the captions of the dialog
// templates.
const wchar_t kSecureTitle[] = L"Configurações da Impressão Protegida";
const wchar_t kSampleTitle[] = L"Configurações da Impressão de Amostra";
const wchar_t kOwnerTitle[] = L"Configurações do Proprietário do Trabalho";

// The job every in-process test starts from. The old owner "antigo" shows whether the owner dialog
// replaced it, and the fixed clock makes the start and end comments predictable.
JobOptions HeldJob(int32_t mode) {
  JobOptions o;
  o.variant = 'A';
  o.addonDir = KV_DELIVERABLES_DIR;
  o.host.jobMode = mode;
  o.host.jobOwner = "antigo";
  o.jobName = "Planilha de custos do trimestre";
  o.clock = ClockTime{9, 5, 7};
  o.stages = {0, 1, 2};
  return o;
}

// A failed run is recorded with its message, but the stream is still returned, so the caller's
// comparison is reported as well.
std::string Stream(const JobOptions& o) {
  std::string stream, error;
  EXPECT_TRUE(RunPrintJob(o, &stream, &error)) << error;
  return stream;
}

// A null password leaves both password fields alone, as the sample print dialog needs. ASSERT_TRUE
// returns from this helper only, so the calling test goes on after a failure here.
void FillUserId(HWND dlg, const wchar_t* user, const wchar_t* password) {
  ud::TypeChars(dlg, IDC_HELD_USER_ID, user);
  if (password) {
    ud::TypeChars(dlg, IDC_HELD_PASSWORD, password);
    ud::TypeChars(dlg, IDC_HELD_CONFIRM, password);
  }
  ASSERT_TRUE(ud::Click(dlg, IDOK));
}

void FillOwner(const wchar_t* owner) {
  // The owner dialog follows the user id dialog, so it may not exist yet when this is called; the
  // wait allows up to 15 seconds.
  HWND dlg = ud::WaitForWindow(kOwnerTitle, 15000);
  ASSERT_NE(nullptr, dlg);
  ud::SetText(dlg, IDC_OWNER_NAME, owner);
  ASSERT_TRUE(ud::Click(dlg, IDOK));
}

// The hour has no leading zero but minutes and seconds have: ClockTime{9, 5, 7} prints as 9:05:07.
const char kStart[] = "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n";
const char kEnd[] = "@PJL COMMENT - Job ended at \"Time 9:05:07\"\r\n";

}  // namespace

// The typed document name replaces the job name of the base job. The accented letters must arrive
// as single ANSI bytes, ã as E3 and ç as E7, not as UTF-8 pairs.
TEST(HeldJobPrint, SecurePrintCarriesUserDocumentPasswordAndOwner) {
  JobOptions o = HeldJob(1);
  std::string error;
  HeldJobSetup result = HeldJobSetup::kFailed;
  // The first function shows the dialogs and the second fills them in. The outcome comes back
  // through the captured result, not through the returned 0, and starts as kFailed so that a run
  // that never sets it cannot pass.
  ud::RunModal(
      [&] {
        result = SetUpHeldJob(GetModuleHandleW(nullptr), true, &o, &error);
        return INT_PTR{0};
      },
      [] {
        HWND dlg = ud::WaitForWindow(kSecureTitle);
        ud::TypeChars(dlg, IDC_HELD_DOCUMENT, L"Orçamento");
        FillUserId(dlg, L"joão", L"4711");
        FillOwner(L"Maria");
      });
  ASSERT_EQ(HeldJobSetup::kAccepted, result) << error;
  EXPECT_EQ(std::string(kStart) +
                "@PJL JOBINFO ACCTUSER=\"@Maria\"\r\n"
                "@PJL SET USERNAME=\"jo\xE3o\"\r\n"
                "@PJL SET JOBNAME=\"Or\xE7"
                "amento\"\r\n"
                "@PJL SET HOLDKEY=\"4711\"\r\n"
                "@PJL SET HOLD=STORE\r\n" +
                kEnd,
            Stream(o));
}

// No document name is typed, so the application's job name is used, cut to 24 characters:
// "Planilha de custos do trimestre" ends at "tr". The owner dialog is switched off, so "antigo"
// stays.
TEST(HeldJobPrint, SamplePrintCarriesNoPasswordAndTakesTheApplicationsName) {
  JobOptions o = HeldJob(2);
  // Storing a sample print entry does not touch holdKey, so the old digits remain in the record;
  // the stream must still have no HOLDKEY line.
  std::strcpy(o.faxDS.holdKey, "9999");  // left from an earlier secure print job
  std::string error;
  HeldJobSetup result = HeldJobSetup::kFailed;
  ud::RunModal(
      [&] {
        result = SetUpHeldJob(GetModuleHandleW(nullptr), false, &o, &error);
        return INT_PTR{0};
      },
      [] { FillUserId(ud::WaitForWindow(kSampleTitle), L"ana", nullptr); });
  ASSERT_EQ(HeldJobSetup::kAccepted, result) << error;
  EXPECT_EQ(std::string(kStart) +
                "@PJL JOBINFO ACCTUSER=\"@antigo\"\r\n"
                "@PJL SET USERNAME=\"ana\"\r\n"
                "@PJL SET JOBNAME=\"Planilha de custos do tr\"\r\n"
                "@PJL SET HOLD=PROOF\r\n" +
                kEnd,
            Stream(o));
}

// Both refusals return before any dialog needs an answer: fax is not a held-job mode, and
// kernel32.dll lacks the dialog template. The message has to name the cause in each case.
TEST(HeldJobPrint, OnlyHeldJobModesAndModulesWithTheTemplatesAreTaken) {
  std::string error;
  JobOptions fax = HeldJob(3);
  EXPECT_EQ(HeldJobSetup::kFailed, SetUpHeldJob(GetModuleHandleW(nullptr), false, &fax, &error));
  EXPECT_NE(std::string::npos, error.find("job mode 3"));
  JobOptions secure = HeldJob(1);
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  EXPECT_EQ(HeldJobSetup::kFailed, SetUpHeldJob(kernel, false, &secure, &error));
  EXPECT_NE(std::string::npos, error.find("template 1088"));
}

namespace {

// kvhost held-job as a separate process whose dialogs this test drives.
class KvhostHeldJob : public ::testing::Test {
 protected:
  void SetUp() override {
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    out_ = std::string(dir) + "kv_held_job_stream.prn";
    // A stream left by an earlier run would make the checks for a missing file fail, or be
    // compared in place of a new one.
    DeleteFileA(out_.c_str());
  }
  void TearDown() override { DeleteFileA(out_.c_str()); }

  bool Start(const std::string& options) {
    // The templates come from the variant's UI add-on beside the render add-on.
    std::string cmd = "\"" KV_BIN_DIR "\\kvhost.exe\" held-job --addon-dir \"" KV_DELIVERABLES_DIR
                      "\" --clock 9:05:07 --stages 0,1,2 --out \"" +
                      out_ + "\" " + options;
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    // The process and thread handles land in process_ and are closed by Finish, so each successful
    // Start needs one Finish before the next Start.
    return CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                          &process_);
  }
  DWORD Finish() {
    // No test expects 99, so a failed query of the exit code shows up as a mismatch.
    DWORD code = 99;
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(process_.hProcess, 30000));
    GetExitCodeProcess(process_.hProcess, &code);
    CloseHandle(process_.hProcess);
    CloseHandle(process_.hThread);
    return code;
  }
  std::string Written() {
    // Binary mode keeps the CR LF pairs, which the expected text spells out.
    std::ifstream in(out_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  std::string out_;
  PROCESS_INFORMATION process_ = {};
};

}  // namespace

TEST_F(KvhostHeldJob, SetsUpAndPrintsASecureJobFromTheShell) {
  // The owner is cut to 31 characters, which ends the name at "Contabilidade d". The password 0815
  // keeps its leading zero because it is handled as text throughout.
  ASSERT_TRUE(Start("--variant B --job-mode secure --owner-dialog --job-name Planilha"));
  HWND dlg = ud::WaitForWindow(kSecureTitle, 15000);
  ASSERT_NE(nullptr, dlg);
  FillUserId(dlg, L"ana", L"0815");
  FillOwner(L"Departamento de Contabilidade de São Paulo");
  // The file is read only after the process has ended, so the stream is complete by then.
  ASSERT_EQ(0u, Finish());
  EXPECT_EQ(std::string(kStart) +
                "@PJL JOBINFO ACCTUSER=\"@Departamento de Contabilidade d\"\r\n"
                "@PJL SET USERNAME=\"ana\"\r\n"
                "@PJL SET JOBNAME=\"Planilha\"\r\n"
                "@PJL SET HOLDKEY=\"0815\"\r\n"
                "@PJL SET HOLD=STORE\r\n" +
                kEnd,
            Written());
}

TEST_F(KvhostHeldJob, CancelPrintsNothing) {
  ASSERT_TRUE(Start("--job-mode sample --user-id ana"));
  HWND dlg = ud::WaitForWindow(kSampleTitle, 15000);
  ASSERT_NE(nullptr, dlg);
  EXPECT_EQ(L"ana", ud::GetText(dlg, IDC_HELD_USER_ID)) << "the options fill the dialog";
  ud::Click(dlg, IDCANCEL);
  // Cancelling ends with exit code 1, and the output file must not even be created.
  EXPECT_EQ(1u, Finish());
  EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(out_.c_str()));
}

TEST_F(KvhostHeldJob, RefusesWhatIsNotAHeldJobWithoutShowingADialog) {
  struct Case {
    const char* options;
    DWORD exitCode;
  };
  // Options that cannot be accepted end with 2, including --ui-module without its value; a
  // well-formed command whose module cannot supply the dialogs ends with 1.
  const Case cases[] = {
      {"--job-mode fax", 2},
      {"--job-mode secure --ui-module", 2},
      {"--job-mode secure --bogus", 2},
      {"--job-mode secure --ui-module \"" KV_DELIVERABLES_DIR "\\KVALNG.DLL\"", 1},
      {"--job-mode secure --ui-module \"" KV_DELIVERABLES_DIR "\\missing.dll\"", 1},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Start(c.options)) << c.options;
    // Nobody answers a dialog here, so one that appeared would hold the process until the
    // 30-second wait in Finish fails.
    EXPECT_EQ(c.exitCode, Finish()) << c.options;
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(out_.c_str())) << c.options;
  }
}
