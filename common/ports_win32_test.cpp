/*
 * Tests the Win32 ports against the real system, using fixed file names in the user's temporary
 * folder. Each file test deletes leftovers first, works through the shared port instance and
 * removes its file at the end. Direct API calls set up states and check results independently of
 * the port. Files are opened without sharing, so the order of closing and reopening is part of
 * what is tested.
 */
#include "common/ports_win32.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "common/access_list_test_support.h"

namespace {

std::u16string TempPath(const wchar_t* name) {
  wchar_t dir[MAX_PATH];
  // The folder comes back with a backslash at its end, so the name can be appended directly.
  GetTempPathW(MAX_PATH, dir);
  std::wstring p = std::wstring(dir) + name;
  return std::u16string(p.begin(), p.end());
}

std::wstring Wide(const std::u16string& s) { return std::wstring(s.begin(), s.end()); }

TEST(Win32FilePort, NoSharingReplaceAndAttributes) {
  FilePort& files = Win32Files();
  const std::u16string a = TempPath(L"kv_port_a.rfd"), b = TempPath(L"kv_port_b.rfd");
  // An aborted earlier run may have left the files behind; the results are ignored because usually
  // there is nothing to delete.
  files.Delete(a.c_str());
  files.Delete(b.c_str());
  {
    File f(files, files.CreateTruncate(a.c_str()));
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.WriteAll("antigo", 6));
    // Open elsewhere: a second opening fails at once, and so does truncating it.
    const DWORD start = GetTickCount();
    EXPECT_EQ(files.OpenExisting(a.c_str()), kNoFile);
    EXPECT_EQ(files.CreateTruncate(a.c_str()), kNoFile);
    // Half a second is ample for two refusals, so a port that waited or retried would show. The
    // unsigned difference stays right even if the tick counter wraps.
    EXPECT_LT(GetTickCount() - start, 500u);
    // The refused CreateTruncate must have left all six bytes in place.
    EXPECT_EQ(f.Size(), 6);
    EXPECT_TRUE(files.Truncate(f.Id(), 3));
    EXPECT_EQ(f.Size(), 3);
  }
  {
    File f(files, files.CreateTruncate(b.c_str()));
    EXPECT_TRUE(f.WriteAll("novo", 4));
    EXPECT_TRUE(files.Flush(f.Id()));
  }
  // Set behind the port's back, so that SetNormalAttributes has a real read-only file to clear.
  SetFileAttributesW(reinterpret_cast<const wchar_t*>(a.c_str()), FILE_ATTRIBUTE_READONLY);
  EXPECT_TRUE(files.SetNormalAttributes(a.c_str()));
  EXPECT_EQ(
      GetFileAttributesW(reinterpret_cast<const wchar_t*>(a.c_str())) & FILE_ATTRIBUTE_READONLY,
      0u);
  EXPECT_TRUE(files.Replace(a.c_str(), b.c_str()));
  EXPECT_FALSE(files.Exists(b.c_str()));
  File f(files, files.OpenExisting(a.c_str()));
  char buf[8] = {};
  // Eight bytes are asked for and four come back: the content is now that of the replacement.
  EXPECT_EQ(f.ReadFull(buf, 8), 4);
  EXPECT_STREQ(buf, "novo");
  f.Close();
  EXPECT_TRUE(files.Delete(a.c_str()));
  EXPECT_FALSE(files.Exists(a.c_str()));
}

TEST(Win32FilePort, CreateNewNeverOpensAFileThatIsThere) {
  FilePort& files = Win32Files();
  const std::u16string a = TempPath(L"kv_port_new.tmp");
  files.Delete(a.c_str());
  {
    File f(files, files.CreateNew(a.c_str()));
    ASSERT_TRUE(f.IsOpen());
    EXPECT_TRUE(f.WriteAll("meu", 3));
    EXPECT_EQ(files.CreateNew(a.c_str()), kNoFile);  // open here without sharing
  }
  // The name alone is enough for the refusal, even when nobody has the file open.
  EXPECT_EQ(files.CreateNew(a.c_str()), kNoFile);  // closed, but there
  File f(files, files.OpenExisting(a.c_str()));
  // Still three bytes, so neither refused CreateNew emptied the file.
  EXPECT_EQ(f.Size(), 3);
  f.Close();
  EXPECT_TRUE(files.Delete(a.c_str()));
}

TEST(Win32FilePort, CopyAccessRightsGivesTheReplacedFilesAccessList) {
  FilePort& files = Win32Files();
  const std::u16string target = TempPath(L"kv_port_acl.rfd"), copy = TempPath(L"kv_port_acl.tmp");
  files.Delete(target.c_str());
  files.Delete(copy.c_str());
  // An empty file is enough here, as only its access list matters; it is closed so that it can be
  // replaced later.
  File(files, files.CreateTruncate(target.c_str())).Close();
  ASSERT_TRUE(SetOwnAccessList(Wide(target)));
  const std::string wanted = AccessList(Wide(target));
  File temp(files, files.CreateNew(copy.c_str()));
  ASSERT_TRUE(temp.IsOpen());
  // If both lists were equal from the start, the comparison after the copy would prove nothing.
  ASSERT_NE(AccessList(Wide(copy)), wanted) << "the new file has that access list already";
  // While the new file is open without sharing, as the store holds it.
  EXPECT_TRUE(files.CopyAccessRights(target.c_str(), copy.c_str()));
  EXPECT_EQ(AccessList(Wide(copy)), wanted);
  EXPECT_TRUE(temp.WriteAll("x", 1));
  // The file must be closed before the rename, because it was opened without sharing.
  temp.Close();
  EXPECT_TRUE(files.Replace(target.c_str(), copy.c_str()));
  // A renamed file keeps its own access list, which is why the rights are copied to it before the
  // replacement.
  EXPECT_EQ(AccessList(Wide(target)), wanted);
  // No file to take them from: nothing to copy, and no failure.
  EXPECT_TRUE(files.CopyAccessRights(TempPath(L"kv_port_none.rfd").c_str(), target.c_str()));
  EXPECT_EQ(AccessList(Wide(target)), wanted);
  files.Delete(target.c_str());
}

TEST(Win32CodePage, AnsiConversionsCutWithoutOverrun) {
  CodePagePort& cp = Win32Ansi();
  // The expected bytes hold only for Windows-1252, and the port uses whatever code page the system
  // has.
  if (GetACP() != 1252) GTEST_SKIP() << "ANSI code page " << GetACP();
  char16_t w[8];
  EXPECT_EQ(cp.ToUtf16("S\xE3o \x80", -1, w, 8), 5);
  EXPECT_EQ(std::u16string(w), u"São €");
  // The capacity of 4 leaves three letters after the terminator is counted.
  EXPECT_EQ(cp.ToUtf16("abcdefghij", -1, w, 4), 3);
  EXPECT_EQ(std::u16string(w), u"abc");
  char a[8];
  EXPECT_EQ(cp.ToAnsi(u"Ação", -1, a, 8), 4);
  EXPECT_STREQ(a, "A\xE7\xE3o");
  // Both limits apply: the length takes "abcde", then the capacity cuts it to three letters.
  EXPECT_EQ(cp.ToAnsi(u"abcdefghij", 5, a, 4), 3);
  EXPECT_STREQ(a, "abc");
}

TEST(Win32Clock, AgreesWithTheSystem) {
  ClockPort& clock = Win32Time();
  const TimeOfDay t = clock.LocalTimeOfDay();
  EXPECT_LT(t.hour, 24);
  EXPECT_GT(clock.SecondsSince1970(), 1700000000);
}

}  // namespace
