// The language module's resources as the host looks them up: every one under language 1033,
// the quoted strings exact, the menu, the cursors and the version resource.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "langres/lang_ids.h"
#include "langres/lang_test_util.h"
#include "testing/resource_reader/resource_reader.h"

using lang_test::kLanguage;
using lang_test::Module;

namespace {

// Each test gets its own data-file load of the variant's module, opened when the fixture is
// constructed and freed when it is destroyed. Tests that need a menu or cursor handle load the
// module a second time as a DLL.
class LangResources : public lang_test::PerVariant {
 protected:
  // A failed assertion in SetUp keeps the test body from running, so the bodies can use module()
  // without a null check.
  void SetUp() override { ASSERT_NE(nullptr, module_.get()); }
  HMODULE module() const { return module_.get(); }
  Module module_{GetParam(), LOAD_LIBRARY_AS_DATAFILE};
};

// Strings whose texts the host and the rest of the system rely on, byte for byte.
const std::vector<std::pair<UINT, std::wstring>> kQuotedStrings = {
    {370, L"OVP|"},
    {371, L"Arquivos de sobreposição (*.OVP)|*.ovp|Todos os arquivos (*.*)|*.*||"},
    {602, L"DO NOT ALTER ITS CONTENTS.  "},
    {702, L"%s on %s"},
    {703, L"%s"},
    {704, L"Sobre: %s em %s"},
    {705, L"Sobre: %s"},
    {706, L"(depurar)"},
    {707, L"(informações incompletas)"},
    {715, L"Instalador de Fontes"},
    {740, L"&Opções"},
    {760, L"Driver de Impressora"},
    {761, L"DLL de Núcleo PCL"},
    {762, L"DLL do Núcleo da IU"},
    {763, L"DLL da Folha de Propriedades"},
    {764, L"Recurso de Idioma"},
    {765, L"Recurso de Fonte"},
    {800, L"Imprimindo página %d de %d"},
    {808, L"Arquivos Prn|*.prn|Todos os arquivos|*.*"},
    {1013, L"Run Length Encoding"},
    {1014, L"JPEG Encoding"},
    {7015, L"Desativar trabalho de fax"},
    {7016,
     L"A configuração da impressora não suporta Trabalho de fax.\nSerá selecionada a opção "
     L"Trabalho de impressão."},
    {7031, L"Restaurar &Padrões"},
    {7045, L"Papel/Saída"},
    {7048, L"Impressão"},
    {7049, L"Impressão protegida"},
    {7050, L"Impressão de amostra"},
    {7051, L"Fax"},
    {7052, L"Confi&gurações de Impressão protegida..."},
    {7054, L"Confi&gurações de Impressão de amostra..."},
    {7056, L"Configurações do Proprietário do T&rabalho"},
    {10100, L"Watermark AddOn"},
    {20100, L"Fax AddOn"},
    {61984, L"OK\n50"},
    {61985, L"Cancelar\n50"},
    {61986, L"A&plicar\n50"},
    {61987, L"&Ajuda\n50"},
    {61988, L"Fechar"},
};

// The id ranges of the string table and what lies outside them: nothing.
const std::vector<std::pair<UINT, UINT>> kStringRanges = {
    {351, 372},     {600, 606},     {700, 700},     {702, 707},    {715, 715},   {740, 740},
    {760, 765},     {800, 811},     {1000, 1017},   {4000, 4005},  {6500, 6545}, {7000, 7331},
    {10100, 10100}, {19000, 19106}, {20100, 20100}, {61984, 61988}};

}  // namespace

TEST_P(LangResources, EveryResourceIsUnderLanguage1033) {
  auto all = resource_reader::ListResources(module());
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(all.empty());
  for (const auto& r : all)
    EXPECT_EQ(kLanguage, r.language) << "type " << std::string(r.type.begin(), r.type.end())
                                     << " name " << std::string(r.name.begin(), r.name.end());
}

TEST_P(LangResources, StringTableHolds463StringsInTheirRanges) {
  auto strings = resource_reader::LoadStringTable(module(), kLanguage);
  // The ranges together span 572 ids, so 463 strings leave gaps inside them. The count notices a
  // lost string, which the range check alone would miss.
  EXPECT_EQ(463u, strings.size());
  for (const auto& [id, text] : strings) {
    // Both ends of a range belong to it: 372 is inside 351 to 372 and 373 is not. The id is
    // captured by an initializer because C++17 does not let a lambda capture a structured binding
    // directly.
    bool inRange = std::any_of(kStringRanges.begin(), kStringRanges.end(),
                               [id = id](auto r) { return id >= r.first && id <= r.second; });
    EXPECT_TRUE(inRange) << "string " << id << " lies outside every range";
  }
}

TEST_P(LangResources, QuotedStringsAreExact) {
  auto strings = resource_reader::LoadStringTable(module(), kLanguage);
  for (const auto& [id, text] : kQuotedStrings) {
    // Checked before the lookup by index, so that a missing string is reported as missing rather
    // than compared as an empty text.
    ASSERT_TRUE(strings.count(id)) << "string " << id << " is missing";
    EXPECT_EQ(text, strings[id]) << "string " << id;
  }
}

TEST_P(LangResources, HelpFileNameIsTheVariants) {
  auto strings = resource_reader::LoadStringTable(module(), kLanguage);
  // The variant letter is the third character: 'A' gives KVA.HLP and 'B' gives KVB.HLP.
  std::wstring expected = std::wstring(L"KV") + static_cast<wchar_t>(GetParam()) + L".HLP";
  EXPECT_EQ(expected, strings[IDS_LANG_HELPFILE]);
}

TEST_P(LangResources, MenuHasItsThreeCommands) {
  // Checks the language on the data-file module first, since LoadMenuW below takes no language.
  ASSERT_NE(nullptr,
            FindResourceExW(module(), RT_MENU, MAKEINTRESOURCEW(IDM_LANG_CONTEXT), kLanguage));
  Module dll(GetParam(), 0);  // menus are built from a module loaded as a DLL
  HMENU menu = LoadMenuW(dll.get(), MAKEINTRESOURCEW(IDM_LANG_CONTEXT));
  ASSERT_NE(nullptr, menu);
  const std::pair<UINT, const wchar_t*> commands[] = {
      {IDM_LANG_HELP_TIPS, L"D&icas de Ajuda"},
      {IDM_LANG_MESSAGES, L"&Mensagens"},
      {IDM_LANG_SHOW_AT_PRINT, L"Mo&strar Diálogo na hora da impressão"}};
  // The loaded menu is a bar whose first entry is the popup; the commands are items of that popup,
  // so they are counted there.
  HMENU popup = GetSubMenu(menu, 0);
  ASSERT_NE(nullptr, popup);
  EXPECT_EQ(3, GetMenuItemCount(popup));
  for (auto [id, text] : commands) {
    wchar_t shown[80] = {};
    // Items are found by command id, so their order in the popup is not checked. A return of 0
    // means that the id is absent or has no text.
    ASSERT_GT(GetMenuStringW(popup, id, shown, 80, MF_BYCOMMAND), 0) << id;
    EXPECT_STREQ(text, shown);
  }
  // A menu that belongs to no window has to be destroyed by its owner; its popup goes with it.
  DestroyMenu(menu);
}

// A cursor group is a directory that names its images by id. The test follows each group to its
// image in the raw bytes, then has Windows load the same group.
TEST_P(LangResources, CursorGroupsHoldCursorsOneAndTwo) {
  const std::pair<int, WORD> groups[] = {{IDC_LANG_DRAG_MOVE, 1}, {IDC_LANG_DRAG_COPY, 2}};
  for (auto [group, cursor] : groups) {
    std::vector<BYTE> dir = resource_reader::ResourceBytes(module(), RT_GROUP_CURSOR,
                                                           MAKEINTRESOURCEW(group), kLanguage);
    // Header: reserved, type 2 (cursor), count; then 14-byte entries ending in the image id.
    ASSERT_EQ(6u + 14u, dir.size()) << group;
    // The fields are 16-bit with the low byte first, so the bytes 2 and 0 read as 2.
    EXPECT_EQ(2, dir[2] | dir[3] << 8);
    EXPECT_EQ(1, dir[4] | dir[5] << 8);
    // The single entry starts at byte 6 and is 14 bytes long, so its last two bytes, the image id,
    // are at 18 and 19.
    EXPECT_EQ(cursor, dir[18] | dir[19] << 8) << group;
    EXPECT_FALSE(
        resource_reader::ResourceBytes(module(), RT_CURSOR, MAKEINTRESOURCEW(cursor), kLanguage)
            .empty());
  }
  Module dll(GetParam(), 0);
  for (auto [group, cursor] : groups) {
    // LoadCursorW returns a shared cursor, which must not be destroyed here.
    HCURSOR loaded = LoadCursorW(dll.get(), MAKEINTRESOURCEW(group));
    EXPECT_NE(nullptr, loaded) << group;
  }
}

TEST_P(LangResources, VersionResourceDescribesALanguageResource) {
  EXPECT_NE(nullptr,
            FindResourceExW(module(), RT_VERSION, MAKEINTRESOURCEW(IDV_LANG_VERSION), kLanguage));
  std::wstring path = lang_test::DllPath(GetParam());
  DWORD ignored = 0;
  // The version functions take a path and not a handle, so this part reads the file itself. A size
  // of 0 means that it has no version information.
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
  ASSERT_GT(size, 0u);
  std::vector<BYTE> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, info.data()));
  wchar_t* text = nullptr;
  UINT length = 0;
  // The block name is the language and code page in hex: 0409 is 1033 and 04E4 is 1252. The
  // returned pointer leads into info, so the buffer has to outlive text.
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904E4\\FileDescription",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_STREQ(L"Language Resource", text);
  // Variant 'A' gives KVALNG.DLL, the same name that DllPath builds.
  std::wstring file = std::wstring(L"KV") + static_cast<wchar_t>(GetParam()) + L"LNG.DLL";
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\040904E4\\OriginalFilename",
                             reinterpret_cast<void**>(&text), &length));
  EXPECT_EQ(file, text);
}

LANG_INSTANTIATE(LangResources);
