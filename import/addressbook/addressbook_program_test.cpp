// The address-book sources through the real program (KVAIMP.EXE, a process of its own),
// with the fake MAPI32.DLL in the system directory or the fake WAB32.DLL that the registry
// names: what the user sees, the result file, what the libraries received, and that every
// buffer and object they handed out came back.
#include "import/app/program_test_support.h"
#include "testing/fakes/mapi/fake_addressbook_setup.h"

using namespace import_test;
using fake_ab_setup::Description;
using fake_ab_setup::SystemMapi;

namespace {
constexpr const wchar_t kMapiSource[] = L"Catálogo de Endereços do MS Messaging System";
constexpr const wchar_t kWabSource[] = L"Catálogo de endereços do Windows (WAB)";
constexpr const wchar_t kWabTitle[] = L"Importar Arquivo WAB";
constexpr const char kClean[] = "end buffers=0 objects=0 badfrees=0";

std::string Ansi(const std::wstring& w) {
  if (w.empty()) return std::string();
  const int n = WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                    nullptr, nullptr);
  std::string s(n, '\0');
  WideCharToMultiByte(CP_ACP, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                      nullptr);
  return s;
}

std::string Hex(const void* p) {
  char s[16];
  std::snprintf(s, sizeof s, "%lX", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
  return s;
}

size_t CountOf(const std::vector<std::string>& log, const std::string& line) {
  size_t n = 0;
  for (const auto& l : log) n += l == line;
  return n;
}

bool Has(const std::vector<std::string>& log, const std::string& prefix) {
  for (const auto& l : log)
    if (l.rfind(prefix, 0) == 0) return true;
  return false;
}

// What the confirmation dialog shows.
struct Shown {
  std::wstring heading;
  std::vector<std::wstring> lines;
  std::wstring evaluated, rejected, valid, rejectedLabel, note;
};

Shown ReadConfirmation(HWND c) {
  return {ud::GetText(c, 1002), ud::ListItems(c, 1001), ud::GetText(c, 1003), ud::GetText(c, 1004),
          ud::GetText(c, 1005), ud::GetText(c, 1055),   ud::GetText(c, 1054)};
}

std::vector<std::wstring> Lines(const Entries& entries) {
  std::vector<std::wstring> out;
  for (const auto& [name, number] : entries)
    out.push_back(std::wstring(name.begin(), name.end()) + L"\t" +
                  std::wstring(number.begin(), number.end()));
  return out;
}

// In the source dialog: the address-book source `item`; for the Windows Address Book the
// default one, or the file `wabFile` when one is given.
void PickSource(const wchar_t* item, const std::wstring& wabFile = std::wstring()) {
  HWND src = WaitForSourceDialog();
  ASSERT_NE(src, nullptr);
  ud::SelectListItem(src, 1056, IndexOf(ud::ListItems(src, 1056), item));
  if (!wabFile.empty()) {
    ASSERT_TRUE(ud::IsChecked(src, 1059));
    ud::Click(src, 1059);
  }
  ud::Click(src, IDOK);
  if (!wabFile.empty()) ud::AnswerFileDialog(kWabTitle, wabFile);
}

// Expects a message box with this caption and text, and answers it.
void ExpectMessage(const std::wstring& caption, const std::wstring& text) {
  const ud::MessageBoxInfo box = ud::WaitForMessageBox();
  EXPECT_EQ(box.caption, caption);
  EXPECT_EQ(box.text, text);
  if (box.window) ud::Answer(box, IDOK);
}

// The address-book library in the registry with a value of the given type.
void SetWabValue(const std::string& value, DWORD type) {
  HKEY key = nullptr;
  RegCreateKeyExA(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\WAB\\DLLPath", 0, nullptr, 0, KEY_WRITE,
                  nullptr, &key, nullptr);
  RegSetValueExA(key, nullptr, 0, type, reinterpret_cast<const BYTE*>(value.c_str()),
                 static_cast<DWORD>(value.size() + 1));
  RegCloseKey(key);
}

const char kPersonsAndLists[] =
    "person\tP1\tname=Ana\tprimary=555-1\tbusiness=555-1\n"
    "person\tP2\tname=Bia [RH]\tprimary=1\tbusiness=2\thome=3\n"
    "person\tP3\tname=Caio\tprimary=   \tbusiness=,,\thome=[ ]\n"
    "person\tP4\tname= Nome Muito Comprido Para Caber Aqui\tprimary=777\n"
    "person\tP5\tname=Davi\n"
    "list\tL1\tname=Lista\tmembers=L1,P1\n"
    "list\tLA\tname=A\tmembers=LB,P2\n"
    "list\tLB\tname=B\tmembers=LA,P5\n"
    "other\tC1\tname=Pasta\n"
    "pick\tP1\tP2\tP3\tP4\tP5\tL1\tLA\tC1\n";

// The entries of kPersonsAndLists: one for equal numbers, three for three, none for numbers
// of blanks, commas and brackets, a long name cut to 30 before it is trimmed.
const Entries kPersonsAndListsEntries = {{"Ana", "555-1"},
                                         {"Bia (RH)", "1"},
                                         {"Bia (RH)", "2"},
                                         {"Bia (RH)", "3"},
                                         {"Nome Muito Comprido Para Cabe", "777"}};
}  // namespace

TEST(AddressBookProgram, MapiImportExpandsListsOnceAndGivesEachEntryOnce) {
  SystemMapi mapi(SystemMapi::kFake);
  SourceSettings settings(true, nullptr);
  Description description(kPersonsAndLists);
  Starter starter(L"Destinatários", true);
  const std::wstring result = TempFolder() + L"\\result.bin";
  Program program(result);
  PickSource(kMapiSource);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  const Shown shown = ReadConfirmation(confirm);
  EXPECT_EQ(shown.heading, L"5 entradas de fax serão importadas:");
  EXPECT_EQ(shown.lines, Lines(kPersonsAndListsEntries));
  // Nine entries examined: P1 to P5, C1, and P1, P5 and P2 again through the lists; the
  // repeats, the two without a usable number and C1 are rejected.
  EXPECT_EQ(shown.evaluated, L"9");
  EXPECT_EQ(shown.rejected, L"6");
  EXPECT_EQ(shown.valid, L"5");
  EXPECT_EQ(shown.rejectedLabel, L"Rejeitado na seleção:");
  EXPECT_EQ(shown.note, L"");
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_EQ(ReadFile(result), EntryResult(kPersonsAndListsEntries));

  const std::vector<std::string> log = description.Log();
  const std::string ui = Hex(starter.hwnd());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "load MAPI32");
  EXPECT_EQ(log[1], "MAPIInitialize params=null");
  EXPECT_EQ(log[2], "MAPILogonEx ui=" + ui + " profile=null password=null flags=8021");
  EXPECT_EQ(log[3], "OpenAddressBook ui=" + ui + " iface=null flags=0");
  EXPECT_EQ(log[4], "Address ui=" + ui +
                        " container=0/null flags=1 help=0/null callbacks=null caption=\"" +
                        Ansi(L"Catálogo de Endereços") + "\" newentry=\"" +
                        Ansi(L"Usado apenas para mensagem, não para importar fax") + "\" wells=\"" +
                        Ansi(L"Destinatários Selecionados") +
                        "\" fields=1 focus=0 title0=\"Para\" comp0=1 restrictions=null");
  // Each list is read once, from its beginning, with the three columns.
  for (const char* list : {"L1", "LA", "LB"}) {
    SCOPED_TRACE(list);
    EXPECT_EQ(CountOf(log, std::string("GetContentsTable ") + list + " flags=0"), 1u);
    EXPECT_EQ(
        CountOf(log, std::string("SetColumns ") + list + " tags=3001001E,FFF0102,FFE0003 flags=0"),
        1u);
    EXPECT_EQ(CountOf(log, std::string("SeekRow ") + list + " origin=0 rows=0"), 1u);
  }
  EXPECT_EQ(CountOf(log, "GetProps P1 tags=3001001E,3A23001E,3A24001E,3A25001E flags=0"), 2u);
  EXPECT_FALSE(Has(log, "OpenEntry C1"));
  const size_t n = log.size();
  ASSERT_GE(n, 3u);
  EXPECT_EQ(log[n - 3], "Logoff ui=" + ui + " flags=2");
  EXPECT_EQ(log[n - 2], "MAPIUninitialize");
  EXPECT_EQ(log[n - 1], kClean);
}

TEST(AddressBookProgram, SixtyValidNumbersWithTheLimitOfFifty) {
  SystemMapi mapi(SystemMapi::kFake);
  SourceSettings settings(true, nullptr);
  std::string text, pick = "pick";
  Entries first50;
  for (int i = 1; i <= 60; ++i) {
    char id[8], name[16];
    std::snprintf(id, sizeof id, "P%02d", i);
    std::snprintf(name, sizeof name, "Pessoa %02d", i);
    text += std::string("person\t") + id + "\tname=" + name +
            "\tprimary=" + std::to_string(5000 + i) + "\n";
    pick += std::string("\t") + id;
    if (i <= 50) first50.push_back({name, std::to_string(5000 + i)});
  }
  Description description(text + pick + "\n");
  Starter starter(L"Destinatários", true);
  const std::wstring result = TempFolder() + L"\\result.bin";
  Program program(result);
  PickSource(kMapiSource);
  HWND confirm = ud::WaitForWindow(kConfirmCaption);
  ASSERT_NE(confirm, nullptr);
  const Shown shown = ReadConfirmation(confirm);
  EXPECT_EQ(shown.heading, L"50 entradas de fax serão importadas:");
  EXPECT_EQ(shown.lines, Lines(first50));
  EXPECT_EQ(shown.evaluated, L"60");
  EXPECT_EQ(shown.rejected, L"0");
  EXPECT_EQ(shown.valid, L"60");
  EXPECT_EQ(shown.note, L"*Apenas as primeiras 50 entradas de fax serão importadas.");
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_EQ(ReadFile(result), EntryResult(first50));
  EXPECT_EQ(description.Log().back(), kClean);
}

TEST(AddressBookProgram, MapiFailuresEndInTheFinalCheck) {
  SourceSettings settings(true, nullptr);
  const struct {
    const char* what;
    SystemMapi::Kind library;
    const char* description;
    bool missingMessage;
    const char* absent;   // a call that must not have been made
    const char* present;  // one that must
  } cases[] = {
      {"no MAPI32.DLL", SystemMapi::kMissing, "pick\tP1\n", true, nullptr, nullptr},
      {"logon fails", SystemMapi::kFake, "person\tP1\tprimary=1\npick\tP1\nfail\tlogon\n", false,
       "OpenAddressBook", "MAPIUninitialize"},
      {"address book does not open", SystemMapi::kFake,
       "person\tP1\tprimary=1\npick\tP1\nfail\topenab\n", false, "Address", "Logoff"},
      {"address dialog cancelled", SystemMapi::kFake, "person\tP1\tprimary=1\ncancel\n", false,
       "OpenEntry", "Logoff"},
      {"address dialog fails with a list", SystemMapi::kFake,
       "person\tP1\tprimary=1\npick\tP1\nfail\tcancelwithlist\n", false, "OpenEntry", "Logoff"},
      {"picked person cannot be read", SystemMapi::kFake,
       "person\tP1\tprimary=1\npick\tP1\nfail\tgetprops=P1\n", false, nullptr, "GetProps P1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SystemMapi mapi(c.library);
    Description description(c.description);
    Starter starter(L"Destinatários", true);
    const std::wstring result = TempFolder() + L"\\result.bin";
    Program program(result);
    PickSource(kMapiSource);
    if (c.missingMessage)
      ExpectMessage(L"Erro de Inicialização do Subsistema MAPI",
                    L"Um arquivo .DLL necessário, MAPI32.DLL, não foi encontrado.");
    if (c.present != nullptr && std::string(c.present) == "GetProps P1") {
      // The one person examined gave nothing: the second warning of the final check.
      ExpectMessage(kRunCaption,
                    L"Não é possível localizar o número de fax nas entradas selecionadas.\n"
                    L"Nenhuma entrada será importada.");
    } else {
      ExpectNothingImported();  // the first box: no message of the source before it
    }
    ExpectEnd(program, starter, 1022);
    EXPECT_FALSE(FileExists(result));
    const std::vector<std::string> log = description.Log();
    if (c.library == SystemMapi::kMissing) {
      EXPECT_TRUE(log.empty());
      continue;
    }
    if (c.absent) {
      EXPECT_FALSE(Has(log, c.absent));
    }
    if (c.present) {
      EXPECT_TRUE(Has(log, c.present));
    }
    EXPECT_TRUE(Has(log, "MAPIUninitialize"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kClean);
  }
}

// A list that cannot be read, then 300 lists of one person each: 256 lists are expanded
// (the unreadable one counts among them, passed over without being counted itself); each
// list after that is examined and rejected.
TEST(AddressBookProgram, AtMost256ListsAreExpanded) {
  SystemMapi mapi(SystemMapi::kFake);
  SourceSettings settings(true, nullptr);
  std::string text, pick = "pick\tBAD";
  Entries first255;
  for (int i = 1; i <= 300; ++i) {
    const std::string n = std::to_string(i);
    text += "person\tP" + n + "\tname=Membro " + n + "\tprimary=" + std::to_string(7000 + i) +
            "\nlist\tL" + n + "\tmembers=P" + n + "\n";
    pick += "\tL" + n;
    if (i <= 255) first255.push_back({"Membro " + n, std::to_string(7000 + i)});
  }
  Description description(text + "list\tBAD\tmembers=P1\nfail\tcontents=BAD\n" + pick + "\n");
  Starter starter(L"Diretório", false);  // no recipient list: no limit
  const std::wstring result = TempFolder() + L"\\result.bin";
  Program program(result);
  PickSource(kMapiSource);
  HWND confirm = ud::WaitForWindow(kConfirmCaption, 20000);
  ASSERT_NE(confirm, nullptr);
  const Shown shown = ReadConfirmation(confirm);
  EXPECT_EQ(shown.heading, L"255 entradas de fax serão importadas:");
  EXPECT_EQ(shown.evaluated, L"300");
  EXPECT_EQ(shown.rejected, L"45");
  EXPECT_EQ(shown.valid, L"255");
  EXPECT_EQ(shown.note, L"");
  ud::Click(confirm, IDOK);
  ExpectEnd(program, starter, 1022);
  EXPECT_EQ(ReadFile(result), EntryResult(first255));
  const std::vector<std::string> log = description.Log();
  EXPECT_TRUE(Has(log, "GetContentsTable BAD "));
  EXPECT_TRUE(Has(log, "GetContentsTable L255 "));
  EXPECT_FALSE(Has(log, "OpenEntry L256 "));
  EXPECT_EQ(log.back(), kClean);
}

TEST(AddressBookProgram, WindowsAddressBookFileAndDefault) {
  SourceSettings settings(false, nullptr);
  // Named by a REG_EXPAND_SZ value, expanded in the program's environment.
  std::wstring fakeDir = fake_ab_setup::FakeWabPath();
  fakeDir.resize(fakeDir.rfind(L'\\'));
  SetEnvironmentVariableW(L"KV_FAKE_WAB_DIR", fakeDir.c_str());
  SetWabValue("%KV_FAKE_WAB_DIR%\\WAB32.DLL", REG_EXPAND_SZ);
  const std::wstring folder = TempFolder();
  const std::wstring file = folder + L"\\contatos.wab";
  WriteFile(file, "x");
  for (bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "chosen file" : "default address book");
    Description description(kPersonsAndLists);
    Starter starter(L"Destinatários", false);
    const std::wstring result = folder + L"\\result.bin";
    Program program(result);
    PickSource(kWabSource, chosen ? file : std::wstring());
    HWND confirm = ud::WaitForWindow(kConfirmCaption);
    ASSERT_NE(confirm, nullptr);
    const Shown shown = ReadConfirmation(confirm);
    EXPECT_EQ(shown.lines, Lines(kPersonsAndListsEntries));
    EXPECT_EQ(shown.evaluated, L"9");
    EXPECT_EQ(shown.rejected, L"6");
    EXPECT_EQ(shown.valid, L"5");
    EXPECT_EQ(shown.rejectedLabel, L"Rejeitado na seleção:");
    ud::Click(confirm, IDOK);
    ExpectEnd(program, starter, 1022);
    EXPECT_EQ(ReadFile(result), EntryResult(kPersonsAndListsEntries));
    const std::vector<std::string> log = description.Log();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "load WAB32");
    EXPECT_EQ(log[1], "WABOpen size=16 hwnd=0 file=\"" + (chosen ? Ansi(file) : std::string()) +
                          "\" flags=0 reserved=0");
    EXPECT_TRUE(Has(log, "Address ui=" + Hex(starter.hwnd()) + " container=0/null flags=1"));
    EXPECT_EQ(log.back(), kClean);  // every buffer back through the object's FreeBuffer
  }
  SetEnvironmentVariableW(L"KV_FAKE_WAB_DIR", nullptr);
}

TEST(AddressBookProgram, WindowsAddressBookThatDoesNotOpen) {
  SourceSettings settings(false, Ansi(fake_ab_setup::FakeWabPath()).c_str());
  const std::wstring folder = TempFolder();
  const std::wstring file = folder + L"\\contatos.wab";
  WriteFile(file, "x");
  const std::wstring text =
      L"Falha ao abrir o Catálogo de Endereços do Windows.\nNão é possível importar dados de %s.";
  const struct {
    const char* failure;
    bool chosen;
    std::wstring name;
  } cases[] = {
      {"wabopen", true, file},
      {"wabopen", false, L"Arquivo WAB Padrão"},
      // A success code that is not zero is a failure too; the objects handed out with it
      // are released.
      {"wabwarning", false, L"Arquivo WAB Padrão"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failure);
    Description description(std::string("person\tP1\tprimary=1\npick\tP1\nfail\t") + c.failure +
                            "\n");
    Starter starter(L"Destinatários", true);
    Program program(folder + L"\\result.bin");
    PickSource(kWabSource, c.chosen ? file : std::wstring());
    std::wstring expected = text;
    expected.replace(expected.find(L"%s"), 2, c.name);
    ExpectMessage(L"Erro ao Importar WAB", expected);
    ExpectNothingImported();
    ExpectEnd(program, starter, 1022);
    const std::vector<std::string> log = description.Log();
    EXPECT_FALSE(Has(log, "Address"));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kClean);
  }
}

// A MAPI32.DLL and a WAB32.DLL in the program's current folder: neither is loaded, whatever
// the registry names, unless it names one by its full path, and even then the source dialog
// only looks at the file.
TEST(AddressBookProgram, LibrariesPlantedInTheCurrentFolderAreNotLoaded) {
  SystemMapi mapi(SystemMapi::kMissing);
  const std::wstring folder = TempFolder();
  const std::wstring wab = folder + L"\\WAB32.DLL", mapi32 = folder + L"\\MAPI32.DLL";
  ASSERT_TRUE(CopyFileW(fake_ab_setup::PlantedPath().c_str(), wab.c_str(), FALSE));
  ASSERT_TRUE(CopyFileW(fake_ab_setup::PlantedPath().c_str(), mapi32.c_str(), FALSE));
  const auto loaded = [](const std::wstring& dll) { return FileExists(dll + L".loaded"); };
  const std::vector<std::wstring> withoutWab = {kMapiSource, kCsvSource,
                                                L"Dados da Discagem Rápida EWS-CSV"};
  // No value (WAB32.DLL of the system directory, which has none), a bare name, a relative
  // and a drive-relative path.
  for (const char* value :
       {static_cast<const char*>(nullptr), "WAB32.DLL", ".\\WAB32.DLL", "C:WAB32.DLL"}) {
    SCOPED_TRACE(value ? value : "no value");
    SourceSettings settings(true, value);
    Starter starter(L"Destinatários", true);
    Program program(L"", L"KVAIMP.EXE", folder.c_str());
    HWND src = WaitForSourceDialog();
    ASSERT_NE(src, nullptr);
    EXPECT_EQ(ud::ListItems(src, 1056), withoutWab);
    // MAPI: the system directory's library, which is missing.
    ud::SelectListItem(src, 1056, 0);
    ud::Click(src, IDOK);
    ExpectMessage(L"Erro de Inicialização do Subsistema MAPI",
                  L"Um arquivo .DLL necessário, MAPI32.DLL, não foi encontrado.");
    ExpectNothingImported();
    ExpectEnd(program, starter, 1022);
    EXPECT_FALSE(loaded(wab));
    EXPECT_FALSE(loaded(mapi32));
  }
  // Named by its full path it is offered, but runs only once the user picks it.
  SourceSettings settings(false, Ansi(wab).c_str());
  Starter starter(L"Destinatários", true);
  Program program(L"", L"KVAIMP.EXE", folder.c_str());
  HWND src = WaitForSourceDialog();
  ASSERT_NE(src, nullptr);
  EXPECT_EQ(ud::ListItems(src, 1056).size(), 3u);
  EXPECT_FALSE(loaded(wab));
  ud::SelectListItem(src, 1056, IndexOf(ud::ListItems(src, 1056), kWabSource));
  ud::Click(src, IDOK);
  ExpectMessage(L"Erro ao Importar WAB",
                L"Falha ao abrir o Catálogo de Endereços do Windows.\nNão é possível importar "
                L"dados de Arquivo WAB Padrão.");
  ExpectNothingImported();
  ExpectEnd(program, starter, 1022);
  EXPECT_TRUE(loaded(wab));  // the marker works: this load was asked for
  EXPECT_FALSE(loaded(mapi32));
}
