#include "import/core/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/ports_native.h"
#include "import/core/entry_text.h"
#include "import/core/test_files.h"

namespace {
struct Candidate {
  std::string name, number;
  bool operator==(const Candidate&) const = default;
};
using Cands = std::vector<Candidate>;

// Plays the user: maps the columns it is told and picks every candidate with a number.
class ScriptedDialogs final : public CsvDialogs {
 public:
  bool mapOk = true;
  int mapName = -1, mapFax = -1;
  bool selectOk = true;
  std::vector<std::string> headerSeen;
  Cands shown;
  bool selectCalled = false;

  bool MapFields(char* const* fields, int count, const char*, int* name, int* fax) override {
    headerSeen.assign(fields, fields + count);
    *name = mapName;
    *fax = mapFax;
    return mapOk;
  }
  bool SelectCandidates(const ImportEntryRecord* c, ImportList& list, const char*) override {
    selectCalled = true;
    const int n = list.count;
    list.count = 0;
    for (int i = 0; i < n; ++i) {
      shown.push_back({c[i].name, c[i].faxNumber});
      if (selectOk && c[i].faxNumber[0] != '\0')
        list.entries.push_back(MakeEntryText(c[i].name, c[i].faxNumber));
    }
    list.count = selectOk ? static_cast<int32_t>(list.entries.size()) : 0;
    if (!selectOk) list.entries.clear();
    return selectOk;
  }
};

struct Outcome {
  int result;
  int32_t rejected;
  ScriptedDialogs dialogs;
  ImportList list;
};

Outcome Read(const std::string& bytes, int code = kSourceCsvHeadings, int mapName = -1,
             int mapFax = -1, bool mapOk = true, bool selectOk = true) {
  FakeFiles files;
  files.content = bytes;
  Outcome o{};
  o.dialogs.mapName = mapName;
  o.dialogs.mapFax = mapFax;
  o.dialogs.mapOk = mapOk;
  o.dialogs.selectOk = selectOk;
  o.rejected = -99;
  o.result = ReadCsvFile(files, "C:\\x.csv", o.list, &o.rejected, code, o.dialogs);
  return o;
}
}  // namespace

TEST(ReadCsvFile, HeadingsNomeAndTwoFaxColumns) {
  Outcome o{};
  o.rejected = -1;
  o.result = ReadCsvFile(SystemImportFiles(), KV_TESTDATA "/headings.csv", o.list, &o.rejected,
                         kSourceCsvHeadings, o.dialogs);
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana (Vendas)", "(11)555-12R.3"},
                                    {"Ana (Vendas)", ""},
                                    {"Bruno", "123"},
                                    {"Bruno", "4444"},
                                    {"Carla", ""},
                                    {"Carla", ""},
                                    {"Davi", "5555"},
                                    {"Davi", "5555"}}));
  EXPECT_EQ(o.rejected, 1);  // Carla: neither number
  EXPECT_EQ(o.result, 5);    // the scripted user takes every candidate with a number
  EXPECT_EQ(o.list.count, 5);
  EXPECT_EQ(o.list.entries.front(), "Ana (Vendas) <(11)555-12R.3>");
}

TEST(ReadCsvFile, NameColumnNeedsTheExactHeading) {
  for (const char* header : {" Nome,Fax", "Nome Completo,Fax", "Nomes,Fax"}) {
    Outcome o = Read(std::string(header) + "\nAna,111\n");
    EXPECT_EQ(o.dialogs.shown, (Cands{{"", "111"}})) << header;
  }
  // Headings are upper-cased before they are compared.
  Outcome o = Read("nome,telefax,FAXES,x\nAna,1,2,3\n");
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}, {"Ana", "2"}}));
  // The first NOME wins.
  o = Read("Nome,Fax,NOME\nAna,1,Bia\n");
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}}));
}

TEST(ReadCsvFile, LinesAndRowsThatGiveNoCandidate) {
  // The last row without a line feed is not imported; empty rows count for nothing.
  Outcome o = Read("Nome,Fax\nAna,1\n\nBia,2");
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}}));
  EXPECT_EQ(o.rejected, 0);
  // A file of one line without a line feed: the header, no rows, the dialog opens empty.
  o = Read("Nome,FAX");
  EXPECT_TRUE(o.dialogs.selectCalled);
  EXPECT_TRUE(o.dialogs.shown.empty());
  EXPECT_EQ(o.result, 0);
  // A row shorter than a fax column gives no candidate for that column.
  o = Read("Fax1,Nome,Fax2\n1,Ana\n2\n");
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}, {"", "2"}}));
  // CR LF and LF line ends; a lone CR stays part of the field.
  o = Read("Nome,Fax\r\nAna,1\r\nBia\r,2\n");
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}, {"Bia\r", "2"}}));
}

TEST(ReadCsvFile, NamesAndNumbersAreCutTo30) {
  const std::string longName(40, 'n'), longNumber(40, '7');
  Outcome o = Read("Nome,Fax\n  " + longName + "  ," + longNumber + "\n");
  EXPECT_EQ(o.dialogs.shown, (Cands{{std::string(30, 'n'), std::string(30, '7')}}));
}

TEST(ReadCsvFile, ErrorCodes) {
  EXPECT_EQ(Read("").result, kErrRead);
  EXPECT_EQ(Read("Nome,Telefone\nAna,1\n").result, kErrNoFaxColumn);
  EXPECT_EQ(Read("Nome,\"Fax\nAna,1\n").result, kErrBadCsv);  // in the header
  Outcome o = Read("Nome,Fax\nAna,1\nBia,\"2\n");             // in a data row
  EXPECT_EQ(o.result, kErrBadCsv);
  EXPECT_FALSE(o.dialogs.selectCalled);
  EXPECT_EQ(Read("Nome,Fax\nAna,1\n", 4, 0, 1).result, 1);
  EXPECT_EQ(Read("Nome,\"Fax\n", 4, 0, 1).result, kErrBadCsv);  // code 4 header too
  FakeFiles files;
  files.failOpen = true;
  ImportList list;
  int32_t rejected = 0;
  ScriptedDialogs d;
  EXPECT_EQ(ReadCsvFile(files, "x", list, &rejected, 5, d), kErrOpen);
}

TEST(ReadCsvFile, CandidateArrayThatCannotBeHad) {
  FakeFiles files;
  files.content = "Nome,Fax\nAna,1\n";
  ImportList list;
  int32_t rejected = 0;
  ScriptedDialogs d;
  FailingAllocation fail(3);  // file buffer, line table, candidates
  EXPECT_EQ(ReadCsvFile(files, "x", list, &rejected, 5, d), kErrMemory);
  EXPECT_FALSE(d.selectCalled);
  EXPECT_TRUE(list.entries.empty());
}

TEST(ReadCsvFile, MappedColumnsOfCode4) {
  // The header is split as it stands (no upper-casing) and handed to the mapping dialog.
  Outcome o = Read("Cliente,Tel,Numero\nAna,9,1\nBia,8,\n", kSourceCsvMapped, 0, 2);
  EXPECT_EQ(o.dialogs.headerSeen, (std::vector<std::string>{"Cliente", "Tel", "Numero"}));
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Ana", "1"}, {"Bia", ""}}));
  EXPECT_EQ(o.rejected, 1);
  // No name mapped: names stay empty.
  o = Read("Cliente,Numero\nAna,1\n", kSourceCsvMapped, -1, 1);
  EXPECT_EQ(o.dialogs.shown, (Cands{{"", "1"}}));
  // Cancel in the mapping dialog: 0, no selection dialog.
  o = Read("a,b\n1,2\n", kSourceCsvMapped, 0, 1, false);
  EXPECT_EQ(o.result, 0);
  EXPECT_FALSE(o.dialogs.selectCalled);
}

TEST(ReadCsvFile, CancelInTheSelectionGivesZero) {
  Outcome o = Read("Nome,Fax\nAna,1\n", kSourceCsvHeadings, -1, -1, true, false);
  EXPECT_EQ(o.result, 0);
  EXPECT_TRUE(o.dialogs.selectCalled);
  EXPECT_TRUE(o.list.entries.empty());
}

namespace {
// Passes every allocation through to the system up to a cap and remembers the largest ask.
class RecordingAllocation {
 public:
  explicit RecordingAllocation(size_t cap) : saved_(ImportAllocator()) {
    largest() = 0;
    limit() = cap;
    ImportAllocator().allocate = [](size_t count, size_t size, bool zeroed) -> void* {
      const size_t bytes = size != 0 && count > SIZE_MAX / size ? SIZE_MAX : count * size;
      if (bytes > largest()) largest() = bytes;
      if (bytes > limit()) return nullptr;
      return zeroed ? std::calloc(count, size) : std::malloc(bytes);
    };
  }
  ~RecordingAllocation() { ImportAllocator() = saved_; }
  static size_t& largest() {
    static size_t n = 0;
    return n;
  }

 private:
  static size_t& limit() {
    static size_t n = 0;
    return n;
  }
  ImportMemory saved_;
};
}  // namespace

TEST(ReadCsvFile, CandidateCountThatWrapsIsRefusedBeforeAnyMemory) {
  // 1,024 fax headings and 2^22 line feeds: (rows + 1) x columns is 2^32, which wraps to 0
  // in a 32-bit size and would give a one-record array. The first row fills every column.
  std::string bytes;
  for (int i = 0; i < 1024; ++i) bytes += i == 0 ? "FAX" : ",FAX";
  bytes += '\n';
  for (int i = 0; i < 1024; ++i) bytes += i == 0 ? "1" : ",1";
  bytes += '\n';
  bytes.append((size_t{1} << 22) - 2, '\n');
  ASSERT_LT(bytes.size(), size_t{5} << 20);
  FakeFiles files;
  files.content = bytes;
  ImportList list;
  int32_t rejected = 0;
  ScriptedDialogs d;
  RecordingAllocation memory(size_t{256} << 20);
  EXPECT_EQ(ReadCsvFile(files, "x", list, &rejected, kSourceCsvHeadings, d), kErrMemory);
  EXPECT_FALSE(d.selectCalled);
  // The size is found not to fit before memory is asked for it: the largest ask is the
  // file's own line table, not a wrapped (or 266 GB) candidate array.
  EXPECT_LE(RecordingAllocation::largest(), (bytes.size() + 1) * sizeof(char*));
}

TEST(CsvCandidates, SizeIsCheckedAndTheArrayIsNeverWrittenPastItsEnd) {
  struct Case {
    size_t rows, columns;
    bool fits;
    size_t capacity;
  };
  const size_t maxRecords =
      std::min<size_t>(kMaxCsvCandidates, SIZE_MAX / sizeof(ImportEntryRecord));
  for (const Case& c : {Case{0, 0, true, 0}, Case{0, 1, true, 1}, Case{9, 3, true, 30},
                        Case{(size_t{1} << 22) - 1, 1024, false, 0},  // 2^32 candidates
                        Case{(size_t{1} << 21) - 1, 1024, false, 0},  // 2^31
                        Case{maxRecords - 1, 1, true, maxRecords}, Case{maxRecords, 1, false, 0},
                        Case{SIZE_MAX, 0, false, 0}, Case{SIZE_MAX, 1, false, 0},
                        Case{1, SIZE_MAX / 2 + 1, false, 0}}) {
    size_t capacity = 0;
    EXPECT_EQ(CsvCandidateCapacity(c.rows, c.columns, &capacity), c.fits)
        << c.rows << " x " << c.columns;
    if (c.fits) {
      EXPECT_EQ(capacity, c.capacity) << c.rows << " x " << c.columns;
    }
  }
  CsvCandidates candidates;
  ASSERT_TRUE(candidates.Allocate(2));
  ASSERT_NE(candidates.Next(), nullptr);
  ASSERT_NE(candidates.Next(), nullptr);
  EXPECT_EQ(candidates.Next(), nullptr);
  EXPECT_EQ(candidates.size(), 2u);
  candidates.ZeroRest();
}

namespace {
// What one fixture gives: its encoding and separator, and the candidates in Windows-1252.
struct FixtureCase {
  const char* file;
  TextEncoding encoding;
  char separator;
  Cands candidates;
};

Outcome ReadFixture(const std::string& file, int code = kSourceCsvHeadings, int mapName = -1,
                    int mapFax = -1) {
  Outcome o{};
  o.dialogs.mapName = mapName;
  o.dialogs.mapFax = mapFax;
  Cp1252CodePage cp1252;
  o.result = ReadCsvFile(SystemImportFiles(), (std::string(KV_TESTDATA "/") + file).c_str(), o.list,
                         &o.rejected, code, o.dialogs, cp1252);
  return o;
}

FixtureCase FileAsRead(const char* file) {
  FileLines lines;
  Cp1252CodePage cp1252;
  FixtureCase seen{file, TextEncoding::kAnsi, 0, {}};
  std::string path = std::string(KV_TESTDATA "/") + file;
  LineDecoding decoding;
  decoding.toAnsi = &cp1252;
  if (lines.Load(SystemImportFiles(), path.c_str(), decoding) != 0) return seen;
  seen.encoding = lines.Encoding();
  seen.separator = DetectCsvSeparator(lines.Line(lines.HeaderIndex()));
  return seen;
}
}  // namespace

TEST(ReadCsvFile, FilesAsSpreadsheetsAndMailClientsSaveThem) {
  const Cands joseConceicao{{"Jos\xE9", "111"}, {"Concei\xE7\xE3o (RH)", "222"}};
  const FixtureCase cases[] = {
      // A Brazilian spreadsheet's "CSV (separado por vírgulas)": ";" and Windows-1252 accents
      // (not valid UTF-8, so read as the code page); quotes keep a ";" inside a field.
      {"semicolon_cp1252.csv",
       TextEncoding::kAnsi,
       ';',
       {{"Jos\xE9 Concei\xE7\xE3o", "(11)5555-1234"},
        {"Jos\xE9 Concei\xE7\xE3o", ""},
        {"Ana (Vendas)", "22;2"},  // the text rules stay: only a comma is removed
        {"Ana (Vendas)", "333"}}},
      // UTF-8 with and without a mark, with commas: the mark followed by "Nome" still finds
      // the name column.
      {"utf8_mark_comma.csv", TextEncoding::kUtf8, ',', joseConceicao},
      {"utf8_comma.csv",
       TextEncoding::kUtf8,
       ',',
       {{"Jos\xE9", "111"}, {"Concei\xE7\xE3o (RH)", "222"}}},
      // "CSV UTF-8" of a Brazilian spreadsheet: a mark and ";".
      {"utf8_mark_semicolon.csv",
       TextEncoding::kUtf8,
       ';',
       {{"Jos\xE9 da Silva", "(11)5555-0001"}, {"Maria Concei\xE7\xE3o", "(21)5555-0002"}}},
      {"utf8_semicolon.csv",
       TextEncoding::kUtf8,
       ';',
       {{"Jos\xE9", "111"}, {"Concei\xE7\xE3o", "222"}}},
      // "Texto Unicode": UTF-16 LE with a mark, tabs.
      {"utf16le_tab.csv",
       TextEncoding::kUtf16Le,
       '\t',
       {{"Jos\xE9", "111"}, {"Concei\xE7\xE3o", "222"}}},
      // The first heading quoted, holding ";" and ",": only the separator outside counts.
      {"quoted_heading_semicolon.csv", TextEncoding::kAnsi, ';', {{"Ana", "111"}}},
      {"quoted_heading_comma.csv", TextEncoding::kAnsi, ',', {{"Ana; Bia", "111"}}},
      // Characters Windows-1252 lacks become "?" (one for a character beyond 16 bits); the
      // euro sign and the e with diaeresis exist there.
      {"outside_cp1252.csv", TextEncoding::kUtf8, ',', {{"Zo\xEB ????? ? ? \x80", "1"}}},
  };
  for (const FixtureCase& c : cases) {
    const FixtureCase seen = FileAsRead(c.file);
    EXPECT_EQ(seen.encoding, c.encoding) << c.file;
    EXPECT_EQ(seen.separator, c.separator) << c.file;
    Outcome o = ReadFixture(c.file);
    EXPECT_EQ(o.dialogs.shown, c.candidates) << c.file;
  }
}

TEST(ReadCsvFile, MappingDialogSeesDecodedHeadings) {
  Outcome o = ReadFixture("utf8_mark_semicolon.csv", kSourceCsvMapped, 0, 2);
  EXPECT_EQ(o.dialogs.headerSeen, (std::vector<std::string>{"Nome", "Telefone", "Fax"}));
  EXPECT_EQ(o.dialogs.shown, (Cands{{"Jos\xE9 da Silva", "(11)5555-0001"},
                                    {"Maria Concei\xE7\xE3o", "(21)5555-0002"}}));
  o = ReadFixture("utf16le_tab.csv", kSourceCsvMapped, 1, 0);
  EXPECT_EQ(o.dialogs.headerSeen, (std::vector<std::string>{"Nome", "Fax"}));
  EXPECT_EQ(o.dialogs.shown, (Cands{{"111", "JOS"}, {"222", "CONCEIO"}}));
}

TEST(ReadCsvFile, FilesThatWorkedBeforeReadAsBefore) {
  // The fixtures of the comma format in the code page: nothing to decode, the comma kept.
  for (const char* file : {"headings.csv", "crlf.csv", "nofax.csv", "one_line.csv"}) {
    const FixtureCase seen = FileAsRead(file);
    EXPECT_EQ(seen.encoding, TextEncoding::kAnsi) << file;
    EXPECT_EQ(seen.separator, ',') << file;
  }
  // A header with a comma keeps the comma even when ";" and tabs are in it too.
  for (const char* header : {"Nome;x,Fax", "Nome\t;,Fax", "a;b,c", "\"a,b\";c,d"})
    EXPECT_EQ(DetectCsvSeparator(header), ',') << header;
  struct Case {
    const char* header;
    char separator;
  } cases[] = {
      {"Nome;Fax", ';'}, {"Nome\tFax;x", ';'}, {"Nome\tFax", '\t'},  {"Fax", ','},
      {"", ','},         {"\"a;b,c\"", ','},   {"\"a;b,c\";d", ';'}, {"\"a\"\";b,c\"\td", '\t'},
      {"\"a,b", ','},    {"a\"b;c", ';'}};
  for (const Case& c : cases) EXPECT_EQ(DetectCsvSeparator(c.header), c.separator) << c.header;
}
