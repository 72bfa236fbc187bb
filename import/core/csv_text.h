// Text rules that every source shares: the CSV line splitter and the clean-up of names and
// fax numbers. All of them work in place on 8-bit text.
#pragma once

#include <cstddef>

// A line gives at most this many fields; the last one holds the rest of the line.
inline constexpr int kMaxCsvFields = 1025;

// Splits the line that fields[0] points at into comma-separated fields, cutting it in place
// (a quoted field loses its quotes, a doubled quote inside becomes one). Returns the number
// of fields, 0 for an empty line, or -6 (kErrBadCsv) when a quoted field is not closed.
int SplitCsvLine(char* fields[kMaxCsvFields]);

// Removes blanks (byte 32 only) at both ends.
void TrimBlanks(char* text);
// The same, giving the length left.
size_t TrimBlanksLength(char* text);

// "[" becomes "(" and "]" becomes ")"; the second byte of a double-byte character (one whose
// first byte is 128 or more) is left alone.
void ReplaceBrackets(char* text);

// Upper-cases the ASCII letters and removes every byte outside "!".."z" and every ",", "["
// and "]". Returns the length left.
int SanitizeFaxNumber(char* text);
// The same rule with what is kept written to `out` (which may be `text`) instead, stopping
// once `max` bytes are kept. Writes no terminator; returns how many bytes were kept.
size_t SanitizeFaxNumberInto(char* out, const char* text, size_t max);

// Upper-cases the ASCII letters only.
void UpperCaseAscii(char* text);
