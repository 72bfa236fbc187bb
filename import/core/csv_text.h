// Text rules that every source shares: the CSV line splitter and the clean-up of names and
// fax numbers. All of them work in place on 8-bit text.
#pragma once

#include <cstddef>

#include "common/ports.h"

// A line gives at most this many fields; the last one holds the rest of the line.
inline constexpr int kMaxCsvFields = 1025;

// Splits the line that fields[0] points at into comma-separated fields, cutting it in place
// (a quoted field loses its quotes, a doubled quote inside becomes one). Returns the number
// of fields, 0 for an empty line, or -6 (kErrBadCsv) when a quoted field is not closed.
int SplitCsvLine(char* fields[kMaxCsvFields]);
// The same with `separator` in place of the comma.
int SplitCsvLine(char* fields[kMaxCsvFields], char separator);

// The separator of a file, from its header line: the comma when the line has one outside
// quotes (as the splitter reads quotes); otherwise ";" when it has one, otherwise the tab
// when it has one; otherwise the comma.
char DetectCsvSeparator(const char* header);

// Removes blanks (byte 32 only) at both ends.
void TrimBlanks(char* text);
// The same, giving the length left.
size_t TrimBlanksLength(char* text);

// The lead bytes of a code page's double-byte characters, as a table.
class LeadBytes {
 public:
  explicit LeadBytes(CodePagePort& codePage);
  bool operator[](unsigned char byte) const { return lead_[byte]; }
  // A lead byte, a bracket or the terminator: where ReplaceBrackets stops.
  bool Stops(unsigned char byte) const { return stop_[byte]; }

 private:
  bool lead_[256] = {};
  bool stop_[256] = {};
};
// The lead bytes of the program's ANSI code page (SystemImportCodePage); none in
// Windows-1252.
const LeadBytes& SystemLeadBytes();

// "[" becomes "(" and "]" becomes ")"; the second byte of a double-byte character (one whose
// first byte is a lead byte of the code page) is left alone. The first form uses the
// program's code page.
void ReplaceBrackets(char* text);
void ReplaceBrackets(char* text, const LeadBytes& leadBytes);

// Upper-cases the ASCII letters and removes every byte outside "!".."z" and every ",", "["
// and "]". Returns the length left.
int SanitizeFaxNumber(char* text);
// The same rule with what is kept written to `out` (which may be `text`) instead, stopping
// once `max` bytes are kept. Writes no terminator; returns how many bytes were kept.
size_t SanitizeFaxNumberInto(char* out, const char* text, size_t max);

// Upper-cases the ASCII letters only.
void UpperCaseAscii(char* text);
