/*
 * Moves recipients and groups between CSV text and a version-2000 directory file. An import parses
 * the CSV into rows, scans the directory to index its records, settles the changes in a plan, then
 * scans the same open file again, copying it with those changes into a temporary file that finally
 * replaces it. Ordinals tie the two scans together: both count individuals and groups separately
 * in file order, so both must see the same records. An export scans once and joins people to
 * groups only when it builds the text.
 */
#include "tools/kvdir/kvdir_csv.h"

#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "import/core/csv_reader.h"
#include "import/core/csv_text.h"
#include "import/core/file_lines.h"
#include "tools/kvdir/kvdir_text.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"

namespace {

using Bytes = std::string_view;

// Code 2 goes with bad arguments and files that cannot be opened or read; code 1 goes with
// unusable content, lack of memory and failed writing.
ToolError Fail(int code, std::u16string text) { return {code, std::move(text)}; }

// Field limits of the version-2000 record, in ANSI bytes.
// The most recipients one import takes: far above what a directory dialog can show, well
// below what a 32-bit process can hold.
constexpr size_t kMaxImportEntries = 2000000;
// Lengths without a terminator. kNameMax also limits group names, and the four detail limits are
// each one less than the buffer widths in RowRecord, so they must change together.
constexpr size_t kNameMax = 30, kCompanyMax = 59, kPhoneMax = 46, kEMailMax = 59, kMemoMax = 254;

// ---- reading the directory ----

// The directory file opened for a whole operation (no sharing) and checked as the add-on
// checks it before it reads.
struct OpenDirectory {
  File file;
  int64_t size = 0;
  OpenDirectory(FilePort& files) : file(files, kNoFile) {}
};

// With missingIsEmpty, an absent file is a success: the result is true, `missing` is set and
// dir.file stays closed, so the caller must test `missing` before scanning. On the other
// successful path the tag has been read and dir.size is set.
bool OpenForReading(FilePort& files, const std::u16string& path, OpenDirectory& dir,
                    ToolError& error, bool missingIsEmpty, bool& missing) {
  missing = false;
  // An import holds the file without sharing until it replaces it; an export only reads.
  dir.file.Reset(missingIsEmpty ? files.OpenExisting(path.c_str())
                                : files.OpenForReading(path.c_str()));
  if (!dir.file.IsOpen()) {
    if (!files.Exists(path.c_str())) {
      if (missingIsEmpty) {
        missing = true;
        return true;
      }
      error = Fail(2, path + u" não existe");
      return false;
    }
    error = Fail(2, u"não foi possível abrir " + path +
                        (missingIsEmpty ? u" (somente leitura ou em uso)" : u" (em uso)"));
    return false;
  }
  dir.size = dir.file.Size();
  if (dir.size < 0) {
    error = Fail(2, u"não foi possível ler " + path);
    return false;
  }
  char tag[kTagLength];
  if (dir.file.ReadFull(tag, kTagLength) != kTagLength || std::memcmp(tag, kTag2000, kTagLength)) {
    // The size test comes first because a file shorter than the tag leaves part of the buffer
    // unfilled, and those bytes must not be compared.
    if (dir.size >= kTagLength && (std::memcmp(tag, kTag1000, kTagLength) == 0 ||
                                   std::memcmp(tag, kTag0000, kTagLength) == 0)) {
      error = Fail(1, path +
                          u" é de uma versão antiga do diretório: converta-o antes com "
                          u"kvdir convert");
    } else {
      error = Fail(1, path + u" não é um arquivo de diretório de fax");
    }
    return false;
  }
  return true;
}

ToolError ScanError(ScanEnd end, const std::u16string& path) {
  if (end == ScanEnd::kTooLong) {
    return Fail(1, path +
                       u" tem um registro maior que 16384 bytes, que o suplemento não lê "
                       u"(veja kvdir check)");
  }
  return Fail(2, u"não foi possível ler " + path);
}

// Scan buffer of twice the window size that is passed to ScanWindows. The allocation can fail, so
// callers test `data` for null before they scan.
struct Window {
  uint8_t* data = static_cast<uint8_t*>(std::malloc(2 * static_cast<size_t>(kWindowSize)));
  ~Window() { std::free(data); }
};

// Split of a record's text fields (the bytes between its first byte and its 0x04).
std::vector<Bytes> RecordFields(const uint8_t* record, size_t length) {
  // The views point into the record itself and last only as long as the window's bytes. Each
  // separator closes a field, so a name and a number that each end in one give two fields with no
  // empty third, while an empty field in the middle is kept.
  std::vector<Bytes> fields;
  const char* p = reinterpret_cast<const char*>(record) + 1;
  const char* end = reinterpret_cast<const char*>(record) + length - 1;
  while (p < end) {
    const char* q =
        static_cast<const char*>(std::memchr(p, kFieldEnd, static_cast<size_t>(end - p)));
    if (q == nullptr) q = end;
    fields.emplace_back(p, static_cast<size_t>(q - p));
    p = q + 1;
  }
  return fields;
}

// ---- the CSV text ----

void RemoveFraming(std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    // The unsigned conversion matters where char is signed: accented ANSI letters would be
    // negative there, pass the `b < 1` test and be dropped. The bytes 1 to 4 must go because one
    // left in a value, such as the 0x04 that ends a record, would break the record's structure.
    const auto b = static_cast<unsigned char>(c);
    if (b < 1 || b > 4) out += c;
  }
  s.swap(out);
}

// Undoes Escape. Only a backslash before n, r or another backslash is an escape; before another
// character, or at the end of the text, it stays as it is. Reading pairs from left to right keeps
// an escaped backslash followed by n as a backslash and an n, not a line break.
std::string Unescape(Bytes s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[i + 1];
      if (n == 'n' || n == 'r' || n == '\\') {
        out += n == 'n' ? '\n' : n == 'r' ? '\r' : '\\';
        ++i;
        continue;
      }
    }
    out += s[i];
  }
  return out;
}

// Backslashes are doubled as well as line breaks replaced; otherwise a memo that really holds a
// backslash and an n would come back from Unescape as a line break.
std::string Escape(Bytes s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

// Wraps the field in quotes even when it is empty and doubles the quotes inside it, so commas and
// quotes in the data cannot end the field.
void Quote(std::string& out, Bytes field) {
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// A single-line field: line breaks would cut the row.
std::string OneLine(Bytes s) {
  std::string out(s);
  for (char& c : out) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  return out;
}

// The order is relied on: the first four values index Row::extra and the parallel arrays in
// RowEntries and RowRecord. kGroupColumn has to follow them, since its value, 4, also serves as
// the number of detail columns.
enum Extra { kCompany, kPhone, kEMail, kMemo, kGroupColumn, kExtraCount };
constexpr int kDetails = kGroupColumn;  // the detail columns come before it

// Column numbers count from 0, and -1 means that the CSV has no such column. RowRecord depends on
// that difference to choose between keeping a stored detail and overwriting it.
struct Columns {
  CsvColumns csv;
  int extra[kExtraCount] = {-1, -1, -1, -1, -1};
};

void FindExtraColumns(const char* headerLine, Columns& columns) {
  // Splitting works in place, so this uses its own copy of the line. Upper-casing the copy lets
  // "Empresa" match EMPRESA; the whole heading must match, not a part of it.
  std::string header(headerLine);
  UpperCaseAscii(header.data());
  char* fields[kMaxCsvFields];
  fields[0] = header.data();
  const int n = SplitCsvLine(fields);
  static const struct {
    const char* heading;
    Extra extra;
  } kHeadings[] = {{"EMPRESA", kCompany},    {"TELEFONE", kPhone},   {"E-MAIL", kEMail},
                   {"EMAIL", kEMail},        {"MEMORANDO", kMemo},   {"MEMO", kMemo},
                   {"GRUPOS", kGroupColumn}, {"GRUPO", kGroupColumn}};
  for (int i = 0; i < n; ++i) {
    for (const auto& h : kHeadings) {
      // The first matching column wins: with both E-MAIL and EMAIL present, the one further left
      // is used and the other is ignored.
      if (columns.extra[h.extra] < 0 && std::strcmp(fields[i], h.heading) == 0) {
        columns.extra[h.extra] = i;
      }
    }
  }
}

// A --map column: a heading of the first line (exactly, else with ASCII case ignored) or a
// column number from 1. -1 when there is none.
int MappedColumn(char* const* fields, int n, const std::string& wanted) {
  // Exact matches are tried over all columns before case is ignored, so with the headings "FAX"
  // and "Fax" the user can still pick the second one.
  for (int i = 0; i < n; ++i) {
    if (wanted == fields[i]) return i;
  }
  for (int i = 0; i < n; ++i) {
    std::string a(fields[i]), b(wanted);
    UpperCaseAscii(a.data());
    UpperCaseAscii(b.data());
    if (a == b) return i;
  }
  // Numbers come last, so a column whose heading is "2" is preferred to the second column. The
  // limit of four digits keeps std::stoi within range; "3" gives index 2, and "0" or a number
  // above n gives -1.
  if (wanted.empty() || wanted.size() > 4 ||
      wanted.find_first_not_of("0123456789") != std::string::npos) {
    return -1;
  }
  const int k = std::stoi(wanted);
  return k >= 1 && k <= n ? k - 1 : -1;
}

std::u16string Ansi16(CodePagePort& cp, Bytes s) { return AnsiToUtf16(cp, s); }

bool ChooseColumns(CodePagePort& cp, const FileLines& lines, const ImportOptions& options,
                   Columns& columns, ToolError& error) {
  const char* headerLine = lines.Line(lines.HeaderIndex());
  // This copy is cut up by the splitting below, while headerLine stays whole for FindExtraColumns.
  std::string header(headerLine);
  if (!options.mapped) {
    if (FindColumnsByHeadings(header.data(), &columns.csv) != 0) {
      error = Fail(1, u"o cabeçalho do CSV tem um campo entre aspas sem as aspas finais");
      return false;
    }
  } else {
    char* fields[kMaxCsvFields];
    fields[0] = header.data();
    const int n = SplitCsvLine(fields);
    if (n < 0) {
      error = Fail(1, u"o cabeçalho do CSV tem um campo entre aspas sem as aspas finais");
      return false;
    }
    const int fax = MappedColumn(fields, n, options.mapFax);
    if (fax < 0) {
      error = Fail(2, u"a coluna de fax \"" + Ansi16(cp, options.mapFax) + u"\" não existe no CSV");
      return false;
    }
    // With a mapping the name column is optional and exactly one fax column is used. The detail
    // and group columns are still found by their headings in both modes.
    if (!options.mapName.empty()) {
      columns.csv.nameColumn = MappedColumn(fields, n, options.mapName);
      if (columns.csv.nameColumn < 0) {
        error =
            Fail(2, u"a coluna de nome \"" + Ansi16(cp, options.mapName) + u"\" não existe no CSV");
        return false;
      }
    }
    columns.csv.faxColumns.push_back(fax);
  }
  if (columns.csv.faxColumns.empty()) {
    error = Fail(1, u"o CSV não tem coluna de número de fax (um título com \"Fax\"; ou use --map)");
    return false;
  }
  FindExtraColumns(headerLine, columns);
  return true;
}

// One candidate recipient, not one CSV line: a line with numbers in two fax columns becomes two
// rows with the same name, details and groups. The texts are ANSI bytes already cut to the
// record's limits.
struct Row {
  std::string name, fax;
  std::string extra[kGroupColumn];  // company, phone, e-mail, memo
  std::vector<std::string> groups;
};

// "[A][B]" names the groups A and B; text without brackets names one group.
std::vector<std::string> GroupNames(CodePagePort& cp, Bytes field) {
  std::vector<std::string> names;
  auto add = [&](Bytes raw) {
    std::string name(raw);
    RemoveFraming(name);
    TrimBlanks(name.data());
    // TrimBlanks shortens the text as a C string, so the std::string is brought to the same length
    // before it is cut and compared.
    name.resize(std::strlen(name.c_str()));
    ReplaceBrackets(name.data());  // a name never holds them: "A]" becomes "A)"
    name = std::string(CutAnsi(cp, name, kNameMax));
    if (!name.empty()) names.push_back(name);
  };
  if (field.find('[') == Bytes::npos) {
    add(field);
    return names;
  }
  size_t p = 0;
  while ((p = field.find('[', p)) != Bytes::npos) {
    const size_t e = field.find(']', p + 1);
    // A bracket that is never closed takes the rest of the field: "[Vendas][RH" names Vendas and
    // RH. Text between a closing bracket and the next opening one is ignored, and "[]" names
    // nothing.
    if (e == Bytes::npos) {
      add(field.substr(p + 1));
      break;
    }
    add(field.substr(p + 1, e - p - 1));
    p = e + 1;
  }
  return names;
}

// The candidates of one data row, by the reader's rules for name and number; the other
// columns cut to their limits without framing bytes.
void RowEntries(CodePagePort& cp, char* const* fields, int n, const Columns& c,
                std::vector<Row>& out, bool& anyNumber, std::vector<std::string>& groups) {
  Row base;
  // A line may have fewer fields than the header, so each column is checked against n before it is
  // used. A missing name cell leaves the name empty.
  if (c.csv.nameColumn >= 0 && c.csv.nameColumn < n) {
    char* field = fields[c.csv.nameColumn];
    const size_t length = TrimBlanksLength(field);
    ReplaceBrackets(field);
    std::string cleaned(field, length);
    RemoveFraming(cleaned);
    base.name = std::string(CutAnsi(cp, cleaned, kNameMax));
  }
  static const size_t kMax[kDetails] = {kCompanyMax, kPhoneMax, kEMailMax, kMemoMax};
  for (int e = 0; e < kDetails; ++e) {
    if (c.extra[e] < 0 || c.extra[e] >= n) continue;
    // The memo alone is unescaped, matching the export, which escapes only the memo. Framing bytes
    // are removed after that, and the cut comes last so that the limit counts only bytes that are
    // kept.
    std::string v = e == kMemo ? Unescape(fields[c.extra[e]]) : std::string(fields[c.extra[e]]);
    RemoveFraming(v);
    if (e == kPhone) {
      std::string digits;
      for (char ch : v) {
        const auto b = static_cast<unsigned char>(ch);
        // Keeps the bytes from '!' to 'z', which removes blanks, control bytes and accented
        // letters but leaves punctuation and letters: "(11) 555-0100" becomes "(11)555-0100".
        if (b >= 33 && b <= 122) digits += ch;
      }
      v.swap(digits);
    }
    base.extra[e] = std::string(CutAnsi(cp, v, kMax[e]));
  }
  // The groups are also handed back separately because a line without a number produces no Row to
  // carry them, and ReadCsvRows needs them to recognise a line that only declares groups.
  groups.clear();
  if (c.extra[kGroupColumn] >= 0 && c.extra[kGroupColumn] < n)
    groups = GroupNames(cp, fields[c.extra[kGroupColumn]]);
  base.groups = groups;
  anyNumber = false;
  for (int fax : c.csv.faxColumns) {
    if (fax >= n) continue;
    char number[kEntryTextMax + 1];
    const size_t length = SanitizeFaxNumberInto(number, fields[fax], kEntryTextMax);
    // A cell in which no number remains is passed over without failing the line; the line counts
    // as having a number if one of its fax cells yields one.
    if (length == 0) continue;
    anyNumber = true;
    Row row = base;
    row.fax.assign(number, length);
    out.push_back(std::move(row));
  }
}

bool ReadCsvRows(FilePort& files, CodePagePort& cp, const std::u16string& path,
                 const ImportOptions& options, Columns& columns, std::vector<Row>& rows,
                 std::vector<std::string>& groupOnly, int64_t& rejected, ToolError& error) {
  FileBytes bytes;
  switch (bytes.Load(files, path.c_str())) {
    case FileBytes::kOk:
      break;
    case FileBytes::kOpenFailed:
      error = Fail(2, u"não foi possível abrir " + path + u" (inexistente ou em uso)");
      return false;
    case FileBytes::kReadFailed:
      error = Fail(2, u"não foi possível ler " + path);
      return false;
    case FileBytes::kNoMemory:
      error = Fail(1, u"não há memória suficiente para ler " + path);
      return false;
  }
  const std::string text = CsvToAnsi(cp, bytes.Data(), bytes.Size());
  FileLines lines;
  const int loaded = lines.LoadBytes(text.data(), text.size());
  if (loaded == -4) {
    error = Fail(1, path + u" está vazio");
    return false;
  }
  if (loaded != 0) {
    error = Fail(1, u"não há memória suficiente para ler " + path);
    return false;
  }
  if (!ChooseColumns(cp, lines, options, columns, error)) return false;
  // Rows times fax columns: a hostile file of short rows and many fax columns would
  // otherwise ask for far more memory than its size.
  const size_t dataRows =
      lines.DataEnd() > lines.HeaderIndex() + 1 ? lines.DataEnd() - lines.HeaderIndex() - 1 : 0;
  // Dividing the limit avoids the overflow that multiplying the two counts could cause in 32 bits.
  // With 3 fax columns, 2000000 / dataRows must be at least 3, so up to 666666 data lines are
  // accepted.
  if (dataRows > 0 && columns.csv.faxColumns.size() > kMaxImportEntries / dataRows) {
    error = Fail(1, path + u" daria mais de " + Decimal(static_cast<int64_t>(kMaxImportEntries)) +
                        u" destinatários (linhas vezes colunas de fax)");
    return false;
  }
  char* fields[kMaxCsvFields];
  std::vector<std::string> groups;
  for (size_t i = lines.HeaderIndex() + 1; i < lines.DataEnd(); ++i) {
    fields[0] = lines.Line(i);
    const int n = SplitCsvLine(fields);
    // A line without fields is passed over and is not counted as rejected.
    if (n == 0) continue;
    if (n < 0) {
      error = Fail(1, path + u", linha " + Decimal(static_cast<int64_t>(i + 1)) +
                          u": campo entre aspas sem as aspas finais");
      return false;
    }
    bool anyNumber = false;
    const size_t before = rows.size();
    RowEntries(cp, fields, n, columns, rows, anyNumber, groups);
    if (anyNumber) continue;
    // A missing name cell counts as empty. A line that has a name but no usable number is rejected
    // even when it lists groups, because a group member needs both parts.
    const bool nameless = columns.csv.nameColumn < 0 || columns.csv.nameColumn >= n ||
                          fields[columns.csv.nameColumn][0] == '\0';
    if (nameless && !groups.empty()) {
      // A row with only groups declares them (an export writes groups without members so).
      for (std::string& g : groups) groupOnly.push_back(std::move(g));
    } else {
      ++rejected;
    }
    rows.resize(before);
  }
  return true;
}

// ---- the directory's index and the copy ----

struct Stored {
  // Name and number exactly as the record holds them. MakePlan builds group members from these, so
  // a member carries the same text as the individual's record even if the CSV spells it
  // differently.
  std::string name, fax;
};

struct StoredGroup {
  std::string name;
  size_t length = 0;  // of its record
  std::unordered_set<std::u16string> members;
};

// The maps lead to the first record of a key, while the vectors hold an entry for every record,
// duplicates included. That keeps an ordinal equal to the record's position among its kind, which
// is how Copier finds it again.
struct Index {
  std::unordered_map<std::u16string, size_t> individuals;  // key -> ordinal (the first)
  std::vector<Stored> stored;                              // by ordinal
  std::unordered_map<std::u16string, size_t> groups;       // name -> ordinal (the first)
  std::vector<StoredGroup> storedGroups;
};

class Indexer {
 public:
  Indexer(CodePagePort& cp, Index& index) : cp_(cp), index_(index) {}
  void Start(const uint8_t*, size_t) {}
  bool WindowDone(const uint8_t*, size_t) { return true; }
  bool Record(const uint8_t* w, size_t begin, size_t end) {
    const RecordKeyFields k = KeyFieldsOf(w + begin, end - begin);
    const Bytes name(reinterpret_cast<const char*>(k.name), k.nameLength);
    if (w[begin] == kIndividualMark) {
      const Bytes fax(reinterpret_cast<const char*>(k.fax), k.faxLength);
      // emplace leaves an existing key alone, so a duplicate keeps pointing at the first record.
      // The size is read before the push below and is therefore this record's own ordinal.
      index_.individuals.emplace(IndividualKeyText(cp_, name, fax), index_.stored.size());
      index_.stored.push_back({std::string(name), std::string(fax)});
      return true;
    }
    StoredGroup g;
    g.name = std::string(name);
    g.length = end - begin;
    ForEachGroupMember(
        w + begin, end - begin, [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
          g.members.insert(IndividualKeyText(cp_, Bytes(reinterpret_cast<const char*>(n), nl),
                                             Bytes(reinterpret_cast<const char*>(f), fl)));
        });
    index_.groups.emplace(GroupKeyText(cp_, g.name), index_.storedGroups.size());
    index_.storedGroups.push_back(std::move(g));
    return true;
  }

 private:
  CodePagePort& cp_;
  Index& index_;
};

// The temporary copy, written in large pieces.
class Output {
 public:
  // Put only writes once 64 KiB have gathered, so whoever fills the output must call Drain at the
  // end or the last piece is lost.
  explicit Output(File& file) : file_(file) { buffer_.reserve(kChunk); }
  bool Put(const void* data, size_t length) {
    buffer_.append(static_cast<const char*>(data), length);
    return buffer_.size() < kChunk || Drain();
  }
  // The buffer is emptied even when the write fails, so a failed Drain cannot be repeated. Callers
  // stop at the first false and discard the file.
  bool Drain() {
    const bool ok =
        buffer_.empty() || file_.WriteAll(buffer_.data(), static_cast<int32_t>(buffer_.size()));
    buffer_.clear();
    return ok;
  }

 private:
  static constexpr size_t kChunk = 1 << 16;
  File& file_;
  std::string buffer_;
};

// What the second scan and the appending loops carry out. Rows are named by their index in the row
// vector, so that vector must not be reordered or shortened once the plan exists.
struct Plan {
  std::unordered_map<size_t, size_t> replace;                  // stored ordinal -> row
  std::unordered_map<size_t, std::string> extendGroup;         // group ordinal -> pairs to append
  std::vector<size_t> appended;                                // rows, in order
  std::vector<std::pair<std::string, std::string>> newGroups;  // name, pairs
};

// Both parts end in a separator, which is the form members take inside a group record. Pairs can
// therefore be joined directly, or placed just before the record's end byte.
std::string Pair(Bytes name, Bytes fax) {
  std::string s(name);
  s += static_cast<char>(kFieldEnd);
  s += fax;
  s += static_cast<char>(kFieldEnd);
  return s;
}

// The record of a row, as the add-on writes an individual; `old` (the record replaced) gives
// its key and communication settings, and the details the CSV has no column for.
std::string RowRecord(CodePagePort& cp, const Row& row, const Columns& c, const uint8_t* old,
                      size_t oldLength) {
  FaxRecipient r = EmptyFaxRecipient();
  FaxRecipientInfo info{};
  // When a record is replaced, its name and number come from the parsed old record and not from
  // the row, so groups that already list this person still match.
  if (old != nullptr) ParseIndividualRecord(cp, old, oldLength, r, info);
  if (old == nullptr) {
    // No length is checked here: the bounds come from RowEntries, which cuts names to kNameMax
    // bytes and numbers to kEntryTextMax.
    std::memcpy(r.name, row.name.data(), row.name.size());
    std::memcpy(r.faxNumber, row.fax.data(), row.fax.size());
  }
  char16_t* targets[kDetails] = {info.company, info.phone, info.eMail, info.memo};
  // Each width is the matching byte limit plus one for the terminator, for example 59 + 1 for the
  // company.
  const int widths[kDetails] = {60, 47, 60, 255};
  for (int e = 0; e < kDetails; ++e) {
    // A stored detail survives only if the CSV has no column for it. If the column exists but the
    // cell is empty, the detail is cleared.
    if (old != nullptr && c.extra[e] < 0) continue;
    std::memset(targets[e], 0, sizeof(char16_t) * static_cast<size_t>(widths[e]));
    cp.ToUtf16(row.extra[e].data(), static_cast<int>(row.extra[e].size()), targets[e], widths[e]);
  }
  uint8_t record[kMaxIndividualRecord];
  const int length = BuildIndividualRecord(cp, r, info, record);
  return std::string(reinterpret_cast<const char*>(record), static_cast<size_t>(length));
}

// Copies the directory unchanged except where the plan says otherwise. run_ marks the first byte
// of the window not yet written, so untouched records and bytes between records go out together in
// long runs.
class Copier {
 public:
  Copier(CodePagePort& cp, Output& out, const Plan& plan, const std::vector<Row>& rows,
         const Columns& columns)
      : cp_(cp), out_(out), plan_(plan), rows_(rows), columns_(columns) {}
  void Start(const uint8_t* w, size_t begin) {
    run_ = begin;
    if (first_ && w[begin] == '\n') run_ = begin + 1;  // written with the tag
    first_ = false;
  }
  bool Record(const uint8_t* w, size_t begin, size_t end) {
    if (w[begin] == kIndividualMark) {
      // The ordinal advances for each individual, replaced or not; otherwise it would drift from
      // the numbering Indexer used and change the wrong record.
      const auto it = plan_.replace.find(individual_++);
      if (it == plan_.replace.end()) return true;
      const std::string record =
          RowRecord(cp_, rows_[it->second], columns_, w + begin, end - begin);
      // The order is pending bytes, new record, then a jump past the old one. If the window's run
      // starts at 35 and the record at 80 to 120 is replaced, bytes 35 to 79 are copied, the new
      // record is written and copying resumes at 120.
      return Emit(w, begin) && out_.Put(record.data(), record.size()) && Skip(end);
    }
    const auto it = plan_.extendGroup.find(group_++);
    if (it == plan_.extendGroup.end()) return true;
    // Stops one byte before the end of the record so that the new pairs land inside it. The end
    // byte stays pending and is copied with the next run.
    return Emit(w, end - 1) && out_.Put(it->second.data(), it->second.size()) && Skip(end - 1);
  }
  // run_ is an offset into this window, so what is still pending must be written before the scan
  // leaves it.
  bool WindowDone(const uint8_t* w, size_t end) { return Emit(w, end); }

 private:
  bool Emit(const uint8_t* w, size_t to) {
    if (to > run_ && !out_.Put(w + run_, to - run_)) return false;
    if (to > run_) run_ = to;
    return true;
  }
  bool Skip(size_t to) {
    run_ = to;
    return true;
  }
  CodePagePort& cp_;
  Output& out_;
  const Plan& plan_;
  const std::vector<Row>& rows_;
  const Columns& columns_;
  size_t run_ = 0, individual_ = 0, group_ = 0;
  bool first_ = true;
};

// Which rows are added, which replace a stored individual, and what each group gains.
bool MakePlan(CodePagePort& cp, const Index& index, std::vector<Row>& rows,
              const std::vector<std::string>& groupOnly, bool replace, Plan& plan,
              ImportCounts& counts, ToolError& error) {
  std::unordered_map<std::u16string, size_t> added;  // key -> row
  std::unordered_map<std::u16string, size_t> newGroupIndex;
  std::vector<std::unordered_set<std::u16string>> newGroupMembers;
  std::unordered_map<size_t, std::unordered_set<std::u16string>> extendedMembers;
  auto join = [&](const std::string& group, const std::u16string& key, const std::string& pair) {
    const std::u16string g = GroupKeyText(cp, group);
    if (const auto s = index.groups.find(g); s != index.groups.end()) {
      const StoredGroup& stored = index.storedGroups[s->second];
      if (stored.members.count(key) != 0) return;
      // Members gained during this import are tracked separately from the stored ones, so two CSV
      // lines for the same person and group append one pair.
      auto& members = extendedMembers[s->second];
      if (!members.insert(key).second) return;
      std::string& pairs = plan.extendGroup[s->second];
      if (pairs.empty()) ++counts.groupsExtended;
      pairs += pair;
      return;
    }
    auto [n, fresh] = newGroupIndex.emplace(g, plan.newGroups.size());
    if (fresh) {
      plan.newGroups.push_back({group, ""});
      newGroupMembers.emplace_back();
      ++counts.groupsCreated;
    }
    // An empty key comes from a line that only declares groups: the new group is created, but no
    // member is added.
    if (key.empty() || !newGroupMembers[n->second].insert(key).second) return;
    plan.newGroups[n->second].second += pair;
  };
  for (const std::string& g : groupOnly) join(g, u"", "");
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& row = rows[i];
    const std::u16string key = IndividualKeyText(cp, row.name, row.fax);
    std::string pair = Pair(row.name, row.fax);
    if (const auto s = index.individuals.find(key); s != index.individuals.end()) {
      // Without the replace option a line for a known person is skipped entirely, so the groups it
      // lists are not applied either.
      if (!replace) {
        ++counts.skipped;
        continue;
      }
      plan.replace[s->second] = i;  // a later row of the same key wins
      ++counts.replaced;
      const Stored& stored = index.stored[s->second];
      // The group pair takes the stored spelling because the replaced record keeps its own name
      // and number.
      pair = Pair(stored.name, stored.fax);
    } else if (const auto a = added.find(key); a != added.end()) {
      if (!replace) {
        ++counts.skipped;
        continue;
      }
      ++counts.replaced;
      const size_t first = a->second;
      // The earlier row keeps its place and key; this one's details take it over.
      for (size_t& r : plan.appended) {
        if (r == first) {
          r = i;
          break;
        }
      }
      // Pointing the key at the newest row lets a third duplicate find it in turn: if rows 4, 9
      // and 12 share a key, one place in `appended` holds 4, then 9, then 12. Details are not
      // merged, so only those of row 12 are written.
      a->second = i;
      row.name = rows[first].name;
      row.fax = rows[first].fax;
      pair = Pair(row.name, row.fax);
    } else {
      added.emplace(key, i);
      plan.appended.push_back(i);
      ++counts.added;
    }
    for (const std::string& g : row.groups) join(g, key, pair);
  }
  // No group may outgrow the window the add-on reads records in.
  for (const auto& [ordinal, pairs] : plan.extendGroup) {
    const StoredGroup& g = index.storedGroups[ordinal];
    // The stored length already includes the mark, separators and end byte, so only the new pairs
    // are added to it. A record of exactly the window size is still accepted.
    if (g.length + pairs.size() > static_cast<size_t>(kWindowSize)) {
      error = Fail(1, u"o grupo \"" + AnsiToUtf16(cp, g.name) +
                          u"\" passaria de 16384 bytes, que o suplemento não lê");
      return false;
    }
  }
  for (const auto& [name, pairs] : plan.newGroups) {
    // The 3 stands for the group mark, the separator after the name and the end byte. With a
    // 10-byte name and pairs of 20 bytes, 818 members make 16373 bytes and fit, while 819 make
    // 16393 and are refused.
    if (name.size() + pairs.size() + 3 > static_cast<size_t>(kWindowSize)) {
      error = Fail(1, u"o grupo \"" + AnsiToUtf16(cp, name) +
                          u"\" passaria de 16384 bytes, que o suplemento não lê");
      return false;
    }
  }
  return true;
}

}  // namespace

// The encoding is chosen by the byte order mark alone: UTF-8, little-endian UTF-16, or else ANSI
// taken as it is. UTF-8 text without the mark is therefore read as ANSI.
std::string CsvToAnsi(CodePagePort& cp, const uint8_t* data, size_t size) {
  if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) {
    return Utf16ToAnsi(cp, FromUtf8(Bytes(reinterpret_cast<const char*>(data) + 3, size - 3)));
  }
  if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    // The division drops an odd last byte: 7 bytes of file leave 5 after the mark and give 2
    // characters.
    std::u16string wide((size - 2) / 2, u'\0');
    for (size_t i = 0; i < wide.size(); ++i) {
      wide[i] = static_cast<char16_t>(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    }
    return Utf16ToAnsi(cp, wide);
  }
  return std::string(reinterpret_cast<const char*>(data), size);
}

bool ImportCsv(FilePort& files, CodePagePort& cp, const std::u16string& directory,
               const std::u16string& csv, const ImportOptions& options, ImportCounts& counts,
               ToolError& error) {
  counts = {};
  if (HasDirectoryExtension(directory) == 0) {
    error = Fail(2, directory + u": o nome do diretório deve terminar em .RFD");
    return false;
  }
  const std::u16string temporary = TemporaryPathFor(directory);
  // The final rename replaces the directory, so the CSV must be neither that file nor the working
  // copy beside it. The names are compared without regard to case, as Windows treats them.
  if (SameTextIgnoringCase(csv, temporary) || SameTextIgnoringCase(csv, directory)) {
    error = Fail(
        2, u"o CSV não pode ser o próprio diretório nem o seu arquivo temporário " + temporary);
    return false;
  }
  Columns columns;
  std::vector<Row> rows;
  std::vector<std::string> groupOnly;
  if (!ReadCsvRows(files, cp, csv, options, columns, rows, groupOnly, counts.rejected, error)) {
    return false;
  }
  OpenDirectory dir(files);
  bool missing = false;
  if (!OpenForReading(files, directory, dir, error, true, missing)) return false;
  Window window;
  if (window.data == nullptr) {
    error = Fail(1, u"não há memória suficiente");
    return false;
  }
  Index index;
  if (!missing) {
    Indexer indexer(cp, index);
    const ScanEnd end = ScanWindows(dir.file, window.data, kWindowSize, kTagLength, dir.size,
                                    kIndividuals | kGroups, indexer);
    if (end != ScanEnd::kDone) {
      error = ScanError(end, directory);
      return false;
    }
  }
  Plan plan;
  // The plan is completed, size limits included, before the temporary file is created, so an
  // import refused for its content leaves nothing on disk.
  if (!MakePlan(cp, index, rows, groupOnly, options.replace, plan, counts, error)) return false;

  // The copy goes into a file made afresh beside the directory (never one already there,
  // which another user could have planted), with the directory's access rights.
  std::u16string used;
  File temp(files, CreateTemporaryFile(files, directory.c_str(), temporary, used));
  if (!temp.IsOpen()) {
    error = Fail(1, u"não foi possível criar o arquivo temporário " + temporary);
    return false;
  }
  Output out(temp);
  // The output starts as an empty directory, which also covers a directory that did not exist.
  // Copier then leaves out the line feed after the old tag, so it is not written twice.
  bool ok = out.Put(kEmptyDirectory, kEmptyDirectoryLength);
  if (ok && !missing) {
    Copier copier(cp, out, plan, rows, columns);
    // Uses the same range and record kinds as the indexing scan, on a file kept open since then;
    // the ordinals in the plan are valid only under those conditions.
    const ScanEnd end = ScanWindows(dir.file, window.data, kWindowSize, kTagLength, dir.size,
                                    kIndividuals | kGroups, copier);
    // Only failures in reading the directory are reported here. A scan that stops because Copier
    // could not write leaves `ok` false and ends in the general write error below.
    if (end == ScanEnd::kReadFailed || end == ScanEnd::kTooLong) {
      temp.Close();
      dir.file.Close();
      files.Delete(used.c_str());
      error = ScanError(end, directory);
      return false;
    }
    ok = end == ScanEnd::kDone;
  }
  for (size_t i = 0; ok && i < plan.appended.size(); ++i) {
    const std::string record = RowRecord(cp, rows[plan.appended[i]], columns, nullptr, 0);
    ok = out.Put(record.data(), record.size());
  }
  for (size_t i = 0; ok && i < plan.newGroups.size(); ++i) {
    std::string record(1, static_cast<char>(kGroupMark));
    record += plan.newGroups[i].first;
    record += static_cast<char>(kFieldEnd);
    record += plan.newGroups[i].second;
    record += static_cast<char>(kRecordEnd);
    ok = out.Put(record.data(), record.size());
  }
  // Drain passes on the last partial piece, and Flush comes before the rename so that the new
  // content is handed to the disk before it takes the directory's name.
  ok = ok && out.Drain() && files.Flush(temp.Id());
  // Both files are closed before the rename, since the directory has been held without sharing and
  // could not be replaced while still open.
  temp.Close();
  dir.file.Close();
  // One rename puts the complete copy in place; until then the old file is untouched.
  ok = ok && files.Replace(directory.c_str(), used.c_str());
  if (!ok) {
    files.Delete(used.c_str());
    error = Fail(1, u"falha ao gravar " + directory +
                        u" (disco cheio ou arquivo em uso): "
                        u"o arquivo ficou como estava");
    return false;
  }
  return true;
}

namespace {

// Gathers the whole directory in memory, because a group may come before its members in the file
// and can be resolved only when every individual is known.
class Exporter {
 public:
  Exporter(CodePagePort& cp) : cp_(cp) {}
  void Start(const uint8_t*, size_t) {}
  bool WindowDone(const uint8_t*, size_t) { return true; }
  bool Record(const uint8_t* w, size_t begin, size_t end) {
    const std::vector<Bytes> f = RecordFields(w + begin, end - begin);
    if (w[begin] == kIndividualMark) {
      Person p;
      // The fields are copied because the views end with the window. A record with fewer than six
      // fields leaves the remaining ones empty, and fields past the sixth are ignored.
      for (size_t i = 0; i < 6 && i < f.size(); ++i) p.fields[i] = std::string(f[i]);
      keys_.emplace(IndividualKeyText(cp_, p.fields[0], p.fields[1]), people_.size());
      people_.push_back(std::move(p));
      return true;
    }
    GroupSeen g;
    g.name = f.empty() ? std::string() : std::string(f[0]);
    // Members are taken as pairs of name and number after the group's name; a last field without a
    // partner is left out.
    for (size_t i = 1; i + 1 < f.size(); i += 2) {
      g.members.push_back(IndividualKeyText(cp_, f[i], f[i + 1]));
    }
    groups_.push_back(std::move(g));
    return true;
  }

  // Adds to people_ and empty_ as it goes, so it is meant to be called once, after the scan has
  // finished.
  std::string Csv() {
    for (const GroupSeen& g : groups_) {
      bool any = false;
      for (const std::u16string& key : g.members) {
        const auto it = keys_.find(key);
        // A member that matches no individual has no line to appear on and is dropped. A group in
        // which this happens to every member is exported like an empty one.
        if (it == keys_.end()) continue;
        any = true;
        Person& p = people_[it->second];
        const std::string tag = "[" + g.name + "]";
        // Searching with the brackets included keeps names apart: "[A]" is not found inside
        // "[AB]", while a person listed twice in a group still gets one tag.
        if (p.groups.find(tag) == std::string::npos) p.groups += tag;
      }
      if (!any) empty_.push_back(g.name);
    }
    std::string out = kExportHeader;
    out += "\r\n";
    for (const Person& p : people_) {
      for (int i = 0; i < 6; ++i) {
        // Field 5 is the memo, whose line breaks survive as escapes; in the other fields they
        // become blanks.
        Quote(out, i == 5 ? Escape(p.fields[i]) : OneLine(p.fields[i]));
        out += ',';
      }
      Quote(out, p.groups);
      out += "\r\n";
    }
    for (const std::string& name : empty_) {
      // Six empty cells and a group name form the line that ReadCsvRows takes as a group
      // declaration, so groups without members survive an export followed by an import.
      out += "\"\",\"\",\"\",\"\",\"\",\"\",";
      Quote(out, "[" + name + "]");
      out += "\r\n";
    }
    return out;
  }

 private:
  struct Person {
    std::string fields[6];
    std::string groups;
  };
  struct GroupSeen {
    std::string name;
    std::vector<std::u16string> members;
  };
  CodePagePort& cp_;
  std::vector<Person> people_;
  std::unordered_map<std::u16string, size_t> keys_;
  std::vector<GroupSeen> groups_;
  std::vector<std::string> empty_;
};

}  // namespace

bool ExportCsv(FilePort& files, CodePagePort& cp, const std::u16string& directory, bool utf8,
               std::string& out, ToolError& error) {
  OpenDirectory dir(files);
  bool missing = false;
  if (!OpenForReading(files, directory, dir, error, false, missing)) return false;
  Window window;
  if (window.data == nullptr) {
    error = Fail(1, u"não há memória suficiente");
    return false;
  }
  Exporter exporter(cp);
  const ScanEnd end = ScanWindows(dir.file, window.data, kWindowSize, kTagLength, dir.size,
                                  kIndividuals | kGroups, exporter);
  if (end != ScanEnd::kDone) {
    error = ScanError(end, directory);
    return false;
  }
  // `out` is assigned only after a complete scan, so a failed export leaves the caller's text as
  // it was.
  out = exporter.Csv();
  // The mark in front lets CsvToAnsi recognise the text as UTF-8 when the file is imported again.
  if (utf8) out = "\xEF\xBB\xBF" + Utf8(AnsiToUtf16(cp, out));
  return true;
}
