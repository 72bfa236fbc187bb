/*
 * Runs a command-line tool for fax directory files: the first argument picks a handler from a
 * table, and the handler parses the rest, calls the store, checker or CSV code, and turns the
 * outcome into console lines and an exit code. Files, code page and console are reached through
 * the environment passed to each handler. Listing and conversion each give the store their own
 * kind of entry list, one keeping text and sort keys, the other a hash set. Listing with group
 * members reads the file a second time and pairs both passes by the order of the groups.
 */
#include "tools/kvdir/kvdir.h"

#include <algorithm>
#include <numeric>
#include <unordered_set>

#include "tools/kvdir/kvdir_check.h"
#include "tools/kvdir/kvdir_csv.h"
#include "tools/kvdir/kvdir_text.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"

// Writes each folded UTF-16 unit high byte first, so that comparing keys as bytes orders them like
// the units themselves. Folded units U+00E3 and U+0153 become 00 E3 and 01 53, which sort in that
// order; with the low byte first, 53 01 would come before E3 00. The key is appended, not
// assigned, so many keys can share one buffer.
void KvdirConsole::AppendSortKey(std::u16string_view display, std::string& key) {
  for (char16_t c : Folded(display)) {
    key += static_cast<char>(c >> 8);
    key += static_cast<char>(c & 0xFF);
  }
}

namespace {

using Args = std::vector<std::u16string>;

// Has no final line break, because Lines would print an empty line after it. A command added to
// the table in RunKvdir needs its line here too.
constexpr char16_t kUsage[] =
    u"uso: kvdir COMANDO ... (kvdir COMANDO --help para cada um)\n"
    u"  check ARQUIVO            verifica um arquivo de diretório de qualquer versão\n"
    u"  list ARQUIVO [--groups]  lista as entradas como o diálogo do diretório\n"
    u"  convert ANTIGO NOVO [--replace]\n"
    u"                           converte um diretório das versões 0000 e 1000\n"
    u"  import ARQUIVO CSV [--map NOME,FAX] [--on-duplicate skip|replace]\n"
    u"                           acrescenta os destinatários de um CSV ao diretório\n"
    u"  export ARQUIVO [--encoding utf-8|ansi]\n"
    u"                           escreve um CSV de todos os indivíduos";

// The first line of each command's help serves twice: --help prints the whole text, while Usage
// cuts it at the first line break and puts it after the error. Keep the complete synopsis on that
// line.
constexpr char16_t kCheckHelp[] =
    u"uso: kvdir check ARQUIVO\n"
    u"Verifica um arquivo de diretório de fax de qualquer versão: a etiqueta, a estrutura e\n"
    u"os tamanhos dos campos de cada registro, membros de grupo que não correspondem a nenhum\n"
    u"indivíduo, chaves repetidas e um último registro incompleto. Escreve uma linha por\n"
    u"problema (ARQUIVO:POSIÇÃO: texto, a posição em bytes) e um resumo.\n"
    u"Saída 0: íntegro; 1: há problemas; 2: erro de uso ou de acesso.";
constexpr char16_t kListHelp[] =
    u"uso: kvdir list ARQUIVO [--groups]\n"
    u"Lista as entradas como o diálogo do diretório as mostra, em ordem alfabética:\n"
    u"\"nome <fax>\" para um indivíduo, \"[nome]\" para um grupo. Com --groups, os membros de\n"
    u"cada grupo seguem o grupo, recuados.";
constexpr char16_t kConvertHelp[] =
    u"uso: kvdir convert ANTIGO NOVO [--replace]\n"
    u"Converte um diretório das versões 0000 ou 1000 num novo arquivo da versão 2000, com as\n"
    u"regras do suplemento: cada indivíduo uma vez (mesmo nome e número de fax são\n"
    u"duplicatas), colchetes dos nomes trocados por parênteses. \".RFD\" é acrescentado a\n"
    u"NOVO quando falta. ANTIGO não é alterado; NOVO existente só é substituído com\n"
    u"--replace.";
constexpr char16_t kImportHelp[] =
    u"uso: kvdir import ARQUIVO CSV [--map NOME,FAX] [--on-duplicate skip|replace]\n"
    u"Acrescenta os destinatários do CSV ao diretório ARQUIVO (criado quando não existe),\n"
    u"com as regras do programa de importação: sem --map, a coluna de nome tem o título\n"
    u"\"Nome\" e as de fax um título que contém \"Fax\"; com --map, NOME e FAX são títulos\n"
    u"da primeira linha ou números de coluna a partir de 1 (NOME pode ficar vazio). As\n"
    u"colunas Empresa, Telefone, E-mail, Memorando e Grupos (\"[A][B]\") são lidas quando\n"
    u"existem. Um destinatário que já está no diretório é pulado (skip, o padrão) ou tem os\n"
    u"seus dados substituídos (replace). O arquivo é substituído uma única vez, no fim; numa\n"
    u"falha ele fica como estava.";
constexpr char16_t kExportHelp[] =
    u"uso: kvdir export ARQUIVO [--encoding utf-8|ansi]\n"
    u"Escreve na saída padrão um CSV de todos os indivíduos (Nome, Fax, Empresa, Telefone,\n"
    u"E-mail, Memorando, Grupos) que kvdir import lê de volta. As quebras de linha do\n"
    u"memorando são escritas como \\r e \\n, a barra invertida como \\\\. Codificação ansi\n"
    u"(o padrão, a página de código do sistema) ou utf-8 (com marca de ordem de bytes).";

// Sends the text to the console one line at a time, without the line breaks. The loop runs while p
// equals the size too, so an empty text gives one empty line and a final line break gives an empty
// last one. After the last piece, p is size + 1 and the loop ends.
void Lines(KvdirConsole& console, std::u16string_view text, bool err) {
  size_t p = 0;
  while (p <= text.size()) {
    size_t e = text.find(u'\n', p);
    if (e == std::u16string_view::npos) e = text.size();
    if (err) {
      console.Err(text.substr(p, e - p));
    } else {
      console.Out(text.substr(p, e - p));
    }
    p = e + 1;
  }
}

// One line: what is wrong and the command's usage.
int Usage(KvdirEnv& env, const std::u16string& what, const char16_t* help) {
  const std::u16string usage(help);
  env.console.Err(u"kvdir: " + what + u"; " + usage.substr(0, usage.find(u'\n')));
  return 2;
}

// The exit code travels with the text, so the choice between 1 and 2 is made where the ToolError
// is built.
int Error(KvdirEnv& env, const ToolError& e) {
  env.console.Err(u"kvdir: " + e.text);
  return e.code;
}

// Looks at every argument, option values included, and must run before Parse, which would reject
// --help as an unknown option.
bool WantsHelp(const Args& args) {
  return std::find(args.begin(), args.end(), u"--help") != args.end() ||
         std::find(args.begin(), args.end(), u"-h") != args.end();
}

// Positional arguments and options with values ("--opt value" or "--opt=value").
struct Parsed {
  Args positional;
  // Kept in command-line order with repeats; a flag is stored with an empty value.
  std::vector<std::pair<std::u16string, std::u16string>> options;
  std::u16string bad;  // an unknown option, or one without its value
};

// Splits a command's arguments by two lists of names: options that take a value and flags that
// don't. It stops at the first error and describes it in `bad`, so callers must test that before
// using the rest. The number of positional arguments is left for them to check.
Parsed Parse(const Args& args, std::initializer_list<std::u16string_view> valued,
             std::initializer_list<std::u16string_view> flags) {
  Parsed p;
  // args[0] is the command's own name.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::u16string& a = args[i];
    // Only a double dash marks an option: "-x" is a positional argument, while a bare "--" goes on
    // and is reported as unknown.
    if (a.size() < 2 || a.compare(0, 2, u"--") != 0) {
      p.positional.push_back(a);
      continue;
    }
    const size_t eq = a.find(u'=');
    const std::u16string name = a.substr(0, eq);
    // A flag written with a value, such as "--groups=1", doesn't match here and ends as an unknown
    // option.
    if (std::find(flags.begin(), flags.end(), name) != flags.end() && eq == std::u16string::npos) {
      p.options.emplace_back(name, u"");
    } else if (std::find(valued.begin(), valued.end(), name) != valued.end()) {
      if (eq != std::u16string::npos) {
        p.options.emplace_back(name, a.substr(eq + 1));
      } else if (i + 1 < args.size()) {
        // The next argument is taken whatever it looks like: in "--map --on-duplicate", the second
        // word becomes the value of the first. The increment keeps it from being parsed again.
        p.options.emplace_back(name, args[++i]);
      } else {
        p.bad = u"falta o valor de " + name;
        return p;
      }
    } else {
      p.bad = u"opção desconhecida: " + a;
      return p;
    }
  }
  return p;
}

// Returns the value of the last occurrence, so "--on-duplicate skip --on-duplicate replace" means
// replace, or null when the option is absent. The pointer refers into p and is good only while p
// lives and its options don't change.
const std::u16string* Option(const Parsed& p, std::u16string_view name) {
  const std::u16string* found = nullptr;
  for (const auto& [n, v] : p.options) {
    if (n == name) found = &v;
  }
  return found;
}

// ---- check ----

int Check(const Args& args, KvdirEnv& env) {
  const Parsed p = Parse(args, {}, {});
  if (!p.bad.empty()) return Usage(env, p.bad, kCheckHelp);
  if (p.positional.size() != 1) return Usage(env, u"check pede um ARQUIVO", kCheckHelp);
  const std::u16string& path = p.positional[0];
  FileBytes bytes;
  switch (bytes.Load(env.files, path.c_str())) {
    case FileBytes::kOk:
      break;
    case FileBytes::kOpenFailed:
      return Error(env, {2, u"não foi possível abrir " + path + u" (inexistente ou em uso)"});
    case FileBytes::kReadFailed:
      return Error(env, {2, u"não foi possível ler " + path});
    case FileBytes::kNoMemory:
      return Error(env, {2, u"não há memória suficiente para ler " + path});
  }
  const CheckResult r = CheckDirectoryBytes(env.codePage, bytes.Data(), bytes.Size());
  // Counted apart from the checker's result, because the file name test below can add one more.
  // Three problems in the bytes plus a wrong extension make a summary of 4.
  int64_t problems = r.problemCount;
  if (HasDirectoryExtension(path) == 0) {
    env.console.Out(path + u": o nome não termina em .RFD: o suplemento recusa o arquivo");
    ++problems;
  }
  for (const CheckProblem& problem : r.problems) {
    env.console.Out(path + u":" + Decimal(problem.offset) + u": " + problem.text);
  }
  // The checker can count more problems than it keeps texts for. With 250 counted and 100 kept,
  // this line reports the other 150; the name problem isn't part of either number.
  if (r.problemCount > static_cast<int64_t>(r.problems.size())) {
    env.console.Out(path + u": mais " +
                    Decimal(r.problemCount - static_cast<int64_t>(r.problems.size())) +
                    u" problemas não mostrados");
  }
  std::u16string summary = path + u": ";
  if (r.version < 0) {
    summary += u"não é um arquivo de diretório de fax: ";
  } else {
    // Version 0 is written out as "0000", the tag's four-digit form, where Decimal would give a
    // single digit.
    summary += u"versão " + (r.version == 0 ? std::u16string(u"0000") : Decimal(r.version)) +
               u", " + Decimal(r.individuals) + u" indivíduos, " + Decimal(r.groups) + u" grupos: ";
  }
  {
    summary += problems == 0 ? std::u16string(u"íntegro")
                             : Decimal(problems) + (problems == 1 ? u" problema" : u" problemas");
  }
  env.console.Out(summary);
  // Problems found are a result, not an error, hence 1 here and 2 for the failures above.
  return problems == 0 ? 0 : 1;
}

// ---- list ----

// Each group's members in file order, as display strings.
struct GroupMembers {
  CodePagePort& cp;
  std::vector<std::vector<std::u16string>> groups;
  void Start(const uint8_t*, size_t) {}
  bool WindowDone(const uint8_t*, size_t) { return true; }
  // Called by ScanWindows for each group record; begin and end are offsets into the window w. The
  // display strings are copied out, since they must outlive both the window and the temporary
  // DisplayText.
  bool Record(const uint8_t* w, size_t begin, size_t end) {
    std::vector<std::u16string> members;
    ForEachGroupMember(w + begin, end - begin,
                       [&](const uint8_t* n, size_t nl, const uint8_t* f, size_t fl) {
                         DisplayText d;
                         MakeIndividualDisplay(cp, n, nl, f, fl, d);
                         members.emplace_back(d.View());
                       });
    // Pushed even when the group has no members, because List finds a group by its position in
    // this vector.
    groups.push_back(std::move(members));
    return true;
  }
};

// Turns a failed listing into a message and an exit code: 2 when the file can't be opened or read,
// 1 when its content or the memory is the obstacle.
int ListFailure(KvdirEnv& env, ListResult result, const std::u16string& path) {
  switch (result) {
    case ListResult::kMissing:
      return Error(env, {2, u"não foi possível abrir " + path + u" (inexistente ou em uso)"});
    case ListResult::kAccessFailed:
      return Error(env, {2, u"não foi possível ler " + path});
    case ListResult::kNoMemory:
      return Error(env, {1, u"não há memória suficiente para ler " + path});
    case ListResult::kTooLong:
      return Error(env, {1, path + u" tem um registro maior que 16384 bytes, que o suplemento "
                                   u"não lê (veja kvdir check)"});
    default:
      break;
  }
  // The remaining results don't say why the file was refused, so its tag is checked again here. A
  // file of an old version then gets the advice to convert it, instead of being called no
  // directory at all.
  DirectoryStore store(env.files, env.codePage);
  File file(env.files, env.files.OpenExisting(path.c_str()));
  const int status = file.IsOpen() ? store.CheckDirectoryFile(file) : DIR_BAD_FORMAT;
  if (status == DIR_OLD_0000 || status == DIR_OLD_1000) {
    return Error(env, {1, path + u" é de uma versão antiga do diretório: converta-o com kvdir "
                                 u"convert"});
  }
  return Error(env, {1, path + u" não é um arquivo de diretório de fax"});
}

// The listed entries: display strings and sort keys in two large buffers, without an
// allocation per entry.
class ListedEntries : public EntryList {
 public:
  explicit ListedEntries(KvdirConsole& console) : console_(console) {}
  struct Item {
    // Offsets and lengths, not pointers or views: both buffers may move when they grow. If folding
    // keeps the lengths, adding "Ana" and then "Bruno" gives display 0, 3 and key 0, 6, then
    // display 3, 5 and key 6, 10, as a key takes two bytes per unit.
    size_t display, displayLength, key, keyLength;
    int kind;
  };
  int Count() override { return static_cast<int>(items.size()); }
  bool Contains(std::u16string_view) override { return false; }  // listing never asks
  void Add(std::u16string_view display, int kind) override {
    // Taken before the key is appended, so the growth of the buffer gives the key's length.
    const size_t key = keys_.size();
    console_.AppendSortKey(display, keys_);
    items.push_back({displays_.size(), display.size(), key, keys_.size() - key, kind});
    displays_.append(display);
  }
  void Clear() override {
    items.clear();
    displays_.clear();
    keys_.clear();
  }
  // The view points into the shared buffer and is invalid after the next Add or Clear; List reads
  // entries only once the listing is complete. The same holds for SortKey.
  std::u16string_view Display(size_t i) const {
    return std::u16string_view(displays_).substr(items[i].display, items[i].displayLength);
  }
  std::string_view SortKey(size_t i) const {
    return std::string_view(keys_).substr(items[i].key, items[i].keyLength);
  }
  std::vector<Item> items;

 private:
  KvdirConsole& console_;
  std::u16string displays_;
  std::string keys_;
};

// Prints the entries sorted by folded text, and with --groups the members under each group. The
// store fills the list first; a second scan then collects the members, which the first pass
// doesn't deliver. Nothing is printed before both have succeeded, so a failure leaves no partial
// list.
int List(const Args& args, KvdirEnv& env) {
  const Parsed p = Parse(args, {}, {u"--groups"});
  if (!p.bad.empty()) return Usage(env, p.bad, kListHelp);
  if (p.positional.size() != 1) return Usage(env, u"list pede um ARQUIVO", kListHelp);
  const std::u16string& path = p.positional[0];
  const bool withMembers = Option(p, u"--groups") != nullptr;
  DirectoryStore store(env.files, env.codePage);
  store.SelectDirectoryFile(path);
  ListedEntries list(env.console);
  const ListResult listed = store.ListDirectoryEntries(list);
  if (listed != ListResult::kDone) return ListFailure(env, listed, path);

  GroupMembers members{env.codePage, {}};
  if (withMembers) {
    File file(env.files, env.files.OpenExisting(path.c_str()));
    // A size of -1 stands for a file that couldn't be opened, and leads to the same failure as an
    // unreadable one without starting the scan.
    const int64_t size = file.IsOpen() ? file.Size() : -1;
    // The scan gets a buffer of two windows but is told the size of one.
    uint8_t* window = static_cast<uint8_t*>(std::malloc(2 * static_cast<size_t>(kWindowSize)));
    const ScanEnd end =
        size < 0 || window == nullptr
            ? ScanEnd::kReadFailed
            : ScanWindows(file, window, kWindowSize, kTagLength, size, kGroups, members);
    // Freed before the result is tested, so both outcomes release it; free accepts null. The
    // members are copies and don't need the buffer.
    std::free(window);
    if (end != ScanEnd::kDone) return ListFailure(env, ListResult::kAccessFailed, path);
  }
  const size_t count = list.items.size();
  // Group records in file order, to find each listed group's members.
  std::vector<size_t> groupOrdinal(count, 0);
  // Numbers the groups in the order they were added, before sorting. With entries individual,
  // group, individual, group, the groups at 1 and 3 get ordinals 0 and 1, the indexes of their
  // members in the second pass.
  size_t groups = 0;
  for (size_t i = 0; i < count; ++i) {
    if (list.items[i].kind == kGroupMark) groupOrdinal[i] = groups++;
  }
  // Indexes are sorted instead of the items, which keeps groupOrdinal valid for each entry. The
  // sort is stable, so entries with equal keys stay in file order.
  std::vector<size_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return list.SortKey(a) < list.SortKey(b); });
  for (size_t i : order) {
    env.console.Out(list.Display(i));
    if (!withMembers || list.items[i].kind != kGroupMark) continue;
    // The two passes open the file separately, so the second may have found fewer groups; such a
    // group is printed without members.
    if (groupOrdinal[i] >= members.groups.size()) continue;
    for (const std::u16string& m : members.groups[groupOrdinal[i]]) env.console.Out(u"    " + m);
  }
  return 0;
}

// ---- convert ----

// The scratch list of the conversion, hashed by its folded strings so that large old files
// convert in linear time; equal as the list box's exact search finds strings.
class HashedEntryList : public EntryList {
 public:
  int Count() override { return static_cast<int>(keys_.size()); }
  bool Contains(std::u16string_view display) override { return keys_.count(Folded(display)) != 0; }
  // The kind is ignored and a repeated string changes nothing, so Count is the number of distinct
  // folded strings.
  void Add(std::u16string_view display, int) override { keys_.insert(Folded(display)); }
  void Clear() override { keys_.clear(); }

 private:
  std::unordered_set<std::u16string> keys_;
};

// Checks everything that can be refused before the store writes: the source must open and carry an
// old version's tag, the paths must differ, and an existing destination needs --replace. The
// status from the tag check is passed on to tell the store which old version it reads.
int Convert(const Args& args, KvdirEnv& env) {
  const Parsed p = Parse(args, {}, {u"--replace"});
  if (!p.bad.empty()) return Usage(env, p.bad, kConvertHelp);
  if (p.positional.size() != 2) return Usage(env, u"convert pede ANTIGO e NOVO", kConvertHelp);
  const std::u16string& source = p.positional[0];
  std::u16string destination = p.positional[1];
  // Done before the comparisons below, so that they see the final name: "lista" as NOVO is
  // compared, and looked up, as "lista.RFD".
  if (HasDirectoryExtension(destination) == 0) destination += u".RFD";
  DirectoryStore store(env.files, env.codePage);
  int status;
  {
    // The inner scope ends this File before the conversion is given the same path.
    File file(env.files, env.files.OpenExisting(source.c_str()));
    if (!file.IsOpen()) {
      return Error(env, {2, u"não foi possível abrir " + source + u" (inexistente ou em uso)"});
    }
    status = store.CheckDirectoryFile(file);
  }
  if (status == DIR_OK) {
    return Error(env, {1, source + u" já é da versão 2000: não há o que converter"});
  }
  if (status != DIR_OLD_0000 && status != DIR_OLD_1000) {
    return Error(env, {1, source + u" não é um arquivo de diretório de fax"});
  }
  // The temporary name counts as well: a source with that name would collide with the conversion's
  // own working file.
  if (SameTextIgnoringCase(source, destination) ||
      SameTextIgnoringCase(TemporaryPathFor(destination), source)) {
    return Error(env, {2, u"NOVO não pode ser o próprio arquivo antigo nem o seu temporário"});
  }
  if (env.files.Exists(destination.c_str()) && Option(p, u"--replace") == nullptr) {
    return Error(env, {1, destination + u" já existe (use --replace para substituí-lo)"});
  }
  HashedEntryList scratch;
  const int result =
      store.ConvertOldDirectory(source.c_str(), destination.c_str(), status, scratch);
  switch (result) {
    case DIR_OK:
      // The scratch list still holds what the conversion added, so its count is the number of
      // distinct individuals.
      env.console.Out(source + u" convertido em " + destination + u": " + Decimal(scratch.Count()) +
                      u" indivíduos");
      return 0;
    case DIR_ACCESS_FAILED:
      return Error(env, {2, u"não foi possível ler " + source});
    case DIR_NO_MEMORY:
      return Error(env, {1,
                         u"não há memória suficiente para executar a conversão (um grupo "
                         u"maior que 16384 bytes?)"});
    default:
      return Error(env, {1,
                         u"não há espaço em disco suficiente para executar a conversão: "
                         u"nada foi gravado"});
  }
}

// ---- import and export ----

std::string Ansi(KvdirEnv& env, const std::u16string& text) {
  return Utf16ToAnsi(env.codePage, text);
}

int Import(const Args& args, KvdirEnv& env) {
  const Parsed p = Parse(args, {u"--map", u"--on-duplicate"}, {});
  if (!p.bad.empty()) return Usage(env, p.bad, kImportHelp);
  if (p.positional.size() != 2) return Usage(env, u"import pede ARQUIVO e CSV", kImportHelp);
  ImportOptions options;
  if (const std::u16string* map = Option(p, u"--map")) {
    // The last comma separates the two, so a column title may itself contain commas in the name
    // part: "Sobrenome, Nome,Fax" gives "Sobrenome, Nome" and "Fax". ",2" is accepted with an
    // empty name, whereas "Nome," is refused because the fax column is required.
    const size_t comma = map->rfind(u',');
    if (comma == std::u16string::npos || comma + 1 == map->size()) {
      return Usage(env, u"--map pede NOME,FAX (NOME pode ficar vazio)", kImportHelp);
    }
    options.mapped = true;
    // Titles are handed over as bytes of the environment's code page, not as the UTF-16 of the
    // command line.
    options.mapName = Ansi(env, map->substr(0, comma));
    options.mapFax = Ansi(env, map->substr(comma + 1));
  }
  if (const std::u16string* dup = Option(p, u"--on-duplicate")) {
    if (*dup != u"skip" && *dup != u"replace") {
      return Usage(env, u"--on-duplicate pede skip ou replace", kImportHelp);
    }
    // Without the option, the default in ImportOptions stands.
    options.replace = *dup == u"replace";
  }
  ImportCounts counts;
  ToolError error;
  if (!ImportCsv(env.files, env.codePage, p.positional[0], p.positional[1], options, counts,
                 error)) {
    return Error(env, error);
  }
  // Rejected rows are only counted here: the exit code stays 0 as long as ImportCsv itself
  // succeeds.
  env.console.Out(u"acrescentados " + Decimal(counts.added) + u", substituídos " +
                  Decimal(counts.replaced) + u", pulados " + Decimal(counts.skipped) +
                  u", rejeitados " + Decimal(counts.rejected));
  if (counts.groupsCreated + counts.groupsExtended > 0) {
    env.console.Out(u"grupos: " + Decimal(counts.groupsCreated) + u" novos, " +
                    Decimal(counts.groupsExtended) + u" ampliados");
  }
  return 0;
}

int Export(const Args& args, KvdirEnv& env) {
  const Parsed p = Parse(args, {u"--encoding"}, {});
  if (!p.bad.empty()) return Usage(env, p.bad, kExportHelp);
  if (p.positional.size() != 1) return Usage(env, u"export pede um ARQUIVO", kExportHelp);
  bool utf8 = false;
  if (const std::u16string* e = Option(p, u"--encoding")) {
    if (*e != u"utf-8" && *e != u"ansi") {
      return Usage(env, u"--encoding pede utf-8 ou ansi", kExportHelp);
    }
    utf8 = *e == u"utf-8";
  }
  // The whole CSV is built in memory before any output, so a failed export writes nothing to
  // standard output that could be mistaken for a complete file.
  std::string csv;
  ToolError error;
  if (!ExportCsv(env.files, env.codePage, p.positional[0], utf8, csv, error)) {
    return Error(env, error);
  }
  // The console is told the encoding along with the bytes. A failed write is an access error, with
  // exit code 2.
  if (!env.console.Data(csv, utf8)) {
    return Error(env, {2, u"não foi possível escrever na saída padrão"});
  }
  return 0;
}

}  // namespace

// Expects the arguments without the program's name, so args[0] is the command. It is passed on
// with the rest, which is why Parse starts at index 1.
int RunKvdir(const Args& args, KvdirEnv& env) {
  if (args.empty()) {
    env.console.Err(u"kvdir: falta o comando (veja kvdir --help)");
    return 2;
  }
  const std::u16string& command = args[0];
  struct Command {
    const char16_t* name;
    int (*run)(const Args&, KvdirEnv&);
    const char16_t* help;
  };
  static const Command kCommands[] = {{u"check", Check, kCheckHelp},
                                      {u"list", List, kListHelp},
                                      {u"convert", Convert, kConvertHelp},
                                      {u"import", Import, kImportHelp},
                                      {u"export", Export, kExportHelp}};
  if (command == u"--help" || command == u"-h" || command == u"help") {
    Lines(env.console, kUsage, false);
    return 0;
  }
  for (const Command& c : kCommands) {
    if (command != c.name) continue;
    // Tested before the handler runs, so "kvdir list --help" works without a file and touches
    // none.
    if (WantsHelp(args)) {
      Lines(env.console, c.help, false);
      return 0;
    }
    return c.run(args, env);
  }
  env.console.Err(u"kvdir: comando desconhecido: " + command + u" (veja kvdir --help)");
  return 2;
}
