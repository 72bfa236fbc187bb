/*
 * Checks the resource reader against dialogs and strings built into the test program itself, so
 * the expected values must change together with its resources. The dialog tests cover both
 * template formats and truncated data, and the others cover lookup by language and the full
 * listing. Texts with accented letters check that characters outside ASCII come through intact.
 */
#include "testing/resource_reader/resource_reader.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace resource_reader;

namespace {
constexpr WORD kEnglishUs = 1033;
constexpr WORD kPortugueseBrazil = 1046;
HMODULE Self() { return GetModuleHandleW(nullptr); }
}  // namespace

TEST(ResourceReader, ReadsAClassicTemplate) {
  auto dlg = LoadDialogTemplate(Self(), MAKEINTRESOURCEW(101), kEnglishUs);
  ASSERT_TRUE(dlg);
  EXPECT_FALSE(dlg->extended);
  EXPECT_EQ(L"Clássico", dlg->caption);
  EXPECT_EQ(L"MS Shell Dlg", dlg->font);
  EXPECT_EQ(8, dlg->pointSize);
  EXPECT_EQ(1, dlg->x);
  EXPECT_EQ(120, dlg->cx);
  // Stops the test here if the items were not parsed, before any of them is looked up.
  ASSERT_EQ(2u, dlg->items.size());
  const DialogItem* edit = dlg->Item(11);
  ASSERT_NE(nullptr, edit);
  EXPECT_EQ(L"Edit", edit->className);
  EXPECT_TRUE(edit->style & ES_PASSWORD);
  EXPECT_TRUE(edit->style & ES_NUMBER);
  EXPECT_EQ(70, edit->cx);
  EXPECT_EQ(L"OK", dlg->Item(IDOK)->text);
  EXPECT_EQ(L"Button", dlg->Item(IDOK)->className);
}

TEST(ResourceReader, ReadsAnExtendedTemplateWithCustomClassesAndOrdinalTexts) {
  auto dlg = LoadDialogTemplate(Self(), MAKEINTRESOURCEW(102), kEnglishUs);
  ASSERT_TRUE(dlg);
  EXPECT_TRUE(dlg->extended);
  EXPECT_EQ(L"Tahoma", dlg->font);
  EXPECT_EQ(9, dlg->pointSize);
  ASSERT_EQ(3u, dlg->items.size());
  EXPECT_EQ(L"KVTEST_SPIN", dlg->items[0].className);
  EXPECT_EQ(L"1,9,1,0,0,12", dlg->items[0].text);
  // The extended format stores ids in 32 bits, so this one is 0xFFFFFFFF in the resource.
  EXPECT_EQ(-1, dlg->items[1].id);
  EXPECT_EQ(L"Ação:", dlg->items[1].text);
  // This text is stored as 0xFFFF and a number, so the number is reported and the string stays
  // empty.
  EXPECT_EQ(5, dlg->items[2].textOrdinal);
  EXPECT_EQ(L"", dlg->items[2].text);
}

TEST(ResourceReader, RejectsATemplateCutShort) {
  std::vector<BYTE> bytes = ResourceBytes(Self(), RT_DIALOG, MAKEINTRESOURCEW(102), kEnglishUs);
  // Needed before the subtraction below, which would wrap round for an empty vector.
  ASSERT_FALSE(bytes.empty());
  EXPECT_TRUE(ParseDialogTemplate(bytes.data(), bytes.size()));
  EXPECT_FALSE(ParseDialogTemplate(bytes.data(), bytes.size() - 8));
  // The first two words and the help id take 8 bytes; the extended style then needs bytes 8 to 11,
  // past the end at 10.
  EXPECT_FALSE(ParseDialogTemplate(bytes.data(), 10));
}

TEST(ResourceReader, ReadsTheStringTableOfOneLanguageOnly) {
  auto strings = LoadStringTable(Self(), kPortugueseBrazil);
  ASSERT_EQ(3u, strings.size());
  // The three ids lie in blocks 1, 2 and 2501, so the scan has to pass over long gaps.
  EXPECT_EQ(L"um", strings[1]);
  EXPECT_EQ(L"dezessete", strings[17]);
  EXPECT_EQ(L"último", strings[40000]);
  EXPECT_TRUE(LoadStringTable(Self(), kEnglishUs).empty());
}

TEST(ResourceReader, ListsEveryResourceWithItsLanguage) {
  auto all = ListResources(Self());
  auto has = [&](const wchar_t* type, const wchar_t* name, WORD lang) {
    return std::any_of(all.begin(), all.end(), [&](const ResourceEntry& e) {
      return e.type == type && e.name == name && e.language == lang;
    });
  };
  EXPECT_TRUE(has(L"#5", L"#101", kEnglishUs));  // RT_DIALOG
  EXPECT_TRUE(has(L"#5", L"#102", kEnglishUs));
  EXPECT_TRUE(has(L"#6", L"#2", kPortugueseBrazil));     // RT_STRING block of 17
  EXPECT_TRUE(has(L"#6", L"#2501", kPortugueseBrazil));  // block of 40000
  // The strings exist in Portuguese only; a hit here would mean a wrong language was reported.
  EXPECT_FALSE(has(L"#6", L"#1", kEnglishUs));
}
