// The held-job templates and strings as the UI add-on carries them (both variants' DLLs, and
// this test program, which carries the same resource part): every control at its position
// and size, with its kind, style and text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/resource_reader/resource_reader.h"
#include "ui/resources/held_jobs_ids.h"

using resource_reader::DialogTemplate;

namespace {

// One row for each control. ExpectControls compares rows and template items by index, so the rows
// must stand in template order.
struct Expected {
  int id;
  const wchar_t* className;
  DWORD style;  // bits that must be set (beyond WS_CHILD | WS_VISIBLE)
  const wchar_t* text;
  short x, y, cx, cy;
};

constexpr DWORD kGroup = BS_GROUPBOX;
constexpr DWORD kEdit = WS_BORDER | ES_AUTOHSCROLL;
// A password row therefore demands four bits at once: border, autoscroll, masking and digits only.
constexpr DWORD kPassword = kEdit | ES_PASSWORD | ES_NUMBER;

// Labels without an id of their own carry -1, so only their place in the list tells them apart.
// The note ends at y 78 + 30 = 108, above the buttons at 128, and these end at 142 inside the
// frame height of 150.
const std::vector<Expected> kOwnerControls = {
    {IDC_HELD_GROUP, L"Button", kGroup, L"", 8, 4, 188, 54},
    {-1, L"Static", SS_LEFT, L"Nome Prop. Trabalho:", 15, 18, 100, 8},
    {IDC_OWNER_NAME, L"Edit", kEdit, L"", 15, 28, 170, 14},
    {IDOK, L"Button", BS_DEFPUSHBUTTON, L"OK", 34, 128, 50, 14},
    {IDCANCEL, L"Button", BS_PUSHBUTTON, L"Cancelar", 116, 128, 50, 14},
    {-1, L"Static", SS_LEFT, L"Notas:", 8, 66, 172, 10},
    {-1, L"Static", SS_LEFT,
     L"Se você não inserir um nome de proprietário do trabalho, a impressora usará o nome de "
     L"logon do usuário para gerar o Relatório de Volume de Impressão.",
     8, 78, 184, 30},
};

// The secure and sample notes share the position 8, 142 because the dialog shows one of them at a
// time. The taller one ends at 142 + 48 = 190, above the buttons at 200.
const std::vector<Expected> kHeldJobControls = {
    {IDC_HELD_GROUP, L"Button", kGroup, L"", 8, 4, 218, 98},
    {-1, L"Static", SS_LEFT, L"ID de Usuário:", 15, 18, 75, 8},
    {IDC_HELD_USER_ID, L"Edit", kEdit, L"", 91, 17, 125, 14},
    {-1, L"Static", SS_LEFT, L"Nome do Documento:", 15, 38, 75, 8},
    {IDC_HELD_DOCUMENT, L"Edit", kEdit, L"", 91, 37, 125, 14},
    {IDC_HELD_PASSWORD_LABEL, L"Static", SS_LEFT, L"Senha:", 15, 58, 75, 8},
    {IDC_HELD_PASSWORD, L"Edit", kPassword, L"", 91, 57, 125, 14},
    {IDC_HELD_CONFIRM_LABEL, L"Static", SS_LEFT, L"Confirmar Senha:", 15, 78, 75, 8},
    {IDC_HELD_CONFIRM, L"Edit", kPassword, L"", 91, 77, 125, 14},
    {IDOK, L"Button", BS_DEFPUSHBUTTON, L"OK", 34, 200, 65, 14},
    {IDCANCEL, L"Button", BS_PUSHBUTTON, L"Cancelar", 131, 200, 65, 14},
    {-1, L"Static", SS_LEFT, L"Notas:", 8, 108, 192, 10},
    {-1, L"Static", SS_LEFT,
     L"Se você não inserir um nome de documento, o driver usará o que consta no aplicativo.", 8,
     122, 214, 20},
    {IDC_HELD_NOTE_SECURE, L"Static", SS_LEFT,
     L"Depois que o trabalho for enviado, ele será armazenado na impressora. O trabalho não "
     L"será impresso até que seja selecionado pelo painel de controle da impressora. Para "
     L"obter segurança adicional, você pode atribuir uma senha ao trabalho.",
     8, 142, 214, 48},
    {IDC_HELD_NOTE_SAMPLE, L"Static", SS_LEFT,
     L"Na impressão de várias cópias, a saída será sempre alceada. A primeira cópia será "
     L"impressa. As cópias restantes serão mantidas na impressora até que você as selecione "
     L"pelo painel de controle da máquina.",
     8, 142, 214, 40},
};

void ExpectControls(const DialogTemplate& dlg, const std::vector<Expected>& expected) {
  // A differing count ends this helper here, before the loop could index past the shorter list.
  // The calling test goes on.
  ASSERT_EQ(expected.size(), dlg.items.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Expected& e = expected[i];
    const resource_reader::DialogItem& item = dlg.items[i];
    // Names the row in each failure below, since several rows have the same id -1.
    SCOPED_TRACE("control " + std::to_string(i) + " id " + std::to_string(e.id));
    EXPECT_EQ(e.id, item.id);
    EXPECT_EQ(e.className, item.className);
    EXPECT_EQ(e.text, item.text);
    // Compares just the bits the row lists; further bits in the template are accepted.
    EXPECT_EQ(e.style, item.style & e.style);
    EXPECT_TRUE(item.style & WS_VISIBLE);
    // The mask test above is too weak for button kinds, which are numbers and not flags.
    // BS_PUSHBUTTON is 0 and would match everything, and a group box (7) would pass for a default
    // button (1), so the four low bits must be equal.
    if (e.className == std::wstring(L"Button")) {  // the kind lives in the low bits
      EXPECT_EQ(e.style & 0xF, item.style & 0xF);
    }
    EXPECT_EQ(e.x, item.x);
    EXPECT_EQ(e.y, item.y);
    EXPECT_EQ(e.cx, item.cx);
    EXPECT_EQ(e.cy, item.cy);
  }
}

// Checks the dialog's own size, font and caption. Style bits beyond the four named here may be set
// as well.
void ExpectFrame(const DialogTemplate& dlg, const wchar_t* caption, short cx, short cy) {
  EXPECT_EQ(caption, dlg.caption);
  EXPECT_EQ(cx, dlg.cx);
  EXPECT_EQ(cy, dlg.cy);
  EXPECT_EQ(L"MS Shell Dlg", dlg.font);
  EXPECT_EQ(8, dlg.pointSize);
  DWORD frame = DS_MODALFRAME | WS_CAPTION | WS_SYSMENU | WS_POPUP;
  EXPECT_EQ(frame, dlg.style & frame);
}

}  // namespace

// The module under test: 'A' or 'B' for that variant's UI add-on, 0 for this program.
class HeldJobTemplates : public ::testing::TestWithParam<char> {
 protected:
  void SetUp() override {
    // This program's module is not loaded here, so loaded_ stays null and TearDown frees nothing.
    if (GetParam() == 0) {
      module_ = GetModuleHandleW(nullptr);
      return;
    }
    // The leading L"" makes the whole joined literal wide, also where the macro is a narrow
    // string.
    std::wstring path = L"" KV_DELIVERABLES_DIR "\\KVAUI.DLL";
    // The seventh character from the end of "KVAUI.DLL" is the 'A', so the parameter 'B' turns the
    // name into KVBUI.DLL.
    path[path.size() - 7] = static_cast<wchar_t>(GetParam());
    // Mapped as data, the DLL gives its resources without its entry point running or its imports
    // being resolved.
    loaded_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // A fatal failure in SetUp skips the test body; TearDown still runs and finds loaded_ null.
    ASSERT_NE(nullptr, loaded_);
    module_ = loaded_;
  }
  void TearDown() override {
    if (loaded_) FreeLibrary(loaded_);
  }
  // A missing template is recorded as a failure and replaced by an empty one, so the caller's
  // checks can go on without reading an empty optional.
  DialogTemplate Load(int id) {
    auto dlg = resource_reader::LoadDialogTemplate(module_, MAKEINTRESOURCEW(id), LANG_NEUTRAL);
    EXPECT_TRUE(dlg) << "template " << id;
    return dlg.value_or(DialogTemplate{});
  }

  HMODULE module_ = nullptr;
  // Set only when SetUp loaded a DLL; this is the handle that TearDown must free, while module_
  // merely refers to the module in use.
  HMODULE loaded_ = nullptr;
};

TEST_P(HeldJobTemplates, JobOwnerTemplateHasEveryControlInPlace) {
  DialogTemplate dlg = Load(IDD_JOB_OWNER);
  ExpectFrame(dlg, L"Configurações do Proprietário do Trabalho", 204, 150);
  ExpectControls(dlg, kOwnerControls);
}

TEST_P(HeldJobTemplates, UserIdTemplateHasEveryControlInPlace) {
  DialogTemplate dlg = Load(IDD_HELD_JOB);
  ExpectFrame(dlg, L"Configuração de ID de Usuário e Senha", 234, 222);
  ExpectControls(dlg, kHeldJobControls);
  // Only the password fields are masked and digits-only.
  for (const auto& item : dlg.items) {
    bool password = item.id == IDC_HELD_PASSWORD || item.id == IDC_HELD_CONFIRM;
    if (item.className == L"Edit") {
      // Comparing two booleans checks both directions: the password edits must have the style and
      // the other edits must not.
      EXPECT_EQ(password, (item.style & ES_PASSWORD) != 0) << item.id;
      EXPECT_EQ(password, (item.style & ES_NUMBER) != 0) << item.id;
    }
  }
}

TEST_P(HeldJobTemplates, MessageStringsAreExact) {
  const std::pair<UINT, const wchar_t*> strings[] = {
      {3054, L"Configurações da Impressão Protegida"},
      {3055, L"Configurações da Impressão de Amostra"},
      {3056, L"ID do Usuário Inválida"},
      {3057,
       L"Você deve inserir uma ID de Usuário para configurar um trabalho de Impressão "
       L"Protegida ou de Impressão de Amostra."},
      {3061, L"Confirmar Senha"},
      {3062, L"Você deve confirmar a sua senha."},
      {3063, L"Erro ao Confirmar Senha"},
      {3064, L"A senha original e a senha confirmada não coincidem."},
  };
  for (auto [id, text] : strings) {
    // LoadStringW cuts at the buffer size, so a text added to the table must be shorter than 200
    // characters to compare equal.
    wchar_t loaded[200] = {};
    // LoadStringW returns 0 for a missing id, which ends the test at that string.
    ASSERT_GT(LoadStringW(module_, id, loaded, 200), 0) << id;
    EXPECT_STREQ(text, loaded) << id;
  }
}

INSTANTIATE_TEST_SUITE_P(Modules, HeldJobTemplates, ::testing::Values('A', 'B', '\0'),
                         [](const ::testing::TestParamInfo<char>& info) {
                           // Test names must be made of printable characters, so the zero
                           // parameter needs a name of its own. The others become KVAUI and KVBUI.
                           return info.param ? std::string("KV") + info.param + "UI"
                                             : std::string("TestProgram");
                         });
