// The entry dialogs as the UI add-ons ship them (KVAUI.DLL and KVBUI.DLL, and this test
// program, which carries the same resource part): every template control with its id,
// kind, text and style, the separator bitmap, and the exported procedures at work on the
// add-on's own templates: the kind of a new entry, the individual's edit form over an owner
// that is no directory list, and the recipient dialog's details in the show form.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "testing/iat_hook.h"
#include "testing/resource_reader/resource_reader.h"
#include "testing/uidriver/uidriver.h"
#include "ui/directory/entry_dialogs_ids.h"
#include "ui/directory/entry_dialogs_test_support.h"
#include "ui/fax/fax_dialogs_ids.h"

using namespace ui_driver;
using resource_reader::DialogTemplate;

namespace {

// One row of a template table. Rows stand in the order of the template's own items, because
// ExpectControls pairs them by position; adding or moving a control in a template means the same
// change here.
struct Expected {
  int id;
  const wchar_t* className;
  DWORD style;  // bits that must be set
  const wchar_t* text;
  bool visible = true;
};

constexpr DWORD kEdit = ES_AUTOHSCROLL;
// LBS_NOTIFY is what makes a list send LBN_DBLCLK to its dialog, and LBS_EXTENDEDSEL lets several
// entries be picked at once; the dialogs' double-click and multiple add and delete depend on them.
constexpr DWORD kList = LBS_NOTIFY | LBS_EXTENDEDSEL;

// The fax number has two edits: the narrow one beside the settings button starts visible and the
// wide one hidden. The edit form keeps that arrangement and the show form swaps it, so a template
// in which both started visible would show the number twice.
const std::vector<Expected> kIndividual = {
    {IDC_IND_NAME_LABEL, L"Static", SS_LEFT, L"Nome:"},
    {IDC_IND_NAME, L"Edit", kEdit, L""},
    {IDC_IND_COMPANY_LABEL, L"Static", SS_LEFT, L"Empresa:"},
    {IDC_IND_COMPANY, L"Edit", kEdit, L""},
    {IDC_IND_FAX_LABEL, L"Static", SS_LEFT, L"Núm. Fax:"},
    {IDC_IND_FAX, L"Edit", kEdit, L""},
    {IDC_IND_FAX_WIDE, L"Edit", kEdit, L"", false},
    {IDC_IND_COMM, L"Button", BS_PUSHBUTTON, L"Config. &Comunic..."},
    {IDC_IND_PHONE_LABEL, L"Static", SS_LEFT, L"Núm. Tel:"},
    {IDC_IND_PHONE, L"Edit", kEdit, L""},
    {IDC_IND_EMAIL_LABEL, L"Static", SS_LEFT, L"E-Mail:"},
    {IDC_IND_EMAIL, L"Edit", kEdit, L""},
    {IDC_IND_MEMO_LABEL, L"Static", SS_LEFT, L"Memo:"},
    {IDC_IND_MEMO, L"Edit", ES_MULTILINE | ES_WANTRETURN | WS_VSCROLL, L""},
    {IDOK, L"Button", BS_DEFPUSHBUTTON, L"OK"},
    {IDCANCEL, L"Button", BS_PUSHBUTTON, L"Cancelar"},
    {IDC_IND_HELP, L"Button", BS_PUSHBUTTON, L"Ajuda"},
};

const std::vector<Expected> kKind = {
    {-1, L"Button", BS_GROUPBOX, L"Tipo de Entrada"},
    {IDC_KIND_INDIVIDUAL, L"Button", BS_AUTORADIOBUTTON, L"&Individual"},
    {IDC_KIND_GROUP, L"Button", BS_AUTORADIOBUTTON, L"&Grupo"},
    {IDOK, L"Button", BS_DEFPUSHBUTTON, L"OK"},
    {IDCANCEL, L"Button", BS_PUSHBUTTON, L"Cancelar"},
};

// The default button here is the one that adds members, not OK, so Enter in the type-ahead edit
// adds the selected candidates instead of closing the dialog. LBS_WANTKEYBOARDINPUT on the members
// list makes it pass key presses to the dialog, which is how Del can reach it.
const std::vector<Expected> kGroup = {
    {-1, L"Static", SS_LEFT, L"Nome &Grupo:"},
    {IDC_GRP_NAME, L"Edit", kEdit, L""},
    {-1, L"Static", SS_LEFT, L"Digite um nome ou selecione-o na lista:"},
    {IDC_GRP_TYPE_AHEAD, L"Edit", kEdit, L""},
    {IDC_GRP_CANDIDATES, L"ListBox", kList | LBS_SORT, L""},
    {IDC_GRP_PROPERTIES, L"Button", BS_PUSHBUTTON, L"&Propriedades"},
    {IDC_GRP_ADD, L"Button", BS_DEFPUSHBUTTON, L"P&ara->"},
    {IDC_GRP_MEMBERS_LABEL, L"Static", SS_LEFT, L"&Membros do Grupo:"},
    {IDC_GRP_MEMBERS, L"ListBox", kList | LBS_WANTKEYBOARDINPUT, L""},
    {IDC_GRP_REMOVE, L"Button", BS_PUSHBUTTON, L"&Excluir"},
    {IDOK, L"Button", BS_PUSHBUTTON, L"OK"},
    {IDCANCEL, L"Button", BS_PUSHBUTTON, L"Cancelar"},
    {IDC_GRP_HELP, L"Button", BS_PUSHBUTTON, L"Ajuda"},
};

// The single closing button has the id IDCANCEL and is also the default, so Esc and Enter in the
// type-ahead edit both close this dialog; it has no OK because it returns nothing to store.
const std::vector<Expected> kMembers = {
    {IDC_GRP_NAME, L"Static", SS_LEFT, L"", false},
    {-1, L"Static", SS_LEFT, L"Digite um nome ou selecione-o na lista:"},
    {IDC_GRP_TYPE_AHEAD, L"Edit", kEdit, L""},
    {IDC_GRP_CANDIDATES, L"ListBox", kList | LBS_SORT, L""},
    {IDC_GRP_PROPERTIES, L"Button", BS_PUSHBUTTON, L"&Propriedades"},
    {IDCANCEL, L"Button", BS_DEFPUSHBUTTON, L"Fechar"},
};

// Compares a loaded template with its table, item by item. The size assertion comes first because
// the loop indexes both vectors with the same counter; on failure it leaves this helper and the
// caller goes on with its next template.
void ExpectControls(const DialogTemplate& dlg, const std::vector<Expected>& expected) {
  ASSERT_EQ(expected.size(), dlg.items.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const resource_reader::DialogItem& item = dlg.items[i];
    SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(e.id));
    EXPECT_EQ(e.id, item.id);
    EXPECT_EQ(e.className, item.className);
    EXPECT_EQ(e.text, item.text);
    // Masking with the expected bits checks presence, not absence: further bits in the template
    // pass, and an expected style of 0, such as SS_LEFT, matches anything.
    EXPECT_EQ(e.style, item.style & e.style);
    if (e.className == std::wstring(L"Button")) {  // the kind lives in the low bits
      // Button kinds are numbers, not separate flags, so the mask above is not enough: an expected
      // BS_DEFPUSHBUTTON (1) would also accept a BS_AUTORADIOBUTTON (9), as 9 & 1 is 1. Comparing
      // the whole low nibble tells them apart.
      EXPECT_EQ(e.style & 0xF, item.style & 0xF);
    }
    EXPECT_EQ(e.visible, (item.style & WS_VISIBLE) != 0);
  }
}

// The module under test: 'A' or 'B' for that variant's UI add-on, 0 for this program.
class EntryTemplates : public ::testing::TestWithParam<char> {
 protected:
  // Picks the module whose resources are read. For 0 it is this program's own handle, which must
  // not be freed, so `loaded_` stays null in that case.
  void SetUp() override {
    if (GetParam() == 0) {
      module_ = GetModuleHandleW(nullptr);
      return;
    }
    std::wstring path = L"" KV_DELIVERABLES_DIR "\\KVAUI.DLL";
    // The file name has nine characters, so seven from the end is its third, the variant letter:
    // 'B' turns KVAUI.DLL into KVBUI.DLL. A file name of another length needs another offset.
    path[path.size() - 7] = static_cast<wchar_t>(GetParam());
    // Mapped as a data file, the add-on gives access to its resources without its start-up code
    // running; its exports cannot be called through this handle.
    loaded_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(nullptr, loaded_);
    module_ = loaded_;
  }
  void TearDown() override {
    if (loaded_) FreeLibrary(loaded_);
  }
  // A missing template is recorded as a failure and an empty one returned, so the caller runs on
  // into a size mismatch instead of reading an empty optional. An ASSERT is not possible here, as
  // it needs a function returning void.
  DialogTemplate Load(int id) {
    auto dlg = resource_reader::LoadDialogTemplate(module_, MAKEINTRESOURCEW(id), LANG_NEUTRAL);
    EXPECT_TRUE(dlg) << "template " << id;
    return dlg.value_or(DialogTemplate{});
  }

  HMODULE module_ = nullptr;
  // Set just when SetUp loaded the library itself, and so the one handle TearDown frees; `module_`
  // is a plain copy used for reading.
  HMODULE loaded_ = nullptr;
};

TEST_P(EntryTemplates, EveryControlWithItsIdKindTextAndStyle) {
  const struct {
    int id;
    const wchar_t* caption;
    const std::vector<Expected>& controls;
  } templates[] = {{IDD_ENTRY_INDIVIDUAL, L"", kIndividual},
                   {IDD_ENTRY_KIND, L"Nova Entrada", kKind},
                   {IDD_ENTRY_GROUP, L"", kGroup},
                   {IDD_GROUP_MEMBERS, L"", kMembers}};
  for (const auto& t : templates) {
    SCOPED_TRACE("template " + std::to_string(t.id));
    const DialogTemplate dlg = Load(t.id);
    // Three captions are empty in the resource because the dialogs get theirs at run time, when it
    // is known whether an entry is new or edited; the tests further down find those windows by
    // that run-time title.
    EXPECT_EQ(t.caption, dlg.caption);
    const DWORD frame = DS_MODALFRAME | WS_CAPTION | WS_POPUP;
    EXPECT_EQ(frame, dlg.style & frame);
    ExpectControls(dlg, t.controls);
  }
  // The members list of the group dialog keeps the group's order; the others sort.
  const DialogTemplate group = Load(IDD_ENTRY_GROUP);
  ASSERT_NE(group.Item(IDC_GRP_MEMBERS), nullptr);
  // ExpectControls cannot see a bit that is set but unwanted, so the absence of LBS_SORT is
  // checked on its own. With that style the members would come back in alphabetical order and be
  // stored so.
  EXPECT_EQ(group.Item(IDC_GRP_MEMBERS)->style & LBS_SORT, 0u);
  // 701 of the members dialog marks it and is never seen.
  const DialogTemplate members = Load(IDD_GROUP_MEMBERS);
  ASSERT_NE(members.Item(IDC_GRP_NAME), nullptr);
  EXPECT_EQ(members.Item(IDC_GRP_NAME)->cx, 0);
  EXPECT_EQ(members.Item(IDC_GRP_NAME)->cy, 0);
}

// A bitmap resource starts directly with its BITMAPINFOHEADER, without the header a .bmp file has,
// and at 24 bits a pixel no color table follows, so the pixels begin right after `biSize` bytes.
TEST_P(EntryTemplates, SeparatorBitmapIsAGrayRowOverAWhiteRow) {
  const std::vector<BYTE> bytes = resource_reader::ResourceBytes(
      module_, RT_BITMAP, MAKEINTRESOURCEW(IDB_ENTRY_SEPARATOR), LANG_NEUTRAL);
  ASSERT_GE(bytes.size(), sizeof(BITMAPINFOHEADER));
  BITMAPINFOHEADER header;
  std::memcpy(&header, bytes.data(), sizeof header);
  EXPECT_EQ(header.biWidth, 800);
  EXPECT_EQ(header.biHeight, 2);  // bottom-up: the white row is stored first
  ASSERT_EQ(header.biBitCount, 24);
  // A row is 800 * 3 = 2400 bytes, already a multiple of four, so no padding is added and two rows
  // make 4800. A width such as 801 would bring padding and break this sum and the row pointers
  // below.
  ASSERT_EQ(bytes.size(), header.biSize + 2u * 800u * 3u);
  const BYTE* bottom = bytes.data() + header.biSize;
  const BYTE* top = bottom + 800 * 3;
  // Runs over bytes, not pixels: equal values in all three channels make the colors pure white and
  // RGB(128, 128, 128), which the painting tests look for on the screen.
  for (int x = 0; x < 800 * 3; ++x) {
    ASSERT_EQ(bottom[x], 255) << "byte " << x;
    ASSERT_EQ(top[x], 128) << "byte " << x;
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, EntryTemplates, ::testing::Values('A', 'B', 0),
                         [](const ::testing::TestParamInfo<char>& info) {
                           // googletest accepts letters, digits and underscores in these names and
                           // needs them to differ, so the 0 parameter, which is no printable
                           // character, gets a word of its own; 'A' gives KVAUI.
                           return info.param == 0 ? std::string("TestProgram")
                                                  : std::string("KV") + info.param + "UI";
                         });

// ---- the shipped procedures ----

BOOL WINAPI FakeWinHelp(HWND, LPCWSTR, UINT command, ULONG_PTR data) {
  // Stands in for WinHelpW: it notes the command and its data for the tests to compare and opens
  // no help window. TRUE tells the dialog that help was shown.
  entry_test::Calls().help.push_back({command, data});
  return TRUE;
}

// Loads an add-on as a running library, unlike the fixture above, and calls the dialog procedures
// it exports. Each test gets a newly loaded library, an empty list of help calls and no directory
// files left by an earlier test.
class ShippedEntryDialogs : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    std::wstring path = L"" KV_DELIVERABLES_DIR "\\KVAUI.DLL";
    path[path.size() - 7] = static_cast<wchar_t>(GetParam());
    addon_ = LoadLibraryW(path.c_str());
    ASSERT_NE(nullptr, addon_);
    // The replacement goes into the add-on's import table, so it catches the calls made by the
    // add-on's code. If it did not take hold, the help buttons would start the real help viewer,
    // hence the assertion that follows.
    help_ = std::make_unique<ScopedImportPatch>(addon_, "user32.dll", "WinHelpW",
                                                reinterpret_cast<void*>(&FakeWinHelp));
    ASSERT_TRUE(help_->active());
    entry_test::Calls().help.clear();
    // The recipient dialog starts on a new, empty default directory.
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    // The results of the deletions are ignored, since a file that is not there is the wanted
    // state. They go by whatever directory GetWindowsDirectoryW returns, so an existing default
    // directory there is lost when these tests run.
    for (const wchar_t* name : {L"\\RFD.INI", L"\\DEFAULT.RFD", L"\\DEFAULT.TMP"}) {
      DeleteFileW((std::wstring(windows) + name).c_str());
    }
  }
  void TearDown() override {
    // The patch lies in the add-on's memory and has to be undone while the library is still
    // loaded; after FreeLibrary that memory may be gone.
    help_.reset();
    if (addon_) FreeLibrary(addon_);
  }
  // Looks up an exported dialog procedure. It can just record a failure and return null, being a
  // function with a result, so each test asserts the pointer again before it opens a dialog with
  // it.
  DLGPROC Proc(const char* name) {
    auto proc = reinterpret_cast<DLGPROC>(reinterpret_cast<void*>(GetProcAddress(addon_, name)));
    EXPECT_NE(proc, nullptr) << name << " is not exported";
    return proc;
  }
  // Passing `addon_` as the instance takes the template from the add-on and not from this program,
  // which carries templates with the same ids. The call blocks until the dialog ends and returns
  // the value it ended with.
  INT_PTR Show(int templateId, HWND owner, DLGPROC proc) {
    return DialogBoxParamW(addon_, MAKEINTRESOURCEW(templateId), owner, proc, 0);
  }

  HMODULE addon_ = nullptr;
  std::unique_ptr<ScopedImportPatch> help_;
};

TEST_P(ShippedEntryDialogs, NewEntryKindEndsWith500Or501) {
  DLGPROC proc = Proc("NewEntryDlgProc");
  ASSERT_NE(proc, nullptr);
  // A `pick` of 0 leaves the radio buttons as the dialog opened them, so the first case shows that
  // Individual is preselected and yields 500. The last case picks a kind and cancels, and gets
  // IDCANCEL (2) in place of a kind.
  const struct {
    int pick, button;
    INT_PTR result;
  } cases[] = {{0, IDOK, 500}, {IDC_KIND_GROUP, IDOK, 501}, {IDC_KIND_INDIVIDUAL, IDCANCEL, 2}};
  for (const auto& c : cases) {
    const INT_PTR result = RunModal([&] { return Show(IDD_ENTRY_KIND, nullptr, proc); },
                                    [&] {
                                      HWND dlg = WaitForWindow(L"Nova Entrada");
                                      ASSERT_NE(dlg, nullptr);
                                      EXPECT_TRUE(IsChecked(dlg, IDC_KIND_INDIVIDUAL));
                                      if (c.pick != 0) Click(dlg, c.pick);
                                      Click(dlg, c.button);
                                    });
    EXPECT_EQ(result, c.result);
  }
}

// Opened for no directory list (the add-on's working `state` is 0 here), the edit form
// keeps name and number; Cancel in the communication settings restores what was there.
TEST_P(ShippedEntryDialogs, IndividualEditFormOverAnotherList) {
  DLGPROC proc = Proc("EditDBInfoDlgProc");
  ASSERT_NE(proc, nullptr);
  entry_test::WithOwner(entry_test::kOwnerTemplate, [&](HWND owner) {
    // The dialog runs on the owner's thread while this one drives it, so the result crosses in an
    // atomic. It may be read once Wait() has succeeded; until then -1 marks it as not set.
    std::atomic<INT_PTR> result{-1};
    entry_test::OnOwner open(owner, [&](HWND o) { result = Show(IDD_ENTRY_INDIVIDUAL, o, proc); });
    HWND dlg = WaitForWindow(L"Nova Entrada de Indivíduo");
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(entry_test::IsReadOnly(dlg, IDC_IND_NAME));
    EXPECT_TRUE(entry_test::IsReadOnly(dlg, IDC_IND_FAX));
    EXPECT_FALSE(entry_test::IsReadOnly(dlg, IDC_IND_COMPANY));
    EXPECT_TRUE(IsVisible(dlg, IDC_IND_FAX));
    EXPECT_FALSE(IsVisible(dlg, IDC_IND_FAX_WIDE));
    EXPECT_EQ(GetText(dlg, IDCANCEL), L"Cancelar");
    Click(dlg, IDC_IND_COMM);
    HWND comm = WaitForWindow(L"Configuração da Comunicação");
    ASSERT_NE(comm, nullptr);
    EXPECT_EQ(ListItems(comm, IDC_COMM_MODE),
              (std::vector<std::wstring>{L"G3 - Auto", L"F4800", L"G4 - Auto"}));
    SelectListItem(comm, IDC_COMM_MODE, 2);
    Click(comm, IDC_COMM_SECURE);
    Click(comm, IDCANCEL);
    // The next search goes by the same caption, so the first settings window must be gone before
    // the button is clicked again, or the closing window could be found in place of the new one.
    WaitUntil([&] { return !IsWindow(comm); });
    Click(dlg, IDC_IND_COMM);
    comm = WaitForWindow(L"Configuração da Comunicação");
    ASSERT_NE(comm, nullptr);
    // Index 0 is "G3 - Auto", the mode before index 2 was picked; together with the unchecked box
    // it shows that the cancelled choice was not kept in the working records.
    EXPECT_EQ(ListSelection(comm, IDC_COMM_MODE), std::vector<int>{0});
    EXPECT_FALSE(IsChecked(comm, IDC_COMM_SECURE));
    Click(comm, IDCANCEL);
    WaitUntil([&] { return !IsWindow(comm); });
    Click(dlg, IDC_IND_HELP);
    Click(dlg, IDCANCEL);
    ASSERT_TRUE(open.Wait());
    EXPECT_EQ(result.load(), 2);
  });
  // Exactly two calls: the Help button with this dialog's topic, then HELP_QUIT when the dialog
  // closes. A third would mean that the settings dialogs, which were just cancelled, had asked for
  // help as well.
  ASSERT_EQ(entry_test::Calls().help.size(), 2u);
  EXPECT_EQ(entry_test::Calls().help[0].data, 15601u);
  EXPECT_EQ(entry_test::Calls().help[1].command, static_cast<UINT>(HELP_QUIT));
}

// The group dialog as shipped: it paints its two separator lines from the add-on's own
// bitmap, refuses '[' in the name, asks for a name and ends with 1 once it has one.
TEST_P(ShippedEntryDialogs, GroupDialogPaintsItsLinesAndNeedsAName) {
  DLGPROC proc = Proc("EditDBGrpDlgProc");
  ASSERT_NE(proc, nullptr);
  entry_test::WithOwner(entry_test::kOwnerTemplate, [&](HWND owner) {
    std::atomic<INT_PTR> result{-1};
    entry_test::OnOwner open(owner, [&](HWND o) { result = Show(IDD_ENTRY_GROUP, o, proc); });
    HWND dlg = WaitForWindow(L"Nova Entrada de Grupo");
    ASSERT_NE(dlg, nullptr);
    // Forces a full repaint now, and Settle lets the dialog's thread finish with it, so the pixels
    // read below are there and do not depend on when Windows would have painted.
    RedrawWindow(dlg, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    Settle(dlg);
    RECT client;
    GetClientRect(dlg, &client);
    HDC dc = GetDC(dlg);
    // Multiplying before dividing matters in integers: a client height of 270 gives rows 240 and
    // 30, while 8 / 9 first would give 0. The gray row is expected on that line and the white one
    // just below.
    for (int y : {client.bottom * 8 / 9, client.bottom / 9}) {
      EXPECT_EQ(GetPixel(dc, client.right / 2, y), RGB(128, 128, 128)) << "line at " << y;
      EXPECT_EQ(GetPixel(dc, client.right / 2, y + 1), RGB(255, 255, 255)) << "line at " << y;
    }
    ReleaseDC(dlg, dc);
    Click(dlg, IDOK);
    entry_test::ExpectBox(L"Nova Entrada de Grupo", L"Insira um nome de grupo.");
    // The brackets are dropped as they are typed because they mark a group in the lists: the name
    // Sul is displayed as [Sul].
    TypeChars(dlg, IDC_GRP_NAME, L"[Sul]");
    EXPECT_EQ(GetText(dlg, IDC_GRP_NAME), L"Sul");
    Click(dlg, IDC_GRP_HELP);
    Click(dlg, IDOK);
    ASSERT_TRUE(open.Wait());
    EXPECT_EQ(result.load(), 1);
  });
  ASSERT_EQ(entry_test::Calls().help.size(), 2u);
  EXPECT_EQ(entry_test::Calls().help[0].data, 15602u);
  EXPECT_EQ(entry_test::Calls().help[1].command, static_cast<UINT>(HELP_QUIT));
}

// The recipient dialog's details button and a double-click in its list show the details of
// a recipient stored in the directory, read-only, in the show form.
TEST_P(ShippedEntryDialogs, RecipientDetailsOpenTheShowForm) {
  DLGPROC recipient = Proc("RecipientDlgProc");
  ASSERT_NE(recipient, nullptr);
  const INT_PTR result =
      RunModal([&] { return Show(IDD_FAX_RECIPIENT, nullptr, recipient); },
               [&] {
                 HWND dlg = WaitForWindow(L"Destinatário do Fax");
                 ASSERT_NE(dlg, nullptr);
                 SetText(dlg, IDC_RCP_NAME, L"Élida");
                 SetText(dlg, IDC_RCP_NUMBER, L"123");
                 Click(dlg, IDC_RCP_ADD);
                 EXPECT_FALSE(IsEnabled(dlg, IDC_RCP_INFO));  // no directory details yet
                 Click(dlg, IDC_RCP_ADD_TO_DIR);
                 // Has to be an ASSERT: a disabled button opens nothing, and the wait for the
                 // details window would run into its time limit.
                 ASSERT_TRUE(IsEnabled(dlg, IDC_RCP_INFO));
                 // Checks the show form and closes it. It waits until the window is gone because
                 // it is used twice, and the second search for the same caption must not find the
                 // first window.
                 const auto expectShowForm = [](HWND info) {
                   EXPECT_EQ(GetText(info, IDC_IND_NAME), L"Élida");
                   EXPECT_TRUE(IsVisible(info, IDC_IND_FAX_WIDE));
                   EXPECT_EQ(GetText(info, IDC_IND_FAX_WIDE), L"123");
                   for (int id : {IDC_IND_FAX, IDC_IND_COMM, IDOK, IDC_IND_HELP}) {
                     EXPECT_FALSE(IsVisible(info, id)) << id;
                   }
                   // Hidden is not enough: a hidden button can still be reached by its access key,
                   // and the settings button has one (&C), so it must be disabled as well.
                   EXPECT_FALSE(IsEnabled(info, IDC_IND_FAX));
                   EXPECT_FALSE(IsEnabled(info, IDC_IND_COMM));
                   for (int id : {IDC_IND_NAME, IDC_IND_FAX_WIDE, IDC_IND_COMPANY, IDC_IND_PHONE,
                                  IDC_IND_EMAIL, IDC_IND_MEMO}) {
                     EXPECT_TRUE(entry_test::IsReadOnly(info, id)) << id;
                   }
                   EXPECT_EQ(GetText(info, IDCANCEL), L"Fechar");
                   Click(info, IDCANCEL);
                   WaitUntil([&] { return !IsWindow(info); });
                 };
                 Click(dlg, IDC_RCP_INFO);
                 HWND info = WaitForWindow(L"Informações do Destinatário");
                 ASSERT_NE(info, nullptr);
                 expectShowForm(info);
                 // Posted, not sent: the handler opens a modal dialog and would not return until
                 // that is closed, so SendMessageW would block this thread, the one that has to
                 // close it.
                 PostMessageW(dlg, WM_COMMAND, MAKEWPARAM(IDC_RCP_LIST, LBN_DBLCLK),
                              reinterpret_cast<LPARAM>(Control(dlg, IDC_RCP_LIST)));
                 info = WaitForWindow(L"Informações do Destinatário");
                 ASSERT_NE(info, nullptr);
                 expectShowForm(info);
                 Click(dlg, IDCANCEL);
               });
  // Cancel in the recipient dialog yields 0, unlike the entry dialogs, which end with IDCANCEL
  // (2).
  EXPECT_EQ(result, 0);
}

// There is no 0 here as in the template suite: these tests fetch the procedures from an add-on's
// exports.
INSTANTIATE_TEST_SUITE_P(Addons, ShippedEntryDialogs, ::testing::Values('A', 'B'),
                         [](const ::testing::TestParamInfo<char>& info) {
                           return std::string("KV") + info.param + "UI";
                         });

}  // namespace
