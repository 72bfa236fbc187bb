// kvhost as a process: a job's stream through a file and standard output, bad options with
// exit code 2.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// What one run left behind. exitCode stays 0 when the process could not be started, so that case
// is reported by RunKvhost's own expectation and not by the code.
struct Result {
  DWORD exitCode = 0;
  std::string out;
  std::string err;
};

// Reads a pipe to its end on a thread of its own, so neither pipe can fill up and block.
DWORD WINAPI Drain(void* param) {
  // The pair and the string it points to live in the stack frames of RunKvhost, so they have to
  // outlast this thread.
  auto* p = static_cast<std::pair<HANDLE, std::string*>*>(param);
  char buf[4096];
  DWORD n = 0;
  while (ReadFile(p->first, buf, sizeof buf, &n, nullptr) && n > 0) p->second->append(buf, n);
  return 0;
}

// Runs kvhost.exe with its two output streams on separate pipes and collects both while it runs.
// Standard output is returned byte for byte; carriage returns are removed from the error text, so
// tests can compare messages with plain line feeds.
Result RunKvhost(const std::string& arguments) {
  Result r;
  // TRUE makes the pipe handles inheritable, which the child needs for the write ends. The read
  // ends are taken out of inheritance below, so the child does not hold them too.
  SECURITY_ATTRIBUTES sa = {sizeof sa, nullptr, TRUE};
  HANDLE outRead, outWrite, errRead, errWrite;
  EXPECT_TRUE(CreatePipe(&outRead, &outWrite, &sa, 0));
  EXPECT_TRUE(CreatePipe(&errRead, &errWrite, &sa, 0));
  SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(errRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA si = {};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = outWrite;
  si.hStdError = errWrite;
  std::string cmd = "\"" KV_BIN_DIR "\\kvhost.exe\" " + arguments;
  PROCESS_INFORMATION pi = {};
  const BOOL started =
      CreateProcessA(nullptr, cmd.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  // The parent's copies of the write ends must go once the child has its own. ReadFile reports the
  // end of a pipe after its last write handle closes, so with these open Drain would keep waiting
  // after kvhost has ended.
  CloseHandle(outWrite);
  CloseHandle(errWrite);
  EXPECT_TRUE(started) << cmd;
  std::pair<HANDLE, std::string*> o{outRead, &r.out}, e{errRead, &r.err};
  // The readers start before the wait for the process: a child that fills a pipe nobody reads
  // blocks in its write and would never exit.
  HANDLE threads[2] = {CreateThread(nullptr, 0, Drain, &o, 0, nullptr),
                       CreateThread(nullptr, 0, Drain, &e, 0, nullptr)};
  if (started) {
    EXPECT_EQ(WaitForSingleObject(pi.hProcess, 30000), WAIT_OBJECT_0);
    GetExitCodeProcess(pi.hProcess, &r.exitCode);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
  }
  // The process may end with output still in the pipes, so the strings are complete only after
  // both readers have finished.
  WaitForMultipleObjects(2, threads, TRUE, 30000);
  CloseHandle(threads[0]);
  CloseHandle(threads[1]);
  CloseHandle(outRead);
  CloseHandle(errRead);
  // Messages are text: the runtime writes their line ends as CR LF.
  std::erase(r.err, '\r');
  return r;
}

const char kAddons[] = "--addon-dir \"" KV_DELIVERABLES_DIR "\"";

// The QTY line ends in LF alone and the others in CR LF. A text-mode write would change these
// endings, so comparing the whole string also checks that the stream stayed binary.
const char kSampleJob[] =
    "@PJL COMMENT - Job started at \"Time 9:05:07\"\r\n"
    "@PJL JOBINFO ACCTUSER=\"@maria\"\r\n"
    "@PJL SET USERNAME=\"ana\"\r\n"
    "@PJL SET JOBNAME=\"Relatorio\"\r\n"
    "@PJL SET HOLD=PROOF\r\n"
    "@PJL SET QTY=2\n"
    "@PJL COMMENT - Job ended at \"Time 9:05:07\"\r\n";

}  // namespace

TEST(Kvhost, PrintsAJobToStandardOutputAsBytes) {
  const Result r = RunKvhost("print " + std::string(kAddons) +
                             " --job-mode sample --owner maria --user-id ana --job-name Relatorio"
                             " --copies 2 --qty-gate 1 --clock 9:05:07 --stages 0,1,2");
  EXPECT_EQ(r.exitCode, 0u) << r.err;
  EXPECT_EQ(r.out, kSampleJob);  // line feeds stay line feeds
  EXPECT_EQ(r.err, "");
}

TEST(Kvhost, PrintsAJobOfRecipientsFromAFileToAFile) {
  char dir[MAX_PATH];
  GetTempPathA(sizeof dir, dir);
  const std::string out = std::string(dir) + "kvhost_test_fax.pjl";
  // Removes a file left by an earlier run, which could otherwise pass for this run's output.
  DeleteFileA(out.c_str());
  const Result r = RunKvhost(
      "print --variant B " + std::string(kAddons) +
      " --job-mode fax --owner maria --clock 14:00:00 --stages 1 --recipients \"" KV_TESTDATA
      "\\three_recipients.txt\" --recipient number=5551234 --out \"" +
      out + "\"");
  EXPECT_EQ(r.exitCode, 0u) << r.err;
  EXPECT_EQ(r.out, "");
  std::ifstream in(out, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  // The three recipients of the file come first and the one given by --recipient follows as the
  // fourth, so the two sources add up. Resolution, report and header are not given on the command
  // line, so their lines show the defaults.
  EXPECT_EQ(got.str(),
            "@PJL ORBSND FAXNUM = '12'\n"
            "@PJL ORBSND FAXNUM = 0800-329{100051000100020A12}{20}{30}\n"
            "@PJL ORBSND FAXNUM = 3333-4444{20}{34}{402001234}{5987}{6*#1}\n"
            "@PJL ORBSND FAXNUM = 5551234{20}{30}\n"
            "@PJL ORBSND FAXRES = FINE\r\n"
            "@PJL ORBSND TXRPT = ONERROR\r\n"
            "@PJL ORBSND TXHDR = ON\n");
  // The file has to be closed first, because Windows refuses to delete it while this stream holds
  // it open.
  in.close();
  DeleteFileA(out.c_str());
}

TEST(Kvhost, BadOptionsExitWithCodeTwoAndSayWhy) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"print --copies lots", "kvhost print: --copies: 'lots' is not a number\n"},
      {"print --colour red", "kvhost print: unknown option '--colour'\n"},
      {"print --job-mode", "kvhost print: --job-mode needs a value\n"},
      {"frobnicate", "kvhost: unknown command 'frobnicate'\n"},
  };
  for (const Case& c : cases) {
    const Result r = RunKvhost(c.args);
    EXPECT_EQ(r.exitCode, 2u) << c.args;
    // rfind with position 0 matches at the start only, so this is a prefix test: the message must
    // come first, and the usage text that follows it is not compared.
    EXPECT_EQ(r.err.rfind(c.message, 0), 0u) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST(Kvhost, HelpListsTheCommandsAndTheOptions) {
  const Result commands = RunKvhost("help");
  EXPECT_EQ(commands.exitCode, 0u);
  EXPECT_NE(commands.out.find("print"), std::string::npos) << commands.out;
  const Result options = RunKvhost("print --help");
  EXPECT_EQ(options.exitCode, 0u);
  for (const char* name : {"--job-mode", "--recipients", "--no-addon-entry", "--clock", "--arg7"})
    EXPECT_NE(options.out.find(name), std::string::npos) << name;
}

// The test data folder stands in for an add-on folder from which the load fails. That is a failed
// run, with code 1, and not a usage error, with code 2.
TEST(Kvhost, MissingAddonFailsWithCodeOne) {
  const Result r = RunKvhost("print --addon-dir \"" KV_TESTDATA "\"");
  EXPECT_EQ(r.exitCode, 1u);
  EXPECT_NE(r.err.find("cannot load add-on"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}
