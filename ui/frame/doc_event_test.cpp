// The print-time handler in the real add-on, raised by the host stand-in: the job owner,
// what leaves a job alone, and the fax path through the real dialogs.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"
#include "ui/frame/ui_test_host.h"

namespace {
using fax_dialogs_driver::Answer;

// Function-local static, so the add-on is loaded on first use and then shared by all the tests
// here; each case gets its own state through NewJob.
UiTestHost& Host() {
  static UiTestHost host(KV_DELIVERABLES_DIR L"\\KVAUI.DLL");
  return host;
}

class DocEvent : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_NE(Host().module(), nullptr); }
  UiTestHost& host = Host();
};

// A host that answers the size escape with a record too small for the values the handler
// reads (or with nothing at all); every other escape as a host that wants the work done.
int shortRecordSize = 0;
// Counts the 15000 calls, which tells a record refused by its size from one copied and then
// refused.
int shortRecordCopies = 0;
int WINAPI ShortRecordEscape(HDC, int code, int, LPCSTR, int outSize, LPSTR out) {
  // The size is answered as set, so 0 and -1 reach the handler just as a failing host would give
  // them.
  if (code == 15002) return shortRecordSize;
  if (code == 15000) {
    ++shortRecordCopies;
    // Filled with 0xFF so that a value wrongly used from this record is not a zero that passes for
    // a default.
    if (out != nullptr) std::memset(out, 0xFF, static_cast<size_t>(outSize));
    return 1;
  }
  // Answering 1 to 15004 lets the job go on, so the record's size alone decides whether it is left
  // alone.
  return code == 15004 ? 1 : 0;
}

// EXPECT_EQ cannot take a bare braced list; passing it through here gives it the vector type of
// the recorded escapes.
std::vector<int> Escapes(std::initializer_list<int> codes) { return codes; }
}  // namespace

// Follows the owner from the system's answers to the host's record. With 30 characters of logon
// name the backslash is the 31st and no computer name follows; with 31 there is not even a
// backslash. A name the system fails to give and an empty one lead to the same substitute.
TEST_F(DocEvent, OwnerFromLogonAndComputerName) {
  const std::string n30(30, 'a'), n31(31, 'b'), n40(40, 'c');
  struct Case {
    std::optional<std::string> user, computer;
    std::string owner;
  } cases[] = {
      {"maria", "PC-FAX", "maria\\PC-FAX"},
      {n30, "PC-FAX", n30 + "\\"},
      {n31, "PC-FAX", n31},
      {n40, "PC-FAX", n40.substr(0, 31)},
      {std::nullopt, "PC-FAX", "UnknownUser\\PC-FAX"},
      {"maria", std::nullopt, "maria\\UnknownHost"},
      {"", "", "UnknownUser\\UnknownHost"},
  };
  for (const Case& c : cases) {
    UiHostOptions o;
    o.events.userName = c.user;
    o.events.computerName = c.computer;
    host.NewJob(o);
    EXPECT_EQ(host.StartDoc(L"Carta.doc"), 1);
    EXPECT_EQ(host.StartPage(), 1);
    EXPECT_EQ(host.jobOwner(), c.owner);
    ASSERT_EQ(host.writeBacks.size(), 1u) << c.owner;
    // The record handed back equals what the host now holds, so the owner read above came through
    // that single write-back.
    EXPECT_EQ(host.writeBacks[0], host.settings());
  }
}

TEST_F(DocEvent, AnOwnerAlreadySetIsLeftAloneAndNotWrittenBack) {
  UiHostOptions o;
  o.host.jobOwner = "joana\\CONTAB";
  host.NewJob(o);
  const std::vector<uint8_t> before = host.settings();
  EXPECT_EQ(host.StartDoc(L"Carta.doc"), 1);
  EXPECT_EQ(host.StartPage(), 1);
  EXPECT_EQ(host.jobOwner(), "joana\\CONTAB");
  EXPECT_TRUE(host.writeBacks.empty());
  EXPECT_EQ(host.settings(), before);
  // The record is sized and copied once before the 15004 question and once after it; 15001 is
  // absent because nothing changed.
  EXPECT_EQ(host.escapes, Escapes({15002, 15000, 15004, 15002, 15000}));
}

// Three ways for a job to be passed over, each with the escapes that show how far the handler got.
// Without an own entry in the list it asks the host nothing at all.
TEST_F(DocEvent, JobsLeftAloneReportSuccess) {
  struct Case {
    const char* what;
    UiHostOptions options;
    std::vector<int> escapes;
  } cases[3];
  cases[0] = {"hostBypass 1", {}, {15002, 15000, 15004, 15002, 15000}};
  cases[0].options.host.hostBypass = 1;
  cases[1] = {"no entry with id 1388", {}, {}};
  cases[1].options.addonListed = false;
  cases[2] = {"15004 does not answer 1", {}, {15002, 15000, 15004}};
  // Any answer but 1 ends the work, so the second size and copy pair is missing from the expected
  // list.
  cases[2].options.events.startOfJobAnswer = 0;
  for (Case& c : cases) {
    c.options.host.jobMode = 3;  // a fax job: its dialogs would show if the job were handled
    c.options.host.monitorEnabled = 1;
    host.NewJob(c.options);
    const std::vector<uint8_t> before = host.settings();
    // Events 1 and 7 must succeed without adding an escape: the expected lists are those of the
    // start of the document and its first page.
    EXPECT_EQ(host.Event(1), 1) << c.what;
    EXPECT_EQ(host.StartDoc(L"Carta.doc"), 1) << c.what;
    EXPECT_EQ(host.StartPage(), 1) << c.what;
    EXPECT_EQ(host.Event(7), 1) << c.what;
    EXPECT_EQ(host.escapes, c.escapes) << c.what;
    EXPECT_TRUE(host.writeBacks.empty()) << c.what;
    EXPECT_EQ(host.settings(), before) << c.what;
    EXPECT_EQ(host.abortDocs, 0) << c.what;
  }
  // A non-zero answer is not enough. Taken as consent, 2 would have led to an owner being filled
  // in and written back.
  UiHostOptions answer2;
  answer2.events.startOfJobAnswer = 2;
  host.NewJob(answer2);
  EXPECT_EQ(host.StartPage(), 1);
  EXPECT_TRUE(host.writeBacks.empty());
}

TEST_F(DocEvent, AcceptedFaxJobStoresRecipientsAndSchedule) {
  UiHostOptions o;
  o.host.jobMode = 3;
  // With the owner already set, the one write-back expected below is due to the fax data.
  o.host.jobOwner = "dono";
  host.NewJob(o);
  EXPECT_EQ(host.StartDoc(L"Or\u00e7amento.doc"), 1);
  // StartPage stays inside the modal dialogs until they are answered, so the answers have to come
  // from the second function while the first is still running.
  const LONG result = static_cast<LONG>(ui_driver::RunModal(
      [&] { return host.StartPage(); },
      [] {
        fax_dialogs_driver::Drive({{L"Jos\u00e9 Vendas", L"0800-FLORES"}, {L"", L"5551234"}},
                                  Answer::kAccept, 14, 30);
      }));
  EXPECT_EQ(result, 1);
  ASSERT_EQ(host.writeBacks.size(), 1u);
  const FaxSS& ss = host.faxSS();
  EXPECT_EQ(ss.recipientCount, 2);
  // The wide character typed in the dialog is stored as the single ANSI byte E9.
  EXPECT_STREQ(ss.recipients[0].name, "Jos\xE9 Vendas");
  EXPECT_STREQ(ss.recipients[0].faxNumber, "0800-FLORES");
  // A blank name is stored blank; the substitute text for it appears in the monitor's record, not
  // here.
  EXPECT_STREQ(ss.recipients[1].name, "");
  EXPECT_STREQ(ss.recipients[1].faxNumber, "5551234");
  EXPECT_EQ(ss.recipients[1].sendKind, '0');
  EXPECT_EQ(ss.delaySend, 1);
  EXPECT_EQ(ss.delayHour, 14);
  EXPECT_EQ(ss.delayMinute, 30);
  EXPECT_EQ(host.abortDocs, 0);
  EXPECT_EQ(host.beeps, 0);
}

// Cancelling in either dialog must end the same way: one message, one beep, one abort, -1 to the
// host and a record without a trace of the typed recipient.
TEST_F(DocEvent, CancelledFaxJobIsAbortedWithItsMessage) {
  for (Answer answer : {Answer::kCancelRecipients, Answer::kCancelConfirmation}) {
    UiHostOptions o;
    o.host.jobMode = 3;
    o.host.jobOwner = "dono";
    host.NewJob(o);
    const std::vector<uint8_t> before = host.settings();
    ui_driver::MessageBoxInfo box;
    bool confirmationShown = false;
    const LONG result = static_cast<LONG>(ui_driver::RunModal(
        [&] { return host.StartPage(); },
        [&] {
          fax_dialogs_driver::Drive({{L"Vendas", L"123"}}, answer);
          box = ui_driver::WaitForMessageBox();
          // Looked up while the message box is still open, which shows that the confirmation
          // dialog is gone before the message appears.
          confirmationShown =
              FindWindowW(nullptr, fax_dialogs_driver::kConfirmationCaption) != nullptr;
          ui_driver::Answer(box, IDOK);
        }));
    EXPECT_EQ(result, -1);
    EXPECT_EQ(box.caption, L"Cancelar Trabalho de Fax");
    EXPECT_EQ(box.text, L"O seu Trabalho de Fax foi cancelado!");
    EXPECT_FALSE(confirmationShown);
    EXPECT_EQ(host.abortDocs, 1);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_TRUE(host.writeBacks.empty());
    EXPECT_EQ(host.settings(), before);
  }
}

// Sizes 0 and -1 end the load before a copy is asked for. The positive sizes are copied first and
// then fail the bounds checks, and the job still prints.
TEST_F(DocEvent, ARecordTooSmallForTheHostValuesIsLeftAlone) {
  ScopedImportPatch shortRecord(host.module(), "gdi32.dll", "ExtEscape",
                                reinterpret_cast<void*>(&ShortRecordEscape));
  ASSERT_TRUE(shortRecord.active());
  for (int size : {0, -1, 100, 1811, 2200}) {
    shortRecordSize = size;
    shortRecordCopies = 0;
    host.NewJob({});
    EXPECT_EQ(host.StartDoc(L"Carta.doc"), 1) << size;
    EXPECT_EQ(host.StartPage(), 1) << size;
    // Two copies for a positive size: the failed load at the first of the two calls does not stop
    // the second from trying again.
    EXPECT_EQ(shortRecordCopies, size > 0 ? 2 : 0) << size;
    EXPECT_EQ(host.abortDocs, 0);
  }
}
