// The print-time road of a fax job through the shipped add-ons: the host stand-in raises the
// first page of a fax job in KVAUI.DLL, the recipient dialog, the communication settings
// and the confirmation are driven like a user, and the FaxSS block they leave is written by
// KVAREN.DLL as PJL.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/host_values.h"
#include "host/print_job.h"
#include "host/recipient_text.h"
#include "host/ui_job.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"

using namespace ui_driver;

namespace {
// The base for both the job run through the dialogs and the one it is compared with, so owner,
// clock and variant are equal in the two.
JobOptions FaxJobOptions(char variant = 'A') {
  JobOptions o;
  o.variant = variant;
  o.host.jobMode = host_values::kModeFax;
  o.host.jobOwner = "maria";
  o.clock = ClockTime{9, 5, 7};
  return o;
}

class FaxJobRoadOfVariant : public ::testing::TestWithParam<char> {};

// Checks the dialogs' job from two sides: its FaxSS block against recipients parsed from text, and
// its stream against one printed from those recipients without any dialog.
TEST_P(FaxJobRoadOfVariant, ThreeRecipientsWithSettingsAndAScheduleReachThePjl) {
  UiJobResult r;
  std::string error;
  bool ran = false;
  // RunUiJob stays inside the modal dialogs while DriveDemoJob answers them, so the two are passed
  // as separate functions. The job's outcome travels through ran; the 0 returned carries no
  // meaning.
  RunModal(
      [&] {
        ran = RunUiJob(FaxJobOptions(GetParam()), UiJobOptions{}, &r, &error);
        return INT_PTR{0};
      },
      [] { fax_dialogs_driver::DriveDemoJob(); }, 20000);
  ASSERT_TRUE(ran) << error;
  ASSERT_FALSE(r.failed);
  EXPECT_EQ(r.startPage, 1);
  const FaxSS& ss = r.faxSS;
  ASSERT_EQ(ss.recipientCount, 3);
  EXPECT_EQ(ss.delaySend, 1);
  EXPECT_EQ(ss.delayHour, 9);
  EXPECT_EQ(ss.delayMinute, 5);

  // The same recipients written as the host's recipient text, printed by the render add-on
  // alone, give the expected stream.
  JobOptions expected = FaxJobOptions(GetParam());
  // Written in the form the dialogs leave behind, not as typed: speed dial 12 is 012, the relay
  // number is in capitals and destination 1 is 001.
  for (const char* text :
       {"name=Matriz;number=012;speed-dial=1",
        "name=Filial Sul;number=0800-FAX-SUL;kind=1;station=5;print-at-relay=1;dests=001,002,010",
        "name=Diretoria;number=(11)3333-4444;mode=2;kind=4;mailbox=200;mailbox-password=1234;"
        "fcode=987654;fcode-password=*12#"}) {
    FaxRecipient rec;
    ASSERT_TRUE(ParseRecipient(text, &rec, &error)) << error;
    expected.recipients.push_back(rec);
  }
  for (size_t i = 0; i < expected.recipients.size(); ++i) {
    // Compares whole records, so bytes that no setting uses have to match as well.
    EXPECT_EQ(std::memcmp(&ss.recipients[i], &expected.recipients[i], sizeof(FaxRecipient)), 0)
        << "recipient " << i;
  }
  expected.delaySend = 1;
  expected.delayHour = 9;
  expected.delayMinute = 5;
  std::string want;
  ASSERT_TRUE(RunPrintJob(expected, &want, &error)) << error;
  EXPECT_EQ(r.stream, want);
  // Equal streams would not reveal a mistake common to both runs, so some lines are also spelled
  // out in full.
  for (const char* line :
       {"@PJL ORBSND FAXNUM = '012'\n",
        "@PJL ORBSND FAXNUM = (11)3333-4444{20}{34}{402001234}{5987654}{6*12#}\n",
        "@PJL ORBSND DELAYSEND = 09:05\n"}) {
    EXPECT_NE(r.stream.find(line), std::string::npos) << line << " in\n" << r.stream;
  }
}
INSTANTIATE_TEST_SUITE_P(BothModels, FaxJobRoadOfVariant, ::testing::Values('A', 'B'));

TEST(FaxJobRoad, CancelInEitherDialogAbortsTheJobWithItsMessage) {
  using fax_dialogs_driver::Answer;
  for (Answer answer : {Answer::kCancelRecipients, Answer::kCancelConfirmation}) {
    UiJobResult r;
    std::string error;
    bool ran = false;
    MessageBoxInfo box;
    bool confirmationShown = false;
    RunModal(
        [&] {
          ran = RunUiJob(FaxJobOptions(), UiJobOptions{}, &r, &error);
          return INT_PTR{0};
        },
        [&] {
          fax_dialogs_driver::Drive({{L"Vendas", L"123"}}, answer);
          box = WaitForMessageBox();
          // Looked up while the message box is still open: after a cancel in either dialog, the
          // confirmation must not be on the screen behind the message.
          confirmationShown =
              FindWindowW(nullptr, fax_dialogs_driver::kConfirmationCaption) != nullptr;
          // Needs its qualifier, as plain Answer names the driver's enum in this test.
          ui_driver::Answer(box, IDOK);
        });
    // A cancelled job is not an error of RunUiJob: ran is true, and the cancel shows in failed, a
    // startPage of -1 and one aborted document.
    ASSERT_TRUE(ran) << error;
    EXPECT_EQ(box.caption, L"Cancelar Trabalho de Fax");
    EXPECT_EQ(box.text, L"O seu Trabalho de Fax foi cancelado!");
    EXPECT_EQ(confirmationShown, false);
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.startPage, -1);
    EXPECT_EQ(r.abortDocs, 1);
    EXPECT_TRUE(r.stream.empty()) << r.stream;
    EXPECT_EQ(r.faxSS.recipientCount, 0) << "FaxSS is not changed";
  }
}
}  // namespace
