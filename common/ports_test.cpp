/*
 * Tests the native ports against real files in a temporary folder, and the fault-injecting port
 * laid over them. Each fixture test gets its own folder, opens files through the port or a File
 * wrapper, and then checks the bytes through a plain stream that bypasses the port. The code page
 * and clock tests need no files. Blocks and explicit Close calls matter here, because a file that
 * is still open refuses the next opening.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "common/ports_fault.h"
#include "common/ports_native.h"

namespace {

class NativePortsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/kv_ports_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::system(("rm -rf " + dir_).c_str()); }
  // A UTF-16 path in the test folder, written with a backslash as the core writes it.
  std::u16string Path(const char* name) {
    // Widening byte by byte is enough because the folder and file names used here are ASCII.
    std::u16string p(dir_.begin(), dir_.end());
    p += u'\\';
    for (const char* c = name; *c; ++c) p += static_cast<char16_t>(*c);
    return p;
  }
  std::string Content(const char* name) {
    // The stream asks for no lock, so the content can be read even while a port holds the file.
    std::ifstream in(dir_ + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_;
  NativeFilePort files_;
};

TEST_F(NativePortsTest, FileOperationsOnRealFiles) {
  const std::u16string a = Path("a.rfd");
  EXPECT_FALSE(files_.Exists(a.c_str()));
  EXPECT_EQ(files_.OpenExisting(a.c_str()), kNoFile);
  {
    // The block ends the life of f and so releases the file before it is opened again below.
    File f(files_, files_.CreateTruncate(a.c_str()));
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.WriteAll("hello world", 11));
    EXPECT_EQ(f.Size(), 11);
    ASSERT_TRUE(f.Seek(6));
    char buf[16] = {};
    // From offset 6 only 5 of the 11 bytes are left, so asking for 16 returns 5.
    EXPECT_EQ(f.ReadFull(buf, 16), 5);
    EXPECT_STREQ(buf, "world");
    EXPECT_TRUE(files_.Truncate(f.Id(), 5));
    // Truncate also moved the position to 5, so the mark lands directly behind "hello".
    EXPECT_TRUE(f.WriteAll("!", 1));
    EXPECT_TRUE(files_.Flush(f.Id()));
  }
  EXPECT_EQ(Content("a.rfd"), "hello!");
  // Create truncates an existing file.
  { File f(files_, files_.CreateTruncate(a.c_str())); }
  EXPECT_EQ(Content("a.rfd"), "");
  EXPECT_TRUE(files_.Delete(a.c_str()));
  EXPECT_FALSE(files_.Exists(a.c_str()));
  EXPECT_FALSE(files_.Delete(a.c_str()));
}

TEST_F(NativePortsTest, AFileOpenElsewhereCannotBeOpenedNorTruncated) {
  const std::u16string a = Path("held.rfd");
  File holder(files_, files_.CreateTruncate(a.c_str()));
  ASSERT_TRUE(holder.WriteAll("keep", 4));
  // The holder is in this same process, and the opening is still refused.
  EXPECT_EQ(files_.OpenExisting(a.c_str()), kNoFile);
  EXPECT_EQ(files_.CreateTruncate(a.c_str()), kNoFile);
  // The refused CreateTruncate must not have emptied the file before it noticed the lock.
  EXPECT_EQ(Content("held.rfd"), "keep");
  holder.Close();
  File again(files_, files_.OpenExisting(a.c_str()));
  EXPECT_TRUE(again.IsOpen());
}

TEST_F(NativePortsTest, ReadersShareAFileThatNoWriterHolds) {
  // The temporary stream is closed at the end of the statement, so the text is on file before the
  // readers open it.
  std::ofstream(dir_ + "/r.csv") << "abc";
  File first(files_, files_.OpenForReading(Path("r.csv").c_str()));
  ASSERT_TRUE(first.IsOpen());
  File second(files_, files_.OpenForReading(Path("r.csv").c_str()));
  EXPECT_TRUE(second.IsOpen());
  char buf[4] = {};
  EXPECT_EQ(second.ReadFull(buf, 3), 3);
  EXPECT_EQ(std::string(buf), "abc");
  EXPECT_EQ(second.Port().Write(second.Id(), "x", 1), -1);         // opened for reading only
  EXPECT_EQ(files_.OpenExisting(Path("r.csv").c_str()), kNoFile);  // readers hold it
  first.Close();
  // Both readers have to go before a writer gets in; one left open would still hold the file.
  second.Close();
  File writer(files_, files_.OpenExisting(Path("r.csv").c_str()));
  ASSERT_TRUE(writer.IsOpen());
  EXPECT_EQ(files_.OpenForReading(Path("r.csv").c_str()), kNoFile);  // a writer holds it
  EXPECT_EQ(files_.OpenForReading(Path("none.csv").c_str()), kNoFile);
}

TEST_F(NativePortsTest, ReplaceSwapsInOneStepAndAttributesBecomeNormal) {
  const std::u16string target = Path("t.rfd"), repl = Path("t.tmp");
  { File(files_, files_.CreateTruncate(target.c_str())).WriteAll("old", 3); }
  { File(files_, files_.CreateTruncate(repl.c_str())).WriteAll("new", 3); }
  // Takes away the write permission, as a read-only attribute would, so that the next call has
  // something to restore.
  ASSERT_EQ(::chmod((dir_ + "/t.rfd").c_str(), 0444), 0);
  EXPECT_TRUE(files_.SetNormalAttributes(target.c_str()));
  EXPECT_EQ(::access((dir_ + "/t.rfd").c_str(), W_OK), 0);
  EXPECT_TRUE(files_.Replace(target.c_str(), repl.c_str()));
  EXPECT_EQ(Content("t.rfd"), "new");
  // The replacement was moved, not copied, so its old name is gone.
  EXPECT_FALSE(files_.Exists(repl.c_str()));
  // A missing replacement leaves the target alone.
  EXPECT_FALSE(files_.Replace(target.c_str(), repl.c_str()));
  EXPECT_EQ(Content("t.rfd"), "new");
}

TEST(Cp1252CodePageTest, ConvertsBothWaysCutsAndComposes) {
  Cp1252CodePage cp;
  char16_t w[32];
  // Ten characters from ten bytes; the last, 0x80, is the euro sign and shows that the table is
  // used.
  EXPECT_EQ(cp.ToUtf16("S\xE3o Jos\xE9 \x80", -1, w, 32), 10);
  EXPECT_EQ(std::u16string(w), u"São José €");
  EXPECT_EQ(cp.ToUtf16("abcdef", 3, w, 32), 3);
  EXPECT_EQ(std::u16string(w), u"abc");
  EXPECT_EQ(cp.ToUtf16("abcdef", -1, w, 4), 3);  // cut to the room, terminated
  EXPECT_EQ(std::u16string(w), u"abc");

  char a[32];
  // Each of the nine characters has one byte; the en dash comes out as 0x96.
  EXPECT_EQ(cp.ToAnsi(u"Ação – ok", -1, a, 32), 9);
  EXPECT_STREQ(a, "A\xE7\xE3o \x96 ok");
  // A decomposed letter becomes the precomposed byte; a character outside the code page
  // becomes the default character.
  EXPECT_EQ(cp.ToAnsi(u"Jose\u0301 \u4E2D", -1, a, 32), 6);
  // Seven units give six bytes, because the letter and its accent become one.
  EXPECT_STREQ(a, "Jos\xE9 ?");
  // A capacity of 4 leaves room for three letters and the terminator.
  EXPECT_EQ(cp.ToAnsi(u"abcdef", -1, a, 4), 3);
  EXPECT_STREQ(a, "abc");
  EXPECT_FALSE(cp.IsLeadByte(0xE9));
}

TEST_F(NativePortsTest, FaultyPortFailsTheChosenCalls) {
  FaultyFilePort faulty(files_);
  const std::u16string a = Path("f.rfd");
  // Calls are counted from 1 across the different operations, so the creation below uses up the
  // first number and the first write is the second.
  faulty.FailOnce(2);
  File f(faulty, faulty.CreateTruncate(a.c_str()));  // call 1
  ASSERT_TRUE(f.IsOpen());
  EXPECT_EQ(faulty.Write(f.Id(), "abcd", 4), 0);  // call 2 fails, writes nothing
  EXPECT_EQ(faulty.Write(f.Id(), "abcd", 4), 4);  // call 3
  faulty.ShortWriteAt(4);
  EXPECT_EQ(faulty.Write(f.Id(), "efgh", 4), 2);  // call 4: half
  // From the fifth call on everything counted fails, which covers the three checks that follow.
  faulty.FailFrom(5);
  EXPECT_EQ(faulty.Size(f.Id()), -1);
  EXPECT_FALSE(faulty.Seek(f.Id(), 0));
  EXPECT_FALSE(faulty.Exists(a.c_str()));
  EXPECT_EQ(faulty.Calls(), 7);
  // The failures are call 2, the shortened write at call 4, and calls 5 to 7.
  EXPECT_EQ(faulty.Failures(), 5);
  f.Close();
  // Call 3 wrote "abcd" and call 4 only the first half of "efgh".
  EXPECT_EQ(Content("f.rfd"), "abcdef");

  // Clears the standing failure from call 5 on; otherwise it would hide what FailReplace does.
  faulty.Reset();
  faulty.FailReplace(true);
  const std::u16string b = Path("g.rfd");
  { File(files_, files_.CreateTruncate(b.c_str())).WriteAll("x", 1); }
  EXPECT_FALSE(faulty.Replace(a.c_str(), b.c_str()));
  // A failed replacement leaves the target's content alone.
  EXPECT_EQ(Content("f.rfd"), "abcdef");
  EXPECT_TRUE(faulty.Delete(b.c_str()));  // deletes are never failed
}

TEST(NativeClockTest, TimeIsPlausible) {
  NativeClock clock;
  const TimeOfDay t = clock.LocalTimeOfDay();
  EXPECT_GE(t.hour, 0);
  EXPECT_LT(t.hour, 24);
  EXPECT_LT(t.minute, 60);
  EXPECT_GT(clock.SecondsSince1970(), 1700000000);  // after November 2023
}

}  // namespace
