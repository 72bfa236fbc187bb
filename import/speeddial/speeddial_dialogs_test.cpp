// The speed-dial dialogs from their real templates, driven as a user would.
#include "import/speeddial/speeddial_dialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "import/app/import_run.h"
#include "import/speeddial/speeddial_ids.h"
#include "testing/iat_hook.h"
#include "testing/uidriver/uidriver.h"

using namespace speeddial;
namespace ud = ui_driver;

// Checked allocations of this program fail on request, so that the memory message can be
// seen.
namespace {
// Only the nothrow array form of new looks at this flag, so other allocations go on working while
// it is set.
std::atomic<bool> gFailNothrowNew{false};
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
  if (gFailNothrowNew.load()) return nullptr;
  // malloc(0) may return null, which the caller would take for a failure, so at least one byte is
  // requested.
  return std::malloc(size == 0 ? 1 : size);
}
// Arrays from the operator above come from malloc and must go back through free. The compiler may
// choose the sized or the unsized form, so both are replaced.
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

const std::string kFixture = KV_TESTDATA "/speeddial_export.csv";
// The expected caption is the title, " - " and the fixture path. Widening the path character by
// character is right for ASCII paths.
const std::wstring kCaption = L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida - " +
                              std::wstring(kFixture.begin(), kFixture.end());
const wchar_t kTitle[] = L"Importa\u00e7\u00e3o CSV da Discagem R\u00e1pida";

std::vector<ULONG_PTR> gHelpContexts;
// Stands in for WinHelpA: notes the context number of HELP_CONTEXT calls and reports success.
BOOL WINAPI RecordHelp(HWND, LPCSTR, UINT command, ULONG_PTR data) {
  if (command == HELP_CONTEXT) gHelpContexts.push_back(data);
  return TRUE;
}

// Each test passes a function to Run that plays the user, then checks the reader's result and what
// was left in list. The function has to close the selection dialog itself, with OK or Cancel.
class SpeedDialDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    ImportRun().helpPath = "C:\\KVA.HLP";
    gHelpContexts.clear();
  }
  // The help system never returns under a virtual display: the test answers for it.
  ScopedImportPatch help{GetModuleHandleW(nullptr), "user32.dll", "WinHelpA",
                         reinterpret_cast<void*>(&RecordHelp)};
  // Reads the fixture and runs the selection dialog with `drive`; returns the reader's result.
  int Run(const std::function<void(HWND)>& drive) {
    // A value that no test expects, so a run in which the reader never returned cannot pass for a
    // count.
    int result = -100;
    ud::RunModal(
        [&] {
          rejected = 0;
          // The real reader and the real selection step work together here; the result is the
          // number of selected entries, 0 after Cancel.
          result = ReadSpeedDialFile(SystemImportFiles(), kFixture.c_str(), records, list,
                                     &rejected, &SelectWithDialog, nullptr);
          return static_cast<INT_PTR>(result);
        },
        [&] {
          HWND dlg = ud::WaitForWindow(kCaption.c_str());
          // A failed ASSERT leaves only this lambda, which keeps drive from working on a null
          // window.
          ASSERT_NE(dlg, nullptr);
          drive(dlg);
        });
    return result;
  }
  SpeedDialRecords records;
  ImportList list;
  int32_t rejected = 0;
};

// Selects the item of the available list with this text (and only it).
void Pick(HWND dlg, const wchar_t* number, bool add = false) {
  const auto items = ud::ListItems(dlg, IDC_SD_AVAILABLE);
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i] == number)
      return ud::SelectListItem(dlg, IDC_SD_AVAILABLE, static_cast<int>(i), add);
  // Reached only when no line matched, since a match returns from the loop.
  ADD_FAILURE() << "no item " << std::string(number, number + wcslen(number));
}

// Two speed-dial numbers, records 2 and 5, with the same name and fax number: the pair that
// triggers the question about replacing.
const wchar_t kRio3[] = L"3\tFilial Rio <212233-4455>";
const wchar_t kRio21[] = L"21\tFilial Rio <212233-4455>";

}  // namespace

TEST_F(SpeedDialDialogs, ShowsTheRecordsSortedWithTheHeading) {
  const int result = Run([](HWND dlg) {
    // Numbers are sorted as text, so "11" comes before "2".
    EXPECT_EQ(ud::ListItems(dlg, IDC_SD_AVAILABLE),
              (std::vector<std::wstring>{L"1", L"11", L"2", L"20", L"21", L"3"}));
    EXPECT_EQ(ud::ListSelection(dlg, IDC_SD_AVAILABLE), std::vector<int>{0});
    HWND available = ud::Control(dlg, IDC_SD_AVAILABLE);
    std::vector<LRESULT> data;
    for (int i = 0; i < 6; ++i) data.push_back(SendMessageW(available, LB_GETITEMDATA, i, 0));
    // The record indexes follow their lines through the sorting: "11" is the fourth record of the
    // file, hence 3 in second place.
    EXPECT_EQ(data, (std::vector<LRESULT>{0, 3, 1, 4, 5, 2}));
    EXPECT_EQ(ud::GetText(dlg, IDC_SD_HEADING),
              L"N\u00fam. Discagem R\u00e1pida\tDestinat\u00e1rios Selecionados");
    EXPECT_TRUE(ud::ListItems(dlg, IDC_SD_SELECTED).empty());
    ud::Click(dlg, IDC_SD_HELP);
    ud::Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.entries.empty());
  // Without an active patch the recorded help contexts would prove nothing.
  ASSERT_TRUE(help.active());
  EXPECT_EQ(gHelpContexts, std::vector<ULONG_PTR>{15514});
}

TEST_F(SpeedDialDialogs, TypeAheadSelectsAndAddingTwiceAddsOnce) {
  const int result = Run([](HWND dlg) {
    ud::TypeChars(dlg, IDC_SD_TYPEAHEAD, L"2");
    EXPECT_EQ(ud::ListSelection(dlg, IDC_SD_AVAILABLE), std::vector<int>{2});
    ud::TypeChars(dlg, IDC_SD_TYPEAHEAD, L"1");  // "21", searched from "2" on
    EXPECT_EQ(ud::ListSelection(dlg, IDC_SD_AVAILABLE), std::vector<int>{4});
    ud::TypeChars(dlg, IDC_SD_TYPEAHEAD, L"99");  // at most 3 characters: "219", no match
    EXPECT_EQ(ud::GetText(dlg, IDC_SD_TYPEAHEAD), L"219");
    EXPECT_EQ(ud::ListSelection(dlg, IDC_SD_AVAILABLE), std::vector<int>{4});
    Pick(dlg, L"11");
    ud::Click(dlg, IDC_SD_ADD);
    // The same record is still picked, so the second click passes over it without a question.
    ud::Click(dlg, IDC_SD_ADD);
    ud::ExpectNoMessageBox();
    EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED),
              std::vector<std::wstring>{L"11\tJos\u00e9 Ara\u00fajo <319876-5432>"});
    ud::Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  // The entry text has lost the leading speed-dial number and the tab, and its accented letters
  // are single bytes.
  EXPECT_EQ(list.entries, std::vector<std::string>{"Jos\xE9 Ara\xFAjo <319876-5432>"});
  // After OK this array holds record indexes: "3" is the record of speed-dial number 11, not the
  // number 3.
  EXPECT_EQ(list.speedDialNumbers, std::vector<std::string>{"3"});
}

TEST_F(SpeedDialDialogs, SameNameAndNumberUnderTwoNumbersAsksToReplace) {
  const int result = Run([](HWND dlg) {
    Pick(dlg, L"1");
    // The added pick keeps "1" selected, so one click adds both lines.
    Pick(dlg, L"3", true);
    ud::Click(dlg, IDC_SD_ADD);
    Pick(dlg, L"21");
    ud::Click(dlg, IDC_SD_ADD);
    auto box = ud::WaitForMessageBox();
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text,
              L"Nome: Filial Rio\nN\u00fam. Fax: 212233-4455\n\nO destinat\u00e1rio j\u00e1 existe "
              L"na sele\u00e7\u00e3o atual.\nDeseja substitu\u00ed-lo?");
    ud::Answer(box, IDNO);
    EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED)[1], kRio3);
    // "21" is still picked after the refusal, so a second click asks the same question again.
    ud::Click(dlg, IDC_SD_ADD);
    ud::Answer(ud::WaitForMessageBox(), IDYES);
    const auto lines = ud::ListItems(dlg, IDC_SD_SELECTED);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"1\tEscrit\u00f3rio Central <(11)3456-7890>");
    // The line for "3" is gone and "21" stands in its place; the count stays at two.
    EXPECT_EQ(lines[1], kRio21);
    ud::Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 2);
  // Records 0 and 5, which are the numbers 1 and 21.
  EXPECT_EQ(list.speedDialNumbers, (std::vector<std::string>{"0", "5"}));
}

TEST_F(SpeedDialDialogs, LimitStopsAddingAndDeletingMakesRoom) {
  list.limit = 2;
  const int result = Run([](HWND dlg) {
    // Picks "1", "11", "2" and "20"; the first two fill the list and the third meets the limit.
    for (int i = 0; i < 4; ++i) ud::SelectListItem(dlg, IDC_SD_AVAILABLE, i, i > 0);
    ud::Click(dlg, IDC_SD_ADD);
    auto box = ud::WaitForMessageBox();
    EXPECT_EQ(box.caption, kTitle);
    EXPECT_EQ(box.text,
              L"Os destinat\u00e1rios selecionados na lista atingiram o limite m\u00e1ximo de "
              L"entradas.\nVoc\u00ea n\u00e3o pode importar mais de 50 destinat\u00e1rios.");
    ud::Answer(box, IDOK);
    EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED).size(), 2u);
    // Full already: the message comes before anything else.
    ud::Click(dlg, IDC_SD_ADD);
    ud::Answer(ud::WaitForMessageBox(), IDOK);
    // The Delete key removes the selected lines; "Excluir" does the same.
    ud::SelectListItem(dlg, IDC_SD_SELECTED, 0);
    ud::KeyDown(dlg, IDC_SD_SELECTED, VK_DELETE);
    ud::Settle(dlg);
    EXPECT_EQ(ud::ListItems(dlg, IDC_SD_SELECTED),
              std::vector<std::wstring>{L"11\tJos\u00e9 Ara\u00fajo <319876-5432>"});
    ud::SelectListItem(dlg, IDC_SD_SELECTED, 0);
    ud::Click(dlg, IDC_SD_DELETE);
    EXPECT_TRUE(ud::ListItems(dlg, IDC_SD_SELECTED).empty());
    Pick(dlg, L"20");
    ud::Click(dlg, IDC_SD_ADD);
    // Deleting has brought the list below the limit, so adding works again without a message.
    ud::ExpectNoMessageBox();
    ud::Click(dlg, IDOK);
  });
  EXPECT_EQ(result, 1);
  // Number 20 is record 4.
  EXPECT_EQ(list.speedDialNumbers, std::vector<std::string>{"4"});
}

TEST_F(SpeedDialDialogs, NoMemoryForThePickedItemsLeavesTheSelection) {
  const int result = Run([](HWND dlg) {
    Pick(dlg, L"2");
    // Set just before the click and cleared as soon as the message shows, so that the failure hits
    // the buffer for the picked items and later steps run normally.
    gFailNothrowNew = true;
    ud::Click(dlg, IDC_SD_ADD);
    auto box = ud::WaitForMessageBox();
    gFailNothrowNew = false;
    EXPECT_EQ(box.text,
              L"Mem\u00f3ria insuficiente para adicionar v\u00e1rias entradas.\nReduza as "
              L"sele\u00e7\u00f5es e tente novamente.");
    ud::Answer(box, IDOK);
    EXPECT_TRUE(ud::ListItems(dlg, IDC_SD_SELECTED).empty());
    // The pick survives the failure, so the user can reduce it and try again.
    EXPECT_EQ(ud::ListSelection(dlg, IDC_SD_AVAILABLE), std::vector<int>{2});
    ud::Click(dlg, IDCANCEL);
  });
  EXPECT_EQ(result, 0);
}

TEST_F(SpeedDialDialogs, DetailsShowOneRecordAsInTheFile) {
  Run([](HWND dlg) {
    Pick(dlg, L"1");
    Pick(dlg, L"2", true);
    ud::Click(dlg, IDC_SD_DETAILS);
    auto box = ud::WaitForMessageBox();
    EXPECT_EQ(box.text,
              L"Voc\u00ea deve selecionar exatamente um n\u00famero de discagem r\u00e1pida na "
              L"lista para exibir os detalhes.");
    ud::Answer(box, IDOK);
    // Picking without add replaces both earlier picks, leaving the single one that the details
    // need.
    Pick(dlg, L"11");
    ud::Click(dlg, IDC_SD_DETAILS);
    HWND detail = ud::WaitForWindow(L"N\u00fam. Discagem R\u00e1pida 11");
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(ud::GetText(detail, IDC_SD_NAME), L"Jos\u00e9 Ara\u00fajo");
    EXPECT_EQ(ud::GetText(detail, IDC_SD_FAXNUMBER), L"319876-5432");
    EXPECT_EQ(ud::GetText(detail, IDC_SD_COMMMODE), L"2");
    // The hidden columns appear in their encoded form; the detail dialog does not decode them.
    EXPECT_EQ(ud::GetText(detail, IDC_SD_SECURE), L"AmbkZt==");
    EXPECT_EQ(ud::GetText(detail, IDC_SD_RELAY), L"12/001/002");
    EXPECT_EQ(ud::GetText(detail, IDC_SD_FCODE), L"ZGVmAQbdVmx5");
    ud::Click(detail, IDOK);
    // The selection dialog owns the detail window, so it is cancelled only once that window is
    // gone.
    ud::WaitUntil([&] { return !IsWindow(detail); }, 5000, "detail dialog closed");
    ud::Click(dlg, IDCANCEL);
  });
}
