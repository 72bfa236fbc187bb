/*
 * Checks the bytes of a fax directory file held in memory and gathers what is wrong with it, each
 * finding with a byte offset and a Portuguese text. The version tag selects the path: the 2000
 * format is walked record by record, while the 1000 and 0000 formats share a line-based walk that
 * differs only in its three delimiter bytes. The 2000 walk splits a record into fields, checks
 * them by position and notes keys for individuals and group members. Duplicates and unmatched
 * members are looked for after the walk, since a group may come before its individuals. Damage is
 * reported and the walk resumes at the next record or group where one can be found.
 */
#include "tools/kvdir/kvdir_check.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "tools/kvdir/kvdir_text.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_scan.h"

namespace {

using Bytes = std::string_view;

// One object serves one check: Run moves the result out of r_, and the key lists and sets only
// grow. The caller's bytes are read in place, so the buffer must outlive the object; fields are
// views into it and a KeyRef holds offsets in it.
class Checker {
 public:
  Checker(CodePagePort& cp, const uint8_t* data, size_t size)
      : cp_(cp), d_(data), n_(size), text_(reinterpret_cast<const char*>(data), size) {}

  // The order matters: the fold table must exist before a key is built, and the length test must
  // come before the memcmp calls, which read kTagLength bytes. A short file or an unknown tag
  // gives one problem at offset 0 and the rest is not looked at.
  CheckResult Run() {
    MakeFoldTable();
    if (n_ < static_cast<size_t>(kTagLength)) {
      Problem(0, u"arquivo de " + Decimal(static_cast<int64_t>(n_)) +
                     u" bytes, menor que a etiqueta de versão de 34 bytes");
      return std::move(r_);
    }
    if (std::memcmp(d_, kTag2000, kTagLength) == 0) {
      r_.version = 2000;
      Check2000();
    } else if (std::memcmp(d_, kTag1000, kTagLength) == 0) {
      r_.version = 1000;
      CheckOld(0x01, 0x02, 0x03);
    } else if (std::memcmp(d_, kTag0000, kTagLength) == 0) {
      r_.version = 0;
      CheckOld('{', '}', '|');
    } else {
      Problem(0, u"etiqueta de versão desconhecida: não é um arquivo de diretório de fax");
    }
    // r_ is a member, so a plain return would copy the whole problem list.
    return std::move(r_);
  }

 private:
  // problemCount counts every problem, but only the first kMaxKeptProblems found are stored, so a
  // badly damaged file cannot fill the memory with texts. The count can therefore exceed
  // problems.size().
  void Problem(int64_t offset, std::u16string text) {
    ++r_.problemCount;
    if (r_.problems.size() < kMaxKeptProblems) r_.problems.push_back({offset, std::move(text)});
  }
  std::u16string Quoted(Bytes ansi) { return u"\"" + AnsiToUtf16(cp_, ansi) + u"\""; }
  Bytes At(size_t begin, size_t end) const { return text_.substr(begin, end - begin); }
  // An empty field passes, so a caller that needs at least one digit must test for that itself, as
  // CheckOld does for the member count.
  static bool Digits(Bytes f) {
    for (char c : f) {
      if (c < '0' || c > '9') return false;
    }
    return true;
  }
  // Expects digits only; call Digits first. The result is capped at 100000, which keeps the int
  // from overflowing on long digit strings: v is at most 100000 before a step, so it never passes
  // 1000009. An empty field gives 0.
  static int Value(Bytes f) {
    int v = 0;
    for (char c : f) {
      v = v * 10 + (c - '0');
      if (v > 100000) return 100000;
    }
    return v;
  }
  // Limits are in bytes of the ANSI text, not characters, and a field of exactly `max` bytes is
  // accepted.
  void Length(size_t at, Bytes f, size_t max, const char16_t* what) {
    if (f.size() > max) {
      Problem(static_cast<int64_t>(at),
              std::u16string(what) + u" com " + Decimal(static_cast<int64_t>(f.size())) +
                  u" bytes (no máximo " + Decimal(static_cast<int64_t>(max)) + u")");
    }
  }
  void NameRules(size_t at, Bytes f, const char16_t* what) {
    Length(at, f, 30, what);
    bool bracket = false;
    for (char c : f) bracket = bracket || c == '[' || c == ']';
    if (bracket) {
      Problem(static_cast<int64_t>(at), std::u16string(what) + u" com colchete: " + Quoted(f));
    }
  }
  // Accepts the codes 33 to 122, so a space (32) or an accented letter is refused. Only the first
  // bad character is reported, at its own offset, to give one problem per number instead of one
  // per byte.
  void FaxRules(size_t at, Bytes f, const char16_t* what) {
    if (f.empty()) {
      Problem(static_cast<int64_t>(at), std::u16string(what) + u" vazio");
      return;
    }
    Length(at, f, 30, what);
    for (size_t i = 0; i < f.size(); ++i) {
      const auto c = static_cast<unsigned char>(f[i]);
      if (c < 33 || c > 122) {
        Problem(static_cast<int64_t>(at + i),
                std::u16string(what) + u" com o caractere inválido " + Decimal(c));
        break;
      }
    }
  }

  // Fields of [begin, end): each ends at 0x03. `tail` is where the last one stops.
  struct Field {
    size_t at;
    Bytes text;
  };
  // Scans the record that starts at `pos` in one pass: its fields into fields_ and where it
  // stops: at its 0x04 (kEnd; `closed` when the last field ended with 0x03), at the first
  // byte of another record inside it (kInner), or at the end of the data (kData).
  enum class Stop { kEnd, kInner, kData };
  // Bytes of 0 or above 0x04 are field content, so the common case costs one test. The views put
  // in fields_ last only until the next call clears the list. For 0x01 A 0x03 B 0x04 the fields
  // are A and B and `closed` is false, because B was ended by the record's end; a record with no
  // content at all gives no fields and counts as closed. After kData, `stop` has no useful value.
  Stop ScanRecord(size_t pos, size_t& stop, bool& closed) {
    fields_.clear();
    size_t field = pos + 1;
    for (size_t i = pos + 1; i < n_; ++i) {
      const uint8_t b = d_[i];
      if (b > kRecordEnd || b == 0) continue;
      stop = i;
      if (b == kFieldEnd) {
        fields_.push_back({field, At(field, i)});
        field = i + 1;
      } else if (b == kRecordEnd) {
        closed = field == i;
        if (!closed) fields_.push_back({field, At(field, i)});
        return Stop::kEnd;
      } else {
        return Stop::kInner;
      }
    }
    return Stop::kData;
  }

  // Each turn moves pos forward: past stray bytes, to an inner record's mark, or past the 0x04. An
  // incomplete last record ends the walk, but the keys gathered before it are still compared.
  void Check2000() {
    size_t pos = kTagLength;
    // One '\n' after the tag is optional; anything else there that is not a record mark is
    // reported as stray bytes.
    if (pos < n_ && d_[pos] == '\n') ++pos;
    while (pos < n_) {
      if (d_[pos] != kIndividualMark && d_[pos] != kGroupMark) {
        size_t next = pos;
        while (next < n_ && d_[next] != kIndividualMark && d_[next] != kGroupMark) ++next;
        Problem(static_cast<int64_t>(pos),
                Decimal(static_cast<int64_t>(next - pos)) + u" bytes fora de qualquer registro");
        pos = next;
        continue;
      }
      size_t end = 0;
      bool closed = true;
      const Stop stop = ScanRecord(pos, end, closed);
      if (stop == Stop::kData) {
        Problem(static_cast<int64_t>(pos),
                u"último registro incompleto, sem o byte final 0x04: o suplemento o ignora");
        break;
      }
      if (stop == Stop::kInner) {
        // The add-on reads both as one broken record; the later one is checked on its own.
        Problem(static_cast<int64_t>(end), u"início de registro dentro do registro de " +
                                               Decimal(static_cast<int64_t>(pos)) +
                                               u": falta o byte final 0x04 do primeiro");
        pos = end;
        continue;
      }
      // The length includes the mark and the final 0x04, so a record of exactly kWindowSize bytes
      // still fits. A longer one is reported and then checked field by field like the others.
      const size_t length = end + 1 - pos;
      if (length > static_cast<size_t>(kWindowSize)) {
        Problem(static_cast<int64_t>(pos), u"registro de " + Decimal(static_cast<int64_t>(length)) +
                                               u" bytes, maior que os 16384 bytes que o "
                                               u"suplemento consegue ler");
      }
      if (d_[pos] == kIndividualMark) {
        Individual(pos, end, closed);
      } else {
        Group(pos, end, closed);
      }
      pos = end + 1;
    }
    KeyProblems();
  }

  // ---- keys: duplicates and members, found by sorting the keys' hashes (no table that
  // every record would touch at random) ----
  struct KeyRef {
    uint64_t hash;
    size_t nameAt, nameLength, faxAt, faxLength;
    int64_t owner;  // the individual's record, or the member's group record
  };
  // Overwrites keyA_. Only the hash and the positions are kept, so the memory per key does not
  // depend on the length of the name; SameKey rebuilds the text when it is needed.
  KeyRef Ref(size_t nameAt, size_t nameLength, size_t faxAt, size_t faxLength, int64_t owner) {
    KeyText(nameAt, nameLength, faxAt, faxLength, keyA_);
    return {KeyHash(keyA_), nameAt, nameLength, faxAt, faxLength, owner};
  }
  // The folded UTF-16 unit of each byte, when the code page has one byte per character.
  void MakeFoldTable() {
    for (int b = 0; b < 256; ++b) {
      if (cp_.IsLeadByte(static_cast<unsigned char>(b))) return;
    }
    for (int b = 1; b < 256; ++b) {
      const char c = static_cast<char>(b);
      char16_t unit[2] = {};
      if (cp_.ToUtf16(&c, 1, unit, 2) != 1) return;
      fold_[b] = Folded(std::u16string_view(unit, 1))[0];
    }
    folding_ = true;
  }
  void AppendFoldedBytes(Bytes ansi, std::u16string& out) {
    if (!folding_) {
      AppendFoldedAnsi(cp_, ansi, out);
      return;
    }
    for (char c : ansi) out += fold_[static_cast<unsigned char>(c)];
  }
  // The delimiters keep the border between name and number in the key: "Ana1" with 23 and "Ana"
  // with 123 give different texts, which plain joining would not.
  void KeyText(size_t nameAt, size_t nameLength, size_t faxAt, size_t faxLength,
               std::u16string& out) {
    out.clear();
    AppendFoldedBytes(At(nameAt, nameAt + nameLength), out);
    out += u" <";
    AppendFoldedBytes(At(faxAt, faxAt + faxLength), out);
    out += u'>';
  }
  // Different hashes prove different keys, but equal hashes prove nothing, so the folded texts
  // decide and a hash collision cannot produce a false duplicate or a false match. Both scratch
  // strings are overwritten.
  bool SameKey(const KeyRef& a, const KeyRef& b) {
    if (a.hash != b.hash) return false;
    KeyText(a.nameAt, a.nameLength, a.faxAt, a.faxLength, keyA_);
    KeyText(b.nameAt, b.nameLength, b.faxAt, b.faxLength, keyB_);
    return keyA_ == keyB_;
  }
  std::string Display(const KeyRef& k) {
    return Display(At(k.nameAt, k.nameAt + k.nameLength), At(k.faxAt, k.faxAt + k.faxLength));
  }
  // Must run once, after all records are read. Its findings are added behind those of the walk,
  // and the final sort puts them back in file order; being stable, it keeps problems at the same
  // offset in the order they were found.
  void KeyProblems() {
    // Keys and members sorted by hash (within a hash in file order) and walked side by side:
    // sequential passes, with a key's text built again only where hashes are equal.
    const auto sorted = [](const std::vector<KeyRef>& refs) {
      // The index is the second part of the pair, so equal hashes stay in file order; the
      // duplicate search relies on this to find the first occurrence.
      std::vector<std::pair<uint64_t, size_t>> order(refs.size());
      for (size_t i = 0; i < refs.size(); ++i) order[i] = {refs[i].hash, i};
      std::sort(order.begin(), order.end());
      return order;
    };
    const std::vector<std::pair<uint64_t, size_t>> keys = sorted(keys_), members = sorted(members_);
    for (size_t run = 0; run < keys.size();) {
      size_t end = run + 1;
      while (end < keys.size() && keys[end].first == keys[run].first) ++end;
      for (size_t j = run + 1; j < end; ++j) {
        const KeyRef& later = keys_[keys[j].second];
        // Searching from the start of the run makes each repeat point to the first record with its
        // key, and the break reports it once. With the same person at 35, 200 and 400, the records
        // at 200 and 400 are reported and both name 35.
        for (size_t i = run; i < j; ++i) {
          const KeyRef& earlier = keys_[keys[i].second];
          if (!SameKey(earlier, later)) continue;
          Problem(later.owner, u"indivíduo repetido " + Quoted(Display(later)) +
                                   u" (o primeiro está em " + Decimal(earlier.owner) + u")");
          break;
        }
      }
      run = end;
    }
    // k only moves forward because both lists are sorted. It stays at the first key of a hash, so
    // that several members with the same hash, such as one person in many groups, can each search
    // from there.
    size_t k = 0;
    for (const auto& [hash, index] : members) {
      while (k < keys.size() && keys[k].first < hash) ++k;
      const KeyRef& m = members_[index];
      bool found = false;
      for (size_t i = k; !found && i < keys.size() && keys[i].first == hash; ++i) {
        found = SameKey(keys_[keys[i].second], m);
      }
      if (!found) {
        Problem(static_cast<int64_t>(m.nameAt), u"membro " + Quoted(Display(m)) + u" do grupo de " +
                                                    Decimal(m.owner) +
                                                    u" não corresponde a nenhum indivíduo");
      }
    }
    std::stable_sort(
        r_.problems.begin(), r_.problems.end(),
        [](const CheckProblem& a, const CheckProblem& b) { return a.offset < b.offset; });
  }

  void Individual(size_t pos, size_t end, bool closed) {
    ++r_.individuals;
    const std::vector<Field>& f = fields_;
    const int64_t at = static_cast<int64_t>(pos);
    if (!closed) Problem(static_cast<int64_t>(end), u"o último campo não termina com 0x03");
    if (f.size() < 10) {
      Problem(at, u"indivíduo com " + Decimal(static_cast<int64_t>(f.size())) +
                      u" campos, menos que os 13 de um registro completo");
      // Even a truncated record is entered as a key when it has a name and a number; otherwise
      // each group member that refers to it would be reported as missing too.
      if (f.size() >= 2) Key(pos, f[0], f[1]);
      return;
    }
    NameRules(f[0].at, f[0].text, u"nome");
    FaxRules(f[1].at, f[1].text, u"número de fax");
    Length(f[2].at, f[2].text, 59, u"empresa");
    Length(f[3].at, f[3].text, 46, u"telefone");
    Length(f[4].at, f[4].text, 59, u"e-mail");
    Length(f[5].at, f[5].text, 254, u"memorando");
    // The size is tested first, because an empty field has no character 0.
    if (f[6].text.size() != 1 || Bytes("014").find(f[6].text[0]) == Bytes::npos) {
      Problem(static_cast<int64_t>(f[6].at),
              u"tipo de envio especial inválido: " + Quoted(f[6].text) + u" (0, 1 ou 4)");
    }
    if (f[7].text.size() != 1 || (f[7].text[0] != '0' && f[7].text[0] != '1')) {
      Problem(static_cast<int64_t>(f[7].at),
              u"impressão na estação de retransmissão inválida: " + Quoted(f[7].text));
    }
    DigitField(f[8], 2, u"id da estação de retransmissão");
    // The relay destinations have a variable number, so the fields after them are found from this
    // count. A count above 20 is taken as 20 and one that is not a number as 0; `counted` is then
    // false and the total number of fields is not judged. An empty count passes as 0.
    int count = 0;
    bool counted = true;
    if (!Digits(f[9].text) || Value(f[9].text) > 20) {
      counted = false;
      Problem(static_cast<int64_t>(f[9].at),
              u"número de destinos de retransmissão inválido: " + Quoted(f[9].text) + u" (0 a 20)");
      count = Digits(f[9].text) ? 20 : 0;
    } else {
      count = Value(f[9].text);
    }
    // base is the index of the first field after the destinations. The last two fields, the F code
    // and its password, may be missing together: with no destinations a record has 13 or 15
    // fields, with 2 destinations base is 12 and it has 15 or 17.
    const size_t base = 10 + static_cast<size_t>(count);
    if (counted && f.size() != base + 3 && f.size() != base + 5) {
      Problem(at, u"indivíduo com " + Decimal(static_cast<int64_t>(f.size())) +
                      u" campos; esperados " + Decimal(static_cast<int64_t>(base + 3)) + u" ou " +
                      Decimal(static_cast<int64_t>(base + 5)));
    }
    for (size_t i = 10; i < base && i < f.size(); ++i) {
      if (f[i].text.size() != 3) {
        Problem(static_cast<int64_t>(f[i].at),
                u"destino de retransmissão sem exatamente 3 bytes: " + Quoted(f[i].text));
      }
    }
    // The record may be shorter than its count promises, so each field from here on is tested for
    // existence before it is read.
    if (base < f.size()) {
      if (!Digits(f[base].text) || Value(f[base].text) > 2) {
        Problem(static_cast<int64_t>(f[base].at),
                u"modo de comunicação inválido: " + Quoted(f[base].text) + u" (0 a 2)");
      }
    }
    if (base + 1 < f.size()) DigitField(f[base + 1], 3, u"id da caixa postal");
    if (base + 2 < f.size()) DigitField(f[base + 2], 6, u"senha da caixa postal");
    if (base + 3 < f.size()) Length(f[base + 3].at, f[base + 3].text, 20, u"código F");
    if (base + 4 < f.size()) Length(f[base + 4].at, f[base + 4].text, 20, u"senha do código F");
    Key(pos, f[0], f[1]);
  }

  void DigitField(const Field& f, size_t max, const char16_t* what) {
    if (f.text.size() > max || !Digits(f.text)) {
      Problem(static_cast<int64_t>(f.at), std::u16string(what) + u" inválido: " + Quoted(f.text) +
                                              u" (até " + Decimal(static_cast<int64_t>(max)) +
                                              u" algarismos)");
    }
  }

  std::string Display(Bytes name, Bytes fax) {
    return Utf16ToAnsi(cp_, IndividualDisplay(AnsiToUtf16(cp_, name), AnsiToUtf16(cp_, fax)));
  }

  void Key(size_t pos, const Field& name, const Field& fax) {
    keys_.push_back(
        Ref(name.at, name.text.size(), fax.at, fax.text.size(), static_cast<int64_t>(pos)));
  }

  // Field 0 is the name and the rest are pairs of member name and fax number, so a complete group
  // has an odd number of fields: 1 + 2 * 3 = 7 for three members.
  void Group(size_t pos, size_t end, bool closed) {
    ++r_.groups;
    const std::vector<Field>& f = fields_;
    if (!closed) Problem(static_cast<int64_t>(end), u"o último campo não termina com 0x03");
    if (f.empty()) {
      Problem(static_cast<int64_t>(pos), u"grupo sem nome");
      return;
    }
    if (f[0].text.empty()) Problem(static_cast<int64_t>(f[0].at), u"grupo sem nome");
    NameRules(f[0].at, f[0].text, u"nome do grupo");
    // A result of 0 or more is taken as the offset of the earlier group with the same key.
    const int64_t first = groups_.Insert(groups_.GroupKey(f[0].text), static_cast<int64_t>(pos));
    if (first >= 0) {
      Problem(static_cast<int64_t>(pos), u"grupo repetido " + Quoted(f[0].text) +
                                             u" (o primeiro está em " + Decimal(first) + u")");
    }
    if (f.size() % 2 == 0) {
      Problem(static_cast<int64_t>(f.back().at),
              u"par de membro incompleto: falta o número de fax");
    }
    // i + 1 < f.size() leaves out a last name without its number, which was reported above.
    for (size_t i = 1; i + 1 < f.size(); i += 2) {
      NameRules(f[i].at, f[i].text, u"nome do membro");
      FaxRules(f[i + 1].at, f[i + 1].text, u"número de fax do membro");
      members_.push_back(Ref(f[i].at, f[i].text.size(), f[i + 1].at, f[i + 1].text.size(),
                             static_cast<int64_t>(pos)));
    }
  }

  // ---- versions 0000 and 1000, as the conversion reads them ----
  static bool LineEnd(uint8_t b) { return b == '\r' || b == '\n'; }
  // Skips one line end at most, as CR LF, CR or LF, so an empty line after it is still seen as a
  // line.
  size_t SkipLineEnd(size_t p) const {
    if (p < n_ && d_[p] == '\r') ++p;
    if (p < n_ && d_[p] == '\n') ++p;
    return p;
  }
  // Returns n_ when no line end follows, which callers use to detect a cut file.
  size_t FindLineEnd(size_t p) const {
    while (p < n_ && !LineEnd(d_[p])) ++p;
    return p;
  }

  // A group is its name between `open` and `close`, a line with the number of members, then one
  // line per member, as in {Vendas}, 2 and two lines whose fields are split by `separator`. The
  // declared number governs the reading: a third line after a count of 2 is not taken as a member
  // and is reported as stray bytes in the next turn.
  void CheckOld(uint8_t open, uint8_t close, uint8_t separator) {
    KeySet seen(cp_);
    size_t pos = kTagLength;
    while (pos < n_) {
      size_t g = pos;
      while (g < n_ && d_[g] != open) ++g;
      size_t stray = 0;
      // Line ends between groups are not counted, so blank lines cause no problem.
      for (size_t i = pos; i < g; ++i) stray += LineEnd(d_[i]) ? 0 : 1;
      if (stray > 0) {
        Problem(static_cast<int64_t>(pos),
                Decimal(static_cast<int64_t>(stray)) + u" bytes fora de qualquer grupo");
      }
      if (g >= n_) break;
      const int64_t at = static_cast<int64_t>(g);
      size_t e = g + 1;
      while (e < n_ && d_[e] != close && !LineEnd(d_[e])) ++e;
      if (e >= n_ || d_[e] != close) {
        Problem(at, u"grupo sem o fim do nome");
        pos = SkipLineEnd(FindLineEnd(e));
        if (e >= n_) Problem(at, u"último grupo incompleto");
        continue;
      }
      ++r_.groups;
      const Bytes name = At(g + 1, e);
      NameLength(g + 1, name);
      if (seen.Insert(seen.GroupKey(name), at) >= 0) {
        Problem(at, u"grupo repetido " + Quoted(name));
      }
      size_t p = SkipLineEnd(e + 1);
      const size_t countEnd = FindLineEnd(p);
      if (countEnd >= n_) {
        Problem(at, u"último grupo incompleto: falta a linha com o número de membros");
        break;
      }
      const Bytes countText = At(p, countEnd);
      if (countText.empty() || !Digits(countText)) {
        Problem(static_cast<int64_t>(p), u"número de membros inválido: " + Quoted(countText));
      }
      // An invalid count is read as 0, so the group takes no member lines.
      const int count = Digits(countText) ? Value(countText) : 0;
      p = SkipLineEnd(countEnd);
      int lines = 0;
      bool cut = false;
      for (; lines < count; ++lines) {
        // The start of another group or the end of the data stops the reading early, and the
        // shortfall is reported below: a group that declares 5 and has 3 lines.
        if (p >= n_ || d_[p] == open) break;
        const size_t lineEnd = FindLineEnd(p);
        if (lineEnd >= n_) {
          Problem(static_cast<int64_t>(p),
                  u"última linha de membro sem fim de linha: a conversão a ignora");
          cut = true;
          break;
        }
        OldMember(p, lineEnd, separator);
        p = SkipLineEnd(lineEnd);
      }
      // A cut last line has already been reported, so the difference it causes is not reported
      // again.
      if (!cut && lines < count) {
        Problem(at, u"grupo declara " + Decimal(count) + u" membros e tem " + Decimal(lines));
      }
      pos = p;
    }
    // These formats repeat a person's data in each group, so the distinct keys are counted:
    // someone in two groups is one individual.
    r_.individuals = static_cast<int64_t>(oldIndividuals_.Size());
  }

  void NameLength(size_t at, Bytes name) { Length(at, name, 30, u"nome do grupo"); }

  // A separator at the end of the line closes the last field without starting an empty one: "a|b|"
  // has two fields, and so has "a|b". A line with fewer than 13 fields is reported but the fields
  // it has are still checked; with fewer than 2 it has no number and is not counted as an
  // individual.
  void OldMember(size_t p, size_t lineEnd, uint8_t separator) {
    std::vector<Field> f;
    size_t q = p;
    while (q < lineEnd) {
      const void* s = std::memchr(d_ + q, separator, lineEnd - q);
      if (s == nullptr) {
        if (q < lineEnd) f.push_back({q, At(q, lineEnd)});
        break;
      }
      const size_t e = static_cast<size_t>(static_cast<const uint8_t*>(s) - d_);
      f.push_back({q, At(q, e)});
      q = e + 1;
    }
    if (f.size() < 13) {
      Problem(static_cast<int64_t>(p), u"linha de membro com " +
                                           Decimal(static_cast<int64_t>(f.size())) +
                                           u" campos, menos que os 13 de um membro");
    }
    if (f.size() < 2) return;
    Length(f[0].at, f[0].text, 30, u"nome");
    FaxRules(f[1].at, f[1].text, u"número de fax");
    if (f.size() > 2) Length(f[2].at, f[2].text, 59, u"empresa");
    if (f.size() > 3) Length(f[3].at, f[3].text, 46, u"telefone");
    if (f.size() > 4) Length(f[4].at, f[4].text, 59, u"e-mail");
    if (f.size() > 5) Length(f[5].at, f[5].text, 254, u"memorando");
    oldIndividuals_.Insert(oldIndividuals_.IndividualKey(f[0].text, f[1].text), 0);
  }

  CodePagePort& cp_;
  const uint8_t* d_;
  size_t n_;
  Bytes text_;
  CheckResult r_;
  // Must stay declared after cp_, which initializes both sets.
  KeySet groups_{cp_}, oldIndividuals_{cp_};
  std::vector<KeyRef> keys_, members_;  // individuals; members, checked once all are known
  std::u16string keyA_, keyB_;
  char16_t fold_[256] = {};
  bool folding_ = false;
  std::vector<Field> fields_;
};

}  // namespace

// The problem texts are strings of their own, so the buffer may be released after the call. With a
// size below the tag length, `data` is not read.
CheckResult CheckDirectoryBytes(CodePagePort& cp, const uint8_t* data, size_t size) {
  return Checker(cp, data, size).Run();
}
