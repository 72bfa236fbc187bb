// The temporary copies that replace a directory file (and the remembered-path file): each is
// a new file made by the store, never a file that was already there, and it has the access
// rights of the file it replaces. What a killed operation left behind does not pile up or
// stop the next operation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "ui/directory/directory_test_support.h"

namespace {

struct ReplacingPath {
  const char* name;
  std::string target;     // the file that is replaced
  std::string temporary;  // its first temporary name
  std::function<int()> run;
};

class TemporaryFileTest : public DirectoryTest {
 protected:
  void Prepare() {
    for (const std::string& f : Files()) std::system(("rm -rf '" + dir_ + "/" + f + "'").c_str());
    files_.Reset();
    Write("old.RFD", std::string(kTag0000) + "{A [1]}\r\n1\r\nX|1|||||0|0||0|0|||\r\n");
    Write("RFD.INI", "antigo\n");
    UseDirectory("d.RFD", Directory({IndividualBytes("Ana", "11"), GroupBytes("G1", {"Ana", "11"}),
                                     IndividualBytes("Bia", "22")}));
    Write("new.RFD", "destino anterior");
    for (const char* f : {"d.RFD", "new.RFD", "RFD.INI"}) {
      ASSERT_EQ(::chmod((dir_ + "/" + f).c_str(), 0640), 0);
    }
  }

  std::vector<ReplacingPath> Paths() {
    return {
        {"change", "d.RFD", "d.TMP",
         [this] {
           return store_.WriteIndividualEntry(u"Ana <11>", Recipient("Ana", "11"), Details(u"Nova"),
                                              1);
         }},
        {"delete", "d.RFD", "d.TMP", [this] { return store_.DeleteDirectoryEntry(u"[G1]", 2); }},
        {"conversion", "new.RFD", "new.TMP",
         [this] {
           MemoryEntryList scratch;
           return store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                             DIR_OLD_0000, scratch);
         }},
        {"line file", "RFD.INI", "RFD.INI.NEW",
         [this] { return store_.WriteLineFile(Path("RFD.INI").c_str(), "C:\\A.RFD") ? 0 : 3; }},
    };
  }

  struct stat Stat(const std::string& name) const {
    struct stat st {};
    EXPECT_EQ(::lstat((dir_ + "/" + name).c_str(), &st), 0) << name;
    return st;
  }

  // The content a run gives without anything in the way.
  std::string CleanResult(const ReplacingPath& p) {
    Prepare();
    EXPECT_EQ(p.run(), 0) << p.name;
    return Read(p.target);
  }

  void ExpectNoTemporaryFile(const std::string& what) {
    for (const std::string& f : Files()) {
      EXPECT_FALSE(IsTemporaryName(f)) << what << ": " << f << " left behind";
    }
  }
};

TEST_F(TemporaryFileTest, TheNewFileKeepsTheAccessRightsOfTheOneItReplaces) {
  for (const ReplacingPath& p : Paths()) {
    CleanResult(p);
    EXPECT_EQ(Stat(p.target).st_mode & 07777, 0640u) << p.name;
    ASSERT_EQ(::chmod((dir_ + "/" + p.target).c_str(), 0604), 0);
    EXPECT_EQ(p.run(), 0) << p.name;
    EXPECT_EQ(Stat(p.target).st_mode & 07777, 0604u) << p.name;
    ExpectNoTemporaryFile(p.name);
  }
}

TEST_F(TemporaryFileTest, AFilePutInTheTemporaryNameNeverBecomesTheDirectory) {
  for (const ReplacingPath& p : Paths()) {
    const std::string expected = CleanResult(p);
    Prepare();
    // Another user's file, open to everyone, of which that user keeps a second name.
    Write(p.temporary, "planted");
    ASSERT_EQ(::chmod((dir_ + "/" + p.temporary).c_str(), 0666), 0);
    ASSERT_EQ(::link((dir_ + "/" + p.temporary).c_str(), (dir_ + "/spy").c_str()), 0);
    EXPECT_EQ(p.run(), 0) << p.name;
    EXPECT_EQ(Read(p.target), expected) << p.name;
    EXPECT_NE(Stat(p.target).st_ino, Stat("spy").st_ino) << p.name << ": the planted file is used";
    EXPECT_EQ(Read("spy"), "planted") << p.name;
    EXPECT_EQ(Stat(p.target).st_mode & 07777, 0640u) << p.name;
    ExpectNoTemporaryFile(p.name);
  }
}

TEST_F(TemporaryFileTest, ALinkInTheTemporaryNameIsNotFollowed) {
  for (const ReplacingPath& p : Paths()) {
    const std::string expected = CleanResult(p);
    Prepare();
    ASSERT_EQ(::symlink((dir_ + "/victim").c_str(), (dir_ + "/" + p.temporary).c_str()), 0);
    EXPECT_EQ(p.run(), 0) << p.name;
    EXPECT_FALSE(Exists("victim")) << p.name;
    EXPECT_TRUE(S_ISREG(Stat(p.target).st_mode)) << p.name;
    EXPECT_EQ(Read(p.target), expected) << p.name;
  }
}

TEST_F(TemporaryFileTest, LeftoversOfAKilledOperationDoNotPileUp) {
  for (const ReplacingPath& p : Paths()) {
    const std::string expected = CleanResult(p);
    Prepare();
    const std::vector<std::string> before = Files();
    for (int i = 0; i < 12; ++i) {
      // What an operation killed half-way leaves: a part of a copy, maybe read-only.
      Write(p.temporary, std::string(kTag2000) + "\n\x01Meio");
      if (i % 2 == 1) {
        ASSERT_EQ(::chmod((dir_ + "/" + p.temporary).c_str(), 0444), 0);
      }
      EXPECT_EQ(p.run(), 0) << p.name << ", run " << i;
    }
    EXPECT_EQ(Files(), before) << p.name;
    EXPECT_EQ(Read(p.target), expected) << p.name;
  }
}

TEST_F(TemporaryFileTest, ANameThatCannotBeFreedIsPassedOver) {
  for (const ReplacingPath& p : Paths()) {
    const std::string expected = CleanResult(p);
    Prepare();
    // A folder of that name with a file in it cannot be removed as a leftover can.
    const std::string base = p.temporary.substr(0, p.temporary.size() - 1);
    ASSERT_EQ(::mkdir((dir_ + "/" + p.temporary).c_str(), 0755), 0);
    Write(p.temporary + "/x", "x");
    EXPECT_EQ(p.run(), 0) << p.name;
    EXPECT_EQ(Read(p.target), expected) << p.name;
    EXPECT_TRUE(S_ISDIR(Stat(p.temporary).st_mode)) << p.name;
    EXPECT_FALSE(Exists(base + "1")) << p.name;

    // With every name taken the operation fails and the file stays as it was.
    Prepare();
    const std::string before = Read(p.target);
    for (const std::string& name : {p.temporary, base + "1", base + "2", base + "3", base + "4"}) {
      ASSERT_EQ(::mkdir((dir_ + "/" + name).c_str(), 0755), 0);
      Write(name + "/x", "x");
    }
    EXPECT_EQ(p.run(), DIR_WRITE_FAILED) << p.name;
    EXPECT_EQ(Read(p.target), before) << p.name;
    EXPECT_FALSE(Exists(base + "5")) << p.name;
  }
}

}  // namespace
