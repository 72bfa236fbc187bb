// The language module's dialog templates: present under language 1033, with the captions and
// controls the host relies on, custom controls of the variant's core module with well-formed
// spinner texts, "#n" texts that name real strings, and templates that Windows can build.
#include <cwctype>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "langres/lang_ids.h"
#include "langres/lang_test_util.h"
#include "testing/resource_reader/resource_reader.h"

using lang_test::kLanguage;
using lang_test::Module;
using resource_reader::DialogItem;
using resource_reader::DialogTemplate;

namespace {

// The name may be a resource number packed into a pointer, so it must go through Name() before it
// is printed or used as a key.
struct DialogCase {
  LPCWSTR name;
  const wchar_t* caption;  // as the user sees it, "#n" resolved
};

// This table drives the loading, the caption test and the window test. The control checks go
// through the loaded dialogs, so a dialog that is not listed here is not examined by them either.
const DialogCase kDialogs[] = {
    {L"ABOUTBOX", L"Sobre"},
    {MAKEINTRESOURCEW(IDD_LANG_PAPER), L"Papel/Saída"},
    {MAKEINTRESOURCEW(IDD_LANG_DOWNLOAD), L"Fazer download..."},
    {MAKEINTRESOURCEW(IDD_LANG_OUTPUT), L"Opções de Saída"},
    {MAKEINTRESOURCEW(IDD_LANG_DELETE_OVERLAYS), L"Excluir todas as sobreposições de página"},
    {MAKEINTRESOURCEW(IDD_LANG_GRAPHICS), L"Gráficos"},
    {MAKEINTRESOURCEW(IDD_LANG_JUNK), L"Junk Dialog"},
    {MAKEINTRESOURCEW(IDD_LANG_LAYOUT), L"Layout"},
    {MAKEINTRESOURCEW(IDD_LANG_HALFTONE), L"Ajuste de Meio-tom Personalizado"},
    {MAKEINTRESOURCEW(IDD_LANG_PRINTER), L"Impressora"},
    {MAKEINTRESOURCEW(IDD_LANG_ADV_OPTIMISATION), L"Advanced Optimisation"},
    {MAKEINTRESOURCEW(IDD_LANG_OVERLAYS), L"Sobreposições"},
    {MAKEINTRESOURCEW(IDD_LANG_CUSTOM_JPEG), L"Custom JPEG"},
    {MAKEINTRESOURCEW(IDD_LANG_CUSTOM_PAPER), L"Tamanho do Papel Personalizado"},
    {MAKEINTRESOURCEW(IDD_LANG_WATERMARKS), L"Marcas d'água"},
};

// A packed number such as 1000 becomes "1000" and must not be read as a string pointer. Real names
// are narrowed character by character, which suits plain ASCII names such as ABOUTBOX.
std::string Name(LPCWSTR name) {
  if (IS_INTRESOURCE(name)) return std::to_string(reinterpret_cast<ULONG_PTR>(name));
  return std::string(name, name + wcslen(name));
}

// A text "#n" names string n of the module; any other text stands for itself.
bool IsStringReference(const std::wstring& text, UINT* id) {
  // A lone "#" is ordinary text. `id` is written only when the result is true, so callers must not
  // read it otherwise.
  if (text.size() < 2 || text[0] != L'#') return false;
  for (size_t i = 1; i < text.size(); ++i)
    if (!iswdigit(text[i])) return false;
  *id = static_cast<UINT>(std::stoul(text.substr(1)));
  return true;
}

// Gives six numbers for "1,999,1,0,0,1007". One part that is not a whole number empties the
// result, so the caller's check of the size catches it.
std::vector<long> SplitNumbers(const std::wstring& text) {
  std::vector<long> numbers;
  std::wstringstream in(text);
  std::wstring part;
  while (std::getline(in, part, L',')) {
    wchar_t* end = nullptr;
    long v = wcstol(part.c_str(), &end, 10);
    // "5x" is caught by the character at which parsing stopped. An empty part needs its own test,
    // because parsing stops at its terminator and would look like a valid 0.
    if (part.empty() || *end != 0) return {};
    numbers.push_back(v);
  }
  return numbers;
}

// FALSE leaves each message to the default dialog handling.
INT_PTR CALLBACK IgnoreMessages(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Loads the module of one variant and parses its strings and listed dialogs anew for each test. A
// fatal failure in SetUp keeps the test body from running, so the tests can look up listed dialogs
// without checking that they loaded.
class LangDialogs : public lang_test::PerVariant {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, module_.get());
    strings_ = resource_reader::LoadStringTable(module_.get(), kLanguage);
    for (const DialogCase& c : kDialogs) {
      auto dlg = resource_reader::LoadDialogTemplate(module_.get(), c.name, kLanguage);
      ASSERT_TRUE(dlg) << "dialog " << Name(c.name) << " is missing or malformed";
      dialogs_.emplace(Name(c.name), *dlg);
    }
  }
  // Takes numbered dialogs only, and at() throws for a number missing from kDialogs. The about box
  // is looked up by its name instead.
  const DialogTemplate& Dialog(int id) { return dialogs_.at(std::to_string(id)); }
  // The [] lookup adds an empty string for an unknown number, so strings_ cannot be used to find
  // missing strings after a call. EveryStringReferenceNamesAString therefore asks the map
  // directly.
  std::wstring Resolve(const std::wstring& text) {
    UINT id;
    return IsStringReference(text, &id) ? strings_[id] : text;
  }

  // Mapping as a data file is enough to read resources and does not run the module's entry
  // routine.
  Module module_{GetParam(), LOAD_LIBRARY_AS_DATAFILE};
  std::map<UINT, std::wstring> strings_;
  std::map<std::string, DialogTemplate> dialogs_;
};

}  // namespace

TEST_P(LangDialogs, EveryDialogHasItsCaption) {
  for (const DialogCase& c : kDialogs)
    EXPECT_EQ(c.caption, Resolve(dialogs_.at(Name(c.name)).caption)) << Name(c.name);
  // The loop above would also accept captions written out in the template, so these two are
  // compared unresolved to keep them as string references.
  EXPECT_EQ(L"#7045", Dialog(IDD_LANG_PAPER).caption);
  EXPECT_EQ(L"#7073", Dialog(IDD_LANG_HALFTONE).caption);
}

TEST_P(LangDialogs, PaperPageCarriesTheJobTypeAndHeldJobControls) {
  const DialogTemplate& page = Dialog(IDD_LANG_PAPER);
  struct Expected {
    int id;
    const wchar_t* className;
    const wchar_t* text;  // null: not checked
  };
  // The table below keeps a pointer into this string, so it has to outlive the loop.
  const std::wstring spinner = lang_test::CorePrefix(GetParam()) + L"SPINNER";
  // The spinner text gives lowest value, highest value, step, two zeros and the id of its edit
  // control; 1007 is IDC_PAPER_COPIES in this same table.
  const Expected expected[] = {
      {IDC_PAPER_JOBTYPE, L"ComboBox", nullptr},
      {IDC_PAPER_SECURE_SETTINGS, L"Button", L"#7052"},
      {IDC_PAPER_SAMPLE_SETTINGS, L"Button", L"#7054"},
      {IDC_PAPER_COPIES, L"Edit", nullptr},
      {IDC_PAPER_COPIES_SPIN, spinner.c_str(), L"1,999,1,0,0,1007"},
      {IDC_PAPER_CUSTOM_SIZE, L"Button", nullptr},
      {IDC_RESTORE_DEFAULTS, L"Button", L"#7031"},
  };
  for (const Expected& e : expected) {
    const DialogItem* item = page.Item(e.id);
    ASSERT_NE(nullptr, item) << "control " << e.id;
    EXPECT_EQ(e.className, item->className) << "control " << e.id;
    if (e.text) {
      EXPECT_EQ(e.text, item->text) << "control " << e.id;
    }
  }
  // The ampersand marks the access key and is part of the stored string.
  EXPECT_EQ(L"Restaurar &Padrões", Resolve(page.Item(IDC_RESTORE_DEFAULTS)->text));
}

TEST_P(LangDialogs, OtherNamedControlsArePresent) {
  const DialogTemplate& about = dialogs_.at("ABOUTBOX");
  ASSERT_NE(nullptr, about.Item(IDC_ABOUT_VERSIONS));
  EXPECT_EQ(L"ListBox", about.Item(IDC_ABOUT_VERSIONS)->className);
  ASSERT_NE(nullptr, about.Item(IDC_ABOUT_IMAGE));
  EXPECT_EQ(lang_test::CorePrefix(GetParam()) + L"IMAGE", about.Item(IDC_ABOUT_IMAGE)->className);
  ASSERT_NE(nullptr, about.Item(IDOK));
  EXPECT_EQ(L"OK", about.Item(IDOK)->text);
  int groups = 0;
  // The low four bits of a button's style hold its type, so they are masked out before the
  // comparison; the other bits are independent flags.
  for (const DialogItem& item : about.items)
    if (item.className == L"Button" && (item.style & 0xF) == BS_GROUPBOX) ++groups;
  EXPECT_GE(groups, 2);

  ASSERT_NE(nullptr, Dialog(IDD_LANG_DOWNLOAD).Item(IDC_DOWNLOAD_ID_SPIN));
  // 1506 is IDC_DOWNLOAD_ID, the edit control that this spinner serves.
  EXPECT_EQ(L"1,32000,1,0,0,1506", Dialog(IDD_LANG_DOWNLOAD).Item(IDC_DOWNLOAD_ID_SPIN)->text);
  ASSERT_NE(nullptr, Dialog(IDD_LANG_LAYOUT).Item(IDC_LAYOUT_ZOOM_SPIN));
  EXPECT_EQ(L"50,400,1,0,0,4028", Dialog(IDD_LANG_LAYOUT).Item(IDC_LAYOUT_ZOOM_SPIN)->text);
  ASSERT_NE(nullptr, Dialog(IDD_LANG_OUTPUT).Item(IDC_OUTPUT_MONITOR));
  EXPECT_EQ(L"Optimisation", Dialog(IDD_LANG_GRAPHICS).Item(3022)->text);

  // The exact number of controls is fixed here, so adding or removing one in this template needs a
  // change to the test.
  EXPECT_EQ(64u, Dialog(IDD_LANG_CUSTOM_PAPER).items.size());
  const DialogTemplate& junk = Dialog(IDD_LANG_JUNK);
  ASSERT_EQ(3u, junk.items.size());
  // Each button measures one dialog unit in both directions.
  for (const DialogItem& button : junk.items) {
    EXPECT_EQ(L"Button", button.className);
    EXPECT_EQ(1, button.cx);
    EXPECT_EQ(1, button.cy);
  }
}

TEST_P(LangDialogs, CustomControlsUseTheVariantsCoreClasses) {
  const std::wstring own = lang_test::CorePrefix(GetParam());
  const std::wstring otherPrefix = lang_test::CorePrefix(GetParam() == 'A' ? 'B' : 'A');
  std::map<std::wstring, int> uses;
  for (const auto& [name, dlg] : dialogs_)
    for (const DialogItem& item : dlg.items) {
      // Searches the whole class name, so the other variant's prefix is found even when it is not
      // at the start.
      EXPECT_EQ(std::wstring::npos, item.className.find(otherPrefix)) << name;
      // The prefix is cut off before counting, so that both variants can share one table of
      // expected counts.
      if (item.className.rfind(own, 0) == 0) ++uses[item.className.substr(own.size())];
    }
  std::map<std::wstring, int> expected = {
      {L"IMAGE", 12}, {L"SPINNER", 20}, {L"PAPER", 2}, {L"TABCONTROL", 1}};
  // Comparing whole maps also reports a kind of control that the table does not list.
  EXPECT_EQ(expected, uses);
}

TEST_P(LangDialogs, SpinnersNameTheirRangeAndAnEditOfTheirDialog) {
  const std::wstring spinner = lang_test::CorePrefix(GetParam()) + L"SPINNER";
  for (const auto& [name, dlg] : dialogs_)
    for (const DialogItem& item : dlg.items) {
      if (item.className != spinner) continue;
      std::vector<long> n = SplitNumbers(item.text);
      // Has to be fatal, because the lines below index all six numbers.
      ASSERT_EQ(6u, n.size()) << name << " control " << item.id;
      EXPECT_LE(n[0], n[1]) << name << " control " << item.id;
      EXPECT_GT(n[2], 0) << name << " control " << item.id;
      EXPECT_EQ(0, n[3]);
      EXPECT_EQ(0, n[4]);
      // The last number is looked up in the spinner's own dialog, since control ids have a meaning
      // only within one dialog.
      const DialogItem* buddy = dlg.Item(static_cast<int>(n[5]));
      ASSERT_NE(nullptr, buddy) << name << " control " << item.id;
      EXPECT_EQ(L"Edit", buddy->className) << name << " control " << item.id;
    }
}

TEST_P(LangDialogs, EveryStringReferenceNamesAString) {
  for (const auto& [name, dlg] : dialogs_) {
    std::vector<std::wstring> texts = {dlg.caption};
    for (const DialogItem& item : dlg.items) texts.push_back(item.text);
    for (const std::wstring& text : texts) {
      UINT id;
      if (IsStringReference(text, &id)) {
        // Uses count() so that a missing string is reported and not silently added to the map.
        EXPECT_TRUE(strings_.count(id)) << name << " names missing string " << id;
      }
    }
  }
}

// Windows builds every template once the core module's classes exist; here plain windows
// stand in for them.
TEST_P(LangDialogs, WindowsBuildsEveryTemplate) {
  // Loaded a second time with no flags, as an ordinary library, because the windows are created
  // with this handle as their module.
  Module dll(GetParam(), 0);
  ASSERT_NE(nullptr, dll.get());
  const std::wstring prefix = lang_test::CorePrefix(GetParam());
  std::vector<std::wstring> classes;
  for (const wchar_t* kind : {L"IMAGE", L"SPINNER", L"PAPER", L"TABCONTROL"}) {
    classes.push_back(prefix + kind);
    WNDCLASSW wc = {};
    wc.style = CS_GLOBALCLASS;  // found for windows of any module, as the core's are
    wc.lpfnWndProc = DefWindowProcW;
    // The classes belong to the test program, so the same handle is needed to unregister them at
    // the end.
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = classes.back().c_str();
    ASSERT_TRUE(RegisterClassW(&wc));
  }
  // Templates with the child style can be created only under a parent window. This one is never
  // shown.
  HWND parent = CreateWindowExW(0, L"STATIC", L"pages", WS_POPUP, 0, 0, 600, 500, nullptr, nullptr,
                                nullptr, nullptr);
  ASSERT_NE(nullptr, parent);
  for (const DialogCase& c : kDialogs) {
    // A modeless dialog is created and returned at once, so the test needs no message loop.
    HWND dlg = CreateDialogParamW(dll.get(), c.name, parent, IgnoreMessages, 0);
    ASSERT_NE(nullptr, dlg) << Name(c.name) << " error " << GetLastError();
    const DialogTemplate& parsed = dialogs_.at(Name(c.name));
    int children = 0;
    // Walks the direct children only. Each template item makes one of them, while windows that a
    // control creates inside itself are not counted.
    for (HWND w = GetWindow(dlg, GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) ++children;
    EXPECT_EQ(static_cast<int>(parsed.items.size()), children) << Name(c.name);
    DestroyWindow(dlg);
  }
  // The windows go before the classes, because a class cannot be unregistered while a window of it
  // exists.
  DestroyWindow(parent);
  for (const std::wstring& name : classes)
    UnregisterClassW(name.c_str(), GetModuleHandleW(nullptr));
}

// Parameterized tests run only for the values their suite is instantiated with.
LANG_INSTANTIATE(LangDialogs);
