// The fax options and About pages in the host's real printing-preferences sheet, driven
// the way a user would: the pages come from the page callback, the host builds them from
// the descriptors, and what the user does reaches (or, on Cancel, does not reach) the
// caller's settings record. Help is caught at WinHelpW through the import table.
// clang-format off
#include <windows.h>
#include <commctrl.h>
#include <prsht.h>
// clang-format on

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/addon_entry.h"
#include "common/addon_table.h"
#include "host/prefs_job.h"
#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"
#include "ui/frame/ui_module.h"
#include "ui/pages/page_callback.h"
#include "ui/pages/page_tables.h"
#include "ui/pages/pages_ids.h"

using namespace ui_driver;

namespace {

// The id of the property sheet's own Apply button, which the tests both click and ask whether it
// is enabled.
constexpr int kApplyButton = 0x3021;
// The message the system sends the focused window when F1 is pressed.
constexpr UINT WM_KEYF1 = 0x004D;

// The pages under test: linked into this program (with its resources), or in the UI add-on.
enum class Pages { kLinked, kAddon };

// The test program's own add-on table, with the linked pages' callback.
AddOnTableLayout LinkedTable() {
  // Zero-filled first, so the slots not set below read as 0. Sizes and addresses share one array
  // of integers, hence the casts.
  AddOnTableLayout table{};
  table.slot[kSlotFormat] = kAddonTableFormat;
  table.slot[kSlotSize] = kAddonTableSize;
  table.slot[kSlotOne] = 1;
  table.slot[kSlotAddonId] = kFaxAddonId;
  table.slot[kSlotBlock1Size] = sizeof(FaxDS);
  table.slot[kSlotBlock3Size] = sizeof(FaxSS);
  table.slot[kSlotBlock1Default] = reinterpret_cast<uintptr_t>(&DefaultFaxDS);
  table.slot[kSlotBlock3Default] = reinterpret_cast<uintptr_t>(&DefaultFaxSS);
  table.slot[kSlotPageCallback] = reinterpret_cast<uintptr_t>(&UiPageCallback);
  return table;
}
// Lives as long as the program, so the pointer that SetUp hands out stays valid through every
// sheet.
const AddOnTableLayout kLinkedTable = LinkedTable();

// A job of the host whose first add-on is the one under test.
struct TestHost {
  // Kept because Show passes the table to the host again, after the job has been built from it.
  const void* table;
  HostJob job;

  TestHost(const void* uiTable, int32_t faxJobType, int32_t faxInstalled,
           const void* renderTable = nullptr, JobOptions options = {})
      : table(uiTable) {
    // options is this host's own copy, so these settings do not leak into the caller's. They also
    // override whatever job type and fax setting the caller had chosen.
    options.host.faxInstalled = faxInstalled;
    options.faxDS.faxJobType = faxJobType;
    std::strcpy(options.faxDS.userId, "ana");
    // An ASSERT macro returns from its function and cannot be used in a constructor, so a failed
    // build is reported here and the test goes on.
    EXPECT_TRUE(BuildPrefsJob(options, table, renderTable, &job));
  }
  // Refers to the job's live record: set fields before Show to choose what the page displays, and
  // read them afterwards to see what was committed.
  FaxDS& ds() { return *job.faxDS(); }
  // Returns a copy of the bytes, so a record taken before the sheet opens is not touched by a
  // later commit.
  std::vector<uint8_t> Record() {
    const auto* s = static_cast<const uint8_t*>(job.settings());
    return std::vector<uint8_t>(s, s + job.settingsSize());
  }
  // The offset of the fax block inside the record lets a test edit the same block in a copy made
  // by Record.
  size_t FaxDSAt() {
    return reinterpret_cast<uint8_t*>(job.faxDS()) - static_cast<uint8_t*>(job.settings());
  }
  PrefsResult Show(SheetKind kind = SheetKind::kDocument) {
    return ShowPrefsSheet(job, table, nullptr, kind);
  }
};

// The pairs of a help id table, up to its zero pair.
std::vector<std::pair<uint32_t, uint32_t>> Pairs(ULONG_PTR table) {
  // Tables are compared by content because the add-on carries its own copy, at another address
  // than the one linked into this program. A null table gives an empty list.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  const auto* p = reinterpret_cast<const HelpIdPair*>(table);
  for (; p != nullptr && (p->controlId != 0 || p->helpId != 0); ++p)
    pairs.emplace_back(p->controlId, p->helpId);
  return pairs;
}

// What reached WinHelpW.
struct HelpCall {
  std::wstring file;
  UINT command;
  ULONG_PTR data;
};
// The replacement below is a plain function without a context argument, so it records into a
// global. SetUp empties it, so each test counts from zero.
std::vector<HelpCall> gHelpCalls;
BOOL WINAPI RecordWinHelp(HWND, LPCWSTR file, UINT command, ULONG_PTR data) {
  // The file name is copied, but data is kept as a bare number. When it is the address of a help
  // table, a test may read it only while the module holding that table is loaded.
  gHelpCalls.push_back({file ? file : L"", command, data});
  return TRUE;
}

HWND Sheet() { return WaitForWindow(kPrefsSheetCaption); }
HWND CurrentPage(HWND sheet) {
  return reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}
bool ApplyEnabled(HWND sheet) { return IsEnabled(sheet, kApplyButton); }
// Posted, not sent, so the call returns before the sheet has acted on the button. A test that goes
// on to look at the result has to let the sheet settle first.
void Press(HWND sheet, int button) { PostMessageW(sheet, PSM_PRESSBUTTON, button, 0); }

std::vector<std::wstring> TabTitles(HWND sheet) {
  HWND tabs = reinterpret_cast<HWND>(SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0));
  std::vector<std::wstring> titles;
  const int n = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    // The tab control writes into this buffer directly, which works because the sheet runs in this
    // process. The count includes the terminator, so a title may have up to 63 characters.
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tabs, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
    titles.push_back(text);
  }
  return titles;
}

// The current page once it has painted (painting makes it the page help is given for).
HWND PaintedPage(HWND sheet) {
  HWND page = CurrentPage(sheet);
  // No update region means that no painting is pending.
  WaitUntil([&] { return GetUpdateRect(page, nullptr, FALSE) == FALSE; }, 5000, "page painted");
  Settle(page);
  return page;
}

// Shows another page of the sheet and waits until it has painted.
HWND ShowPage(HWND sheet, int index) {
  // The index counts the tabs of this sheet, not the list handed to the host: About is 1 behind
  // the fax page and 0 when there is no fax page.
  SendMessageW(sheet, PSM_SETCURSEL, index, 0);
  return PaintedPage(sheet);
}

class PagesSheet : public ::testing::TestWithParam<Pages> {
 protected:
  void SetUp() override {
    gHelpCalls.clear();
    if (GetParam() == Pages::kLinked) {
      // The linked pages take their dialog templates from UiInstance, which has to be this program
      // because its resources are linked in here.
      SetUiInstance(GetModuleHandleW(nullptr));
      module_ = GetModuleHandleW(nullptr);
      table_ = &kLinkedTable;
    } else {
      std::string error;
      ASSERT_TRUE(addon_.Load(KV_DELIVERABLES_DIR "\\KVAUI.DLL", &error)) << error;
      module_ = addon_.module();
      table_ = addon_.table();
    }
    // The patch goes into the import table of the module that makes the call: this program for the
    // linked pages, the DLL for the add-on. Patching the wrong one would leave gHelpCalls empty.
    help_.emplace(module_, "user32.dll", "WinHelpW", reinterpret_cast<void*>(&RecordWinHelp));
    ASSERT_TRUE(help_->active());
  }
  // Takes the patch out while the module is still loaded; addon_ lives on until the fixture is
  // destroyed.
  void TearDown() override { help_.reset(); }

  AddonModule addon_;
  HMODULE module_ = nullptr;
  const void* table_ = nullptr;
  std::optional<ScopedImportPatch> help_;
};

}  // namespace

// The add-on hands its pages for both of the host's sheets; each sheet shows its own: the
// printing preferences the fax page (with a fax module) and one About page, the printer's
// properties the other About page.
TEST_P(PagesSheet, EachSheetShowsItsOwnPagesAndOneAboutPage) {
  struct Case {
    int32_t installed;
    SheetKind kind;
    std::vector<std::wstring> titles;
    // added counts the pages handed to the host and titles lists those the sheet displays. With a
    // fax module the printer's properties get 3 pages and show 1.
    int added;
    bool faxPageFirst;
  };
  const Case cases[] = {
      {0, SheetKind::kDocument, {L"Sobre"}, 2, false},
      {1, SheetKind::kDocument, {L"Opções de Fax", L"Sobre"}, 3, true},
      {0, SheetKind::kPrinter, {L"Sobre"}, 2, false},
      {1, SheetKind::kPrinter, {L"Sobre"}, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "installed " << c.installed << ", sheet " << static_cast<int>(c.kind));
    TestHost host(table_, 3, c.installed);
    std::vector<std::wstring> titles;
    bool faxPageFirst = false;
    PrefsResult r{};
    // The first function stays inside the modal sheet until it closes, and the second drives it
    // meanwhile. The driver therefore has to end with a press that closes the sheet, and results
    // leave through captured variables.
    RunModal(
        [&] {
          r = host.Show(c.kind);
          return r.sheetResult;
        },
        [&] {
          HWND sheet = Sheet();
          titles = TabTitles(sheet);
          // The resolution group exists on the fax page alone, so finding it identifies the page.
          faxPageFirst = GetDlgItem(CurrentPage(sheet), IDC_RESOLUTION_GROUP) != nullptr;
          Press(sheet, PSBTN_CANCEL);
        });
    EXPECT_EQ(titles, c.titles);
    EXPECT_EQ(faxPageFirst, c.faxPageFirst);
    EXPECT_EQ(r.pages, c.added);
    EXPECT_EQ(r.shown, static_cast<int>(c.titles.size()));
  }
}

TEST_P(PagesSheet, ControlsAreEnabledOnlyForAFaxJobTheDirectoryAlways) {
  // Job type 3 is the one that enables the controls; 0 and 1 stand for the others.
  for (int32_t jobType : {0, 1, 3}) {
    TestHost host(table_, jobType, 1);
    std::vector<int> enabled, disabled;
    RunModal([&] { return host.Show().sheetResult; },
             [&] {
               HWND sheet = Sheet();
               HWND page = CurrentPage(sheet);
               Settle(page);
               // Walks the same id range that FaxPageSetActive enables or disables. The directory
               // button has an id outside it and is checked separately.
               for (int id = IDC_RESOLUTION_GROUP; id <= IDC_RESTORE_DEFAULTS; ++id) {
                 (IsEnabled(page, id) ? enabled : disabled).push_back(id);
               }
               EXPECT_TRUE(IsEnabled(page, IDC_FAX_DIRECTORY)) << jobType;
               Press(sheet, PSBTN_CANCEL);
             });
    if (jobType == 3) {
      EXPECT_EQ(disabled, std::vector<int>{}) << jobType;
    } else {
      EXPECT_EQ(enabled, std::vector<int>{}) << jobType;
      // The range holds 11 ids, the group boxes included. Together with the empty enabled list
      // this shows that all of them were switched off.
      EXPECT_EQ(disabled.size(), 11u) << jobType;
    }
  }
}

TEST_P(PagesSheet, TheControlsShowTheBlock) {
  TestHost host(table_, 3, 1);
  // Set before the sheet opens, because the page reads the block when it is initialised. Each
  // value differs from the default, so a page showing the defaults would fail.
  host.ds().resolution = 3;
  host.ds().txReport = 0;
  host.ds().txHeader = 0;
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = CurrentPage(sheet);
             // Resolution 3 is the fourth radio and report 0 the first of its list. Header 0
             // leaves the box clear, so these two are the only ticks expected.
             const int checked[] = {IDC_RES_ULTRAFINE, IDC_REPORT_ALWAYS};
             for (int id = IDC_RES_NORMAL; id <= IDC_SEND_HEADER; ++id) {
               const bool shouldBe = id == checked[0] || id == checked[1];
               // The report group box lies between the two sets of radios in id order and has no
               // tick of its own.
               if (id != IDC_REPORT_GROUP) {
                 EXPECT_EQ(IsChecked(page, id), shouldBe) << id;
               }
             }
             Press(sheet, PSBTN_CANCEL);
           });
}

// Each radio and the check box change exactly their own field, and enable Apply.
TEST_P(PagesSheet, EachButtonChangesItsFieldAndMarksThePageChanged) {
  // The block starts at 1, 1, 1, so fine and on error are left out: clicking them stores the value
  // already there and marks nothing.
  const struct {
    int control;
    int32_t resolution, report, header;
  } cases[] = {
      {IDC_RES_NORMAL, 0, 1, 1},    {IDC_RES_SUPERFINE, 2, 1, 1}, {IDC_RES_ULTRAFINE, 3, 1, 1},
      {IDC_REPORT_ALWAYS, 1, 0, 1}, {IDC_REPORT_NONE, 1, 2, 1},   {IDC_SEND_HEADER, 1, 1, 0},
  };
  for (const auto& c : cases) {
    TestHost host(table_, 3, 1);
    // Edits a copy of the whole record and compares all of it at the end, so a commit that touched
    // any other byte would fail too. want points into the vector, which must not be resized while
    // it is used.
    std::vector<uint8_t> expected = host.Record();
    FaxDS* want = reinterpret_cast<FaxDS*>(expected.data() + host.FaxDSAt());
    want->resolution = c.resolution;
    want->txReport = c.report;
    want->txHeader = c.header;
    bool applyBefore = true, applyAfter = false;
    PrefsResult r{};
    RunModal(
        [&] {
          r = host.Show();
          return r.sheetResult;
        },
        [&] {
          HWND sheet = Sheet();
          HWND page = CurrentPage(sheet);
          // Setting the controls at initialisation must not count as a change, so Apply has to be
          // disabled until the click.
          applyBefore = ApplyEnabled(sheet);
          Click(page, c.control);
          applyAfter = ApplyEnabled(sheet);
          Press(sheet, PSBTN_OK);
        });
    EXPECT_FALSE(applyBefore) << c.control;
    EXPECT_TRUE(applyAfter) << c.control;
    EXPECT_EQ(r.sheetResult, 1) << c.control;
    // Compared as a bool, so a failure names the control instead of printing the bytes of both
    // records.
    EXPECT_TRUE(host.Record() == expected) << c.control;
  }
}

TEST_P(PagesSheet, ClickingTheSelectedButtonOrTheDirectoryMarksNothing) {
  TestHost host(table_, 3, 1);
  const std::vector<uint8_t> before = host.Record();
  bool applyAfterRadios = true, directoryShown = false, applyAfterDirectory = true;
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = CurrentPage(sheet);
             // Both radios already match the block, so TakeFaxChoice returns false and the page is
             // not marked.
             Click(page, IDC_RES_FINE);
             Click(page, IDC_REPORT_ON_ERROR);
             applyAfterRadios = ApplyEnabled(sheet);
             Click(page, IDC_FAX_DIRECTORY);
             // The fax directory dialog (template 106), its caption naming the directory.
             HWND directory = nullptr;
             WaitUntil(
                 [&] {
                   // The sheet and other dialogs share this window class, so the search goes
                   // through the top-level ones until control 601 and the start of the caption
                   // both match.
                   for (HWND w = FindWindowW(L"#32770", nullptr); w != nullptr;
                        w = FindWindowExW(nullptr, w, L"#32770", nullptr)) {
                     if (IsWindowVisible(w) && GetDlgItem(w, 601) != nullptr &&
                         GetText(w).rfind(L"Diretório de Fax", 0) == 0) {
                       directory = w;
                       return true;
                     }
                   }
                   return false;
                 },
                 5000, "the fax directory dialog");
             directoryShown = directory != nullptr;
             if (directory) Click(directory, IDCANCEL);
             // The page's command handler returns only after the directory dialog has closed, so
             // the Apply button is read after that. If no dialog was found the handle is null, and
             // this wait ends at once.
             WaitUntil([&] { return !IsWindow(directory); }, 5000, "directory closed");
             Settle(page);
             applyAfterDirectory = ApplyEnabled(sheet);
             Press(sheet, PSBTN_OK);
           });
  EXPECT_FALSE(applyAfterRadios);
  EXPECT_TRUE(directoryShown);
  EXPECT_FALSE(applyAfterDirectory);
  EXPECT_TRUE(host.Record() == before);
}

TEST_P(PagesSheet, RestoreDefaultsSelectsFineOnErrorHeaderAndMarksChanged) {
  // Restoring marks the page changed even when the block already holds the defaults, unlike a
  // click on a radio that is already selected.
  for (bool alreadyDefault : {false, true}) {
    TestHost host(table_, 3, 1);
    if (!alreadyDefault) {
      host.ds().resolution = 3;
      host.ds().txReport = 2;
      host.ds().txHeader = 0;
    }
    std::vector<int> checked;
    bool applyAfter = false;
    RunModal([&] { return host.Show().sheetResult; },
             [&] {
               HWND sheet = Sheet();
               HWND page = CurrentPage(sheet);
               Click(page, IDC_RESTORE_DEFAULTS);
               // Ids are visited in ascending order, which is the order the expected list below
               // has to follow.
               for (int id = IDC_RES_NORMAL; id <= IDC_SEND_HEADER; ++id) {
                 if (id != IDC_REPORT_GROUP && IsChecked(page, id)) checked.push_back(id);
               }
               applyAfter = ApplyEnabled(sheet);
               Press(sheet, PSBTN_OK);
             });
    EXPECT_EQ(checked, (std::vector<int>{IDC_RES_FINE, IDC_REPORT_ON_ERROR, IDC_SEND_HEADER}));
    EXPECT_TRUE(applyAfter) << alreadyDefault;
    EXPECT_EQ(host.ds().resolution, 1);
    EXPECT_EQ(host.ds().txReport, 1);
    EXPECT_EQ(host.ds().txHeader, 1);
    // Restoring sets three fields and must not replace the whole block with the defaults.
    EXPECT_STREQ(host.ds().userId, "ana");
  }
}

TEST_P(PagesSheet, CancelLeavesTheCallersSettingsUntouched) {
  TestHost host(table_, 3, 1);
  const std::vector<uint8_t> before = host.Record();
  PrefsResult r{};
  RunModal(
      [&] {
        r = host.Show();
        return r.sheetResult;
      },
      [&] {
        HWND sheet = Sheet();
        HWND page = CurrentPage(sheet);
        // Changes all three fields first, so that Cancel has something to discard.
        Click(page, IDC_RES_ULTRAFINE);
        Click(page, IDC_REPORT_NONE);
        Click(page, IDC_SEND_HEADER);
        Press(sheet, PSBTN_CANCEL);
      });
  EXPECT_EQ(r.sheetResult, 0);
  EXPECT_EQ(r.commits, 0);
  EXPECT_TRUE(host.Record() == before);
}

TEST_P(PagesSheet, ApplyCommitsWhileTheSheetStaysOpen) {
  TestHost host(table_, 3, 1);
  // No radio stores -1, so a value that was never read cannot pass for a result.
  int32_t afterApply = -1, afterCancel = -1;
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = CurrentPage(sheet);
             Click(page, IDC_RES_SUPERFINE);
             Click(sheet, kApplyButton);
             Settle(sheet);
             // Read while the sheet is still open, so a 2 here can only come from Apply.
             afterApply = host.ds().resolution;
             Click(page, IDC_RES_NORMAL);  // changed again, then cancelled
             Press(sheet, PSBTN_CANCEL);
           });
  afterCancel = host.ds().resolution;
  EXPECT_EQ(afterApply, 2);
  // The later click on normal stands for 0. Still finding 2 shows that Cancel dropped that click
  // and kept what had been applied.
  EXPECT_EQ(afterCancel, 2);
}

TEST_P(PagesSheet, F1AndTheHelpButtonOpenTheFocusedControlsHelpIdElseThePages) {
  TestHost host(table_, 3, 1);
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = PaintedPage(sheet);
             HWND radio = Control(page, IDC_RES_SUPERFINE);
             // With TRUE as the last argument the first one is the window that is to get the
             // focus. The dialog moves the focus itself, so its default button stays in step.
             SendMessageW(page, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(radio), TRUE);
             SendMessageW(radio, WM_KEYF1, 0, 0);  // what the system sends on F1
             SendMessageW(page, WM_KEYF1, 0, 0);   // F1 on the page itself
             Press(sheet, PSBTN_HELP);             // from the keyboard: the radio keeps the focus
             Settle(sheet);
             Click(sheet, IDHELP);  // a click puts the focus on the button: the page's id
             Settle(sheet);
             Press(sheet, PSBTN_CANCEL);
           });
  ASSERT_EQ(gHelpCalls.size(), 4u);
  // In the order of the calls: the focused radio gives 212, the page itself 111, the Help button
  // pressed from the keyboard 212 again, and the clicked button 111.
  const ULONG_PTR ids[] = {212, 111, 212, 111};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(gHelpCalls[i].command, static_cast<UINT>(HELP_CONTEXT)) << i;
    EXPECT_EQ(gHelpCalls[i].data, ids[i]) << i;
    const std::wstring& f = gHelpCalls[i].file;
    // The name with its backslash has 8 characters. A longer string is required, so a directory
    // has to stand in front of it.
    EXPECT_TRUE(f.size() > 8 && f.substr(f.size() - 8) == L"\\KVA.HLP") << i;
  }
}

TEST_P(PagesSheet, TheF1KeyOnAResolutionButtonOpensItsHelpId) {
  TestHost host(table_, 3, 1);
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = PaintedPage(sheet);
             // Injected keys go to the foreground window, not to a window of the test's choosing,
             // so the sheet has to be in front before they are sent.
             SetForegroundWindow(sheet);
             SendMessageW(page, WM_NEXTDLGCTL,
                          reinterpret_cast<WPARAM>(Control(page, IDC_RES_NORMAL)), TRUE);
             INPUT keys[2] = {};
             keys[0].type = keys[1].type = INPUT_KEYBOARD;
             keys[0].ki.wVk = keys[1].ki.wVk = VK_F1;
             // The second entry releases the key, which would otherwise stay down for whatever
             // runs next.
             keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
             SendInput(2, keys, sizeof(INPUT));
             // SendInput returns before the key has been handled, so closing the sheet right away
             // could come before the help call.
             WaitUntil([] { return !gHelpCalls.empty(); }, 3000, "help opened");
             Press(sheet, PSBTN_CANCEL);
           });
  ASSERT_EQ(gHelpCalls.size(), 1u);
  EXPECT_EQ(gHelpCalls[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(gHelpCalls[0].data, 212u);
}

TEST_P(PagesSheet, PointerHelpAndRightClickOpenContextHelpWithTheCurrentPagesTable) {
  TestHost host(table_, 3, 1);
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = PaintedPage(sheet);
             HWND group = Control(page, IDC_REPORT_GROUP);  // never has the focus
             // Built by hand to name a control that cannot take the focus: help by pointer has to
             // follow the control named here.
             HELPINFO info{sizeof info, HELPINFO_WINDOW, IDC_REPORT_GROUP, group, 0, {5, 5}};
             SendMessageW(page, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
             SendMessageW(page, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(group), 0);
             // Waits for painting, which makes About the current page. Without that the fax page's
             // table would still be given.
             HWND about = ShowPage(sheet, 1);
             SendMessageW(about, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(about), 0);
             Press(sheet, PSBTN_CANCEL);
           });
  ASSERT_EQ(gHelpCalls.size(), 3u);
  EXPECT_EQ(gHelpCalls[0].command, static_cast<UINT>(HELP_WM_HELP));
  // The address is read after the sheet has closed. That works because the tables are static and
  // their module is still loaded.
  EXPECT_EQ(Pairs(gHelpCalls[0].data), Pairs(reinterpret_cast<ULONG_PTR>(FaxPageHelpIds())));
  EXPECT_EQ(gHelpCalls[1].command, static_cast<UINT>(HELP_CONTEXTMENU));
  EXPECT_EQ(Pairs(gHelpCalls[1].data), Pairs(reinterpret_cast<ULONG_PTR>(FaxPageHelpIds())));
  EXPECT_EQ(gHelpCalls[2].command, static_cast<UINT>(HELP_CONTEXTMENU));
  EXPECT_EQ(Pairs(gHelpCalls[2].data), Pairs(reinterpret_cast<ULONG_PTR>(AboutPageHelpIds())));
}

TEST_P(PagesSheet, PagesKeepTheirDataAndTheHostsPageAndForwardHostMessages) {
  TestHost host(table_, 3, 1);
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = CurrentPage(sheet);
             EXPECT_NE(GetPropW(page, L"QPANEL"), nullptr);
             EXPECT_NE(GetPropW(page, L"PX_UI_PS"), nullptr);
             // The answers match the page's descriptor: 4591 gives its help id and 4592 its sheet
             // flags, here 111 and 3.
             EXPECT_EQ(SendMessageW(page, 4591, 0, 0), 111);  // the host's page answers
             EXPECT_EQ(SendMessageW(page, 4592, 0, 0), 3);
             HWND about = ShowPage(sheet, 1);
             EXPECT_EQ(GetPropW(about, L"QPANEL"), nullptr);  // only the fax page has data
             EXPECT_EQ(SendMessageW(about, 4591, 0, 0), 10000);
             EXPECT_EQ(SendMessageW(about, 4592, 0, 0), 3);
             Press(sheet, PSBTN_CANCEL);
           });
  // The printer's properties show the About page of sheet flags 1.
  RunModal([&] { return host.Show(SheetKind::kPrinter).sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND about = CurrentPage(sheet);
             EXPECT_EQ(GetPropW(about, L"QPANEL"), nullptr);
             EXPECT_EQ(SendMessageW(about, 4591, 0, 0), 10000);
             // The flags 1 show that this is the second About entry, not the one with flags 3 seen
             // above.
             EXPECT_EQ(SendMessageW(about, 4592, 0, 0), 1);
             Press(sheet, PSBTN_CANCEL);
           });
}

TEST_P(PagesSheet, TheAboutPagePaintsItsPictureAtItsPlace) {
  // Without a fax module About is the first page, so its tab index below is 0.
  TestHost host(table_, 3, 0);
  HBITMAP picture = LoadBitmapW(module_, MAKEINTRESOURCEW(IDB_ABOUT));
  ASSERT_NE(picture, nullptr);
  BITMAP bm{};
  GetObjectW(picture, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 317);
  EXPECT_EQ(bm.bmHeight, 128);
  HDC memory = CreateCompatibleDC(nullptr);
  // GetPixel works on a device context, so the bitmap is selected into one. The previous object is
  // kept because a bitmap must be deselected before it is deleted.
  HGDIOBJ old = SelectObject(memory, picture);
  int compared = 0, differing = 0;
  COLORREF outside = 0, leftEdge = 0;
  RunModal([&] { return host.Show().sheetResult; },
           [&] {
             HWND sheet = Sheet();
             HWND page = ShowPage(sheet, 0);
             RECT client;
             GetClientRect(page, &client);
             // The left edge lies 162 pixels left of the middle, not half the picture's width. In
             // a client area 400 wide it is at 200 - 162 = 38.
             const int left = client.right / 2 - 162, top = 20;
             HDC dc = GetDC(page);
             // Comparing each third pixel both ways gives 43 rows of 106, or 4558 pixels.
             for (int y = 0; y < 128; y += 3) {
               for (int x = 0; x < 317; x += 3) {
                 ++compared;
                 if (GetPixel(dc, left + x, top + y) != GetPixel(memory, x, y)) ++differing;
               }
             }
             leftEdge = GetPixel(dc, left, top + 64);
             // One pixel to the left of the picture: if this had the edge's colour, a picture
             // drawn one pixel too far left could go unnoticed.
             outside = GetPixel(dc, left - 1, top + 64);
             ReleaseDC(page, dc);
             Press(sheet, PSBTN_CANCEL);
           });
  const COLORREF pictureEdge = GetPixel(memory, 0, 64);
  SelectObject(memory, old);
  DeleteDC(memory);
  DeleteObject(picture);
  // Guards the next check, which would also pass if nothing had been compared.
  EXPECT_GT(compared, 4000);
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(leftEdge, pictureEdge);
  EXPECT_NE(outside, pictureEdge);  // the picture starts exactly there
}

// What OK leaves in the settings record is what the render add-on writes into the job.
TEST_P(PagesSheet, OkReachesTheRenderAddonsFaxLinesCancelDoesNot) {
  RenderAddon render;
  std::string error;
  ASSERT_TRUE(render.Load(KV_DELIVERABLES_DIR "\\KVAREN.DLL", &error)) << error;
  JobOptions options;
  // These options and the recipient give the render add-on a fax job to write, so that the fax
  // lines appear in its output.
  options.host.jobMode = 3;
  FaxRecipient r = EmptyFaxRecipient();
  std::strcpy(r.name, "Ana");
  std::strcpy(r.faxNumber, "5551234");
  options.recipients = {r};
  // Each press gets a fresh host from the same options, so what OK stored cannot reach the Cancel
  // run.
  for (int press : {PSBTN_OK, PSBTN_CANCEL}) {
    TestHost host(table_, 3, 1, render.table(), options);
    RunModal([&] { return host.Show().sheetResult; },
             [&] {
               HWND sheet = Sheet();
               HWND page = CurrentPage(sheet);
               Click(page, IDC_RES_ULTRAFINE);
               Click(page, IDC_REPORT_NONE);
               Click(page, IDC_SEND_HEADER);
               Press(sheet, press);
             });
    // Rendered from the job after the sheet has closed, so the stream shows what the record holds
    // then.
    const std::string stream = RenderPrefsStream(host.job, render, options);
    // One string holds all three lines, so their order and adjacency are checked as well. The
    // clicks stored 3, 2 and 0, which appear as ULTRAFINE, OFF and OFF.
    const char* ok =
        "@PJL ORBSND FAXRES = ULTRAFINE\r\n@PJL ORBSND TXRPT = OFF\r\n@PJL ORBSND TXHDR = OFF\n";
    const char* untouched =
        "@PJL ORBSND FAXRES = FINE\r\n@PJL ORBSND TXRPT = ONERROR\r\n@PJL ORBSND TXHDR = ON\n";
    const std::string want = press == PSBTN_OK ? ok : untouched;
    EXPECT_NE(stream.find(want), std::string::npos) << press << "\n" << stream;
  }
}

// Runs every test above twice, once on the linked pages and once on the built DLL, so both have to
// behave alike.
INSTANTIATE_TEST_SUITE_P(Pages, PagesSheet, ::testing::Values(Pages::kLinked, Pages::kAddon),
                         [](const auto& info) {
                           // Gives the two runs readable names in place of the indexes 0 and 1. A
                           // test name may hold only letters, digits and underscores.
                           return info.param == Pages::kLinked ? "Linked" : "UiAddon";
                         });
