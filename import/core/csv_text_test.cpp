#include "import/core/csv_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ports_native.h"
#include "import/core/import_list.h"

namespace {
// Splits a copy of `line`; gives the fields, or the negative result as the only element.
std::vector<std::string> Split(const std::string& line, int* result = nullptr) {
  std::string buf = line;
  char* fields[kMaxCsvFields];
  fields[0] = buf.data();
  const int n = SplitCsvLine(fields);
  if (result) *result = n;
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.emplace_back(fields[i]);
  return out;
}
}  // namespace

TEST(SplitCsvLine, FieldsQuotesAndEmpties) {
  using V = std::vector<std::string>;
  struct Case {
    const char* line;
    V fields;
  } cases[] = {
      {"a,b,c", V{"a", "b", "c"}},
      {"\"a\"\"b\"", V{"a\"b"}},  // doubled quote is one literal quote
      {"\"x\",y", V{"x", "y"}},
      {"\"x\"z,y", V{"x", "y"}},       // text after the closing quote is dropped
      {"\"12,3\",n", V{"12,3", "n"}},  // a comma inside quotes stays
      {"a,,b", V{"a", "", "b"}},
      {"a,", V{"a", ""}},
      {" a , b ", V{" a ", " b "}},  // blanks around unquoted fields stay
      {"\"\"", V{""}},
      {"\"\"\"\"", V{"\""}},
      {"\"a\"\"b\"\"c\",d", V{"a\"b\"c", "d"}},  // several doubled quotes
      {"\"\"\"a\",\"a\"\"\"", V{"\"a", "a\""}},
      {"\"a\"\"\"\"b\"", V{"a\"\"b"}},
      {"a\r", V{"a\r"}},  // a lone CR is text
      {",", V{"", ""}},
  };
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.fields) << c.line;
}

TEST(SplitCsvLine, EmptyLineAndUnclosedQuote) {
  int n = 1;
  EXPECT_TRUE(Split("", &n).empty());
  EXPECT_EQ(n, 0);
  for (const char* bad : {"\"abc", "a,\"b", "\"a\"\"", "x,\"y\"\"z"}) {
    Split(bad, &n);
    EXPECT_EQ(n, kErrBadCsv) << bad;
  }
}

TEST(SplitCsvLine, TheLastOf1025FieldsKeepsTheRestOfTheLine) {
  std::string line;
  for (int i = 0; i < 1030; ++i) line += (i ? "," : "") + std::to_string(i);
  int n = 0;
  const auto f = Split(line, &n);
  ASSERT_EQ(n, kMaxCsvFields);
  EXPECT_EQ(f[1023], "1023");
  EXPECT_EQ(f[1024], "1024,1025,1026,1027,1028,1029");
  std::string exact;
  for (int i = 0; i < 1025; ++i) exact += (i ? "," : "") + std::to_string(i);
  EXPECT_EQ(Split(exact, &n).back(), "1024");
  EXPECT_EQ(n, 1025);
}

TEST(TextRules, TrimBlanks) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"  Ana  ", "Ana"}, {"Ana", "Ana"},      {"   ", ""},
               {"", ""},           {"\tAna ", "\tAna"}, {" a b ", "a b"}};
  for (const auto& c : cases) {
    std::string s = c.in;
    TrimBlanks(s.data());
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
}

namespace {
// A double-byte code page's lead bytes (those of the Japanese one); the conversions are
// not used here.
class DoubleByteLeads final : public CodePagePort {
 public:
  int ToUtf16(const char*, int, char16_t* dst, int) override { return dst[0] = 0, 0; }
  int ToAnsi(const char16_t*, int, char* dst, int) override { return dst[0] = 0, 0; }
  bool IsLeadByte(unsigned char b) override {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
  }
};
}  // namespace

TEST(TextRules, ReplaceBracketsSkipsTheSecondByteOfADoubleByteCharacter) {
  DoubleByteLeads doubleByte;
  Cp1252CodePage cp1252;
  const LeadBytes dbcs(doubleByte), latin(cp1252);
  struct Case {
    const LeadBytes* leads;
    const char* in;
    const char* out;
  } cases[] = {{&dbcs, "Ana [Vendas]", "Ana (Vendas)"},
               {&dbcs, "[[x]]", "((x))"},
               {&dbcs, "\x81[a]", "\x81[a)"},  // "[" follows a lead byte: part of that character
               {&dbcs, "\xE9]", "\xE9]"},
               {&dbcs, "]\xE9", ")\xE9"},
               {&dbcs, "\xA0[", "\xA0("},  // not a lead byte there
               // Windows-1252 has no double-byte characters: every bracket is replaced.
               {&latin, "Jos\xE9[Vendas]", "Jos\xE9(Vendas)"},
               {&latin, "\x81[a]", "\x81(a)"},
               {&latin, "\xE9]", "\xE9)"},
               {&latin, "]\xE9", ")\xE9"}};
  for (const auto& c : cases) {
    std::string s = c.in;
    ReplaceBrackets(s.data(), *c.leads);
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
  // The program's own code page natively is Windows-1252.
  std::string s = "Jos\xE9[Vendas]";
  ReplaceBrackets(s.data());
  EXPECT_STREQ(s.c_str(), "Jos\xE9(Vendas)");
}
TEST(TextRules, SanitizeFaxNumber) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"(11) 555-12 r.3", "(11)555-12R.3"},
      {"12,3", "123"},
      {"[0800] flores", "0800FLORES"},
      {"1\t2\r3\x7f"
       "4{5}|~\xE9",
       "12345"},  // control bytes, 123 and above are removed
      {"   ", ""},
      {"*#+!z", "*#+!Z"},
  };
  for (const auto& c : cases) {
    std::string s = c.in;
    EXPECT_EQ(SanitizeFaxNumber(s.data()), static_cast<int>(std::string(c.out).size())) << c.in;
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
}
