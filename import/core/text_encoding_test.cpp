#include "import/core/text_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "common/ports_native.h"
#include "import/core/file_lines.h"

using namespace std::string_literals;

namespace {
std::string Convert(const std::string& bytes, TextEncoding* encoding = nullptr) {
  std::string buffer = bytes;
  Cp1252CodePage cp1252;
  const DetectedEncoding detected = DetectTextEncoding(buffer.data(), buffer.size());
  if (encoding != nullptr) *encoding = detected.encoding;
  buffer.resize(ConvertTextToAnsi(buffer.data(), buffer.size(), detected, cp1252));
  return buffer;
}
}  // namespace

TEST(TextEncoding, DecidedFromTheMarkOrTheContent) {
  struct Case {
    std::string bytes;
    TextEncoding encoding;
    std::string ansi;
  } cases[] = {
      {"Nome,Fax\n", TextEncoding::kAnsi, "Nome,Fax\n"},  // ASCII only: nothing to decide
      {"Jos\xE9\n", TextEncoding::kAnsi, "Jos\xE9\n"},    // Windows-1252: not UTF-8
      {"Jos\xC3\xA9\n", TextEncoding::kUtf8, "Jos\xE9\n"},
      // The rare Windows-1252 text that is also valid UTF-8 ("JosÃ©" typed and saved in
      // Windows-1252 is the same bytes as "José" in UTF-8) reads as UTF-8.
      {"Jos\xC3\xA9 \xC2\xBA\n", TextEncoding::kUtf8, "Jos\xE9 \xBA\n"},
      {"\xEF\xBB\xBFNome", TextEncoding::kUtf8, "Nome"},  // the mark is dropped
      {"\xEF\xBB\xBF", TextEncoding::kUtf8, ""},
      // With a mark, broken UTF-8 still reads as UTF-8, each broken byte a "?".
      {"\xEF\xBB\xBF"
       "a\xE9"
       "b\xC3",
       TextEncoding::kUtf8, "a?b?"},
      // Without one, a single broken sequence anywhere makes the file the code page's.
      {std::string(100, 'a') + "\xC3\xA9" + "\xE9", TextEncoding::kAnsi,
       std::string(100, 'a') + "\xC3\xA9\xE9"},
      // Overlong forms and encoded surrogates are not UTF-8.
      {"\xC0\xAF", TextEncoding::kAnsi, "\xC0\xAF"},
      {"\xED\xA0\x80", TextEncoding::kAnsi, "\xED\xA0\x80"},
      // A combining accent after an ASCII letter composes with it; after a letter already
      // converted it is a character of its own.
      {"\xC3\xA9\xCC\x81 x\xC3\xA9\xE2\x82\xAC", TextEncoding::kUtf8, "\xE9? x\xE9\x80"},
      {"Jose\xCC\x81 e Joa\xCC\x83o", TextEncoding::kUtf8, "Jos\xE9 e Jo\xE3o"},
      {std::string("\xFF\xFE") + "J\0o\0s\0\xE9\0\t\0"s
                                 "1\0"s,
       TextEncoding::kUtf16Le, "Jos\xE9\t1"},
      {std::string("\xFE\xFF") + "\0J\0\xE7\0\n\x20\xAC"s, TextEncoding::kUtf16Be, "J\xE7\n\x80"},
      // A lone surrogate and a half unit at the end.
      {std::string("\xFF\xFE") + "a\0\x00\xD8"s
                                 "b\0c"s,
       TextEncoding::kUtf16Le, "a?b"},
      {std::string("\xFF\xFE") + "\x3D\xD8\x00\xDE"s, TextEncoding::kUtf16Le, "?"},  // U+1F600
  };
  for (const Case& c : cases) {
    TextEncoding encoding;
    EXPECT_EQ(Convert(c.bytes, &encoding), c.ansi) << c.bytes;
    EXPECT_EQ(encoding, c.encoding) << c.bytes;
  }
}

TEST(TextEncoding, LongRunsAreConvertedInPieces) {
  // A line of 1,000 accented letters and a run of combining accents longer than a piece.
  std::string utf8, ansi;
  for (int i = 0; i < 1000; ++i) utf8 += "\xC3\xA7", ansi += '\xE7';
  utf8 += ",x\n";
  ansi += ",x\n";
  EXPECT_EQ(Convert(utf8), ansi);
  std::string marks = "a";
  for (int i = 0; i < 300; ++i) marks += "\xCC\x81";
  const std::string out = Convert(marks + "\n");
  EXPECT_EQ(out.substr(0, 2), "\xE1?");
  EXPECT_EQ(out.size(), 301u);  // one character for each, nothing lost or overrun
}

TEST(FileLines, DecodingIsAskedFor) {
  Cp1252CodePage cp1252;
  const std::string bytes = "\xEF\xBB\xBFNome,Fax\nJos\xC3\xA9,1\n";
  FileLines plain;
  ASSERT_EQ(plain.LoadBytes(bytes.data(), bytes.size()), 0);
  EXPECT_STREQ(plain.Line(0), "\xEF\xBB\xBFNome,Fax");  // as they are, as before
  EXPECT_EQ(plain.Encoding(), TextEncoding::kAnsi);
  FileLines markOnly;
  ASSERT_EQ(markOnly.LoadBytes(bytes.data(), bytes.size(), {true, nullptr}), 0);
  EXPECT_STREQ(markOnly.Line(0), "Nome,Fax");
  EXPECT_STREQ(markOnly.Line(1), "Jos\xC3\xA9,1");
  FileLines decoded;
  ASSERT_EQ(decoded.LoadBytes(bytes.data(), bytes.size(), {false, &cp1252}), 0);
  EXPECT_EQ(decoded.Encoding(), TextEncoding::kUtf8);
  EXPECT_STREQ(decoded.Line(0), "Nome,Fax");
  EXPECT_STREQ(decoded.Line(1), "Jos\xE9,1");
  EXPECT_EQ(decoded.LineCount(), 3u);
}

TEST(FileLines, AsciiTextCountsItsLinesAsBefore) {
  // The decoding counts the line feeds of ASCII text a block at a time: every length and
  // place of the line feeds, a CR before them, bytes near a line feed in value, and a
  // Windows-1252 letter at any place (the text stays as it is).
  Cp1252CodePage cp1252;
  for (size_t length = 0; length <= 140; ++length) {
    for (unsigned pattern = 0; pattern < 64; ++pattern) {
      std::string text;
      for (size_t i = 0; i < length; ++i)
        text += (pattern >> (i % 6)) & 1 ? '\n' : "a\x0B\x08\r\x0A\x7F"[(i + pattern) % 6];
      if (length > 0 && pattern % 7 == 0) text[(pattern * 37) % length] = '\xE9';
      FileLines plain, decoded;
      const int a = plain.LoadBytes(text.data(), text.size());
      ASSERT_EQ(decoded.LoadBytes(text.data(), text.size(), {false, &cp1252}), a);
      if (a != 0) continue;
      ASSERT_EQ(decoded.LineCount(), plain.LineCount()) << length << " " << pattern;
      for (size_t i = 0; i < plain.LineCount(); ++i) EXPECT_STREQ(decoded.Line(i), plain.Line(i));
    }
  }
}
