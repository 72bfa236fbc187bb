// kvdir's commands on small made-up directories and CSV files, through the native ports
// (with the fault-injecting file port), and the built command itself for its exit codes.
#include "tools/kvdir/kvdir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "tools/kvdir/kvdir_check.h"
#include "tools/kvdir/kvdir_csv.h"
#include "tools/kvdir/kvdir_text.h"
#include "ui/directory/directory_test_support.h"

namespace {

// Keeps what a command prints, so that a test can look at each line by its index. Lines are stored
// in UTF-8 without a line end, apart from the raw bytes of Data, which are appended whatever their
// encoding.
class CaptureConsole : public KvdirConsole {
 public:
  void Out(std::u16string_view line) override { out.push_back(Utf8(line)); }
  void Err(std::u16string_view line) override { err.push_back(Utf8(line)); }
  bool Data(std::string_view bytes, bool) override {
    data.append(bytes);
    return true;
  }
  std::vector<std::string> out, err;
  std::string data;
};

// Reads in binary mode so that CR LF fixtures keep their line ends. A file that cannot be opened
// gives an empty string, which then shows up as a failure in the test that uses it.
std::string OldFixture(const char* name) {
  std::ifstream in(std::string(KV_TESTDATA) + "/../../../ui/directory/testdata/" + name,
                   std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// An individual with every detail, as the add-on writes it.
std::string Full(const std::string& name, const std::string& fax, const std::string& company,
                 const std::string& phone, const std::string& mail, const std::string& memo) {
  // Builds 15 fields, each closed by 0x03, between 0x01 and 0x04: the six arguments, then nine
  // fixed ones. The literals are split before each "0" because a hex escape takes in every hex
  // digit after it, so "\x030" would be a single escape.
  return "\x01" + name + "\x03" + fax + "\x03" + company + "\x03" + phone + "\x03" + mail + "\x03" +
         memo +
         "\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

class KvdirTest : public DirectoryTest {
 protected:
  // Runs one command line; words of the form {NAME} become paths in the test folder.
  int Run(std::vector<std::string> words) {
    // Starts from an empty console, so out, err and data belong to the last command alone. A test
    // that needs earlier output has to copy it before the next Run.
    console_ = CaptureConsole();
    std::vector<std::u16string> args;
    for (std::string& w : words) {
      // A bare "{}" is passed on as it stands; only braces with something between them name a
      // file. The word is compared whole, so a path inside an option such as --map=... would not
      // be replaced.
      if (w.size() > 2 && w.front() == '{' && w.back() == '}') {
        args.push_back(Path(w.substr(1, w.size() - 2)));
      } else {
        args.push_back(FromUtf8(w));
      }
    }
    KvdirEnv env{files_, cp_, console_};
    return RunKvdir(args, env);
  }
  std::string Out() const {
    std::string s;
    for (const std::string& line : console_.out) s += line + "\n";
    return s;
  }
  // Every file of the folder with its content.
  std::map<std::string, std::string> Snapshot() const {
    // Comparing two of these maps shows a file that was added, removed or changed, so one
    // EXPECT_EQ proves that a command left the folder alone.
    std::map<std::string, std::string> m;
    for (const std::string& name : Files()) m[name] = Read(name);
    return m;
  }
  std::string P(const std::string& name) const { return Utf8(Path(name)); }
  CaptureConsole console_;
};

// ---- check ----

TEST_F(KvdirTest, CheckFindsEachProblemAtItsOffset) {
  const std::string head = Directory({});                       // 35 bytes
  const std::string vendas = IndividualBytes("Vendas", "123");  // 30 bytes
  // Each pair takes 11 bytes, "Vendas" and "123" with a separator each, so 1,700 pairs make
  // 18,700. The mark, "Grande", its separator and the end byte add 9, which gives the 18,709 bytes
  // the message must name.
  std::vector<std::string> many;  // one member 1,700 times: a group of some 18,700 bytes
  for (int i = 0; i < 1700; ++i) many.insert(many.end(), {"Vendas", "123"});
  struct Case {
    const char* what;
    std::string bytes;
    // Counted from the start of the file, and pointing at the faulty part rather than always at
    // its record. With 35 bytes of head, a record's mark is at 35, the name starts at 36 and,
    // after "Ana" and its separator, the fax number at 40; the blank in "12 3" is therefore at 42.
    // After head and vendas the next record starts at 65.
    int64_t offset;  // of the one problem expected
    const char* text;
  } cases[] = {
      {"short", "KOTA_TRAVO", 0, "menor que a etiqueta"},
      {"tag case", "kota_TRAVO_RUNE_FAX_DATA_FILE_2000\n", 0, "etiqueta de versão desconhecida"},
      {"cut last record",
       head + vendas +
           "\x01"
           "Ana\x03"
           "9\x03",
       65, "último registro incompleto"},
      {"dangling member", head + vendas + GroupBytes("G", {"Vendas", "123", "Ana", "9"}), 79,
       "membro \"Ana <9>\" do grupo de 65 não corresponde"},
      {"duplicate key", head + vendas + IndividualBytes("vendas", "123"), 65, "indivíduo repetido"},
      {"duplicate group", head + GroupBytes("G", {}) + GroupBytes("g", {}), 39, "grupo repetido"},
      {"long name", head + IndividualBytes(std::string(31, 'n'), "1"), 36,
       "nome com 31 bytes (no máximo 30)"},
      {"empty fax", head + IndividualBytes("Ana", ""), 40, "número de fax vazio"},
      {"blank in fax", head + IndividualBytes("Ana", "12 3"), 42, "caractere inválido 32"},
      {"stray bytes", head + vendas + "xyz" + IndividualBytes("Ana", "9"), 65, "3 bytes fora"},
      {"bracket", head + IndividualBytes("A[1]", "9"), 36, "nome com colchete"},
      {"missing field",
       head + "\x01"
              "Ana\x03"
              "9\x03\x03\x03\x03\x03"
              "0\x03"
              "0\x03\x03"
              "0\x03"
              "0\x03\x03\x04",
       35, "indivíduo com 12 campos; esperados 13 ou 15"},
      {"relay count",
       head + "\x01"
              "Ana\x03"
              "9\x03\x03\x03\x03\x03"
              "1\x03"
              "0\x03\x03"
              "21\x03\x04",
       51, "destinos de retransmissão inválido"},
      {"record inside record",
       head +
           "\x01"
           "Ana\x03" +
           vendas,
       40, "início de registro dentro"},
      {"longer than the window", head + vendas + GroupBytes("Grande", many), 65,
       "registro de 18709 bytes, maior que os 16384 bytes"},
      {"cut member pair", head + vendas + "\x02G\x03Vendas\x03\x04", 68,
       "par de membro incompleto"},
      {"old group short of lines", std::string(kTag0000) + "{G}\r\n2\r\nAna|9|||||0|0||0|0|||\r\n",
       34, "grupo declara 2 membros e tem 1"},
  };
  for (const Case& c : cases) {
    Write("d.RFD", c.bytes);
    EXPECT_EQ(Run({"check", "{d.RFD}"}), 1) << c.what;
    // One line for the problem and one for the summary: a second problem reported for the same
    // fault would make three. This has to be an ASSERT, as the lines below index both entries.
    ASSERT_EQ(console_.out.size(), 2u) << c.what << "\n" << Out();
    // rfind with position 0 can only match at the start, so the line must begin with path, offset
    // and colon, the form file:position: that the first output line has.
    EXPECT_EQ(console_.out[0].rfind(P("d.RFD") + ":" + std::to_string(c.offset) + ": ", 0), 0u)
        << c.what << ": " << console_.out[0];
    EXPECT_NE(console_.out[0].find(c.text), std::string::npos) << c.what << ": " << console_.out[0];
    EXPECT_NE(console_.out[1].find("1 problema"), std::string::npos) << c.what;
  }
}

TEST_F(KvdirTest, CheckSaysASoundFileIsSound) {
  // The second case holds what check must accept: group members spelled in another letter case
  // than their individuals (VENDAS for Vendas), and the individual Curto with 13 fields instead of
  // 15. The old fixtures cover both line ends.
  const struct {
    std::string bytes;
    const char* summary;
  } cases[] = {
      {Directory({}), "versão 2000, 0 indivíduos, 0 grupos: íntegro"},
      {Directory({IndividualBytes("Vendas", "123"), IndividualBytes("Jos\xE9", "9", "Acme"),
                  GroupBytes("Filiais", {"VENDAS", "123", "jos\xE9", "9"}),
                  "\x01"
                  "Curto\x03"
                  "7\x03\x03\x03\x03\x03"
                  "0\x03"
                  "0\x03\x03"
                  "0\x03"
                  "0\x03\x03\x03\x04"}),
       "versão 2000, 3 indivíduos, 1 grupos: íntegro"},
      {OldFixture("old_0000_crlf.rfd"), "versão 0000, 2 indivíduos, 2 grupos: íntegro"},
      {OldFixture("old_0000_lf.rfd"), "versão 0000, 2 indivíduos, 2 grupos: íntegro"},
      {OldFixture("old_1000_crlf.rfd"), "versão 1000, 2 indivíduos, 2 grupos: íntegro"},
  };
  for (const auto& c : cases) {
    Write("d.RFD", c.bytes);
    EXPECT_EQ(Run({"check", "{d.RFD}"}), 0) << Out();
    EXPECT_EQ(Out(), P("d.RFD") + ": " + c.summary + "\n");
  }
  // A sound content under a name the add-on refuses.
  Write("d.txt", Directory({}));
  // The content is sound, so the exit code of 1 comes from the file's name alone.
  EXPECT_EQ(Run({"check", "{d.txt}"}), 1);
  EXPECT_NE(Out().find("não termina em .RFD"), std::string::npos);
  // No file: an access error.
  EXPECT_EQ(Run({"check", "{none.RFD}"}), 2);
  // An access error goes to the error output only; nothing that could be taken for a check result
  // may appear on the standard output.
  EXPECT_TRUE(console_.out.empty());
  ASSERT_EQ(console_.err.size(), 1u);
  EXPECT_EQ(console_.err[0],
            "kvdir: não foi possível abrir " + P("none.RFD") + " (inexistente ou em uso)");
}

// ---- list ----

TEST_F(KvdirTest, ListShowsEntriesSortedAndGroupsWithTheirMembers) {
  // Stored out of order on purpose, with groups between individuals. The listing sorts individuals
  // first and groups after them, and the empty name sorts before all others, but members keep
  // their stored order: vendas stays ahead of Ana under Filiais.
  Write("d.RFD", Directory({IndividualBytes("vendas", "123"),
                            GroupBytes("Filiais", {"vendas", "123", "Ana", "9"}),
                            IndividualBytes("Ana", "9"), IndividualBytes("Jos\xE9", "5"),
                            GroupBytes("Zona", {}), IndividualBytes("", "77")}));
  EXPECT_EQ(Run({"list", "{d.RFD}"}), 0);
  // Natively the order ignores letter case; KVDIR.EXE orders as the system's list box does.
  EXPECT_EQ(Out(), " <77>\nAna <9>\nJosé <5>\nvendas <123>\n[Filiais]\n[Zona]\n");
  EXPECT_EQ(Run({"list", "{d.RFD}", "--groups"}), 0);
  EXPECT_EQ(Out(),
            " <77>\nAna <9>\nJosé <5>\nvendas <123>\n[Filiais]\n    vendas <123>\n    Ana <9>\n"
            "[Zona]\n");
  Write("old.RFD", OldFixture("old_0000_lf.rfd"));
  EXPECT_EQ(Run({"list", "{old.RFD}"}), 1);
  EXPECT_NE(console_.err.at(0).find("versão antiga"), std::string::npos);
}

// ---- convert ----

TEST_F(KvdirTest, ConvertEqualsTheAddOnsConversionByteForByte) {
  // Duplicates that differ in the case of an accented letter are one individual for the
  // add-on's list box, and so for kvdir's scratch list.
  const std::string accents = std::string(kTag1000) +
                              "\x01G1\x02\r\n2\r\nJOS\xC9\x03"
                              "1\x03\x03\x03\x03\x03"
                              "0\x03"
                              "0\x03\x03"
                              "0\x03"
                              "0\x03\x03\x03\r\nJos\xE9\x03"
                              "1\x03\x03\x03"
                              "\x03\x03"
                              "0\x03"
                              "0\x03\x03"
                              "0\x03"
                              "0\x03\x03\x03\r\n";
  // The status tells the store's own conversion which old format it gets; kvdir receives no such
  // hint and has to recognise the format from the file.
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  } cases[] = {{"0000 crlf", OldFixture("old_0000_crlf.rfd"), DIR_OLD_0000},
               {"0000 lf", OldFixture("old_0000_lf.rfd"), DIR_OLD_0000},
               {"1000", OldFixture("old_1000_crlf.rfd"), DIR_OLD_1000},
               {"accents", accents, DIR_OLD_1000}};
  for (const Case& c : cases) {
    // Empties the folder for each case. A new.RFD left from the case before would make convert
    // refuse, as it does without --replace, and the exact file list below would not hold.
    for (const std::string& f : Files()) std::remove((dir_ + "/" + f).c_str());
    Write("old.RFD", c.bytes);
    MemoryEntryList scratch;
    ASSERT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("addon.RFD").c_str(),
                                         c.status, scratch),
              DIR_OK);
    // {new} has no extension, yet the result is read from new.RFD: convert adds it. The err.at(0)
    // in the message is evaluated only when the expectation fails, so an empty err does no harm on
    // success.
    EXPECT_EQ(Run({"convert", "{old.RFD}", "{new}"}), 0) << c.name << console_.err.at(0);
    EXPECT_EQ(Read("new.RFD"), Read("addon.RFD")) << c.name;
    EXPECT_EQ(Read("old.RFD"), c.bytes);
    EXPECT_EQ(Files(), (std::vector<std::string>{"addon.RFD", "new.RFD", "old.RFD"}));
  }
  // An existing destination stays unless --replace is given.
  Write("new.RFD", "mine");
  // old.RFD and addon.RFD still hold the loop's last case here, so the replaced file can be
  // compared with addon.RFD again.
  EXPECT_EQ(Run({"convert", "{old.RFD}", "{new.RFD}"}), 1);
  EXPECT_EQ(Read("new.RFD"), "mine");
  EXPECT_EQ(Run({"convert", "{old.RFD}", "{new.RFD}", "--replace"}), 0);
  EXPECT_EQ(Read("new.RFD"), Read("addon.RFD"));
  // A current file is not converted.
  EXPECT_EQ(Run({"convert", "{new.RFD}", "{other.RFD}"}), 1);
  EXPECT_FALSE(Exists("other.RFD"));
}

// ---- import ----

TEST_F(KvdirTest, ImportByHeadingsWithEveryTextRule) {
  // Each row tries other rules. "  Ana [Vendas] " loses its outer blanks and gets round brackets;
  // "(11) 555-12 r.3" becomes "(11)555-12R.3"; "12,3" becomes 123. Bia has two fax columns filled
  // and becomes two individuals, both members of Filiais, which is given there without brackets.
  // The long name is cut to 30 bytes, the last of them a blank. That makes four added; the last
  // line, which has no line end, yields no individual.
  Write("in.csv",
        "Nome,Fax Comercial,Fax Residencial,Empresa,Grupos\r\n"
        "  Ana [Vendas] ,(11) 555-12 r.3,,Acme,[Filiais][Sul]\r\n"
        "Bia,\"12,3\",9,\"Bia \"\"&\"\" Cia\",Filiais\r\n"
        "Sem número,,,X,\r\n"
        "\r\n"
        "Nome muito longo que passa de trinta caracteres,1,,,\r\n"
        "Sem fim de linha,5,,,");
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}"}), 0) << console_.err.at(0);
  EXPECT_EQ(Out(),
            "acrescentados 4, substituídos 0, pulados 0, rejeitados 1\n"
            "grupos: 2 novos, 0 ampliados\n");
  EXPECT_EQ(
      Read("d.RFD"),
      Directory({IndividualBytes("Ana (Vendas)", "(11)555-12R.3", "Acme"),
                 IndividualBytes("Bia", "123", "Bia \"&\" Cia"),
                 IndividualBytes("Bia", "9", "Bia \"&\" Cia"),
                 IndividualBytes("Nome muito longo que passa de ", "1"),
                 GroupBytes("Filiais", {"Ana (Vendas)", "(11)555-12R.3", "Bia", "123", "Bia", "9"}),
                 GroupBytes("Sul", {"Ana (Vendas)", "(11)555-12R.3"})}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"d.RFD", "in.csv"}));
}

TEST_F(KvdirTest, ImportByMappingByHeadingOrColumnNumber) {
  // The heading is found whatever its letter case, as "cliente" for Cliente, and the mapped fax
  // column is the only one used: Outro Fax gives no individuals in the first import.
  Write("in.csv", "Cliente,Telefax,Outro Fax\nAna,1,2\nBia,3,4\n");
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}", "--map", "cliente,Telefax"}), 0);
  EXPECT_EQ(Read("d.RFD"), Directory({IndividualBytes("Ana", "1"), IndividualBytes("Bia", "3")}));
  // Without this the second import would add to the first one's individuals. It takes column 3,
  // counted from 1, so the numbers are 2 and 4, and the empty name before the comma leaves the
  // names empty.
  std::remove((dir_ + "/d.RFD").c_str());
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}", "--map=,3"}), 0);
  EXPECT_EQ(Read("d.RFD"), Directory({IndividualBytes("", "2"), IndividualBytes("", "4")}));
  // A mapped heading that the CSV lacks counts as a usage error, hence 2 and not 1.
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}", "--map", "Nome,Telefax"}), 2);
  EXPECT_EQ(console_.err.at(0), "kvdir: a coluna de nome \"Nome\" não existe no CSV");
}

TEST_F(KvdirTest, ImportSkipsOrReplacesDuplicates) {
  // A stored individual with a secure send and a group that names it.
  const std::string secure =
      "\x01"
      "Ana\x03"
      "1\x03"
      "Velha\x03\x03\x03\x03"
      "4\x03"
      "0\x03\x03"
      "0\x03"
      "0\x03"
      "12\x03\x03\x03\x03\x04";
  const std::string old =
      Directory({secure, GroupBytes("Filiais", {"Ana", "1"}), IndividualBytes("Bia", "2")});
  // ANA,1 matches the stored Ana because keys ignore letter case, and cris,3 repeats a row of this
  // same file. So duplicates are looked for among the stored individuals and among those just
  // added.
  Write("in.csv", "Nome,Fax,Empresa,Grupos\nANA,1,Nova,[Filiais][Sul]\nCris,3,,\ncris,3,Dupla,\n");
  Write("d.RFD", old);
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}"}), 0);
  EXPECT_EQ(Out(), "acrescentados 1, substituídos 0, pulados 2, rejeitados 0\n");
  // A skipped row changes no groups either: Sul, named only by the row for ANA, is not created,
  // and the output has no line about groups.
  EXPECT_EQ(Read("d.RFD"), old + IndividualBytes("Cris", "3"));

  Write("d.RFD", old);
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}", "--on-duplicate", "replace"}), 0);
  // The two replaced are Ana and the Cris added one row earlier, which gets "Dupla" but keeps its
  // first spelling. Filiais already has Ana, so it does not count as extended; Sul is new and
  // names its member by the stored spelling, Ana and not ANA.
  EXPECT_EQ(Out(),
            "acrescentados 1, substituídos 2, pulados 0, rejeitados 0\n"
            "grupos: 1 novos, 0 ampliados\n");
  // Replaced in place: the stored key and communication settings stay, the details are new.
  const std::string replaced =
      "\x01"
      "Ana\x03"
      "1\x03"
      "Nova\x03\x03\x03\x03"
      "4\x03"
      "0\x03\x03"
      "0\x03"
      "0\x03"
      "12\x03\x03\x03\x03\x04";
  EXPECT_EQ(Read("d.RFD"),
            Directory({replaced, GroupBytes("Filiais", {"Ana", "1"}), IndividualBytes("Bia", "2"),
                       IndividualBytes("Cris", "3", "Dupla"), GroupBytes("Sul", {"Ana", "1"})}));
}

TEST_F(KvdirTest, ImportExtendsAStoredGroupAndRefusesOneTooLargeForTheAddOn) {
  Write("d.RFD", Directory({IndividualBytes("Ana", "1"), GroupBytes("Filiais", {"Ana", "1"})}));
  // FILIAIS finds the stored Filiais, which grows where it stands while the new individuals go to
  // the end of the file. Ana,1 is already a member and is not entered twice. A closing bracket
  // without an opening one is part of the name and becomes a round one, "Sul)".
  Write("in.csv", "Nome,Fax,Grupos\nBia,2,FILIAIS\nAna,1,Filiais\nCris,3,Sul]\n");
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}"}), 0);
  EXPECT_EQ(Read("d.RFD"),
            Directory({IndividualBytes("Ana", "1"), GroupBytes("Filiais", {"Ana", "1", "Bia", "2"}),
                       IndividualBytes("Bia", "2"), IndividualBytes("Cris", "3"),
                       GroupBytes("Sul)", {"Cris", "3"})}));

  // A pair takes 32 to 34 bytes with its separators, so 600 of them come to 20,290 bytes, well
  // over 16,384. The names have at most 26 bytes and are not cut, so each stays distinct.
  std::string big = "Nome,Fax,Grupos\n";
  for (int i = 0; i < 600; ++i) {
    big += "Membro numero " + std::to_string(i) + " do grupo," + std::to_string(100000 + i) +
           ",Enorme\n";
  }
  Write("big.csv", big);
  const auto before = Snapshot();
  EXPECT_EQ(Run({"import", "{d.RFD}", "{big.csv}"}), 1);
  EXPECT_EQ(console_.err.at(0),
            "kvdir: o grupo \"Enorme\" passaria de 16384 bytes, que o suplemento não lê");
  EXPECT_EQ(Snapshot(), before);

  // Rows times fax columns beyond the limit: refused before any memory is taken for them.
  std::string wide = "Fax";
  // With the first "Fax" this makes 1,000 columns, and 2,100 rows give a product of 2,100,000,
  // above the limit of 2,000,000. The rows fill only one column each, so it is the product that is
  // refused, not the number of recipients found.
  for (int i = 1; i < 1000; ++i) wide += ",Fax";
  wide += "\n";
  for (int i = 0; i < 2100; ++i) wide += "1\n";
  Write("wide.csv", wide);
  const auto before2 = Snapshot();
  EXPECT_EQ(Run({"import", "{d.RFD}", "{wide.csv}"}), 1);
  EXPECT_NE(console_.err.at(0).find("daria mais de 2000000 destinatários"), std::string::npos);
  EXPECT_EQ(Snapshot(), before2);
}

TEST_F(KvdirTest, ImportThatFailsPartWayLeavesTheOldFileByteIdentical) {
  std::vector<std::string> records;
  for (int i = 0; i < 900; ++i)
    records.push_back(IndividualBytes("Pessoa " + std::to_string(i), std::to_string(5000 + i)));
  // The group has to be the last record: the checks below rely on the old file's final byte being
  // its 0x04, the place where the new members go in.
  records.push_back(GroupBytes("Filiais", {"Pessoa 1", "5001"}));
  const std::string old = Directory(records);  // about 33 KB: three windows
  std::string csv = "Nome,Fax,Grupos\n";
  for (int i = 0; i < 300; ++i)
    csv += "Nova " + std::to_string(i) + ",7" + std::to_string(i) + ",Filiais\n";
  Write("in.csv", csv);
  Write("d.RFD", old);
  // Sets the call count back to zero, so that Calls() afterwards covers this one undisturbed
  // import and gives the range for the faults below.
  files_.Reset();
  ASSERT_EQ(Run({"import", "{d.RFD}", "{in.csv}"}), 0);
  const std::string expected = Read("d.RFD");
  // Copied window by window: everything up to the group's final 0x04 stays byte for byte, the
  // group gains the 300 pairs, then the 300 new records follow.
  ASSERT_GT(expected.size(), old.size());
  EXPECT_EQ(expected.substr(0, old.size() - 1), old.substr(0, old.size() - 1));
  // The 14 bytes are "Nova 0" and its separator (7), "70" and its separator (3) and the "Nova" of
  // the next member (4). They begin where the old file had its final 0x04.
  EXPECT_EQ(expected.substr(old.size() - 1, 14),
            "Nova 0\x03"
            "70\x03Nova");
  EXPECT_EQ(expected.substr(expected.size() - IndividualBytes("Nova 299", "7299").size()),
            IndividualBytes("Nova 299", "7299"));
  const int calls = files_.Calls();
  ASSERT_GT(calls, 8);
  for (int mode = 0; mode < 3; ++mode) {
    // Puts the fault at each file call in turn. The round at calls + 1 lies past the last call of
    // an undisturbed import, so there the import should run to its end.
    for (int n = 1; n <= calls + 1; ++n) {
      // Restored for each round, since a round that succeeds leaves the new content behind.
      Write("d.RFD", old);
      files_.Reset();
      if (mode == 0) files_.FailOnce(n);
      if (mode == 1) files_.ShortWriteAt(n);
      if (mode == 2) files_.FailFrom(n);
      const int code = Run({"import", "{d.RFD}", "{in.csv}"});
      // Ends the fault before the folder is looked at, so that it cannot reach beyond the command
      // under test.
      files_.Reset();
      const std::string now = Read("d.RFD");
      // Either outcome is allowed, but nothing between them: success means the complete new file,
      // failure the old one byte for byte with a single error line. The file list must show no
      // leftover temporary copy in both cases, even when every call from n on fails.
      if (code == 0) {
        EXPECT_EQ(now, expected) << mode << " " << n;
      } else {
        EXPECT_EQ(now, old) << "mode " << mode << ", call " << n;
        EXPECT_EQ(console_.err.size(), 1u);
      }
      EXPECT_EQ(Files(), (std::vector<std::string>{"d.RFD", "in.csv"})) << mode << " " << n;
    }
  }
  // A failed replacement of the file.
  Write("d.RFD", old);
  files_.Reset();
  files_.FailReplace(true);
  EXPECT_EQ(Run({"import", "{d.RFD}", "{in.csv}"}), 1);
  files_.Reset();
  EXPECT_EQ(Read("d.RFD"), old);
  EXPECT_EQ(Files(), (std::vector<std::string>{"d.RFD", "in.csv"}));
}

// ---- export ----

TEST_F(KvdirTest, ExportThenImportRoundTripsEveryField) {
  // The values hold what CSV and the group column find hard: quotes, commas, a line break and a
  // backslash in a memo, a memo of two quotes, a comma inside a group name, and a group without
  // members, which needs a row of its own to survive.
  const std::string original = Directory({
      Full("Jos\xE9 \"Z\xE9\", o Filho", "11-5551", "A\xE7o, \"Ltda\"", "(11)555-01", "j@x.br",
           "linha 1\r\nlinha 2 \\ fim"),
      Full("Ana", "22", "", "", "", ""),
      Full("\xC1gua", "33", "\xC1gua S/A", "", "", "\"\""),
      GroupBytes("Filiais, Sul", {"Ana", "22", "Jos\xE9 \"Z\xE9\", o Filho", "11-5551"}),
      GroupBytes("Vazio", {}),
      GroupBytes("S\xE3o Paulo", {"\xC1gua", "33", "Ana", "22"}),
  });
  Write("d.RFD", original);
  for (const char* encoding : {"ansi", "utf-8"}) {
    ASSERT_EQ(Run({"export", "{d.RFD}", "--encoding", encoding}), 0);
    const std::string csv = console_.data;
    Write("out.csv", csv);
    // The second encoding must start without a directory too; otherwise its three individuals
    // would be duplicates and be skipped.
    std::remove((dir_ + "/back.RFD").c_str());
    ASSERT_EQ(Run({"import", "{back.RFD}", "{out.csv}"}), 0) << console_.err.at(0);
    EXPECT_EQ(Out(),
              "acrescentados 3, substituídos 0, pulados 0, rejeitados 0\n"
              "grupos: 3 novos, 0 ampliados\n");
    ASSERT_EQ(Run({"export", "{back.RFD}", "--encoding", encoding}), 0);
    EXPECT_EQ(console_.data, csv) << encoding;
    // Every individual comes back byte for byte.
    const std::string back = Read("back.RFD");
    // Looks for each record anywhere instead of comparing whole files, because import builds the
    // groups anew from the rows and their bytes may differ.
    for (const std::string& r : {Full("Jos\xE9 \"Z\xE9\", o Filho", "11-5551", "A\xE7o, \"Ltda\"",
                                      "(11)555-01", "j@x.br", "linha 1\r\nlinha 2 \\ fim"),
                                 Full("Ana", "22", "", "", "", ""),
                                 Full("\xC1gua", "33", "\xC1gua S/A", "", "", "\"\"")}) {
      EXPECT_NE(back.find(r), std::string::npos) << encoding;
    }
    EXPECT_EQ(Run({"list", "{back.RFD}", "--groups"}), 0);
    const std::string listed = Out();
    Run({"list", "{d.RFD}", "--groups"});
    // Only the lengths are compared, as members may change places: "Filiais, Sul" stores Ana
    // before José, while the CSV has José's row first and the import adds members in row order.
    EXPECT_EQ(listed.size(), Out().size()) << listed << Out();
  }
  Run({"export", "{d.RFD}"});
  // The heading is 49 characters long, so a search from 50 passes its line end and stops at the
  // end of the first row. The memo's line break does not stop it, being written as backslash
  // letters. Without --encoding the bytes are ANSI, as the single \xE9 shows.
  EXPECT_EQ(
      console_.data.substr(0, console_.data.find("\r\n", 50) + 2),
      "Nome,Fax,Empresa,Telefone,E-mail,Memorando,Grupos\r\n"
      "\"Jos\xE9 \"\"Z\xE9\"\", o Filho\",\"11-5551\",\"A\xE7o, \"\"Ltda\"\"\",\"(11)555-01\","
      "\"j@x.br\",\"linha 1\\r\\nlinha 2 \\\\ fim\",\"[Filiais, Sul]\"\r\n");
  Run({"export", "{d.RFD}", "--encoding=utf-8"});
  EXPECT_EQ(console_.data.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(console_.data.find("[S\xC3\xA3o Paulo]"), std::string::npos);
}

// ---- usage ----

TEST_F(KvdirTest, UsageErrorsExitTwoWithoutTouchingAnyFile) {
  Write("d.RFD", Directory({IndividualBytes("Ana", "1")}));
  Write("old.RFD", OldFixture("old_0000_lf.rfd"));
  Write("in.csv", "Nome,Fax\nBia,2\n");
  const auto before = Snapshot();
  // Besides wrong words and options these include faults found only by opening files: a CSV
  // without the mapped heading and inputs that do not exist. All give 2, print one line starting
  // with "kvdir: " and no data, and leave the folder as it was.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"check"},
      {"check", "{d.RFD}", "{old.RFD}"},
      {"check", "--bogus", "{d.RFD}"},
      {"list"},
      {"list", "{d.RFD}", "--groups=1"},
      {"convert", "{old.RFD}"},
      {"import", "{d.RFD}"},
      {"import", "{d.RFD}", "{in.csv}", "--on-duplicate", "merge"},
      {"import", "{d.RFD}", "{in.csv}", "--on-duplicate"},
      {"import", "{d.RFD}", "{in.csv}", "--map", "Nome"},
      {"import", "{d.RFD}", "{in.csv}", "--map", "Nome,Telefax"},
      {"import", "{d.txt}", "{in.csv}"},
      {"import", "{d.RFD}", "{none.csv}"},
      {"import", "{d.RFD}", "{d.TMP}"},
      {"export", "{d.RFD}", "--encoding", "latin1"},
      {"export"},
      {"export", "{none.RFD}"},
  };
  for (const auto& c : cases) {
    std::string line;
    for (const std::string& w : c) line += w + " ";
    EXPECT_EQ(Run(c), 2) << line;
    EXPECT_FALSE(console_.err.empty()) << line;
    EXPECT_EQ(console_.err.at(0).rfind("kvdir: ", 0), 0u) << line;
    EXPECT_EQ(console_.err.at(0).find('\n'), std::string::npos) << line;
    EXPECT_TRUE(console_.data.empty()) << line;
    EXPECT_EQ(Snapshot(), before) << line;
  }
  // Help is a success even without the files a command needs, and it goes to the standard output,
  // not to the error output.
  for (const char* command : {"check", "list", "convert", "import", "export"}) {
    EXPECT_EQ(Run({command, "--help"}), 0) << command;
    EXPECT_EQ(console_.out.at(0).rfind(std::string("uso: kvdir ") + command, 0), 0u) << command;
  }
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(Snapshot(), before);
}

TEST_F(KvdirTest, TheBuiltCommandGivesItsExitCodes) {
  Write("d.RFD", Directory({IndividualBytes("Ana", "1")}));
  Write("bad.RFD", Directory({IndividualBytes("Ana", "")}));
  const std::string bin = KVDIR_BIN;
  const auto code = [&](const std::string& args) {
    // The shell's redirections keep the command's text out of the test log. system returns a wait
    // status rather than the exit code, so WEXITSTATUS has to take the code out of it.
    const int status = std::system((bin + " " + args + " >/dev/null 2>&1").c_str());
    return WEXITSTATUS(status);
  };
  EXPECT_EQ(code(""), 2);
  EXPECT_EQ(code("check --help"), 0);
  EXPECT_EQ(code("check " + dir_ + "/d.RFD"), 0);
  EXPECT_EQ(code("check " + dir_ + "/bad.RFD"), 1);
  EXPECT_EQ(code("check " + dir_ + "/none.RFD"), 2);
  EXPECT_EQ(code("list " + dir_ + "/d.RFD"), 0);
}

// Two texts fold equal exactly when the add-on's list comparison finds them equal.
TEST(KvdirText, FoldingAgreesWithTheListComparison) {
  // Each character up to 0x17F is compared with itself, with the one 0x20 away and with the next.
  // The second finds pairs such as A and a or 0xC9 and 0xE9, the third those side by side such as
  // 0x100 and 0x101. Neighbours that are not a pair must differ in both functions as well.
  for (char32_t a = 0; a < 0x180; ++a) {
    for (char16_t b : {static_cast<char16_t>(a), static_cast<char16_t>(a ^ 0x20),
                       static_cast<char16_t>(a + 1)}) {
      const std::u16string x(1, static_cast<char16_t>(a)), y(1, b);
      EXPECT_EQ(Folded(x) == Folded(y), SameTextIgnoringCase(x, y)) << int(a) << " " << int(b);
    }
  }
  // One character each of one, two, three and four bytes; the last needs a surrogate pair in
  // UTF-16, which must come back as one sequence.
  EXPECT_EQ(Utf8(FromUtf8("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80")),
            "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
  // A lead byte with nothing after it gives one replacement character. The overlong sequence E0 80
  // 80 is not decoded to a zero character but gives one replacement for each of its three bytes.
  EXPECT_EQ(FromUtf8("\xC3"), u"\xFFFD");
  EXPECT_EQ(FromUtf8("\xE0\x80\x80"), u"\xFFFD\xFFFD\xFFFD");
}

}  // namespace
