#include "import/core/csv_text.h"

#include <cstdint>
#include <cstring>

#include "import/core/import_files.h"
#include "import/core/import_list.h"

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

// Reads the quoted field starting at `field` (its quote): the text begins after the quote
// and each doubled quote inside becomes one, the text after it moving left. Sets *text to the
// field's text and returns the first byte after the closing quote, or nullptr when no quote
// closes the field. Quoted fields are short, so one pass byte by byte does better here than
// searching for each quote and moving the text between them.
char* ReadQuotedField(char* field, char** text) {
  char* in = field + 1;
  char* out = in;
  for (;; ++in, ++out) {
    if (*in == '\0') return nullptr;
    if (*in == kQuote) {
      if (in[1] != kQuote) break;
      ++in;  // the second quote of the pair is the one kept
    }
    *out = *in;
  }
  *out = '\0';
  *text = field + 1;
  return in + 1;
}
}  // namespace

int SplitCsvLine(char* fields[kMaxCsvFields]) { return SplitCsvLine(fields, kComma); }

int SplitCsvLine(char* fields[kMaxCsvFields], char separator) {
  if (*fields[0] == '\0') return 0;
  for (int k = 0;; ++k) {
    if (k == kMaxCsvFields - 1) return kMaxCsvFields;  // the last field keeps its commas
    char* end = fields[k];
    if (*end == kQuote) {
      end = ReadQuotedField(end, &fields[k]);
      if (end == nullptr) return kErrBadCsv;
    }
    end = std::strchr(end, separator);
    if (end == nullptr) return k + 1;
    *end = '\0';
    fields[k + 1] = end + 1;
  }
}

namespace {
constexpr char kSeparators[] = {kComma, ';', '\t'};  // in the order they are chosen

// The byte after the quoted text that starts at `p` (its opening quote), a doubled quote
// being one quote; nullptr when no quote closes it.
const char* SkipQuoted(const char* p) {
  for (++p;; ++p) {
    if (*p == '\0') return nullptr;
    if (*p == kQuote) {
      if (p[1] != kQuote) return p + 1;
      ++p;
    }
  }
}
}  // namespace

char DetectCsvSeparator(const char* header) {
  // Walks the line's fields as the splitter reads them (a quote opens a field only at its
  // start), with each of the separators ending a field, and notes which of them occur
  // outside quotes. An unclosed quote ends the walk; the splitter reports it.
  bool seen[3] = {};
  for (const char* p = header; p != nullptr;) {
    if (*p == kQuote && (p = SkipQuoted(p)) == nullptr) break;
    p = std::strpbrk(p, ",;\t");
    if (p == nullptr) break;
    seen[*p == kComma ? 0 : *p == ';' ? 1 : 2] = true;
    ++p;
  }
  for (int i = 0; i < 3; ++i)
    if (seen[i]) return kSeparators[i];
  return kComma;
}

void TrimBlanks(char* text) { TrimBlanksLength(text); }

size_t TrimBlanksLength(char* text) {
  size_t start = 0;
  while (text[start] == ' ') ++start;
  size_t len = std::strlen(text + start);
  if (start > 0) std::memmove(text, text + start, len + 1);
  while (len > 0 && text[len - 1] == ' ') text[--len] = '\0';
  return len;
}

namespace {
// What SanitizeFaxNumber keeps of each byte: its upper-case form, or 0 to remove it.
struct FaxNumberBytes {
  char keep[256] = {};
  constexpr FaxNumberBytes() {
    for (int c = 33; c <= 122; ++c) keep[c] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    keep[int(',')] = keep[int('[')] = keep[int(']')] = 0;
  }
};
constexpr FaxNumberBytes kFaxNumberBytes;
}  // namespace

LeadBytes::LeadBytes(CodePagePort& codePage) {
  // A table of stops for ReplaceBrackets: the terminator, the brackets and the lead bytes.
  for (int c = 128; c < 256; ++c) lead_[c] = codePage.IsLeadByte(static_cast<unsigned char>(c));
  for (int c = 0; c < 256; ++c) stop_[c] = lead_[c];
  stop_[0] = stop_[int('[')] = stop_[int(']')] = true;
}

const LeadBytes& SystemLeadBytes() {
  static const LeadBytes leadBytes(SystemImportCodePage());
  return leadBytes;
}

void ReplaceBrackets(char* text) { ReplaceBrackets(text, SystemLeadBytes()); }

void ReplaceBrackets(char* text, const LeadBytes& leadBytes) {
  unsigned char* p = reinterpret_cast<unsigned char*>(text);
  for (;;) {
    while (!leadBytes.Stops(*p)) ++p;
    if (*p == 0) return;
    if (leadBytes[*p]) {
      if (p[1] == 0) return;
      p += 2;  // the second byte of a double-byte character stays as it is
      continue;
    }
    *p = *p == '[' ? '(' : ')';
    ++p;
  }
}

void UpperCaseAscii(char* text) {
  for (; *text != '\0'; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - ('a' - 'A'));
}

int SanitizeFaxNumber(char* text) {
  const size_t kept = SanitizeFaxNumberInto(text, text, SIZE_MAX);
  text[kept] = '\0';
  return static_cast<int>(kept);
}

size_t SanitizeFaxNumberInto(char* out, const char* text, size_t max) {
  size_t kept = 0;
  for (const unsigned char* in = reinterpret_cast<const unsigned char*>(text);
       *in != 0 && kept < max; ++in) {
    const char c = kFaxNumberBytes.keep[*in];
    out[kept] = c;
    kept += c != 0;
  }
  return kept;
}
