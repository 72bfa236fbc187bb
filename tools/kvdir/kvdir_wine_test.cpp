// KVDIR.EXE under Wine on directories written and read by the UI add-on's directory code:
// the program is run as its own process with its output captured, the directory is written
// through the add-on's store and read back into real list boxes.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "testing/uidriver/uidriver.h"
#include "tools/kvdir/kvdir_wine_test_support.h"
#include "ui/directory/directory_shell.h"
#include "ui/frame/ui_module.h"

using namespace ui_driver;

namespace {

// A sorted list box, as the directory dialog's list of entries is.
class SortedList {
 public:
  // The window is never shown. LBS_SORT makes the box itself order the strings, and that order is
  // what kvdir's listing is compared with.
  SortedList()
      : hwnd_(CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP | LBS_SORT, 0, 0, 100, 100, nullptr,
                              nullptr, GetModuleHandleW(nullptr), nullptr)) {}
  ~SortedList() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  std::vector<std::wstring> Items() const {
    std::vector<std::wstring> items;
    const LRESULT n = SendMessageW(hwnd_, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT takes no buffer size, so entries used in these tests must stay below 128
      // characters.
      wchar_t text[128] = {};
      SendMessageW(hwnd_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.emplace_back(text);
    }
    return items;
  }

 private:
  HWND hwnd_;
};

// Splits at CR LF. A break at the end of the text adds no empty line: "a\r\nb\r\n" gives two
// lines, and a last line without a break is still kept.
std::vector<std::wstring> Lines(const std::wstring& text) {
  std::vector<std::wstring> lines;
  size_t p = 0;
  while (p < text.size()) {
    size_t e = text.find(L"\r\n", p);
    if (e == std::wstring::npos) e = text.size();
    lines.push_back(text.substr(p, e - p));
    p = e + 2;
  }
  return lines;
}

class KvdirWine : public ::testing::Test {
 protected:
  void SetUp() override {
    SetUiInstance(GetModuleHandleW(nullptr));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"kv_kvdir";
    CreateDirectoryW(folder_.c_str(), nullptr);
    // The folder has a fixed name and outlives a run, so files left by an earlier test are removed
    // before each one starts.
    for (const wchar_t* name : {L"d.RFD", L"d.TMP", L"in.csv"}) {
      DeleteFileW(Path(name).c_str());
    }
  }
  std::wstring Path(const wchar_t* name) const { return folder_ + L"\\" + name; }

  KvdirRun Kvdir(const std::wstring& args) { return RunKvdirExe(args, folder_); }

  // Lists the current directory through the add-on's listing into a sorted list box.
  std::vector<std::wstring> AddOnListing() {
    SortedList list;
    EXPECT_EQ(
        RunModal([&] { return static_cast<INT_PTR>(ListDirectoryEntries(nullptr, list.Handle())); },
                 [] { ExpectNoMessageBox(); }),
        1);
    return list.Items();
  }

  std::wstring folder_;
};

// Fills the shared module state that the next WriteIndividualEntry call takes its entry from, so
// it has to run before each write. Name and number are set twice, as ANSI in the recipient and as
// UTF-16 in the details.
void SetIndividual(const char* name, const char* fax, const wchar_t* company) {
  DirectoryModuleState& m = DirectoryModule();
  m.recipient = EmptyFaxRecipient();
  lstrcpynA(m.recipient.name, name, sizeof m.recipient.name);
  lstrcpynA(m.recipient.faxNumber, fax, sizeof m.recipient.faxNumber);
  // Cleared first, so that no detail of the previous individual carries over into this one.
  m.details = FaxRecipientInfo{};
  MultiByteToWideChar(CP_ACP, 0, name, -1, reinterpret_cast<wchar_t*>(m.details.name), 31);
  MultiByteToWideChar(CP_ACP, 0, fax, -1, reinterpret_cast<wchar_t*>(m.details.faxNumber), 31);
  lstrcpynW(reinterpret_cast<wchar_t*>(m.details.company), company, 60);
}

// Builds a directory with the add-on alone, then expects kvdir to find it intact and to list it as
// the add-on does. At the end a faulty group is appended by hand to see the check fail.
TEST_F(KvdirWine, CheckAndListADirectoryTheAddOnWrote) {
  const std::wstring d = Path(L"d.RFD");
  WriteLineFile(d.c_str(), "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2000");
  SelectDirectoryFile(d.c_str());
  // 0xE9 is a single ANSI byte expected back as U+00E9, so the test relies on an ANSI code page
  // that maps it so, such as 1252.
  SetIndividual("Jos\xE9", "123", L"A\u00e7o");
  ASSERT_EQ(WriteIndividualEntry(nullptr, 0), 0);
  SetIndividual("ana", "9", L"");
  ASSERT_EQ(WriteIndividualEntry(nullptr, 0), 0);
  SetIndividual("Zeca", "77", L"");
  ASSERT_EQ(WriteIndividualEntry(nullptr, 0), 0);
  const std::u16string members[] = {u"Jos\u00e9 <123>", u"ana <9>"};
  DirectoryModuleState& m = DirectoryModule();
  ASSERT_TRUE(m.group.Build(m.store.CodePage(), u"Filiais", members, 2));
  ASSERT_EQ(WriteGroupEntry(nullptr, 0), 0);
  // A change through the safe replacement: Zeca's number, now 78.
  SetIndividual("Zeca", "78", L"Loja");
  // The first argument names the entry to replace by its present display text, where the earlier
  // calls passed null to add one. The count expected below therefore stays at 3 individuals.
  ASSERT_EQ(WriteIndividualEntry(L"Zeca <77>", 2), 0);

  KvdirRun check = Kvdir(L"check \"" + d + L"\"");
  EXPECT_EQ(check.code, 0u) << check.out << check.err;
  // The expected text makes the same trip through the OEM code page as the captured output, so a
  // letter that page lacks changes alike on both sides.
  EXPECT_EQ(check.out,
            ThroughOem(d + L": vers\u00e3o 2000, 3 indiv\u00edduos, 1 grupos: \u00edntegro\r\n"));

  // The same entries, in the same order, as the add-on's listing in a sorted list box.
  KvdirRun list = Kvdir(L"list \"" + d + L"\"");
  EXPECT_EQ(list.code, 0u) << list.err;
  const std::vector<std::wstring> shown = AddOnListing();
  EXPECT_EQ(shown.size(), 4u);
  EXPECT_EQ(Lines(list.out), shown) << list.out << list.err;
  std::vector<std::wstring> sorted = shown;
  // The comparison above covers the order. Sorting by code unit here makes the check of the
  // contents independent of the list box's collation: J, Z, [ and then a.
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::wstring>{L"Jos\u00e9 <123>", L"Zeca <78>", L"[Filiais]",
                                               L"ana <9>"}));

  KvdirRun groups = Kvdir(L"list \"" + d + L"\" --groups");
  EXPECT_EQ(groups.code, 0u);
  const std::vector<std::wstring> lines = Lines(groups.out);
  const auto at = std::find(lines.begin(), lines.end(), L"[Filiais]");
  ASSERT_NE(at, lines.end());
  // The heading and its two members must be there before at[1] and at[2] are read.
  ASSERT_GE(lines.end() - at, 3);
  EXPECT_EQ(at[1], L"    Jos\u00e9 <123>");
  EXPECT_EQ(at[2], L"    ana <9>");

  // A problem the add-on cannot see: a group member naming no individual.
  std::string bytes = ReadFileBytes(d);
  const size_t member = bytes.size() + 5;  // after 0x02, "Sul" and 0x03
  // The literal is split after \x03 because a hex escape takes every hex digit that follows:
  // "\x035" would be a single escape.
  bytes +=
      "\x02"
      "Sul\x03"
      "Ninguem\x03"
      "5\x03\x04";
  WriteFileBytes(d, bytes);
  check = Kvdir(L"check \"" + d + L"\"");
  // The exit code is 1 when the check finds a problem, against 0 for the intact directory above.
  EXPECT_EQ(check.code, 1u);
  // The message gives the byte offset of the member's name and joins its two stored fields,
  // "Ninguem" and "5", into the display form.
  EXPECT_NE(check.out.find(L":" + std::to_wstring(member) + L": membro \"Ninguem <5>\""),
            std::wstring::npos)
      << check.out;
}

// SetUp has deleted d.RFD, so the import has to create the directory. The rows cover an ANSI
// letter, a quoted comma, an empty company and a row without a fax number, which is the one
// expected to be rejected.
TEST_F(KvdirWine, ImportedEntriesAreListedAndReadByTheAddOn) {
  const std::wstring d = Path(L"d.RFD");
  WriteFileBytes(Path(L"in.csv"),
                 "Nome,Fax Comercial,Empresa,Grupos\r\n"
                 "Jo\xE3o da Silva,(11) 5555-0101,\"Silva, Filhos\",[Filiais]\r\n"
                 "Maria,0800-77,,[Filiais]\r\n"
                 "Sem fax,,,\r\n");
  KvdirRun r = Kvdir(L"import \"" + d + L"\" \"" + Path(L"in.csv") + L"\"");
  ASSERT_EQ(r.code, 0u) << r.err;
  EXPECT_EQ(r.out.substr(0, 14), L"acrescentados ") << r.out << r.err;
  EXPECT_NE(r.out.find(L", rejeitados 1"), std::wstring::npos) << r.out << r.err;
  // The temporary file beside the directory must be gone once the import has ended.
  EXPECT_EQ(GetFileAttributesW(Path(L"d.TMP").c_str()), INVALID_FILE_ATTRIBUTES);

  SelectDirectoryFile(d.c_str());
  EXPECT_EQ(VerifyCurrentDirectory(nullptr), 1);
  std::vector<std::wstring> shown = AddOnListing();
  std::sort(shown.begin(), shown.end());
  // The space in "(11) 5555-0101" is dropped on import, and the group exists although only the
  // Grupos column named it.
  EXPECT_EQ(shown, (std::vector<std::wstring>{L"Jo\u00e3o da Silva <(11)5555-0101>",
                                              L"Maria <0800-77>", L"[Filiais]"}));
  ASSERT_EQ(ReadIndividualEntry(L"Jo\u00e3o da Silva <(11)5555-0101>"), 0);
  EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(DirectoryModule().details.company)),
            L"Silva, Filhos");
  SortedList members;
  EXPECT_EQ(
      RunModal(
          [&] {
            return static_cast<INT_PTR>(ListGroupMembers(nullptr, members.Handle(), L"Filiais", 0));
          },
          [] { ExpectNoMessageBox(); }),
      1);
  // Both rows named the same group, so it must hold both individuals under the display text they
  // are listed with.
  EXPECT_EQ(members.Items(),
            (std::vector<std::wstring>{L"Jo\u00e3o da Silva <(11)5555-0101>", L"Maria <0800-77>"}));

  // A usage error changes nothing.
  const std::string before = ReadFileBytes(d);
  // The value "merge" is refused with exit code 2 and a single line of error text; the file is
  // then compared byte for byte.
  r = Kvdir(L"import \"" + d + L"\" \"" + Path(L"in.csv") + L"\" --on-duplicate merge");
  EXPECT_EQ(r.code, 2u);
  EXPECT_EQ(Lines(r.err).size(), 1u);
  EXPECT_EQ(ReadFileBytes(d), before);
}

}  // namespace
