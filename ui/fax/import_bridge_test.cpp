// The import bridge through two real processes: the shipped UI add-on (KVAUI.DLL, loaded by
// the host stand-in for a fax job) starts the shipped import program (KVAIMP.EXE) from its
// recipient dialog; the test drives both as a user would and checks the list, the job's
// recipients and PJL, and the result file in the user's temporary folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "common/host_values.h"
#include "host/fixed_clock.h"
#include "host/ui_job.h"
#include "import/speeddial/speeddial_ids.h"
#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/fax/fax_dialogs_driver.h"
#include "ui/fax/fax_dialogs_ids.h"
#include "ui/fax/import_bridge_test_support.h"

using namespace ui_driver;
using fax_dialogs_driver::kConfirmationCaption;
using fax_dialogs_driver::kRecipientCaption;
namespace it = import_test;
using namespace bridge_test;

namespace {
// Both texts are compared for equality with what the message box shows, so accents and the line
// feed count.
const wchar_t kImportCaption[] = L"Importar Destinatário de Fax";
const wchar_t kReplaceQuestion[] =
    L"As entradas importadas substituirão todos os destinatários contidos atualmente na caixa de "
    L"lista.\nDeseja continuar?";

// The add-on copied into a folder of the test's choosing, with or without the program.
std::string CopyAddon(const std::wstring& folder, bool withProgram) {
  // The result is not checked: if the folder cannot be made, the copies below fail and their
  // EXPECTs report it.
  CreateDirectoryW(folder.c_str(), nullptr);
  EXPECT_TRUE(CopyFileW(Deliverable(L"KVAUI.DLL").c_str(), (folder + L"\\KVAUI.DLL").c_str(), 0));
  if (withProgram) {
    // The program goes beside the DLL because the add-on derives its path from its own module's
    // path; leaving it out gives the missing-program case.
    EXPECT_TRUE(
        CopyFileW(Deliverable(L"KVAIMP.EXE").c_str(), (folder + L"\\KVAIMP.EXE").c_str(), 0));
  }
  // The path travels on as an ANSI string, so `folder` may only use characters that the system
  // code page can write.
  return Ansi(folder + L"\\KVAUI.DLL");
}

// `error` gives the reason when `ran` is false; the checks after the dialogs read `result`.
struct Job {
  bool ran = false;
  std::string error;
  UiJobResult result;
};

// One fax job of the shipped add-ons, its dialogs driven by `drive`.
Job RunFaxJob(const std::function<void()>& drive, const std::string& uiPath = {}) {
  Job job;
  JobOptions o;
  o.variant = 'A';
  o.addonDir = KV_DELIVERABLES_DIR;
  o.host.jobMode = host_values::kModeFax;
  o.host.jobOwner = "maria";
  UiJobOptions ui;
  ui.uiPath = uiPath;
  RunModal(
      [&] {
        // The outcome travels through `job`, captured by reference; the returned zero carries
        // nothing.
        job.ran = RunUiJob(o, ui, &job.result, &job.error);
        return INT_PTR{0};
      },
      drive, 60000);
  // An ASSERT is not possible in a function that returns a value, so a failed run is reported here
  // and the caller still gets `job`.
  EXPECT_TRUE(job.ran) << job.error;
  return job;
}

// Null when the dialog does not show up, so callers check the handle before they use it.
HWND RecipientDialog() {
  HWND dlg = WaitForWindow(kRecipientCaption);
  if (dlg != nullptr) SetForegroundWindow(dlg);  // where the user clicks
  return dlg;
}

// Adds one entry by hand. Name "Ana" and number "1" appear in the list as "Ana <1>".
void Type(HWND dlg, const std::wstring& name, const std::wstring& number) {
  TypeChars(dlg, IDC_RCP_NAME, name);
  TypeChars(dlg, IDC_RCP_NUMBER, number);
  Click(dlg, IDC_RCP_ADD);
}

// OK in the recipient dialog and in the confirmation.
void Finish(HWND dlg) {
  // Comes last in a drive lambda, since the recipient dialog is done with after its OK and the
  // handle is of no further use.
  Click(dlg, IDOK);
  HWND prompt = WaitForWindow(kConfirmationCaption);
  if (prompt != nullptr) Click(prompt, IDC_PROMPT_OK);
}

HWND FocusOf(HWND dlg) {
  // GetFocus sees only the calling thread's windows, so the focus is asked of the thread that owns
  // the dialog. The call needs cbSize set beforehand; if it fails, the zeroed structure gives a
  // null focus.
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(dlg, nullptr), &info);
  return info.hwndFocus;
}

void WaitForList(HWND dlg, size_t count) {
  // The list changes when the other process has finished, at no fixed moment, so it is polled.
  // Only the number of entries is compared: `count` must differ from the present number, or the
  // wait ends before the import arrives, and callers check the texts afterwards.
  WaitUntil([&] { return ListItems(dlg, IDC_RCP_LIST).size() == count; }, 15000,
            "the imported list");
}

// The list lines for import_three.csv in the order expected: name, a blank, then the number in
// angle brackets.
const std::vector<std::wstring> kThree = {L"Ana Souza <(11)5555-0001>", L"Bruno Lima <5555-0002>",
                                          L"Carla Dias <5555-0003>"};

// Builds the whole record expected for an imported entry: the empty recipient with just name and
// number written over it. Both strings must fit their fields with the terminator, as strcpy does
// not check.
FaxRecipient Template(const char* name, const char* number) {
  FaxRecipient r = EmptyFaxRecipient();
  std::strcpy(r.name, name);
  std::strcpy(r.faxNumber, number);
  return r;
}

TEST(ImportBridge, AnEmptyListAsksNothingAndTakesTheImportedEntries) {
  it::SourceSettings sources(false, nullptr);
  // Made before the job starts, so the add-on, which runs in this process, already finds TMP
  // changed when it asks for the temporary folder. The destructor puts TMP back after the job.
  UserTemp temp;
  const Job job = RunFaxJob([&] {
    HWND dlg = RecipientDialog();
    // A failed ASSERT leaves only this lambda, not the test, so the checks after RunFaxJob still
    // run.
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_RCP_IMPORT);
    ImportCsv(it::TestData(L"import_three.csv"));
    WaitForList(dlg, 3);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), kThree);
    // The import selects the first entry and moves the focus to the list, so the buttons checked
    // below reflect a single selected recipient.
    EXPECT_EQ(ListSelection(dlg, IDC_RCP_LIST), std::vector<int>{0});
    EXPECT_EQ(FocusOf(dlg), Control(dlg, IDC_RCP_LIST));
    EXPECT_TRUE(IsWindowEnabled(dlg));
    // Imported recipients have no directory details.
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_INFO));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_COMM));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_REMOVE));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD_TO_DIR));
    EXPECT_TRUE(IsEnabled(dlg, IDC_RCP_ADD));
    EXPECT_TRUE(temp.ResultFiles().empty()) << "the result file is deleted";
    Finish(dlg);
  });
  ASSERT_FALSE(job.result.failed);
  const FaxSS& ss = job.result.faxSS;
  ASSERT_EQ(ss.recipientCount, 3);
  // Names and numbers with the new-recipient template's settings (command 1022).
  const FaxRecipient want[] = {Template("Ana Souza", "(11)5555-0001"),
                               Template("Bruno Lima", "5555-0002"),
                               Template("Carla Dias", "5555-0003")};
  // Compares all bytes of each record, so a leftover behind a string's terminator or a changed
  // setting fails as well as a wrong name.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(std::memcmp(&ss.recipients[i], &want[i], sizeof want[i]), 0) << i;
  }
  // The middle recipient is looked for, which shows that the job goes on past the first one.
  EXPECT_NE(job.result.stream.find("@PJL ORBSND FAXNUM = 5555-0002{20}{30}\n"), std::string::npos)
      << job.result.stream;
}

// Runs the same import twice on a filled list. The first answer is Cancel, which must leave
// entries and selection alone; the second is OK, which must leave none of the old entries.
TEST(ImportBridge, AListWithEntriesAsksFirstCancelStartsNothingOkReplacesAll) {
  it::SourceSettings sources(false, nullptr);
  UserTemp temp;
  const Job job = RunFaxJob([&] {
    HWND dlg = RecipientDialog();
    ASSERT_NE(dlg, nullptr);
    std::vector<std::wstring> ten;
    for (int i = 0; i < 10; ++i) {
      Type(dlg, L"Pessoa " + std::to_wstring(i), std::to_wstring(7000 + i));
      // The expected line is built beside the typed entry: i = 4 gives "Pessoa 4 <7004>".
      ten.push_back(L"Pessoa " + std::to_wstring(i) + L" <" + std::to_wstring(7000 + i) + L">");
    }
    // An entry other than the first is selected, so that an untouched selection (4) can be told
    // from the one an import sets (0).
    SelectListItem(dlg, IDC_RCP_LIST, 4);
    SetForegroundWindow(dlg);
    Click(dlg, IDC_RCP_IMPORT);
    MessageBoxInfo box = WaitForMessageBox();
    EXPECT_EQ(box.caption, kImportCaption);
    EXPECT_EQ(box.text, kReplaceQuestion);
    Answer(box, IDCANCEL);
    // That nothing starts can only be seen by waiting, so this line takes its full two seconds
    // whenever it passes.
    EXPECT_FALSE(Appears(it::kRunCaption, 2000)) << "Cancel starts nothing";
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), ten);
    EXPECT_EQ(ListSelection(dlg, IDC_RCP_LIST), std::vector<int>{4});

    SetForegroundWindow(dlg);
    Click(dlg, IDC_RCP_IMPORT);
    box = WaitForMessageBox();
    EXPECT_EQ(box.text, kReplaceQuestion);
    Answer(box, IDOK);
    ImportCsv(it::TestData(L"import_three.csv"));
    WaitForList(dlg, 3);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), kThree);
    // The selection has moved from 4 to 0: it belongs to the new list and is not carried over.
    EXPECT_EQ(ListSelection(dlg, IDC_RCP_LIST), std::vector<int>{0});
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_INFO));
    EXPECT_TRUE(temp.ResultFiles().empty());
    Finish(dlg);
  });
  ASSERT_EQ(job.result.faxSS.recipientCount, 3);
  EXPECT_STREQ(job.result.faxSS.recipients[2].name, "Carla Dias");
  // Slots 3 to 49 must be zero throughout. The ten earlier entries would have reached slot 9, so
  // anything left of them behind the count would show here.
  const FaxRecipient empty{};
  for (int i = 3; i < kMaxRecipients; ++i) {
    EXPECT_EQ(std::memcmp(&job.result.faxSS.recipients[i], &empty, sizeof empty), 0) << i;
  }
}

// Takes the speed-dial route through the import program, where an entry brings its own
// communication settings along with name and number, and follows those settings into the job's
// records.
TEST(ImportBridge, ASpeedDialExportKeepsItsCommunicationSettings) {
  it::SourceSettings sources(false, nullptr);
  UserTemp temp;
  const Job job = RunFaxJob([&] {
    HWND dlg = RecipientDialog();
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_RCP_IMPORT);
    HWND source = WaitForWindow(it::kRunCaption);
    ASSERT_NE(source, nullptr);
    // The source is picked by its text, so its position in the list does not matter.
    SelectListItem(source, 1056,
                   it::IndexOf(ListItems(source, 1056), L"Dados da Discagem Rápida EWS-CSV"));
    Click(source, IDOK);
    AnswerFileDialog(L"Importar Arquivo EWS-CSV da Discagem Rápida", SpeedDialFixture());
    // The caption contains the full path of the chosen file, so it matches only because
    // SpeedDialFixture has already resolved the ".." parts.
    HWND select =
        WaitForWindow((L"Importação CSV da Discagem Rápida - " + SpeedDialFixture()).c_str());
    ASSERT_NE(select, nullptr);
    for (const wchar_t* number : {L"11", L"2"}) {
      // Read again for each pick, so the index fits the list as it stands at that moment, after
      // the previous entry was added.
      const auto items = ListItems(select, IDC_SD_AVAILABLE);
      SelectListItem(select, IDC_SD_AVAILABLE, it::IndexOf(items, number));
      Click(select, IDC_SD_ADD);
    }
    Click(select, IDOK);
    HWND confirm = WaitForWindow(it::kConfirmCaption);
    ASSERT_NE(confirm, nullptr);
    Click(confirm, IDOK);
    WaitForList(dlg, 2);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST),
              (std::vector<std::wstring>{L"José Araújo <319876-5432>",
                                         L"Silva, Ana (Vendas) <08005551234>"}));
    EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_INFO));
    EXPECT_TRUE(temp.ResultFiles().empty());
    Finish(dlg);
  });
  const FaxSS& ss = job.result.faxSS;
  ASSERT_EQ(ss.recipientCount, 2);
  const FaxRecipient& jose = ss.recipients[0];
  // The record holds ANSI text while the list shows UTF-16. E9 and FA are é and ú in code page
  // 1252, so the expectation needs a system code page that writes them this way.
  EXPECT_STREQ(jose.name, "Jos\xe9 Ara\xfajo");
  EXPECT_EQ(jose.commMode, 1);
  // sendKind holds a character, '1' here and '4' below, whereas commMode just above is compared
  // with a plain number.
  EXPECT_EQ(jose.sendKind, '1');
  EXPECT_STREQ(jose.relayStationId, "12");
  EXPECT_EQ(jose.relayDestCount, 2);
  // Compared by length, not as a terminated string: the two destinations counted above take six
  // characters, "001" and "002".
  EXPECT_EQ(std::string(jose.relayDests, 6), "001002");
  EXPECT_STREQ(jose.fCode, "1234");
  EXPECT_STREQ(jose.fCodePassword, "*#99");
  const FaxRecipient& ana = ss.recipients[1];
  EXPECT_EQ(ana.sendKind, '4');
  EXPECT_STREQ(ana.mailboxId, "12");
  EXPECT_STREQ(ana.mailboxPassword, "3456");
  EXPECT_EQ(ana.speedDial, 0);
  EXPECT_NE(job.result.stream.find("@PJL ORBSND FAXNUM = 319876-5432"), std::string::npos)
      << job.result.stream;
}

// What the add-on asked CreateProcessW for; the program is not started.
struct Launch {
  std::wstring application;
  std::wstring commandLine;
  DWORD flags = 0;
  WORD show = 0;
};
// Outlives the jobs, so a test that checks its size clears it before its own job.
std::vector<Launch>& Launches() {
  static std::vector<Launch> launches;
  return launches;
}
std::atomic<int> launchCount{0};  // read by the driver while the dialog's thread launches
BOOL WINAPI RecordLaunch(LPCWSTR application, LPWSTR commandLine, LPSECURITY_ATTRIBUTES,
                         LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPCWSTR,
                         LPSTARTUPINFOW startup, LPPROCESS_INFORMATION) {
  // The strings are copied because the add-on's buffers are gone once its launch function returns.
  // A null pointer is recorded as an empty string.
  Launches().push_back({application ? application : L"", commandLine ? commandLine : L"",
                        startup->dwFlags, startup->wShowWindow});
  // Raised after the entry is stored, so whoever sees the new count can rely on the launch being
  // recorded.
  ++launchCount;
  // Reporting failure keeps the add-on from closing process and thread handles that were never
  // filled in.
  SetLastError(ERROR_FILE_NOT_FOUND);
  return FALSE;
}

// The add-on the job loaded, by its path (another test may hold a copy of another folder).
HMODULE AddonModule(const std::string& path) {
  // GetModuleHandleW adds no reference, so the handle is good only while the job keeps the add-on
  // loaded; callers ask for it inside the drive lambda.
  wchar_t wide[4 * MAX_PATH] = {};
  MultiByteToWideChar(CP_ACP, 0, path.c_str(), -1, wide, 4 * MAX_PATH);
  HMODULE m = GetModuleHandleW(wide);
  EXPECT_NE(m, nullptr) << path;
  return m;
}

TEST(ImportBridge, TwoLaunchesWithinOneSecondUseTheSameQuotedNames) {
  // The result file's name comes from the time of day to the second: 14:25:30 gives DB142530.TMP
  // for two launches, and one second later the name becomes DB142531.TMP. Both folders contain
  // blanks, so the quotes are checked along with the names.
  UserTemp temp(L"temp com espaço");
  const std::wstring folder = it::TempFolder() + L"\\kv pasta";
  const std::string ui = CopyAddon(folder, true);
  Launches().clear();
  RunFaxJob(
      [&] {
        HWND dlg = RecipientDialog();
        ASSERT_NE(dlg, nullptr);
        // Stays in force until the lambda ends, so all three clicks are recorded and no import
        // program comes up.
        ScopedImportPatch start(AddonModule(ui), "kernel32.dll", "CreateProcessW",
                                reinterpret_cast<void*>(&RecordLaunch));
        ASSERT_TRUE(start.active());
        {
          // The clock stands still for both clicks; with the real one a second could pass between
          // them and the names would differ.
          FixedClock clock(AddonModule(ui), std::nullopt, ClockTime{14, 25, 30});
          Click(dlg, IDC_RCP_IMPORT);
          Click(dlg, IDC_RCP_IMPORT);
          // Two clicks read the clock twice, so the second name is worked out anew and is equal
          // only because the time is.
          EXPECT_EQ(clock.localTimeCalls(), 2);
        }
        {
          FixedClock clock(AddonModule(ui), std::nullopt, ClockTime{14, 25, 31});
          Click(dlg, IDC_RCP_IMPORT);
        }
        ExpectNoMessageBox();
        EXPECT_TRUE(IsWindowEnabled(dlg));
        // Typed after the clicks: with an entry in the list, each Import click would first ask the
        // replace question.
        Type(dlg, L"Ana", L"1");
        Finish(dlg);
      },
      ui);
  ASSERT_EQ(Launches().size(), 3u);
  const std::wstring program = folder + L"\\KVAIMP.EXE";
  // The name is a prefix, then hour, minute and second with two digits each: 14, 25, 30.
  const std::wstring first = temp.path() + L"\\DB142530.TMP";
  for (const Launch& l : Launches()) {
    EXPECT_EQ(l.application, program);
    // Masked, so other startup flags may be set without failing the test.
    EXPECT_EQ(l.flags & STARTF_USESHOWWINDOW, static_cast<DWORD>(STARTF_USESHOWWINDOW));
    EXPECT_EQ(l.show, SW_SHOW);
  }
  EXPECT_EQ(Launches()[0].commandLine, L"\"" + program + L"\" \"" + first + L"\"");
  EXPECT_EQ(Launches()[1].commandLine, Launches()[0].commandLine);
  EXPECT_EQ(Launches()[2].commandLine,
            L"\"" + program + L"\" \"" + temp.path() + L"\\DB142531.TMP\"");
}

// A temporary folder deeper than the 272 characters a command line once held: both paths
// still go on the command line whole.
TEST(ImportBridge, ADeepTemporaryFolderGoesWholeOnTheCommandLine) {
  std::wstring deep = it::TempFolder();
  for (int i = 0; i < 4; ++i) {
    // Each level adds a backslash and 90 letters. Four levels add 364 characters, which passes 272
    // however short the test's own folder is.
    deep += L"\\" + std::wstring(90, static_cast<wchar_t>(L'a' + i));
    ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + deep).c_str(), nullptr)) << i;
  }
  ASSERT_GT(deep.size(), 272u);
  wchar_t old[MAX_PATH] = {};
  // A return of 0 means there was no value, and the variable is then removed again afterwards
  // instead of being set to an empty text.
  const bool had = GetEnvironmentVariableW(L"TMP", old, MAX_PATH) > 0;
  SetEnvironmentVariableW(L"TMP", deep.c_str());
  const std::string ui = Ansi(Deliverable(L"KVAUI.DLL"));
  Launches().clear();
  RunFaxJob(
      [&] {
        HWND dlg = RecipientDialog();
        ASSERT_NE(dlg, nullptr);
        ScopedImportPatch start(AddonModule(ui), "kernel32.dll", "CreateProcessW",
                                reinterpret_cast<void*>(&RecordLaunch));
        // The hour and second of 8:00:01 have one digit, so DB080001.TMP also shows that the zeros
        // are filled in.
        FixedClock clock(AddonModule(ui), std::nullopt, ClockTime{8, 0, 1});
        Click(dlg, IDC_RCP_IMPORT);
        Type(dlg, L"Ana", L"1");
        Finish(dlg);
      },
      ui);
  std::vector<wchar_t> given(40000);
  // Asked while TMP still names the deep folder, so the answer is the one the add-on got. It
  // decides which of the two outcomes below is expected.
  const DWORD n = GetTempPathW(static_cast<DWORD>(given.size()), given.data());
  // Put back before the next ASSERT, which would leave the test and pass the deep folder on to
  // later tests.
  SetEnvironmentVariableW(L"TMP", had ? old : nullptr);
  // GetTempPathW counts the trailing backslash but not the terminator, so a path given whole is
  // one longer than `deep`.
  if (n == deep.size() + 1) {
    ASSERT_EQ(Launches().size(), 1u);
    EXPECT_EQ(Launches()[0].commandLine,
              L"\"" + Deliverable(L"KVAIMP.EXE") + L"\" \"" + deep + L"\\DB080001.TMP\"");
  } else {
    // The system gives no temporary folder (Wine gives none beyond MAX_PATH): nothing is
    // started rather than a program with a cut path or one in another folder.
    std::cout << "GetTempPathW gave " << n << " characters for a folder of " << deep.size() << "\n";
    EXPECT_TRUE(Launches().empty());
  }
}

// The program really starts here, so the quotes have to hold when it takes its own command line
// apart; unquoted, the result path would break at the first blank of "temp com espaço".
TEST(ImportBridge, FoldersWithBlanksStillStartTheProgram) {
  it::SourceSettings sources(false, nullptr);
  UserTemp temp(L"temp com espaço");
  const std::string ui = CopyAddon(it::TempFolder() + L"\\kv pasta", true);
  const Job job = RunFaxJob(
      [&] {
        HWND dlg = RecipientDialog();
        ASSERT_NE(dlg, nullptr);
        Click(dlg, IDC_RCP_IMPORT);
        ImportCsv(it::TestData(L"import_three.csv"));
        WaitForList(dlg, 3);
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), kThree);
        EXPECT_TRUE(temp.ResultFiles().empty());
        Finish(dlg);
      },
      ui);
  EXPECT_EQ(job.result.faxSS.recipientCount, 3);
}

// A user whose temporary folder has a name the ANSI code page cannot write: the program
// takes the path from its wide command line.
TEST(ImportBridge, ATemporaryFolderOutsideTheCodePage) {
  it::SourceSettings sources(false, nullptr);
  // A code page such as 1252 has none of these letters, so a path that passed through ANSI on the
  // way would no longer name this folder. Where the code page is Cyrillic the test passes too but
  // shows less.
  UserTemp temp(L"\u0412\u0440\u0435\u043c\u0435\u043d\u043d\u0430\u044f");  // Временная
  const Job job = RunFaxJob([&] {
    HWND dlg = RecipientDialog();
    ASSERT_NE(dlg, nullptr);
    Click(dlg, IDC_RCP_IMPORT);
    ImportCsv(it::TestData(L"import_three.csv"));
    WaitForList(dlg, 3);
    EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), kThree);
    EXPECT_TRUE(temp.ResultFiles().empty());
    Finish(dlg);
  });
  EXPECT_EQ(job.result.faxSS.recipientCount, 3);
}

// The user agrees to the replacement, yet both entries must stay: the start fails without a
// message, no result arrives, and only a result changes the list.
TEST(ImportBridge, AMissingProgramChangesNothing) {
  UserTemp temp;
  const std::string ui = CopyAddon(it::TempFolder() + L"\\sem programa", false);
  const Job job = RunFaxJob(
      [&] {
        HWND dlg = RecipientDialog();
        ASSERT_NE(dlg, nullptr);
        Type(dlg, L"Ana", L"1");
        Type(dlg, L"Bia", L"2");
        SetForegroundWindow(dlg);
        Click(dlg, IDC_RCP_IMPORT);
        const MessageBoxInfo box = WaitForMessageBox();
        EXPECT_EQ(box.text, kReplaceQuestion);
        Answer(box, IDOK);
        EXPECT_FALSE(Appears(it::kRunCaption, 2000));
        ExpectNoMessageBox();
        EXPECT_TRUE(IsWindowEnabled(dlg));
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST),
                  (std::vector<std::wstring>{L"Ana <1>", L"Bia <2>"}));
        EXPECT_TRUE(temp.ResultFiles().empty());
        Finish(dlg);
      },
      ui);
  EXPECT_EQ(job.result.faxSS.recipientCount, 2);
}

// Result files as they might be found at the path of a launch (the program not started).
TEST(ImportBridge, ACommandWithoutAResultFileOrWithABadOneChangesNothing) {
  UserTemp temp;
  // Must agree with the clock set further down: a launch at 9:00:00 gives DB090000.TMP, and the
  // add-on looks for its result nowhere else.
  const std::wstring path = temp.path() + L"\\DB090000.TMP";
  const std::string ui = Ansi(Deliverable(L"KVAUI.DLL"));
  const Job job = RunFaxJob(
      [&] {
        HWND dlg = RecipientDialog();
        ASSERT_NE(dlg, nullptr);
        Type(dlg, L"Ana", L"1");
        Type(dlg, L"Bia", L"2");
        const std::vector<std::wstring> two = {L"Ana <1>", L"Bia <2>"};
        // Before any launch, and after a launch that left no file.
        for (WPARAM command : {1022, 1028}) {
          // The test posts the commands itself, in place of an import program. Without a stored
          // path or without a file at it, ConsumeImportResult returns with `opened` still false,
          // and the list stays as it is.
          PostMessageW(dlg, WM_COMMAND, command, 0);
          Settle(dlg);
          EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), two);
        }
        {
          // One launch is needed, though it fails: RunImportProgram stores the result path before
          // it calls CreateProcessW, and the commands below read from that path.
          ScopedImportPatch start(AddonModule(ui), "kernel32.dll", "CreateProcessW",
                                  reinterpret_cast<void*>(&RecordLaunch));
          FixedClock clock(AddonModule(ui), std::nullopt, ClockTime{9, 0, 0});
          // Other tests count up here as well, so the wait for exactly 1 has to begin at zero.
          launchCount = 0;
          SetForegroundWindow(dlg);
          Click(dlg, IDC_RCP_IMPORT);
          Answer(WaitForMessageBox(), IDOK);
          // The launch happens after the question: the clock and the start stay patched until then.
          WaitUntil([] { return launchCount.load() == 1; }, 5000, "the launch");
        }
        for (WPARAM command : {1022, 1028}) {
          PostMessageW(dlg, WM_COMMAND, command, 0);
          Settle(dlg);
          EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), two);
        }
        // Larger than 50 whole records can be: refused, and deleted.
        std::string big(4 + 50 * 236 + 1, '\0');
        // Count and first record look usable on purpose. The size is 4 + 11800 + 1 = 11805 bytes,
        // one too many; a reader that ignored it would put "Intrusa" in the list.
        big[0] = 1;
        std::memcpy(&big[4], "Intrusa", 7);
        it::WriteFile(path, big);
        PostMessageW(dlg, WM_COMMAND, 1022, 0);
        Settle(dlg);
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), two);
        // Deletion does not depend on the outcome: once a regular file has been opened, it goes
        // even if its content was refused.
        EXPECT_FALSE(it::FileExists(path));
        // A folder of that name is no result file.
        ASSERT_TRUE(CreateDirectoryW(path.c_str(), nullptr));
        PostMessageW(dlg, WM_COMMAND, 1028, 0);
        Settle(dlg);
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), two);
        // The add-on leaves the folder where it is, so it is removed here to free the name for the
        // next file.
        RemoveDirectoryW(path.c_str());
        // A file held open elsewhere cannot be opened: nothing, and it stays.
        it::WriteFile(path, it::EntryResult({{"Caio", "3"}}));
        {
          // Share mode 0 makes any other open fail until this handle is closed, so it must stay
          // open until the command has been handled.
          HANDLE held =
              CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
          ASSERT_NE(held, INVALID_HANDLE_VALUE);
          PostMessageW(dlg, WM_COMMAND, 1022, 0);
          Settle(dlg);
          CloseHandle(held);
        }
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), two);
        // The failed open returns before the deletion, which is why the same file can serve for
        // the next step.
        EXPECT_TRUE(it::FileExists(path));
        // The same file once it is free: read, its entries replace the list, and it is gone.
        PostMessageW(dlg, WM_COMMAND, 1022, 0);
        Settle(dlg);
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), std::vector<std::wstring>{L"Caio <3>"});
        EXPECT_FALSE(it::FileExists(path));
        // A file shorter than its count: the records it holds; the count above 50 takes 50.
        std::string cut = it::EntryResult({{"Davi", "4"}, {"Eva", "5"}});
        // Sets the low byte of the count, so the file claims nine records while it was built with
        // two.
        cut[0] = 9;
        // Ten bytes less leave the second record incomplete. A partial record is not taken, so
        // Davi stays and Eva is dropped.
        it::WriteFile(path, cut.substr(0, cut.size() - 10));
        PostMessageW(dlg, WM_COMMAND, 1022, 0);
        Settle(dlg);
        EXPECT_EQ(ListItems(dlg, IDC_RCP_LIST), std::vector<std::wstring>{L"Davi <4>"});
        it::Entries many;
        // Entries run from P0 to P59, so the last one kept is P49 and the final ten are left out.
        for (int i = 0; i < 60; ++i) many.push_back({"P" + std::to_string(i), std::to_string(i)});
        it::WriteFile(path, it::EntryResult(many));
        PostMessageW(dlg, WM_COMMAND, 1022, 0);
        Settle(dlg);
        const auto fifty = ListItems(dlg, IDC_RCP_LIST);
        // An ASSERT, because index 49 is read next and a shorter list would be read past its end.
        ASSERT_EQ(fifty.size(), 50u);
        EXPECT_EQ(fifty[49], L"P49 <49>");
        EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_ADD)) << "the list is full";
        Finish(dlg);
      },
      ui);
  // The job gets the fifty entries of the last result; what the earlier files brought has been
  // replaced.
  EXPECT_EQ(job.result.faxSS.recipientCount, 50);
}
}  // namespace
