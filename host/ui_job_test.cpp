// Whole jobs through both add-ons: what the UI add-on's print-time handler puts into the
// settings record reaches the PJL that the render add-on writes.
#include "host/ui_job.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "common/text_utils.h"
#include "testing/fakes/monitor/fake_monitor_ids.h"
#include "testing/fakes/monitor/fake_monitor_log.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"

namespace {
using fax_dialogs_driver::Answer;

bool Contains(const std::string& stream, const std::string& line) {
  return stream.find(line) != std::string::npos;
}

// EXPECT_TRUE and not ASSERT_TRUE, which cannot be used in a function that returns a value; after
// a failed run the test goes on with whatever the result holds.
UiJobResult RunJob(const JobOptions& o, const UiJobOptions& u = {}) {
  UiJobResult r;
  std::string error;
  EXPECT_TRUE(RunUiJob(o, u, &r, &error)) << error;
  return r;
}

// A fax job: the job runs on this thread while `drive` answers its dialogs.
UiJobResult RunFaxJob(const std::function<void()>& drive) {
  JobOptions o;
  o.host.jobMode = 3;
  o.host.jobOwner = "dono";
  UiJobResult r;
  // The result leaves through the captured `r`, since the function given to RunModal returns an
  // INT_PTR.
  ui_driver::RunModal(
      [&] {
        r = RunJob(o);
        return INT_PTR{0};
      },
      drive);
  return r;
}

// The line up to its value; searching for just this part shows whether an id line was written at
// all.
const std::string kClientIdLine = "@PJL JOBINFO JOBCLIENTID = ";

class UiJob : public ::testing::Test {
 protected:
  void SetUp() override {
    // Also before the test, so a registration left by an interrupted run cannot take part.
    fake_monitor::Remove();
    fake_monitor::StartLog();
  }
  void TearDown() override { fake_monitor::Remove(); }
};
}  // namespace

TEST_F(UiJob, OwnerReachesThePjlAsTheAccountingUser) {
  struct Case {
    std::optional<std::string> user, computer;
    // The owner expected: user and computer joined by a backslash. In the 30-letter case the text
    // ends after 31 characters, the letters and the backslash, so nothing of the computer name is
    // left.
    std::string owner;
  } cases[] = {
      {"maria", "PC-FAX", "maria\\PC-FAX"},
      {std::string(30, 'u'), "PC-FAX", std::string(30, 'u') + "\\"},
      {std::nullopt, std::nullopt, "UnknownUser\\UnknownHost"},
  };
  for (const Case& c : cases) {
    UiJobOptions u;
    u.events.userName = c.user;
    u.events.computerName = c.computer;
    const UiJobResult r = RunJob(JobOptions{}, u);
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.jobOwner, c.owner);
    EXPECT_TRUE(Contains(r.stream, "@PJL JOBINFO ACCTUSER=\"@" + c.owner + "\"\r\n")) << r.stream;
  }
  JobOptions owned;
  owned.host.jobOwner = "joana";
  const UiJobResult r = RunJob(owned);
  // An owner that is already set is left alone: no write-back, and the name appears without a
  // computer part.
  EXPECT_TRUE(r.writeBacks.empty());
  EXPECT_TRUE(Contains(r.stream, "ACCTUSER=\"@joana\"\r\n")) << r.stream;
}

TEST_F(UiJob, MonitorIdReachesThePjlAndAStaleOneNever) {
  JobOptions o;
  o.host.monitorEnabled = 1;
  o.host.jobOwner = "dono";
  // A stale id is put in the record first, so that the checks below can tell an emptied field from
  // one never touched.
  CopyStringA(o.faxDS.clientJobId, "OLDCLIENT.OLDJOB", sizeof o.faxDS.clientJobId);

  const std::string bin = fake_monitor::BinDir();
  fake_monitor::Install(bin + "\\VIGILO.EXE", bin + "\\VLOFULL.DLL");
  UiJobResult r = RunJob(o);
  EXPECT_TRUE(Contains(r.stream, kClientIdLine + kFakeClientId + "." + kFakeJobId + "\r\n"))
      << r.stream;

  // Every way of not obtaining a handle: the old id is emptied and no id line is written.
  struct Failure {
    const char* what;
    std::optional<std::string> program, library;
  } failures[] = {
      {"program file missing", bin + "\\NOSUCH.EXE", bin + "\\VLOFULL.DLL"},
      {"library missing", bin + "\\VIGILO.EXE", bin + "\\VLONOSUCH.DLL"},
      {"entry point missing", bin + "\\VIGILO.EXE", bin + "\\VLONOGRP.DLL"},
      {"handle 0", bin + "\\VIGILO.EXE", bin + "\\VLOINIT0.DLL"},
      {"no registry key", std::nullopt, std::nullopt},
  };
  for (const Failure& f : failures) {
    // A case without a program takes the registration away instead of installing one.
    if (f.program)
      fake_monitor::Install(f.program, f.library);
    else
      fake_monitor::Remove();
    // `o` still carries the stale id, as each run builds its own HostJob from the same options.
    r = RunJob(o);
    EXPECT_FALSE(Contains(r.stream, kClientIdLine)) << f.what << "\n" << r.stream;
    // Searched without the line's prefix, so the old id is caught wherever it might turn up in the
    // stream.
    EXPECT_FALSE(Contains(r.stream, "OLDCLIENT")) << f.what;
    EXPECT_TRUE(Contains(r.stream, "ACCTUSER=\"@dono\"")) << f.what;  // the job still prints
  }
}

TEST_F(UiJob, FaxJobThroughTheDialogsReachesTheNumberLines) {
  const UiJobResult r = RunFaxJob([] {
    fax_dialogs_driver::Drive({{L"Vendas", L"0800-FLORES"}, {L"Rui", L"5551234"}}, Answer::kAccept,
                              9, 5);
  });
  EXPECT_FALSE(r.failed);
  EXPECT_EQ(r.faxSS.recipientCount, 2);
  // Letters become the digits of a telephone keypad: F3 L5 O6 R7 E3 S7 turns FLORES into 356737,
  // and the hyphen stays.
  EXPECT_TRUE(Contains(r.stream, "@PJL ORBSND FAXNUM = 0800-356737{20}{30}\n")) << r.stream;
  EXPECT_TRUE(Contains(r.stream, "@PJL ORBSND FAXNUM = 5551234{20}{30}\n")) << r.stream;
  // The 9 and 5 given to the dialogs, padded to two digits each.
  EXPECT_TRUE(Contains(r.stream, "@PJL ORBSND DELAYSEND = 09:05\n")) << r.stream;
}

TEST_F(UiJob, CancelledFaxJobFailsAndPrintsNothing) {
  const UiJobResult r = RunFaxJob([] {
    fax_dialogs_driver::Drive({{L"Vendas", L"123"}}, Answer::kCancelRecipients);
    // Cancelling brings up a message box, which has to be answered before the job can go on.
    ui_driver::Answer(ui_driver::WaitForMessageBox(), IDOK);
  });
  EXPECT_TRUE(r.failed);
  EXPECT_EQ(r.startPage, -1);
  EXPECT_EQ(r.abortDocs, 1);
  EXPECT_TRUE(r.stream.empty());
}

TEST(UiJobOptions, ParsesTheUiSideOptions) {
  const std::vector<std::string> args = {"--user",           "ana",        "--no-computer",
                                         "--start-of-job=0", "--document", "Carta.doc",
                                         "--copies",         "2"};
  UiJobOptions u;
  std::string error;
  size_t i = 0;
  // The parser moves `i` itself, hence the empty body: 2 after --user, then 3, 4, and 6 after
  // --document.
  while (i < args.size() && ParseUiJobOption(args, &i, &u, &error) == OptionResult::kTaken) {
  }
  EXPECT_EQ(i, 6u);  // --copies is a print option, not the UI side's
  EXPECT_EQ(u.events.userName, std::optional<std::string>("ana"));
  EXPECT_EQ(u.events.computerName, std::nullopt);
  EXPECT_EQ(u.events.startOfJobAnswer, 0);
  EXPECT_EQ(u.documentName, L"Carta.doc");
  const std::vector<std::string> bad = {"--start-of-job", "x"};
  i = 0;
  EXPECT_EQ(ParseUiJobOption(bad, &i, &u, &error), OptionResult::kError);
  EXPECT_NE(error.find("--start-of-job"), std::string::npos);
}
