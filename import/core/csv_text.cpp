#include "import/core/csv_text.h"

#include <cstring>

#include "import/core/import_list.h"

namespace {
constexpr char kQuote = '"';
constexpr char kComma = ',';

// Reads the quoted field starting at `field` (its quote), moving the text left over the
// quotes. Returns the first byte after the closing quote, or nullptr when none closes it.
char* ReadQuotedField(char* field) {
  char* out = field;
  char* in = field + 1;
  for (;;) {
    if (*in == '\0') return nullptr;
    if (*in == kQuote) {
      if (in[1] != kQuote) break;
      *out++ = kQuote;
      in += 2;
      continue;
    }
    *out++ = *in++;
  }
  *out = '\0';  // out never passes `in`, so the closing quote is still ahead of it
  return in + 1;
}
}  // namespace

int SplitCsvLine(char* fields[kMaxCsvFields]) {
  if (*fields[0] == '\0') return 0;
  for (int k = 0;; ++k) {
    if (k == kMaxCsvFields - 1) return kMaxCsvFields;  // the last field keeps its commas
    char* end = fields[k];
    if (*end == kQuote) {
      end = ReadQuotedField(end);
      if (end == nullptr) return kErrBadCsv;
    }
    end = std::strchr(end, kComma);
    if (end == nullptr) return k + 1;
    *end = '\0';
    fields[k + 1] = end + 1;
  }
}

void TrimBlanks(char* text) {
  size_t start = 0;
  while (text[start] == ' ') ++start;
  size_t len = std::strlen(text + start);
  std::memmove(text, text + start, len + 1);
  while (len > 0 && text[len - 1] == ' ') text[--len] = '\0';
}

void ReplaceBrackets(char* text) {
  for (unsigned char* p = reinterpret_cast<unsigned char*>(text); *p != 0; ++p) {
    if (*p >= 128) {
      if (p[1] == 0) break;
      ++p;
    } else if (*p == '[') {
      *p = '(';
    } else if (*p == ']') {
      *p = ')';
    }
  }
}

void UpperCaseAscii(char* text) {
  for (; *text != '\0'; ++text)
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - ('a' - 'A'));
}

int SanitizeFaxNumber(char* text) {
  UpperCaseAscii(text);
  int kept = 0;
  for (const char* in = text; *in != '\0'; ++in) {
    const unsigned char c = static_cast<unsigned char>(*in);
    if (c < 33 || c > 122 || c == ',' || c == '[' || c == ']') continue;
    text[kept++] = static_cast<char>(c);
  }
  text[kept] = '\0';
  return kept;
}
