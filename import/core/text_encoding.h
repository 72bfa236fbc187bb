// The encoding of a text file, decided once per file from its first bytes and its content,
// and the conversion of Unicode text to the ANSI code page the rest of the program works in.
#pragma once

#include <cstddef>

#include "common/ports.h"

enum class TextEncoding {
  kAnsi,     // the ANSI code page: the bytes as they are
  kUtf8,     // a UTF-8 mark, or no mark and valid UTF-8 with a multi-byte sequence
  kUtf16Le,  // a UTF-16 little-endian mark
  kUtf16Be,  // a UTF-16 big-endian mark
};

struct DetectedEncoding {
  TextEncoding encoding = TextEncoding::kAnsi;
  size_t markLength = 0;  // bytes of the byte-order mark at the start (0, 2 or 3)
};

// A UTF-8 mark (EF BB BF) gives UTF-8; FF FE gives UTF-16 LE and FE FF UTF-16 BE; without
// a mark, text that is valid UTF-8 throughout and holds at least one multi-byte sequence is
// UTF-8; anything else is ANSI.
DetectedEncoding DetectTextEncoding(const char* data, size_t size);

// True when the bytes are valid UTF-8 (no overlong forms, no surrogates, nothing above
// U+10FFFF) with at least one multi-byte sequence.
bool IsMultiByteUtf8(const char* data, size_t size);

// Converts the text of `size` bytes in place, mark included, to the ANSI code page and
// returns its new length, never more than `size`. Characters the code page lacks, and
// broken sequences, become "?". ANSI text is left as it is. Line feeds, carriage returns,
// quotes and separators come out as the same ASCII bytes at the same places in the text.
size_t ConvertTextToAnsi(char* data, size_t size, DetectedEncoding detected, CodePagePort& ansi);
