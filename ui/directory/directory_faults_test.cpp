// Every write path under injected file faults: the Nth file call fails (once, or every call
// from N on), a write falls short, the final replace fails. Whatever happens, the directory
// file afterwards holds exactly its old or its new content, and no temporary file is left.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "ui/directory/directory_test_support.h"

namespace {

struct WritePath {
  const char* name;
  std::string file;          // the file that must stay whole
  bool mayStayMissing;       // a destination that did not exist before
  bool appends;              // changes the file in place (no replace step)
  std::function<int()> run;  // 0 on success
};

class FaultSweepTest : public DirectoryTest {
 protected:
  // Two windows of entries, with the entries that the paths change at both ends.
  std::string Before() const {
    std::vector<std::string> records = {IndividualBytes("Ana", "11"),
                                        GroupBytes("G1", {"Ana", "11", "Bia", "22"})};
    for (int i = 0; i < 400; ++i) {
      records.push_back(IndividualBytes("Pessoa " + std::to_string(i), std::to_string(9000 + i)));
    }
    records.push_back(IndividualBytes("Bia", "22"));
    records.push_back(GroupBytes("G2", {"Ana", "11"}));
    return Directory(records);
  }

  void Prepare() {
    files_.Reset();
    Write("old.RFD", std::string(kTag0000) +
                         "{A [1]}\r\n2\r\nX|1|||||0|0||0|0|||\r\n"
                         "x|1|||||0|0||0|0|||\r\n{B}\n1\nX|1|||||0|0||0|0|||\n");
    Write("RFD.INI", "antigo\n");
    UseDirectory("d.RFD", Before());
    if (existingDestination_) {
      Write("new.RFD", "destino anterior");
    } else {
      std::remove((dir_ + "/new.RFD").c_str());
    }
    files_.Reset();
  }

  std::vector<WritePath> Paths() {
    std::vector<WritePath> paths = {
        {"append", "d.RFD", false, true,
         [this] {
           return store_.WriteIndividualEntry(nullptr, Recipient("Caio", "33"), Details(), 0);
         }},
        {"change mode 1", "d.RFD", false, false,
         [this] {
           return store_.WriteIndividualEntry(u"Ana <11>", Recipient("Ana", "11"), Details(u"Nova"),
                                              1);
         }},
        {"change mode 2", "d.RFD", false, false,
         [this] {
           return store_.WriteIndividualEntry(u"Ana <11>", Recipient("Ana Paula", "12"), Details(),
                                              2);
         }},
        {"group append", "d.RFD", false, true, [this] { return WriteGroup(nullptr, 0); }},
        {"group change", "d.RFD", false, false, [this] { return WriteGroup(u"[G1]", 1); }},
        {"delete individual", "d.RFD", false, false,
         [this] { return store_.DeleteDirectoryEntry(u"Bia <22>", 1); }},
        {"delete group", "d.RFD", false, false,
         [this] { return store_.DeleteDirectoryEntry(u"[G2]", 2); }},
        {"conversion", "new.RFD", true, false,
         [this] {
           MemoryEntryList scratch;
           return store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                             DIR_OLD_0000, scratch);
         }},
        {"line file", "RFD.INI", false, false,
         [this] {
           return store_.WriteLineFile(Path("RFD.INI").c_str(), "C:\\WINNT\\A.RFD") ? 0 : 3;
         }},
    };
    return paths;
  }

  int WriteGroup(const char16_t* old, int mode) {
    GroupRecordBuffer group;
    const std::u16string members[] = {u"Bia <22>", u"Caio <33>"};
    if (!group.Build(cp_, u"G1", members, 2)) return DIR_NO_MEMORY;
    return store_.WriteGroupEntry(old, group.Data(), group.Length(), mode);
  }

  // The state after a faulty run: the file whole (old or new), no temporary file.
  void Check(const WritePath& p, int status, const std::string& before, const std::string& after,
             const std::string& what) {
    const bool exists = Exists(p.file);
    if (status == 0) {
      EXPECT_TRUE(exists) << what;
      EXPECT_EQ(Read(p.file), after) << what;
    } else if (exists) {
      EXPECT_EQ(Read(p.file), before) << what;
    } else {
      EXPECT_TRUE(p.mayStayMissing && before.empty()) << what << ": file lost";
    }
    EXPECT_EQ(Read("old.RFD").substr(0, 34), kTag0000) << what;
    for (const std::string& f : Files()) {
      EXPECT_FALSE(IsTemporaryName(f)) << what << ": " << f << " left behind";
    }
  }

  void Sweep(bool existingDestination) {
    existingDestination_ = existingDestination;
    for (WritePath& p : Paths()) {
      Prepare();
      const std::string before = Exists(p.file) ? Read(p.file) : "";
      ASSERT_EQ(p.run(), 0) << p.name;
      const std::string after = Read(p.file);
      ASSERT_NE(after, before) << p.name;

      for (int kind = 0; kind < 3; ++kind) {
        const char* kinds[] = {"fail once", "fail from", "short write"};
        for (int n = 1;; ++n) {
          ASSERT_LT(n, 500) << p.name << " never completed";
          Prepare();
          if (kind == 0) files_.FailOnce(n);
          if (kind == 1) files_.FailFrom(n);
          if (kind == 2) files_.ShortWriteAt(n);
          const int status = p.run();
          const int calls = files_.Calls();
          files_.Reset();
          Check(p, status, before, after,
                std::string(p.name) + ", " + kinds[kind] + " at call " + std::to_string(n));
          if (calls < n) {  // call n never came: the operation ran to its end without a fault
            EXPECT_EQ(status, 0) << p.name;
            break;
          }
        }
      }
      if (p.appends) continue;
      Prepare();
      files_.FailReplace(true);
      const int status = p.run();
      files_.Reset();
      EXPECT_NE(status, 0) << p.name << ": a failed replace reported as success";
      Check(p, status, before, after, std::string(p.name) + ", failed replace");
    }
  }

  bool existingDestination_ = false;
};

TEST_F(FaultSweepTest, EveryWritePathKeepsTheFileWhole) { Sweep(false); }

TEST_F(FaultSweepTest, ConversionOverAnExistingFileKeepsItWhole) { Sweep(true); }

TEST_F(FaultSweepTest, DamagedDefaultIsNeverLost) {
  // Locating with a damaged default file renames it aside and creates an empty one; under
  // any fault its bytes stay in the default file or in the backup, and the user is told
  // where they are.
  const std::string damaged = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2O00\n" + IndividualBytes("Ana", "11");
  for (int kind = 0; kind < 3; ++kind) {
    const char* kinds[] = {"fail once", "fail from", "short write"};
    for (int n = 1;; ++n) {
      ASSERT_LT(n, 200) << "locating never completed";
      for (const std::string& f : Files()) std::remove((dir_ + "/" + f).c_str());
      Write("DEFAULT.RFD", damaged);
      files_.Reset();
      if (kind == 0) files_.FailOnce(n);
      if (kind == 1) files_.FailFrom(n);
      if (kind == 2) files_.ShortWriteAt(n);
      RecordingOffer offer;
      const int result = store_.LocateCurrentDirectory(U16(dir_), offer);
      const int calls = files_.Calls();
      files_.Reset();
      const std::string what = std::string(kinds[kind]) + " at call " + std::to_string(n);
      if (Exists("DEFAULT.BAK")) {
        EXPECT_EQ(Read("DEFAULT.BAK"), damaged) << what;
        ASSERT_EQ(offer.moved.size(), 1u) << what << ": the user was not told";
        EXPECT_EQ(offer.moved[0].second, Path("DEFAULT.BAK")) << what;
        if (Exists("DEFAULT.RFD")) {
          EXPECT_EQ(Read("DEFAULT.RFD"), Directory({})) << what;
        }
      } else {
        EXPECT_EQ(Read("DEFAULT.RFD"), damaged) << what;
        EXPECT_TRUE(offer.moved.empty()) << what;
      }
      for (const std::string& f : Files()) {
        EXPECT_FALSE(IsTemporaryName(f)) << what << ": " << f << " left behind";
      }
      if (calls < n) {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(Read("DEFAULT.RFD"), Directory({}));
        break;
      }
    }
  }
}

TEST_F(FaultSweepTest, DiskFullWhileAppendingLeavesNoPartialRecord) {
  Prepare();
  const std::string before = Read("d.RFD");
  for (int n = 1; n < 40; ++n) {
    Prepare();
    files_.ShortWriteAt(n);
    const int status = store_.WriteIndividualEntry(nullptr, Recipient("Caio", "33"), Details(), 0);
    const int failures = files_.Failures();
    const int calls = files_.Calls();
    files_.Reset();
    if (calls < n) break;         // the operation made fewer calls: all of them were tried
    if (failures == 0) continue;  // call n was no write
    EXPECT_EQ(status, DIR_WRITE_FAILED);
    EXPECT_EQ(Read("d.RFD"), before) << "short write at call " << n;
  }
}

}  // namespace
