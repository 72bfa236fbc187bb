#include "import/core/csv_text.h"

#include <cstring>

#include "import/core/import_list.h"

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

// Reads the quoted field starting at `field` (its quote): the text begins after the quote
// and each doubled quote inside becomes one, the text after it moving left. Sets *text to the
// field's text and returns the first byte after the closing quote, or nullptr when no quote
// closes the field.
char* ReadQuotedField(char* field, char** text) {
  char* in = field + 1;
  char* out = nullptr;  // where the text goes on once a doubled quote has shortened it
  for (;;) {
    char* quote = std::strchr(in, kQuote);
    if (quote == nullptr) return nullptr;
    if (out != nullptr) {
      std::memmove(out, in, static_cast<size_t>(quote - in));
      out += quote - in;
    }
    if (quote[1] != kQuote) {
      *(out != nullptr ? out : quote) = '\0';
      *text = field + 1;
      return quote + 1;
    }
    if (out == nullptr)
      out = quote + 1;  // the first quote of the pair stays where it is
    else
      *out++ = kQuote;
    in = quote + 2;
  }
}
}  // namespace

int SplitCsvLine(char* fields[kMaxCsvFields]) {
  if (*fields[0] == '\0') return 0;
  for (int k = 0;; ++k) {
    if (k == kMaxCsvFields - 1) return kMaxCsvFields;  // the last field keeps its commas
    char* end = fields[k];
    if (*end == kQuote) {
      end = ReadQuotedField(end, &fields[k]);
      if (end == nullptr) return kErrBadCsv;
    }
    end = std::strchr(end, kComma);
    if (end == nullptr) return k + 1;
    *end = '\0';
    fields[k + 1] = end + 1;
  }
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
// Bytes that ReplaceBrackets stops at: the terminator, the brackets and lead bytes.
struct BracketStops {
  bool stop[256] = {};
  constexpr BracketStops() {
    stop[0] = stop[int('[')] = stop[int(']')] = true;
    for (int c = 128; c < 256; ++c) stop[c] = true;
  }
};
constexpr BracketStops kBracketStops;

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

void ReplaceBrackets(char* text) {
  unsigned char* p = reinterpret_cast<unsigned char*>(text);
  for (;;) {
    while (!kBracketStops.stop[*p]) ++p;
    if (*p == 0) return;
    if (*p >= 128) {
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
  int kept = 0;
  for (const unsigned char* in = reinterpret_cast<const unsigned char*>(text); *in != 0; ++in) {
    const char c = kFaxNumberBytes.keep[*in];
    text[kept] = c;
    kept += c != 0;
  }
  text[kept] = '\0';
  return kept;
}
