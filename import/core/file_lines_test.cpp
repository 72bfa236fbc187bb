#include "import/core/file_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/core/import_list.h"
#include "import/core/test_files.h"

namespace {
std::vector<std::string> Lines(const FileLines& f) {
  std::vector<std::string> out;
  for (size_t i = 0; i < f.LineCount(); ++i) out.emplace_back(f.Line(i));
  return out;
}
using V = std::vector<std::string>;
}  // namespace

TEST(FileLines, LineEndsHeaderAndDataRows) {
  struct Case {
    std::string bytes;
    V lines;
    size_t header;
  } cases[] = {
      {"a\nb\n", V{"a", "b", ""}, 0},
      {"a\r\nb\r\nc", V{"a", "b", "c"}, 0},  // the text after the last LF is no data row
      {"a\rb\n", V{"a\rb", ""}, 0},          // a lone CR stays in the line
      {"\n\r\nh\nx\n", V{"", "", "h", "x", ""}, 2},
      {"\n\nlast", V{"", "", "last"}, 2},  // all empty but the last: the last is the header
      {"only", V{"only"}, 0},
  };
  for (const auto& c : cases) {
    FileLines f;
    ASSERT_EQ(f.LoadBytes(c.bytes.data(), c.bytes.size()), 0);
    EXPECT_EQ(Lines(f), c.lines) << c.bytes;
    EXPECT_EQ(f.HeaderIndex(), c.header) << c.bytes;
    EXPECT_EQ(f.DataEnd(), c.lines.size() - 1);
  }
}

TEST(FileLines, RealFilesAndTheirErrors) {
  FileLines f;
  EXPECT_EQ(f.Load(SystemImportFiles(), KV_TESTDATA "/crlf.csv"), 0);
  EXPECT_EQ(Lines(f), (V{"Nome,Fax", "Ana,111", "Bia\r,222", "Cid,333"}));
  EXPECT_EQ(f.Load(SystemImportFiles(), KV_TESTDATA "/empty.csv"), kErrRead);
  EXPECT_EQ(f.Load(SystemImportFiles(), KV_TESTDATA "/no-such-file.csv"), kErrOpen);
  EXPECT_EQ(f.LoadBytes("", 0), kErrRead);
}

TEST(FileLines, SizeReadAndMemoryFailures) {
  FakeFiles files;
  files.content = "a\nb\n";
  FileLines f;
  files.failSize = true;
  EXPECT_EQ(f.Load(files, "x"), kErrSize);
  files.failSize = false;
  files.failRead = true;
  EXPECT_EQ(f.Load(files, "x"), kErrRead);
  files.failRead = false;
  for (int nth : {1, 2}) {  // the file buffer, then the line table
    FailingAllocation fail(nth);
    EXPECT_EQ(f.Load(files, "x"), kErrMemory) << nth;
    EXPECT_EQ(f.LineCount(), 0u);
  }
  EXPECT_EQ(f.Load(files, "x"), 0);
  EXPECT_EQ(f.LineCount(), 3u);
}
