// The directory's Win32 shell under Wine, with real files, a real second process, real
// message boxes, list boxes and open/save dialogs.
#include "ui/directory/directory_shell.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "common/access_list_test_support.h"
#include "testing/uidriver/uidriver.h"
#include "ui/frame/ui_module.h"

using namespace ui_driver;

namespace {

// First line of a file in the current format. The older formats used in these tests differ in the
// last four digits, 0000 and 1000.
const std::string kTag = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2000";
constexpr wchar_t kFileError[] = L"Erro no Arquivo de Banco de Dados";

// Builds an individual's record: byte 1 opens it, byte 3 ends a field and byte 4 closes it. The
// literals are split because a hex escape takes in every hex digit after it: "\x03" directly
// followed by "0" would become a single character.
std::string Individual(const std::string& name, const std::string& fax) {
  return "\x01" + name + "\x03" + fax +
         "\x03\x03\x03\x03\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

// `pairs` is a flat list in which names and numbers alternate, so {"Vendas", "123"} is one member
// and not two.
std::string Group(const std::string& name, const std::vector<std::string>& pairs) {
  std::string s = "\x02" + name + "\x03";
  for (const std::string& p : pairs) s += p + "\x03";
  return s + "\x04";
}

class DirectoryShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // AskDirectoryFileName loads its filter text through the UI instance, which here has to be the
    // test program itself.
    SetUiInstance(GetModuleHandleW(nullptr));
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = std::wstring(temp) + L"kv_dir_shell";
    CreateDirectoryW(folder_.c_str(), nullptr);
    // Files from an earlier run would change the outcome: a leftover conv.RFD, for example, would
    // bring up the question about replacing it.
    for (const wchar_t* name : {L"d.RFD", L"d.TMP", L"old.RFD", L"conv.RFD", L"conv.TMP",
                                L"exists.RFD", L"other.RFD", L"other.TMP"}) {
      DeleteFileW(Path(name).c_str());
    }
  }
  std::wstring Path(const wchar_t* name) const { return folder_ + L"\\" + name; }
  void Write(const wchar_t* name, const std::string& bytes) const {
    HANDLE h =
        CreateFileW(Path(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // A failed assertion leaves only this helper; the test itself goes on and fails in its later
    // checks.
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
  }
  static std::string ReadPath(const std::wstring& path) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                           nullptr);
    // A file that cannot be opened for another reason, such as being held elsewhere, also reads as
    // "<missing>".
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    // Reads at most 65536 bytes; a longer file would be compared by its beginning only.
    std::string s(1 << 16, '\0');
    DWORD n = 0;
    ReadFile(h, s.data(), static_cast<DWORD>(s.size()), &n, nullptr);
    CloseHandle(h);
    s.resize(n);
    return s;
  }
  std::string Read(const wchar_t* name) const { return ReadPath(Path(name)); }
  // Makes `name` with `bytes` the current directory.
  void Use(const wchar_t* name, const std::string& bytes) {
    Write(name, bytes);
    // Selected after writing, so that the file already exists when it becomes the current
    // directory.
    SelectDirectoryFile(Path(name).c_str());
  }
  // Writes the old file and returns its path in a buffer for OfferConversion.
  void PrepareOldFile(wchar_t (&path)[kMaxPath + 1]) {
    Write(L"old.RFD", kOld);
    lstrcpyW(path, Path(L"old.RFD").c_str());
  }
  // The status has to match the tag in kOld, which ends in 0000.
  static int Offer(wchar_t* path) { return OfferConversion(nullptr, path, DIR_OLD_0000); }
  std::wstring folder_;
  static const std::string kOld;
};

TEST_F(DirectoryShellTest, FileHeldOpenByAnotherProcessGivesStatusOneAtOnce) {
  Use(L"d.RFD", kTag + "\n" + Individual("Vendas", "123"));
  // The process id keeps two test runs on the same machine from sharing their events. The holder
  // is given this base on its command line.
  const std::wstring base = L"kv_dir_holder_" + std::to_wstring(GetCurrentProcessId());
  // Both events are reset by hand and start unsignaled, so a signal sent before the other side
  // waits is not lost.
  HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, (base + L"_open").c_str());
  HANDLE release = CreateEventW(nullptr, TRUE, FALSE, (base + L"_close").c_str());
  std::wstring command =
      L"\"" KV_BIN_DIR L"\\dir_file_holder.exe\" \"" + Path(L"d.RFD") + L"\" " + base;
  STARTUPINFOW si = {};
  si.cb = sizeof(si);
  PROCESS_INFORMATION pi = {};
  // CreateProcessW may write to its command line, so it needs the string's own buffer and not a
  // constant.
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                             &si, &pi));
  // Without this wait the calls below could reach the file before the holder has opened it and
  // succeed by accident.
  ASSERT_EQ(WaitForSingleObject(opened, 10000), WAIT_OBJECT_0) << "holder did not open the file";

  const DWORD start = GetTickCount();
  EXPECT_EQ(ReadIndividualEntry(L"Vendas <123>"), DIR_ACCESS_FAILED);
  // WriteIndividualEntry takes the entry from the shared record, so the record is reset and filled
  // first.
  DirectoryModule().recipient = EmptyFaxRecipient();
  lstrcpyA(DirectoryModule().recipient.name, "Novo");
  lstrcpyA(DirectoryModule().recipient.faxNumber, "9");
  EXPECT_EQ(WriteIndividualEntry(nullptr, 0), DIR_ACCESS_FAILED);
  EXPECT_EQ(WriteIndividualEntry(L"Vendas <123>", 2), DIR_ACCESS_FAILED);
  EXPECT_EQ(DeleteDirectoryEntry(L"Vendas <123>", 1), DIR_ACCESS_FAILED);
  // Four failing operations together must take less than a second, which rules out a longer wait
  // for the file inside them.
  EXPECT_LT(GetTickCount() - start, 1000u) << "the operations waited for the file";

  SetEvent(release);
  // Waiting for the process to end makes sure that its handle on the file is closed before the
  // next read.
  WaitForSingleObject(pi.hProcess, 10000);
  CloseHandle(pi.hProcess);
  CloseHandle(pi.hThread);
  CloseHandle(opened);
  CloseHandle(release);
  // The lower-case display string still finds the entry, and the record then holds the spelling
  // stored in the file.
  EXPECT_EQ(ReadIndividualEntry(L"vendas <123>"), DIR_OK);
  EXPECT_STREQ(DirectoryModule().recipient.name, "Vendas");
  // The failed write, replacement and deletion must have left no trace in the file.
  EXPECT_EQ(Read(L"d.RFD"), kTag + "\n" + Individual("Vendas", "123"));
}

TEST_F(DirectoryShellTest, OpenAndSaveDialogsReturnTheChosenPath) {
  Use(L"d.RFD", kTag + "\n");
  Write(L"old.RFD", kTag + "\n");
  wchar_t name[kMaxPath + 1] = L"";
  std::vector<std::wstring> filters;
  // The dialog blocks its caller, so RunModal takes the blocking call together with a function
  // that answers the windows it opens.
  INT_PTR result =
      RunModal([&] { return static_cast<INT_PTR>(AskDirectoryFileName(nullptr, name, 1)); },
               [&] {
                 HWND dlg = WaitForWindow(L"Abrir");
                 ASSERT_NE(dlg, nullptr);
                 filters = ListItems(dlg, 0x470);  // the file type box
                 AnswerFileDialog(L"Abrir", Path(L"old.RFD"));
               });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::wstring(name), Path(L"old.RFD"));
  // A single readable entry shows that the loaded text was split at its separators.
  EXPECT_EQ(filters, (std::vector<std::wstring>{L"Dados de Fax Rune (*.RFD)"}));

  // The dialog starts in the current file's folder: a bare name is found there.
  name[0] = L'\0';
  // Works only because d.RFD is the current directory file, which puts its folder first.
  result = RunModal([&] { return static_cast<INT_PTR>(AskDirectoryFileName(nullptr, name, 1)); },
                    [&] { AnswerFileDialog(L"Abrir", L"old.RFD"); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(lstrcmpiW(name, Path(L"old.RFD").c_str()), 0) << std::wstring(name).c_str();

  // Emptied because the dialog would otherwise open with the name chosen before.
  name[0] = L'\0';
  result = RunModal([&] { return static_cast<INT_PTR>(AskDirectoryFileName(nullptr, name, 2)); },
                    [&] { AnswerFileDialog(L"Salvar Como", Path(L"other.RFD")); });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::wstring(name), Path(L"other.RFD"));

  // `name` still holds the path from the save dialog, so a cancelled dialog that wrote to it would
  // be noticed.
  result = RunModal([&] { return static_cast<INT_PTR>(AskDirectoryFileName(nullptr, name, 0)); },
                    [&] { CancelFileDialog(L"Nova"); });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::wstring(name), Path(L"other.RFD"));  // unchanged on cancel
}

// An old file is plain text with CR LF line ends. This one holds a group of two members, "Ana" and
// "ana" with the same number, which count as duplicates because case is ignored.
const std::string DirectoryShellTest::kOld =
    std::string("KOTA_TRAVO_RUNE_FAX_DATA_FILE_0000") +
    "{Vendas}\r\n2\r\nAna|11|||||0|0||0|0|||\r\nana|11|||||0|0||0|0|||\r\n";
// Only the first of the duplicates becomes an individual, while the group keeps both members as
// written. The record ends in three separators where Individual() writes five, so that helper
// cannot be used. The literal breaks before "Ana" because "A" would be read as part of the hex
// escape.
const std::string kConverted = kTag +
                               "\n\x01"
                               "Ana\x03"
                               "11\x03\x03\x03\x03\x03"
                               "0\x03"
                               "0\x03\x03"
                               "0\x03"
                               "0\x03\x03\x03\x04" +
                               Group("Vendas", {"Ana", "11", "ana", "11"});

// Repeats the whole question instead of borrowing it from the code under test, so a change in the
// wording is noticed.
std::wstring OfferText(const std::wstring& path) {
  return path +
         L"\nO formato de arquivo foi criado por uma versão anterior do driver.\nDeseja "
         L"convertê-lo?\n\nNota:\nAs entradas que compartilham o mesmo nome e número de fax "
         L"são consideradas\nduplicatas. Apenas a primeira duplicata será convertida.";
}

TEST_F(DirectoryShellTest, ConversionDeclinedChangesNothing) {
  wchar_t path[kMaxPath + 1];
  PrepareOldFile(path);
  const INT_PTR result = RunModal([&] { return static_cast<INT_PTR>(Offer(path)); },
                                  [&] {
                                    const MessageBoxInfo box = WaitForMessageBox();
                                    EXPECT_EQ(box.caption, L"Conversão de Arquivo");
                                    EXPECT_EQ(box.text, OfferText(Path(L"old.RFD")));
                                    Answer(box, IDNO);
                                  });
  EXPECT_EQ(result, 0);
  EXPECT_EQ(std::wstring(path), Path(L"old.RFD"));
  EXPECT_EQ(Read(L"old.RFD"), kOld);
  // Declining ends the offer before a file dialog opens, so no target file may appear.
  EXPECT_EQ(Read(L"conv.RFD"), "<missing>");
}

TEST_F(DirectoryShellTest, ConversionAcceptedWritesTheNewFileWithItsExtension) {
  // The dialog starts in the folder of the current directory file, so this places it in the test
  // folder.
  Use(L"d.RFD", kTag + "\n");
  wchar_t path[kMaxPath + 1];
  PrepareOldFile(path);
  const INT_PTR result = RunModal([&] { return static_cast<INT_PTR>(Offer(path)); },
                                  [&] {
                                    Answer(WaitForMessageBox(), IDYES);
                                    // The name is given without its extension on purpose.
                                    AnswerFileDialog(L"Salvar Conversão Como", Path(L"conv"));
                                  });
  EXPECT_EQ(result, 1);
  // The dialog or the offer adds the extension (Wine's dialog takes it from the filter).
  EXPECT_EQ(lstrcmpiW(path, Path(L"conv.RFD").c_str()), 0) << std::wstring(path).c_str();
  EXPECT_EQ(ReadPath(path), kConverted);
  EXPECT_EQ(Read(L"old.RFD"), kOld);
  // No temporary file may remain beside the converted one.
  EXPECT_EQ(Read(L"conv.TMP"), "<missing>");
}

TEST_F(DirectoryShellTest, ConversionOntoAnExistingFileAsksAndNoAsksForAnotherName) {
  Use(L"d.RFD", kTag + "\n");
  Write(L"exists.RFD", "anterior");
  wchar_t path[kMaxPath + 1];
  PrepareOldFile(path);
  const INT_PTR result = RunModal(
      [&] { return static_cast<INT_PTR>(Offer(path)); },
      [&] {
        Answer(WaitForMessageBox(), IDYES);
        AnswerFileDialog(L"Salvar Conversão Como", Path(L"exists.RFD"));
        const MessageBoxInfo box = WaitForMessageBox();
        EXPECT_EQ(box.caption, L"Salvar Conversão Como");
        EXPECT_EQ(box.text, Path(L"exists.RFD") + L"\nO arquivo já existe. Deseja substituí-lo?");
        // No leads back to the file dialog, not out of the offer, so a second file dialog has to
        // be answered.
        Answer(box, IDNO);
        AnswerFileDialog(L"Salvar Conversão Como", Path(L"other.RFD"));
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(std::wstring(path), Path(L"other.RFD"));
  EXPECT_EQ(Read(L"other.RFD"), kConverted);
  // The refused file must keep its old contents although it was chosen first.
  EXPECT_EQ(Read(L"exists.RFD"), "anterior");

  // Yes replaces it.
  lstrcpyW(path, Path(L"old.RFD").c_str());
  // The successful offer above wrote the new name into `path`, so it was set back to the old file
  // before this second run.
  EXPECT_EQ(RunModal([&] { return static_cast<INT_PTR>(Offer(path)); },
                     [&] {
                       Answer(WaitForMessageBox(), IDYES);
                       AnswerFileDialog(L"Salvar Conversão Como", Path(L"exists.RFD"));
                       Answer(WaitForMessageBox(), IDYES);
                     }),
            1);
  EXPECT_EQ(Read(L"exists.RFD"), kConverted);
}

TEST_F(DirectoryShellTest, ReporterTextsByCode) {
  struct Case {
    int code;
    const wchar_t* text;
  } cases[] = {
      {DIR_ACCESS_FAILED, L"Falha ao acessar Diretório de Fax - "},
      {DIR_NOT_FOUND, L"Arquivo de dados do Diretório de Fax não localizado - "},
      {DIR_BAD_FORMAT, L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - "}};
  // The path stays the same in each round, so the boxes differ only in the text chosen by the
  // code.
  for (const Case& c : cases) {
    RunModal(
        [&] {
          ReportDirectoryError(nullptr, L"C:\\X.RFD", L"Legenda", c.code);
          return INT_PTR{0};
        },
        [&] {
          const MessageBoxInfo box = WaitForMessageBox();
          EXPECT_EQ(box.caption, L"Legenda");
          EXPECT_EQ(box.text, std::wstring(c.text) + L"C:\\X.RFD");
          Answer(box, IDOK);
        });
  }
}

TEST_F(DirectoryShellTest, VerifyShowsItsMessages) {
  struct Case {
    const char* what;
    bool create;
    std::string content;
    std::wstring text;
  } cases[] = {
      {"missing", false, "", L"Arquivo de dados do Diretório de Fax não localizado - "},
      {"empty", true, "", L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - "},
      {"old tag", true, "KOTA_TRAVO_RUNE_FAX_DATA_FILE_1000\n",
       L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - "},
  };
  // The file with an older tag is reported as a wrong format: verifying does not offer a
  // conversion, as locating does.
  for (const Case& c : cases) {
    // The file from the round before has to go, or the missing case would depend on its place in
    // the table.
    DeleteFileW(Path(L"d.RFD").c_str());
    if (c.create) Write(L"d.RFD", c.content);
    SelectDirectoryFile(Path(L"d.RFD").c_str());
    const INT_PTR result =
        RunModal([] { return static_cast<INT_PTR>(VerifyCurrentDirectory(nullptr)); },
                 [&] {
                   const MessageBoxInfo box = WaitForMessageBox();
                   EXPECT_EQ(box.caption, kFileError) << c.what;
                   EXPECT_EQ(box.text, c.text + Path(L"d.RFD")) << c.what;
                   Answer(box, IDOK);
                 });
    EXPECT_EQ(result, 0) << c.what;
  }
  Use(L"d.RFD", kTag + "\n");
  // A usable file must pass without a message, so the check can run unnoticed.
  EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(VerifyCurrentDirectory(nullptr)); },
                     [] { ExpectNoMessageBox(); }),
            1);
}

// A list box of our own, as the directory dialog has.
class ListBox {
 public:
  // Without the sorting style the items keep the order in which they were added, which the
  // comparisons rely on.
  ListBox()
      : hwnd_(CreateWindowExW(0, L"LISTBOX", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleW(nullptr), nullptr)) {}
  ~ListBox() { DestroyWindow(hwnd_); }
  HWND Handle() const { return hwnd_; }
  std::vector<std::pair<std::wstring, LRESULT>> Items() const {
    std::vector<std::pair<std::wstring, LRESULT>> items;
    const LRESULT n = SendMessageW(hwnd_, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < n; ++i) {
      // LB_GETTEXT is not told the size of the buffer. 128 units are enough because ListBoxEntries
      // cuts its texts to 127 and a terminator.
      wchar_t text[128] = {};
      SendMessageW(hwnd_, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
      items.emplace_back(text, SendMessageW(hwnd_, LB_GETITEMDATA, i, 0));
    }
    return items;
  }

 private:
  HWND hwnd_;
};

TEST_F(DirectoryShellTest, ListingFillsAListBoxOrShowsItsMessage) {
  // The byte E9 is an accented letter in the Western ANSI code page and must arrive in the list as
  // one wide character. The group stands in the middle to show that the order of the file is kept.
  Use(L"d.RFD", kTag + "\n" + Individual("Vendas", "123") + Group("Filiais", {"Vendas", "123"}) +
                    Individual("Jos\xE9", "9"));
  ListBox list;
  EXPECT_EQ(
      RunModal([&] { return static_cast<INT_PTR>(ListDirectoryEntries(nullptr, list.Handle())); },
               [] { ExpectNoMessageBox(); }),
      1);
  using Items = std::vector<std::pair<std::wstring, LRESULT>>;
  EXPECT_EQ(list.Items(), (Items{{L"Vendas <123>", 1}, {L"[Filiais]", 2}, {L"José <9>", 1}}));

  std::vector<std::string> pairs;
  // Six hundred members make one record of more than 20000 bytes, which is too long for the
  // listing.
  for (int i = 0; i < 600; ++i) {
    pairs.push_back("Membro do grupo numero " + std::to_string(i));
    pairs.push_back(std::to_string(1000000 + i));
  }
  Use(L"d.RFD", kTag + "\n" + Individual("Antes", "1") + Group("Enorme", pairs));
  ListBox big;
  EXPECT_EQ(
      RunModal([&] { return static_cast<INT_PTR>(ListDirectoryEntries(nullptr, big.Handle())); },
               [] {
                 const MessageBoxInfo box = WaitForMessageBox();
                 EXPECT_EQ(box.caption, kFileError);
                 // The store's results for lack of memory and for too long an entry share this
                 // text, so the check does not tell them apart.
                 EXPECT_EQ(box.text,
                           L"Não há memória suficiente para acessar o arquivo de dados do "
                           L"Diretório de Fax.");
                 Answer(box, IDOK);
               }),
      0);
  // The entry before the oversized group stays in the list although the call returns 0.
  EXPECT_EQ(big.Items(), (Items{{L"Antes <1>", 1}}));

  Use(L"d.RFD", "not a directory file at all, long enough");
  ListBox bad;
  EXPECT_EQ(
      RunModal([&] { return static_cast<INT_PTR>(ListDirectoryEntries(nullptr, bad.Handle())); },
               [&] {
                 const MessageBoxInfo box = WaitForMessageBox();
                 EXPECT_EQ(box.caption, kFileError);
                 EXPECT_EQ(box.text,
                           L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " +
                               Path(L"d.RFD"));
                 Answer(box, IDOK);
               }),
      0);
}

TEST_F(DirectoryShellTest, GroupMembersAskAboutDuplicatesAndStopAtFifty) {
  // Ana is already in the list and will be refused. Of the three others, two fit and the third
  // meets the limit.
  std::vector<std::string> pairs = {"Ana", "11"};
  for (int i = 0; i < 3; ++i) {
    pairs.push_back("M" + std::to_string(i));
    pairs.push_back(std::to_string(i));
  }
  Use(L"d.RFD", kTag + "\n" + Group("G", pairs));
  ListBox list;
  // Spelled in lower case to show that the search for duplicates ignores case.
  SendMessageW(list.Handle(), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"ana <11>"));
  // Leaves two free places: M0 takes slot 48, M1 takes slot 49 and M2 brings up the message about
  // the limit. The list box holds a single item, so the limit depends on this count and not on the
  // number of items.
  int32_t count = 48;
  FaxRecipient slots[kMaxRecipients] = {};
  FaxRecipientInfo details[kMaxRecipients] = {};
  WorkingSelection working{&count, slots, details};
  const INT_PTR result = RunModal(
      [&] {
        // The group is asked for by its bare name, without the brackets of its display string, and
        // in another case than in the file.
        return static_cast<INT_PTR>(ListGroupMembers(nullptr, list.Handle(), L"g", 1, &working));
      },
      [] {
        MessageBoxInfo box = WaitForMessageBox();
        EXPECT_EQ(box.caption, L"Adicionar Destinatário à Lista");
        EXPECT_EQ(box.text,
                  L"Nome : Ana\nNúm. Fax : 11\n\nO destinatário já existe na lista.\nAinda deseja "
                  L"adicioná-lo?");
        Answer(box, IDNO);
        box = WaitForMessageBox();
        EXPECT_EQ(box.caption, L"Adicionar Destinatário à Lista");
        EXPECT_EQ(box.text,
                  L"O número de destinatários da lista atingiu o limite de 50 entradas no "
                  L"máximo.\nAlgumas entradas não foram adicionadas.");
        Answer(box, IDOK);
      });
  // Reaching the limit still counts as a finished listing, so the result is 1 and no error box
  // follows.
  EXPECT_EQ(result, 1);
  EXPECT_EQ(count, 50);
  // The new slot is marked for reading its details later, as a slot added from the directory is.
  EXPECT_EQ(details[48].state, 1);
  EXPECT_EQ(list.Items().size(), 3u);  // ana, M0, M1
}

TEST_F(DirectoryShellTest, LocatingOnFirstUseCreatesTheDefaultDirectory) {
  wchar_t windows[MAX_PATH];
  GetWindowsDirectoryW(windows, MAX_PATH);
  const std::wstring ini = std::wstring(windows) + L"\\RFD.INI";
  const std::wstring def = std::wstring(windows) + L"\\DEFAULT.RFD";
  // Without both files the program behaves as on its first use: no remembered path and no default
  // directory.
  DeleteFileW(ini.c_str());
  DeleteFileW(def.c_str());
  EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(LocateCurrentDirectory(nullptr)); },
                     [] { ExpectNoMessageBox(); }),
            1);
  EXPECT_EQ(ReadPath(def), kTag + "\n");
  char ansi[MAX_PATH];
  // The remembered path is stored in the ANSI code page, so the expected line is converted in the
  // same way.
  WideCharToMultiByte(CP_ACP, 0, def.c_str(), -1, ansi, MAX_PATH, nullptr, nullptr);
  EXPECT_EQ(ReadPath(ini), std::string(ansi) + "\n");
  EXPECT_EQ(VerifyCurrentDirectory(nullptr), 1);

  // A remembered old file that the user does not convert: the default stays current.
  Write(L"old.RFD", kOld);
  std::string remembered(MAX_PATH, '\0');
  // With a length of -1 the converted size includes the terminator, which the subtraction removes
  // again. Otherwise a zero byte would stand before the line end in the file.
  remembered.resize(WideCharToMultiByte(CP_ACP, 0, Path(L"old.RFD").c_str(), -1, remembered.data(),
                                        MAX_PATH, nullptr, nullptr) -
                    1);
  HANDLE h = CreateFileW(ini.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD n = 0;
  const std::string line = remembered + "\n";
  WriteFile(h, line.data(), static_cast<DWORD>(line.size()), &n, nullptr);
  CloseHandle(h);
  EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(LocateCurrentDirectory(nullptr)); },
                     [&] {
                       const MessageBoxInfo box = WaitForMessageBox();
                       EXPECT_EQ(box.text, OfferText(Path(L"old.RFD")));
                       Answer(box, IDNO);
                     }),
            1);
  // Refusing the conversion replaces the remembered old file by the default, so the question does
  // not come up again at the next start.
  EXPECT_EQ(ReadPath(ini), std::string(ansi) + "\n");
  DeleteFileW(ini.c_str());
  DeleteFileW(def.c_str());
}

// Checks that both a replacement and a deletion leave the file with the access list it had, not
// with the one that a new file gets in this folder.
TEST_F(DirectoryShellTest, ChangesKeepTheAccessListOfTheDirectoryFile) {
  Use(L"d.RFD", kTag + "\n" + Individual("Vendas", "123") + Group("G", {"Vendas", "123"}));
  ASSERT_TRUE(SetOwnAccessList(Path(L"d.RFD")));
  const std::string wanted = AccessList(Path(L"d.RFD"));
  Write(L"fresh.RFD", "");
  // Were both lists the same, the checks below would pass even if the file had lost its own list.
  ASSERT_NE(AccessList(Path(L"fresh.RFD")), wanted) << "a new file has that access list";
  DeleteFileW(Path(L"fresh.RFD").c_str());

  DirectoryModule().recipient = EmptyFaxRecipient();
  lstrcpyA(DirectoryModule().recipient.name, "Vendas");
  lstrcpyA(DirectoryModule().recipient.faxNumber, "124");
  EXPECT_EQ(WriteIndividualEntry(L"Vendas <123>", 2), DIR_OK);
  EXPECT_EQ(AccessList(Path(L"d.RFD")), wanted);
  EXPECT_EQ(DeleteDirectoryEntry(L"[G]", 2), DIR_OK);
  EXPECT_EQ(AccessList(Path(L"d.RFD")), wanted);
  // Both changes must have arrived: the number is now 124 and the group is gone.
  EXPECT_EQ(Read(L"d.RFD"), kTag + "\n" + Individual("Vendas", "124"));
  EXPECT_EQ(Read(L"d.TMP"), "<missing>");
}

// Holds a file open without sharing in another process for as long as it lives.
class HeldFile {
 public:
  // Returns once the other process reports the file open, or after ten seconds at most. A test
  // must check Held() first, because a failure here raises no error.
  explicit HeldFile(const std::wstring& path) {
    const std::wstring base = L"kv_dir_held_" + std::to_wstring(GetCurrentProcessId());
    opened_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_open").c_str());
    release_ = CreateEventW(nullptr, TRUE, FALSE, (base + L"_close").c_str());
    std::wstring command = L"\"" KV_BIN_DIR L"\\dir_file_holder.exe\" \"" + path + L"\" " + base;
    STARTUPINFOW si = {};
    si.cb = sizeof(si);
    if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                       &pi_)) {
      held_ = WaitForSingleObject(opened_, 10000) == WAIT_OBJECT_0;
    }
  }
  // A copy would signal and close the same handles a second time.
  HeldFile(const HeldFile&) = delete;
  HeldFile& operator=(const HeldFile&) = delete;
  ~HeldFile() {
    // The signal has to come before the wait, or the destructor would sit out its ten seconds.
    SetEvent(release_);
    // Null when the process could not be started; then there is nothing to wait for.
    if (pi_.hProcess != nullptr) {
      WaitForSingleObject(pi_.hProcess, 10000);
      CloseHandle(pi_.hProcess);
      CloseHandle(pi_.hThread);
    }
    CloseHandle(opened_);
    CloseHandle(release_);
  }
  bool Held() const { return held_; }

 private:
  HANDLE opened_ = nullptr, release_ = nullptr;
  PROCESS_INFORMATION pi_ = {};
  bool held_ = false;
};

TEST_F(DirectoryShellTest, ATemporaryFileInUseElsewhereIsPassedOver) {
  Use(L"d.RFD", kTag + "\n" + Individual("Vendas", "123"));
  Write(L"d.TMP", "de outro programa");
  {
    // The inner block ends the hold before the checks, because ReadPath could not open d.TMP while
    // another process keeps it.
    HeldFile held(Path(L"d.TMP"));
    ASSERT_TRUE(held.Held());
    // The deletion must succeed although the usual temporary name is taken.
    EXPECT_EQ(DeleteDirectoryEntry(L"Vendas <123>", 1), DIR_OK);
  }
  EXPECT_EQ(Read(L"d.RFD"), kTag + "\n");
  // The foreign file must be neither overwritten nor deleted.
  EXPECT_EQ(Read(L"d.TMP"), "de outro programa");
  EXPECT_EQ(Read(L"d.TM1"), "<missing>");
  DeleteFileW(Path(L"d.TMP").c_str());
}

class DefaultDirectoryTest : public DirectoryShellTest {
 protected:
  void SetUp() override {
    // The base class has to run first, since it sets the UI instance and the test folder.
    DirectoryShellTest::SetUp();
    wchar_t windows[MAX_PATH];
    GetWindowsDirectoryW(windows, MAX_PATH);
    windows_ = windows;
    // Cleaned both before and after a test: these files live in the Windows folder itself, where
    // leftovers would change the next test.
    Clean();
  }
  void TearDown() override { Clean(); }
  void Clean() {
    for (const wchar_t* name : {L"RFD.INI", L"DEFAULT.RFD", L"DEFAULT.BAK", L"DEFAULT1.BAK"}) {
      // A read-only file could not be deleted, so its attributes are reset first.
      SetFileAttributesW(InWindows(name).c_str(), FILE_ATTRIBUTE_NORMAL);
      DeleteFileW(InWindows(name).c_str());
    }
  }
  std::wstring InWindows(const wchar_t* name) const { return windows_ + L"\\" + name; }
  void WriteInWindows(const wchar_t* name, const std::string& bytes) const {
    HANDLE h =
        CreateFileW(InWindows(name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD n = 0;
    WriteFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &n, nullptr);
    CloseHandle(h);
  }
  std::wstring windows_;
};

TEST_F(DefaultDirectoryTest, ADamagedDefaultIsRenamedAsideAndTheUserToldWhere) {
  std::string damaged = kTag + "\n" + Individual("Vendas", "123") + Individual("Compras", "456");
  // Changes "KOTA" to "KOT#": the first line no longer matches, while the records behind it stay
  // whole and worth keeping.
  damaged[3] = '#';
  // With the first backup name taken, the damaged file has to go to DEFAULT1.BAK instead of
  // replacing the older backup.
  WriteInWindows(L"DEFAULT.BAK", "an older backup");
  WriteInWindows(L"DEFAULT.RFD", damaged);
  MessageBoxInfo box;
  EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(LocateCurrentDirectory(nullptr)); },
                     [&] {
                       box = WaitForMessageBox();
                       Answer(box, IDOK);
                     }),
            1);
  EXPECT_EQ(box.caption, kFileError);
  EXPECT_EQ(box.text, L"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " +
                          InWindows(L"DEFAULT.RFD") + L"\nO arquivo foi renomeado para " +
                          InWindows(L"DEFAULT1.BAK") +
                          L" e um novo Diretório de Fax vazio foi criado.");
  // The backup must equal the damaged file byte for byte, so its entries can still be recovered.
  EXPECT_EQ(ReadPath(InWindows(L"DEFAULT1.BAK")), damaged);
  EXPECT_EQ(ReadPath(InWindows(L"DEFAULT.BAK")), "an older backup");
  EXPECT_EQ(ReadPath(InWindows(L"DEFAULT.RFD")), kTag + "\n");
  // Called without RunModal because the new empty directory should bring up no message.
  EXPECT_EQ(VerifyCurrentDirectory(nullptr), 1);
}

TEST_F(DefaultDirectoryTest, ADefaultInUseElsewhereGivesTheAccessErrorAndStaysAsItIs) {
  const std::string entries = kTag + "\n" + Individual("Vendas", "123");
  WriteInWindows(L"DEFAULT.RFD", entries);
  // The remembered file is not created by the test, so the search has to go on to the default.
  WriteInWindows(L"RFD.INI", "C:\\gone.RFD\n");
  {
    HeldFile held(InWindows(L"DEFAULT.RFD"));
    ASSERT_TRUE(held.Held());
    MessageBoxInfo box;
    EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(LocateCurrentDirectory(nullptr)); },
                       [&] {
                         box = WaitForMessageBox();
                         Answer(box, IDOK);
                       }),
              0);
    EXPECT_EQ(box.caption, kFileError);
    EXPECT_EQ(box.text, L"Falha ao acessar Diretório de Fax - " + InWindows(L"DEFAULT.RFD"));
  }
  // Read only after the block has ended, because the holder would make the file look missing.
  EXPECT_EQ(ReadPath(InWindows(L"DEFAULT.RFD")), entries);
  EXPECT_EQ(ReadPath(InWindows(L"RFD.INI")), "C:\\gone.RFD\n");
  // A file in use is not a damaged one, so it must not be renamed aside.
  EXPECT_EQ(ReadPath(InWindows(L"DEFAULT.BAK")), "<missing>");

  // Free again: the same directory, without a word.
  EXPECT_EQ(RunModal([] { return static_cast<INT_PTR>(LocateCurrentDirectory(nullptr)); },
                     [] { ExpectNoMessageBox(); }),
            1);
  // Reading an entry shows that the old default was taken up again and not replaced by an empty
  // one.
  EXPECT_EQ(ReadIndividualEntry(L"Vendas <123>"), DIR_OK);
}

}  // namespace
