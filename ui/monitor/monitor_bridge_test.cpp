// The document monitor bridge in the real add-on, with the fake monitor library installed
// in the registry: what the monitor receives for print and fax jobs, and how every failure
// leaves the job printing without an id.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <ctime>
#include <string>

#include "testing/fakes/monitor/fake_monitor_ids.h"
#include "testing/fakes/monitor/fake_monitor_log.h"
#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"
#include "ui/frame/ui_test_host.h"
#include "ui/monitor/monitor_records.h"

namespace {
using fax_dialogs_driver::Answer;
using fax_dialogs_driver::TypedRecipient;
using Entries = std::vector<std::string>;

// The calls of a job reported in full. SentRecord relies on this order: the record is in the
// fourth call, index 3.
const Entries kFullSequence = {"VloInitializeVigilo", "VloCreateClientId", "VloCreateJobId",
                               "VloSetVloDataEx",     "VloExecVigilo",     "VloUnInitializeVigilo"};
// The host's record gets both ids joined by a dot, while the monitor's own record carries the job
// id alone.
const std::string kClientJobId = std::string(kFakeClientId) + "." + kFakeJobId;

// One loaded add-on serves all the tests, so module-wide state such as the noted document name
// lasts from job to job.
UiTestHost& Host() {
  static UiTestHost host(KV_DELIVERABLES_DIR L"\\KVAUI.DLL");
  return host;
}

std::string Program() { return fake_monitor::BinDir() + "\\VIGILO.EXE"; }
// The variant picks one of the fake libraries: FULL offers the whole sequence, the others fail or
// lack something at one step.
std::string Library(const char* variant) {
  return fake_monitor::BinDir() + "\\VLO" + variant + ".DLL";
}

// GlobalAlloc as the add-on sees it, failing for the legacy record's block only.
HGLOBAL WINAPI GlobalAllocWithoutLegacyBlock(UINT flags, SIZE_T bytes) {
  // The legacy block is known by its size alone, 532 + 660 = 1192 bytes; other allocations pass
  // through.
  if (bytes == sizeof(vlo::LegacyHeader) + sizeof(vlo::LegacyDestination)) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return GlobalAlloc(flags, bytes);
}

// Copies the logged bytes into a typed record. A short log entry is reported, but the test goes
// on, so the record is zeroed first and the copy limited to the bytes there are.
template <typename T>
T RecordAs(const fake_monitor::Call& call) {
  T record;
  EXPECT_GE(call.bytes.size(), sizeof record) << call.entry;
  std::memset(&record, 0, sizeof record);
  std::memcpy(&record, call.bytes.data(), std::min(call.bytes.size(), sizeof record));
  return record;
}

// Looks at every element, unlike a comparison with an empty string, which would stop at the first
// zero and miss leftovers behind it.
template <typename T>
bool AllZero(const T& bytes) {
  for (auto b : bytes)
    if (b != 0) return false;
  return true;
}

// Holds what the tests share: job options with the monitor switched on, runs of print and fax
// jobs, and the checks of what was sent and what came back.
class MonitorBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(host.module(), nullptr);
    // The registry outlives a test program, so an installation left by an interrupted run is
    // removed before the test as well as after it.
    fake_monitor::Remove();
    fake_monitor::StartLog();
  }
  void TearDown() override { fake_monitor::Remove(); }

  UiHostOptions Job(int32_t jobMode = 0) {
    UiHostOptions o;
    o.host.jobMode = jobMode;
    o.host.monitorEnabled = 1;
    o.host.jobOwner = "dono";  // so that no owner is written back
    return o;
  }
  // Runs a print job up to its first page. The clock is read on both sides of StartPage because
  // the record's job time must lie between the two.
  LONG PrintJob(const UiHostOptions& o) {
    host.NewJob(o);
    EXPECT_EQ(host.StartDoc(L"Relat\u00f3rio Mensal.doc"), 1);
    before = static_cast<int32_t>(std::time(nullptr));
    const LONG result = host.StartPage();
    after = static_cast<int32_t>(std::time(nullptr));
    return result;
  }
  // Runs a fax job with its dialogs answered. A cancelled job also shows a message box, which must
  // be closed before StartPage can return.
  LONG FaxJob(const std::vector<TypedRecipient>& recipients, Answer answer = Answer::kAccept) {
    host.NewJob(Job(3));
    EXPECT_EQ(host.StartDoc(L"Fax.doc"), 1);
    before = static_cast<int32_t>(std::time(nullptr));
    const LONG result = static_cast<LONG>(
        ui_driver::RunModal([&] { return host.StartPage(); },
                            [&] {
                              fax_dialogs_driver::Drive(recipients, answer);
                              if (answer != Answer::kAccept)
                                ui_driver::Answer(ui_driver::WaitForMessageBox(), IDOK);
                            }));
    after = static_cast<int32_t>(std::time(nullptr));
    return result;
  }
  // The record the fake received through the extended call, after the full sequence.
  vlo::JobRecord SentRecord() {
    const auto log = fake_monitor::ReadLog();
    EXPECT_EQ(fake_monitor::Entries(log), kFullSequence);
    // An empty record is returned when calls are missing, so that log[3] is not read past the end;
    // the failed check above has already marked the test.
    if (log.size() != kFullSequence.size()) return {};
    // There is no handle yet when the library is initialised; the calls after it must pass on the
    // one it returned.
    EXPECT_EQ(log[0].handle, 0);
    for (size_t i = 1; i < log.size(); ++i) EXPECT_EQ(log[i].handle, kFakeMonitorHandle);
    EXPECT_EQ(log[3].bytes.size(), sizeof(vlo::JobRecord));
    const auto r = RecordAs<vlo::JobRecord>(log[3]);
    // The pointer is compared with the address the block had when the fake received it, since the
    // copy in r lies elsewhere. The destination must follow its header directly.
    EXPECT_EQ(r.header.firstDestination, log[3].at + sizeof(vlo::JobHeader));
    return r;
  }
  // Fields that are the same for print and fax jobs; kind, recipient, tray and option flag are
  // left to the callers.
  void ExpectCommonFields(const vlo::JobRecord& r, const char* document) {
    EXPECT_EQ(r.header.headerSize, 600);
    EXPECT_EQ(r.header.destinationCount, 1);
    EXPECT_EQ(r.header.constant3, 3);
    EXPECT_EQ(r.header.constant11, 11);
    EXPECT_STREQ(r.header.portName, "IP_10.0.0.7");
    EXPECT_STREQ(r.header.printerName, "Impressora do Escrit\xF3rio");
    EXPECT_STREQ(r.header.userName, "maria");
    const vlo::JobDestination& d = r.destination;
    EXPECT_EQ(d.destinationSize, 812);
    // Both bounds are inclusive: the times are whole seconds, and a quick job starts and ends in
    // the same one.
    EXPECT_GE(d.jobTime, before);
    EXPECT_LE(d.jobTime, after);
    EXPECT_STREQ(d.portName, "IP_10.0.0.7");
    EXPECT_STREQ(d.jobId, kFakeJobId);
    EXPECT_STREQ(d.documentName, document);
    EXPECT_TRUE(AllZero(d.zero));
  }
  void ExpectIdHandedBack() {
    EXPECT_STREQ(host.faxDS().clientJobId, kClientJobId.c_str());
    // Stops here when nothing was written back, because back() on an empty list is undefined.
    ASSERT_FALSE(host.writeBacks.empty());
    EXPECT_EQ(host.writeBacks.back(), host.settings());
    // The library is released once the job is reported.
    EXPECT_EQ(GetModuleHandleA("VLOFULL.DLL"), nullptr);
  }

  UiTestHost& host = Host();
  int32_t before = 0, after = 0;
};
}  // namespace

// The cases fail at successive steps, from the registry to the returned handle. Only the last gets
// far enough to log a call, and with handle 0 nothing is closed either.
TEST_F(MonitorBridge, UnavailableMonitorLeavesTheJobWithoutAnId) {
  const std::string program = Program();
  struct Case {
    const char* what;
    bool installed;
    std::optional<std::string> program, library;
    Entries calls;
  } cases[] = {
      {"no registry key", false, {}, {}, {}},
      {"no program file value", true, std::nullopt, Library("FULL"), {}},
      {"program file missing", true, fake_monitor::BinDir() + "\\NOSUCH.EXE", Library("FULL"), {}},
      {"no library value", true, program, std::nullopt, {}},
      {"library missing", true, program, Library("NOSUCH"), {}},
      {"entry point missing", true, program, Library("NOGRP"), {}},
      {"handle 0", true, program, Library("INIT0"), {"VloInitializeVigilo"}},
  };
  for (const Case& c : cases) {
    // Each failure is tried with and without an old id, which must not be taken for the id of this
    // job.
    for (const char* stale : {"", "OLDCLIENT.OLDJOB"}) {
      // Cleared in each round, so that a value left out in this case is not found from the one
      // before.
      fake_monitor::Remove();
      if (c.installed) fake_monitor::Install(c.program, c.library);
      fake_monitor::StartLog();
      UiHostOptions o = Job();
      o.clientJobId = stale;
      EXPECT_EQ(PrintJob(o), 1) << c.what;
      EXPECT_STREQ(host.faxDS().clientJobId, "") << c.what;
      // Only an id left from an earlier job makes the record go back, emptied.
      EXPECT_EQ(host.writeBacks.size(), stale[0] ? 1u : 0u) << c.what << " / " << stale;
      EXPECT_EQ(fake_monitor::Entries(fake_monitor::ReadLog()), c.calls) << c.what;
    }
  }
}

// The add-on must open the key for reading alone; asking for more would fail for a user without
// write access and lose the id.
TEST_F(MonitorBridge, AKeyTheUserMayOnlyReadIsEnough) {
  fake_monitor::Install(Program(), Library("FULL"));
  ASSERT_TRUE(fake_monitor::AllowOnlyReading());
  HKEY key = nullptr;
  const char* path = "SOFTWARE\\Travo\\Parvena\\Client\\Vigilo";
  // Shows that the restriction really holds for this account; otherwise the successful job below
  // would prove nothing.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ | KEY_SET_VALUE, &key),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_CREATE_SUB_KEY, &key),
            ERROR_ACCESS_DENIED);
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
  fake_monitor::StartLog();
  EXPECT_EQ(PrintJob(Job()), 1);
  ExpectIdHandedBack();
  EXPECT_EQ(fake_monitor::Entries(fake_monitor::ReadLog()), kFullSequence);
}

// A bare name is first found beside the program file, then a copy under another name is placed
// where only the current directory would lead to it.
TEST_F(MonitorBridge, BareLibraryNameIsLookedUpBesideTheProgramOnly) {
  // Beside the program file: found.
  fake_monitor::Install(Program(), "VLOFULL.DLL");
  EXPECT_EQ(PrintJob(Job()), 1);
  EXPECT_STREQ(host.faxDS().clientJobId, kClientJobId.c_str());

  // Only in the current directory (and so only through the usual search): never loaded.
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  const std::wstring dir = std::wstring(temp) + L"kv_monitor_cwd";
  CreateDirectoryW(dir.c_str(), nullptr);
  const std::wstring copy = dir + L"\\VLOCWD.DLL";
  const std::string full = Library("FULL");
  // Widening byte by byte is enough only while the path is plain ASCII.
  ASSERT_TRUE(CopyFileW(std::wstring(full.begin(), full.end()).c_str(), copy.c_str(), FALSE));
  wchar_t saved[MAX_PATH];
  GetCurrentDirectoryW(MAX_PATH, saved);
  SetCurrentDirectoryW(dir.c_str());
  // No library of this name is put beside the program, so loading it could only come from the
  // current directory.
  fake_monitor::Install(Program(), "VLOCWD.DLL");
  fake_monitor::StartLog();
  EXPECT_EQ(PrintJob(Job()), 1);
  // Put back before the checks, as the current directory belongs to the whole process and later
  // tests would inherit it.
  SetCurrentDirectoryW(saved);
  EXPECT_STREQ(host.faxDS().clientJobId, "");
  // An empty log shows that not even the initialising call was reached.
  EXPECT_TRUE(fake_monitor::ReadLog().empty());
  DeleteFileW(copy.c_str());
}

// The tray number selects the text and the count sets the flag: 3 and 1 give 1, 0 and -1 give 0.
// Tray 7 has no text, yet its job is reported like the others.
TEST_F(MonitorBridge, PrintJobRecordForEachTray) {
  fake_monitor::Install(Program(), Library("FULL"));
  struct Case {
    int32_t tray, countA;
    // The names are split after the hex escape because the letters "da" are hex digits too and
    // would be read as part of it.
    const char* trayName;
    int32_t flag;
  } cases[] = {
      {0, 0,
       "Bandeja Sa\xED"
       "da Central",
       0},
      {1, 3,
       "Bandeja Sa\xED"
       "da Lateral",
       1},
      {2, 0,
       "Band. Superior M\xF3"
       "d. Acabamento",
       0},
      {3, 1,
       "Band. Inferior M\xF3"
       "d. Acabamento",
       1},
      {7, -1, "", 0},
  };
  for (const Case& c : cases) {
    fake_monitor::StartLog();
    UiHostOptions o = Job();
    o.host.outputTray = c.tray;
    o.host.hostCountA = c.countA;
    // The old id must be replaced by the new one, and a single write-back has to cover that.
    o.clientJobId = "OLDCLIENT.OLDJOB";
    EXPECT_EQ(PrintJob(o), 1);
    const vlo::JobRecord r = SentRecord();
    ExpectCommonFields(r, "Relat\xF3rio Mensal.doc");
    const vlo::JobDestination& d = r.destination;
    EXPECT_EQ(d.kind, 0);
    EXPECT_TRUE(AllZero(d.recipientName));
    EXPECT_TRUE(AllZero(d.numberText));
    EXPECT_EQ(d.optionFlag, c.flag) << c.tray;
    EXPECT_STREQ(d.trayName, c.trayName);
    ExpectIdHandedBack();
    EXPECT_EQ(host.writeBacks.size(), 1u);
  }
}

// Letters become their keypad digits, so ABC is sent as 222. Several recipients share one text of
// at most 31 characters whose ending is kept: "1o. NomeDesconheci" has 18 and " and 2 others" 13,
// so the name loses its last two letters. The number keeps 27 digits before the 4 characters of "
// ...".
TEST_F(MonitorBridge, FaxJobRecordTexts) {
  fake_monitor::Install(Program(), Library("FULL"));
  const std::wstring long28 = L"0123456789012345678901234567";
  struct Case {
    std::vector<TypedRecipient> recipients;
    const char* name;
    const char* number;
  } cases[] = {
      {{{L"Vendas", L"555-ABC"}}, "Vendas", "555-222"},
      {{{L"", L"123"}}, "NomeDesconhecido", "123"},
      {{{L"Ana", L"123"}, {L"Rui", L"456"}}, "Ana and 1 others", "123 ..."},
      {{{L"", long28}, {L"B", L"2"}, {L"C", L"3"}},
       "1o. NomeDesconheci and 2 others",
       "012345678901234567890123456 ..."},
  };
  for (const Case& c : cases) {
    fake_monitor::StartLog();
    EXPECT_EQ(FaxJob(c.recipients), 1);
    const vlo::JobRecord r = SentRecord();
    ExpectCommonFields(r, "Fax.doc");
    const vlo::JobDestination& d = r.destination;
    EXPECT_EQ(d.kind, 1);
    EXPECT_STREQ(d.recipientName, c.name);
    EXPECT_STREQ(d.numberText, c.number);
    EXPECT_EQ(d.optionFlag, 0);
    // A fax job leaves the whole tray field zero.
    EXPECT_TRUE(AllZero(d.trayName));
    ExpectIdHandedBack();
    // The monitor gets one destination for the job, while the host's record still holds each
    // recipient.
    EXPECT_EQ(host.faxSS().recipientCount, static_cast<int32_t>(c.recipients.size()));
  }
}

// The ids are created before the dialogs appear, so a cancelled job has them already. No record is
// set or run, but the monitor is still closed and its library released.
TEST_F(MonitorBridge, CancelledFaxJobSendsNothing) {
  fake_monitor::Install(Program(), Library("FULL"));
  for (Answer answer : {Answer::kCancelRecipients, Answer::kCancelConfirmation}) {
    fake_monitor::StartLog();
    EXPECT_EQ(FaxJob({{L"Vendas", L"123"}}, answer), -1);
    EXPECT_EQ(fake_monitor::Entries(fake_monitor::ReadLog()),
              (Entries{"VloInitializeVigilo", "VloCreateClientId", "VloCreateJobId",
                       "VloUnInitializeVigilo"}));
    EXPECT_EQ(GetModuleHandleA("VLOFULL.DLL"), nullptr);
  }
}

// Without the extended entry point the add-on falls back to the older call and its smaller record;
// the other five calls stay the same.
TEST_F(MonitorBridge, LegacyRecordWhenTheExtendedCallIsMissing) {
  fake_monitor::Install(Program(), Library("NOEX"));
  EXPECT_EQ(FaxJob({{L"Ana", L"55-ABC"}, {L"Rui", L"456"}}), 1);
  const auto log = fake_monitor::ReadLog();
  ASSERT_EQ(fake_monitor::Entries(log),
            (Entries{"VloInitializeVigilo", "VloCreateClientId", "VloCreateJobId", "VloSetVloData",
                     "VloExecVigilo", "VloUnInitializeVigilo"}));
  const fake_monitor::Call& sent = log[3];
  // Must be exact before the copy from offset 532 below, which would otherwise read past the
  // logged bytes.
  ASSERT_EQ(sent.bytes.size(), 532u + 660u);
  const auto h = RecordAs<vlo::LegacyHeader>(sent);
  EXPECT_EQ(h.destinationCount, 1);
  EXPECT_EQ(h.style, 2);
  EXPECT_EQ(h.constant11, 11);
  EXPECT_STREQ(h.portName, "IP_10.0.0.7");
  EXPECT_STREQ(h.printerName, "Impressora do Escrit\xF3rio");
  // As in the extended record, the header points to the destination right behind it, at the
  // address the fake saw.
  EXPECT_EQ(h.firstDestination, sent.at + 532);
  vlo::LegacyDestination d;
  std::memcpy(&d, sent.bytes.data() + 532, sizeof d);
  EXPECT_EQ(d.destinationSize, 660);
  // Unlike the extended record, this one has kind 0 for a fax job as well.
  EXPECT_EQ(d.kind, 0);
  EXPECT_GE(d.jobTime, before);
  EXPECT_LE(d.jobTime, after);
  EXPECT_STREQ(d.portName, "IP_10.0.0.7");
  EXPECT_STREQ(d.jobId, kFakeJobId);
  EXPECT_STREQ(d.documentName, "Fax.doc");
  EXPECT_STREQ(d.recipientName, "Ana and 1 others");
  // "55-ABC" is turned into digits first, then marked as the first of several numbers.
  EXPECT_STREQ(d.numberText, "55-222 ...");
  EXPECT_STREQ(host.faxDS().clientJobId, kClientJobId.c_str());
}

// A refused record must not be run, so VloExecVigilo is missing, but the closing call still
// follows. The job keeps the id it was given before the refusal.
TEST_F(MonitorBridge, RefusedRecordIsNotRunButTheUseIsClosed) {
  fake_monitor::Install(Program(), Library("REFUSE"));
  EXPECT_EQ(PrintJob(Job()), 1);
  EXPECT_EQ(fake_monitor::Entries(fake_monitor::ReadLog()),
            (Entries{"VloInitializeVigilo", "VloCreateClientId", "VloCreateJobId",
                     "VloSetVloDataEx", "VloUnInitializeVigilo"}));
  EXPECT_STREQ(host.faxDS().clientJobId, kClientJobId.c_str());
  EXPECT_EQ(GetModuleHandleA("VLOREFUSE.DLL"), nullptr);
}

// With the monitor off, an old id stays as it is, whereas a monitor that is on but fails has it
// emptied.
TEST_F(MonitorBridge, MonitorOffLeavesTheIdAndTheMonitorAlone) {
  fake_monitor::Install(Program(), Library("FULL"));
  UiHostOptions o = Job();
  o.host.monitorEnabled = 0;
  o.clientJobId = "OLDCLIENT.OLDJOB";
  EXPECT_EQ(PrintJob(o), 1);
  EXPECT_TRUE(fake_monitor::ReadLog().empty());
  EXPECT_TRUE(host.writeBacks.empty());
  EXPECT_STREQ(host.faxDS().clientJobId, "OLDCLIENT.OLDJOB");
}

// The failure comes before the library is called, so no VloSetVloData is logged; from there the
// job ends like one with a refused record, with its id kept.
TEST_F(MonitorBridge, LegacyBlockThatCannotBeAllocatedIsARefusedSend) {
  fake_monitor::Install(Program(), Library("NOEX"));
  // Replaces the add-on's own import, so GlobalAlloc as called by the replacement is still the
  // system's.
  ScopedImportPatch noBlock(host.module(), "kernel32.dll", "GlobalAlloc",
                            reinterpret_cast<void*>(&GlobalAllocWithoutLegacyBlock));
  ASSERT_TRUE(noBlock.active());
  EXPECT_EQ(PrintJob(Job()), 1);
  EXPECT_EQ(fake_monitor::Entries(fake_monitor::ReadLog()),
            (Entries{"VloInitializeVigilo", "VloCreateClientId", "VloCreateJobId",
                     "VloUnInitializeVigilo"}));
  EXPECT_STREQ(host.faxDS().clientJobId, kClientJobId.c_str());
}

// Of 300 characters 259 are sent, which with the terminator fill a field of 260. The long name
// comes first on purpose of order: the missing and empty names after it must not send what the
// earlier job left behind.
TEST_F(MonitorBridge, DocumentNameIsCutToItsFieldAndMayBeMissing) {
  fake_monitor::Install(Program(), Library("FULL"));
  const std::wstring longName(300, L'd');
  struct Case {
    const wchar_t* document;
    std::string sent;
  } cases[] = {{longName.c_str(), std::string(259, 'd')}, {nullptr, ""}, {L"", ""}};
  for (const Case& c : cases) {
    fake_monitor::StartLog();
    host.NewJob(Job());
    EXPECT_EQ(host.StartDoc(c.document), 1);
    EXPECT_EQ(host.StartPage(), 1);
    const auto log = fake_monitor::ReadLog();
    // Ends the test when calls are missing, because log[3] is read next.
    ASSERT_EQ(log.size(), kFullSequence.size());
    const auto r = RecordAs<vlo::JobRecord>(log[3]);
    EXPECT_EQ(std::string(r.destination.documentName), c.sent);
  }
}
