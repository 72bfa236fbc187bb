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
#include "ui/fax/fax_dialogs_ids.h"

using namespace ui_driver;

namespace {
const wchar_t kRecipientCaption[] = L"Destinatário do Fax";

// Three recipients: a speed-dial number, a relay send and a secure send with an F code.
void DriveThreeRecipients() {
  HWND dlg = WaitForWindow(kRecipientCaption);
  ASSERT_NE(dlg, nullptr);
  Click(dlg, IDC_RCP_SPEED_DIAL);
  TypeChars(dlg, IDC_RCP_NAME, L"Matriz");
  TypeChars(dlg, IDC_RCP_NUMBER, L"12");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_SPEED_DIAL);
  EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_COMM)) << "no settings for a speed-dial recipient";

  TypeChars(dlg, IDC_RCP_NAME, L"Filial Sul");
  TypeChars(dlg, IDC_RCP_NUMBER, L"0800-fax-sul");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  HWND comm = WaitForWindow(L"Configuração da Comunicação - Filial Sul <0800-FAX-SUL>");
  ASSERT_NE(comm, nullptr);
  Click(comm, IDC_COMM_RELAY);
  TypeChars(comm, IDC_COMM_STATION, L"5");
  Click(comm, IDC_COMM_PRINT_AT_RELAY);
  for (const wchar_t* id : {L"1", L"2", L"10"}) {
    TypeChars(comm, IDC_COMM_DEST, id);
    Click(comm, IDC_COMM_DEST_ADD);
  }
  Click(comm, IDOK);

  TypeChars(dlg, IDC_RCP_NAME, L"Diretoria");
  TypeChars(dlg, IDC_RCP_NUMBER, L"(11)3333-4444");
  Click(dlg, IDC_RCP_ADD);
  Click(dlg, IDC_RCP_COMM);
  comm = WaitForWindow(L"Configuração da Comunicação - Diretoria <(11)3333-4444>");
  ASSERT_NE(comm, nullptr);
  SelectListItem(comm, IDC_COMM_MODE, 2);
  TypeChars(comm, IDC_COMM_FCODE, L"987654");
  TypeChars(comm, IDC_COMM_FCODE_PW, L"*12#");
  Click(comm, IDC_COMM_SECURE);
  TypeChars(comm, IDC_COMM_MAILBOX, L"200");
  TypeChars(comm, IDC_COMM_MAILBOX_PW, L"1234");
  Click(comm, IDOK);
  Click(dlg, IDOK);

  HWND prompt = WaitForWindow(L"Confirmação do Trabalho de Fax");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(ListItems(prompt, IDC_PROMPT_LIST),
            (std::vector<std::wstring>{L"Matriz <'012'>", L"Filial Sul <0800-FAX-SUL>",
                                       L"Diretoria <(11)3333-4444>"}));
  Click(prompt, IDC_PROMPT_SCHEDULED);
  SetText(prompt, IDC_PROMPT_HOUR, L"");
  TypeChars(prompt, IDC_PROMPT_HOUR, L"9");
  SetText(prompt, IDC_PROMPT_MINUTE, L"");
  TypeChars(prompt, IDC_PROMPT_MINUTE, L"05");
  Click(prompt, IDC_PROMPT_OK);
}

JobOptions FaxJobOptions() {
  JobOptions o;
  o.host.jobMode = host_values::kModeFax;
  o.host.jobOwner = "maria";
  o.clock = ClockTime{9, 5, 7};
  return o;
}

TEST(FaxJobRoad, ThreeRecipientsWithSettingsAndAScheduleReachThePjl) {
  UiJobResult r;
  std::string error;
  bool ran = false;
  RunModal(
      [&] {
        ran = RunUiJob(FaxJobOptions(), UiJobOptions{}, &r, &error);
        return INT_PTR{0};
      },
      DriveThreeRecipients, 20000);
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
  JobOptions expected = FaxJobOptions();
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
    EXPECT_EQ(std::memcmp(&ss.recipients[i], &expected.recipients[i], sizeof(FaxRecipient)), 0)
        << "recipient " << i;
  }
  expected.delaySend = 1;
  expected.delayHour = 9;
  expected.delayMinute = 5;
  std::string want;
  ASSERT_TRUE(RunPrintJob(expected, &want, &error)) << error;
  EXPECT_EQ(r.stream, want);
  for (const char* line :
       {"@PJL ORBSND FAXNUM = '012'\n",
        "@PJL ORBSND FAXNUM = (11)3333-4444{20}{34}{402001234}{5987654}{6*12#}\n",
        "@PJL ORBSND DELAYSEND = 09:05\n"}) {
    EXPECT_NE(r.stream.find(line), std::string::npos) << line << " in\n" << r.stream;
  }
}
}  // namespace
