/*
 * Exercises the directory store against actual files in a folder that plays the Windows directory.
 * A typical test builds file content from record bytes, makes that file current, runs an
 * operation, and then compares the status and often the complete file content, since most promises
 * of the store concern what stays unchanged. The locating tests drive the remembered path in
 * RFD.INI, the default file and the conversion offer instead, with a recording offer that shows
 * what the user would be told. Folder listings are compared as well, so that a temporary file left
 * behind makes a test fail. Statements within a test often build on the file state left by the
 * ones before them, so their order matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_test_support.h"

namespace {

// A directory without records is the tag line alone. It serves both as valid input and as the
// exact content expected of a newly created default file.
const std::string kEmpty = Directory({});

using StoreTest = DirectoryTest;

TEST_F(StoreTest, FileCheckByNameAndTag) {
  struct Case {
    const char* name;
    std::string content;
    int status;
  } cases[] = {
      {"a.RFD", kEmpty, DIR_OK},
      {"b.rfd", kEmpty, DIR_OK},
      {"c.Rfd", Directory({IndividualBytes("Vendas", "123")}), DIR_OK},
      {"d.txt", kEmpty, DIR_BAD_FORMAT},
      {"e.RFD", std::string(20, 'K'), DIR_BAD_FORMAT},
      {"f.RFD", "kota_travo_rune_fax_data_file_2000\n", DIR_BAD_FORMAT},
      {"g.RFD", std::string(kTag0000) + "{G}\r\n0\r\n", DIR_OLD_0000},
      {"h.RFD", std::string(kTag1000), DIR_OLD_1000},
  };
  for (const Case& c : cases) {
    Write(c.name, c.content);
    EXPECT_EQ(store_.CheckDirectoryFile(Path(c.name).c_str()), c.status) << c.name;
  }
  // The name passes the extension rule, so the failure comes from opening the file: status 1, not
  // the bad-format status 5.
  EXPECT_EQ(store_.CheckDirectoryFile(Path("missing.RFD").c_str()), DIR_ACCESS_FAILED);
  // Four characters are the extension with no name before it, which is too short; x.RFD, with
  // five, is the shortest form accepted.
  EXPECT_EQ(HasDirectoryExtension(u".RFD"), 0);
  EXPECT_EQ(HasDirectoryExtension(u"x.RFD"), 1);
}

TEST_F(StoreTest, FirstUseCreatesTheDefaultDirectoryAndRemembersIt) {
  RecordingOffer offer;
  ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1);
  EXPECT_EQ(Read("DEFAULT.RFD"), kEmpty);
  // The length is checked as a number because the window tests further down start their offset
  // arithmetic at 35, the first byte after the tag line.
  EXPECT_EQ(Read("DEFAULT.RFD").size(), 35u);
  EXPECT_EQ(Read("RFD.INI"), dir_ + "\\DEFAULT.RFD\n");
  EXPECT_EQ(store_.CurrentPath(), Path("DEFAULT.RFD"));
  EXPECT_EQ(store_.TemporaryPath(), Path("DEFAULT.TMP"));
  // The import folder is the first three characters of the Windows directory, the length of a
  // drive root such as C:\.
  EXPECT_EQ(store_.ImportFolder(), U16(dir_.substr(0, 3)));
  EXPECT_EQ(store_.VerifyCurrentDirectory(), DIR_OK);
  EXPECT_TRUE(Listed().empty());
  EXPECT_TRUE(offer.offers.empty());
  // The exact listing also proves that neither creating the default file nor writing RFD.INI left
  // a temporary file in the folder.
  EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.RFD", "RFD.INI"}));
}

// The remembered path is the first line without its line end and trailing blanks, while blanks
// inside it belong to the name. A line without a line end is refused even though mine.RFD exists,
// and so is an existing file without the .RFD extension; both lead to the default directory.
TEST_F(StoreTest, RememberedPathRules) {
  Write("mine.RFD", Directory({IndividualBytes("Vendas", "123")}));
  Write("my dir.RFD", kEmpty);
  ::mkdir((dir_ + "/Documents and Settings").c_str(), 0755);
  Write("Documents and Settings/Fax da Sala 2.RFD", kEmpty);
  struct Case {
    const char* what;
    std::string ini;
    std::string current;
  } cases[] = {
      {"valid file", dir_ + "\\mine.RFD\n", "mine.RFD"},
      {"stale file", dir_ + "\\gone.RFD\n", "DEFAULT.RFD"},
      {"blank in the name", dir_ + "\\my dir.RFD\n", "my dir.RFD"},
      {"blanks in the folder and name", dir_ + "\\Documents and Settings\\Fax da Sala 2.RFD\n",
       "Documents and Settings\\Fax da Sala 2.RFD"},
      {"carriage return and line feed", dir_ + "\\my dir.RFD\r\n", "my dir.RFD"},
      {"blanks before the line end", dir_ + "\\mine.RFD  \n", "mine.RFD"},
      {"only the first line", dir_ + "\\mine.RFD\n" + dir_ + "\\my dir.RFD\n", "mine.RFD"},
      {"no line end", dir_ + "\\mine.RFD", "DEFAULT.RFD"},
      {"not a directory", dir_ + "\\RFD.INI\n", "DEFAULT.RFD"},
  };
  for (const Case& c : cases) {
    Write("RFD.INI", c.ini);
    RecordingOffer offer;
    ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1) << c.what;
    EXPECT_EQ(store_.CurrentPath(), Path(c.current)) << c.what;
    // Locating writes the chosen path back in its plain form, so an entry with trailing blanks or
    // a carriage return comes out as the path and one line feed, and a path that could not be used
    // is replaced by the default one.
    EXPECT_EQ(Read("RFD.INI"), dir_ + "\\" + c.current + "\n") << c.what;
    EXPECT_TRUE(offer.offers.empty());
  }
}

TEST_F(StoreTest, EveryRememberedPathWrittenReadsBackTheSame) {
  // What the store writes (the path in ANSI and a line feed) names the same file when read.
  struct Name {
    // The same name in two encodings: the single-byte text stored in RFD.INI and the UTF-8 name
    // under which the test creates the file. For é these are the byte E9 and the bytes C3 A9, so a
    // wrong conversion would name a file that does not exist.
    std::string ansi, native;
  } names[] = {{"mine.RFD", "mine.RFD"},
               {"my dir.RFD", "my dir.RFD"},
               {"Jos\xE9 Concei\xE7\xE3o.RFD", "Jos\xC3\xA9 Concei\xC3\xA7\xC3\xA3o.RFD"},
               {"a  b .x.RFD", "a  b .x.RFD"},
               {"DEFAULT.RFD", "DEFAULT.RFD"}};
  for (const Name& name : names) {
    Write(name.native, kEmpty);
    const std::string line = dir_ + "\\" + name.ansi;
    // The line is passed without a line feed because WriteLineFile adds it. Without one, the
    // remembered path would be refused on reading.
    ASSERT_TRUE(store_.WriteLineFile(U16(dir_ + "\\RFD.INI").c_str(), line));
    RecordingOffer offer;
    ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1) << name.ansi;
    char16_t expected[kMaxPath + 1];
    cp_.ToUtf16(line.c_str(), -1, expected, kMaxPath + 1);
    EXPECT_EQ(store_.CurrentPath(), std::u16string(expected)) << name.ansi;
    // Locating has written the path again by now, so equal bytes show that the conversion to
    // UTF-16 and back loses nothing.
    EXPECT_EQ(Read("RFD.INI"), line + "\n") << name.ansi;
  }
}

// A default file of one or more directory entries, with one of its tag bytes damaged.
std::string DamagedDirectory() {
  // With names of 9 to 11 characters and four-digit numbers, 540 records come to more than 19,000
  // bytes, which is longer than one 16,384-byte window.
  std::vector<std::string> records;
  for (int i = 0; i < 540; ++i) {
    records.push_back(IndividualBytes("Cliente " + std::to_string(i), std::to_string(5500 + i)));
  }
  std::string bytes = Directory(records);
  // Index 7 lies within the tag, and flipping bit 0x20 of a letter changes its case. The file
  // keeps its length and all its records, yet it no longer counts as a directory file.
  bytes[7] ^= 0x20;
  return bytes;
}

// Whatever is wrong with the default file, its bytes must survive under the backup name while an
// empty directory takes its place. The cases include a read-only file, which must still be
// renamed, and files too short to hold a tag.
TEST_F(StoreTest, DamagedDefaultIsKeptAsideAndTheUserTold) {
  const std::string damaged = DamagedDirectory();
  ASSERT_GT(damaged.size(), 19000u);
  struct Case {
    const char* what;
    std::string content;
    bool readOnly;
  } cases[] = {
      {"one damaged tag byte", damaged, false},
      {"another program's file, read-only", "SOME_OTHER_PROGRAM_DATA_FILE_TAG_XX\nrest", true},
      {"shorter than the tag", "KOTA_TRAVO", false},
      {"empty", "", false},
  };
  for (const Case& c : cases) {
    // The folder is emptied before each case. Otherwise DEFAULT.BAK from the previous case would
    // be taken, and the file would go to DEFAULT1.BAK.
    for (const std::string& f : Files()) ::unlink((dir_ + "/" + f).c_str());
    Write("DEFAULT.RFD", c.content);
    if (c.readOnly) {
      ASSERT_EQ(::chmod((dir_ + "/DEFAULT.RFD").c_str(), 0444), 0);
    }
    RecordingOffer offer;
    ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1) << c.what;
    EXPECT_EQ(store_.CurrentPath(), Path("DEFAULT.RFD")) << c.what;
    EXPECT_EQ(Read("DEFAULT.RFD"), kEmpty) << c.what;
    EXPECT_EQ(Read("DEFAULT.BAK"), c.content) << c.what;
    ASSERT_EQ(offer.moved.size(), 1u) << c.what;
    EXPECT_EQ(offer.moved[0].first, Path("DEFAULT.RFD"));
    EXPECT_EQ(offer.moved[0].second, Path("DEFAULT.BAK"));
    EXPECT_TRUE(offer.leftAlone.empty()) << c.what;
    EXPECT_EQ(Read("RFD.INI"), dir_ + "\\DEFAULT.RFD\n") << c.what;
    EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.BAK", "DEFAULT.RFD", "RFD.INI"}))
        << c.what;
  }
}

// Backups already present are never overwritten: with DEFAULT.BAK and DEFAULT1.BAK taken, the
// damaged file becomes DEFAULT2.BAK.
TEST_F(StoreTest, DamagedDefaultTakesTheFirstFreeBackupName) {
  Write("DEFAULT.BAK", "first backup");
  Write("DEFAULT1.BAK", "second backup");
  Write("DEFAULT.RFD", "damaged");
  RecordingOffer offer;
  ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1);
  EXPECT_EQ(Read("DEFAULT.BAK"), "first backup");
  EXPECT_EQ(Read("DEFAULT1.BAK"), "second backup");
  EXPECT_EQ(Read("DEFAULT2.BAK"), "damaged");
  EXPECT_EQ(Read("DEFAULT.RFD"), kEmpty);
  ASSERT_EQ(offer.moved.size(), 1u);
  EXPECT_EQ(offer.moved[0].second, Path("DEFAULT2.BAK"));

  // Every backup name taken: the file stays as it is, and no directory is current.
  Write("DEFAULT.RFD", "damaged again");
  // Together with DEFAULT.BAK and DEFAULT1.BAK this fills the names up to DEFAULT99.BAK, 100 in
  // all. The store must then give up instead of replacing one of them.
  for (int i = 2; i < 100; ++i) Write("DEFAULT" + std::to_string(i) + ".BAK", "old");
  // This line names no .RFD file, so locating goes on to the default file. It must still be there
  // afterwards, because a path is remembered only when a directory becomes current.
  Write("RFD.INI", "remembered\n");
  const std::vector<std::string> before = Files();
  RecordingOffer full;
  EXPECT_EQ(store_.LocateCurrentDirectory(U16(dir_), full), 0);
  EXPECT_EQ(Read("DEFAULT.RFD"), "damaged again");
  EXPECT_EQ(Read("RFD.INI"), "remembered\n");
  EXPECT_EQ(Files(), before);
  EXPECT_TRUE(full.moved.empty());
  EXPECT_EQ(full.leftAlone,
            (std::vector<std::pair<std::u16string, int>>{{Path("DEFAULT.RFD"), DIR_BAD_FORMAT}}));
}

TEST_F(StoreTest, BusyDefaultGivesTheAccessErrorAndChangesNothing) {
  const std::string entries = Directory({IndividualBytes("Vendas", "123")});
  // A sound and a damaged default file must be treated alike while they are held: the content
  // cannot be read, so nothing may be concluded from it, and in particular the file may not be
  // moved aside as damaged.
  for (const std::string& content : {entries, DamagedDirectory()}) {
    Write("DEFAULT.RFD", content);
    // The remembered file does not exist, which sends locating to the default file. The same line
    // must be unchanged after the failure.
    Write("RFD.INI", dir_ + "\\gone.RFD\n");
    {
      // Another program holds the file open without sharing.
      File held(native_, native_.OpenExisting(Path("DEFAULT.RFD").c_str()));
      ASSERT_TRUE(held.IsOpen());
      RecordingOffer offer;
      EXPECT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 0);
      EXPECT_EQ(
          offer.leftAlone,
          (std::vector<std::pair<std::u16string, int>>{{Path("DEFAULT.RFD"), DIR_ACCESS_FAILED}}));
      EXPECT_TRUE(offer.moved.empty());
      EXPECT_EQ(Read("DEFAULT.RFD"), content);
      EXPECT_EQ(Read("RFD.INI"), dir_ + "\\gone.RFD\n");
      EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.RFD", "RFD.INI"}));
    }
    // Once the other program lets go, the file is used (or kept aside) as always.
    RecordingOffer offer;
    ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 1);
    EXPECT_TRUE(offer.leftAlone.empty());
    // The sound file stays in place and the damaged one is moved to DEFAULT.BAK; the recorded
    // moves tell which name to read. The backup is removed afterwards so that the next round finds
    // that name free.
    EXPECT_EQ(Read(offer.moved.empty() ? "DEFAULT.RFD" : "DEFAULT.BAK"), content);
    ::unlink((dir_ + "/DEFAULT.BAK").c_str());
  }
}

TEST_F(StoreTest, OldRememberedFileIsOfferedForConversion) {
  const std::string old = std::string(kTag0000) + "{G}\r\n0\r\n";
  Write("old.RFD", old);
  Write("RFD.INI", dir_ + "\\old.RFD\n");
  // The accepting offer below names this file as the result of the conversion, so it is a valid
  // version-2000 directory before the store is told of it.
  Write("new.RFD", kEmpty);

  RecordingOffer declined;
  // Declining is no failure here: the default directory is created and becomes current, so the
  // result is still 1.
  ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), declined), 1);
  ASSERT_EQ(declined.offers.size(), 1u);
  EXPECT_EQ(declined.offers[0].first, Path("old.RFD"));
  EXPECT_EQ(declined.offers[0].second, DIR_OLD_0000);
  EXPECT_EQ(store_.CurrentPath(), Path("DEFAULT.RFD"));

  // The declined run has made DEFAULT.RFD the remembered path, so the old file must be entered
  // again to be offered a second time.
  Write("RFD.INI", dir_ + "\\old.RFD\n");
  RecordingOffer accepted;
  accepted.answer = 1;
  accepted.convertedPath = Path("new.RFD");
  ASSERT_EQ(store_.LocateCurrentDirectory(U16(dir_), accepted), 1);
  EXPECT_EQ(store_.CurrentPath(), Path("new.RFD"));
  EXPECT_EQ(Read("RFD.INI"), dir_ + "\\new.RFD\n");
  // Locating only passes the old file to the offer; its content stays the same even when the offer
  // is accepted.
  EXPECT_EQ(Read("old.RFD"), old);
}

// When the old file is the default file itself, nothing is left to fall back on after a refusal.
// The result is 0, and the old file is neither replaced by an empty directory nor renamed.
TEST_F(StoreTest, DeclinedOldDefaultLeavesNoDirectory) {
  const std::string old = std::string(kTag1000) + "\x01G\x02\n0\n";
  Write("DEFAULT.RFD", old);
  Write("RFD.INI", dir_ + "\\default.rfd\n");  // the remembered file is the default one
  RecordingOffer offer;
  EXPECT_EQ(store_.LocateCurrentDirectory(U16(dir_), offer), 0);
  EXPECT_EQ(offer.offers.size(), 1u);  // asked once, not again for the default
  EXPECT_EQ(Read("DEFAULT.RFD"), old);

  // With nothing remembered, the offer must come from the step that handles the default file,
  // again exactly once.
  Write("RFD.INI", "");
  RecordingOffer again;
  EXPECT_EQ(store_.LocateCurrentDirectory(U16(dir_), again), 0);
  ASSERT_EQ(again.offers.size(), 1u);
  EXPECT_EQ(again.offers[0].second, DIR_OLD_1000);
  EXPECT_EQ(Read("DEFAULT.RFD"), old);
}

// The file is rewritten under the same name, so the store keeps its current path while the content
// changes. An old format is reported as 5 here, not as 6, and a missing file as 4, not as the 1
// that the file check gives.
TEST_F(StoreTest, VerifyReportsWhatIsWrong) {
  UseDirectory("d.RFD", kEmpty);
  EXPECT_EQ(store_.VerifyCurrentDirectory(), DIR_OK);
  Write("d.RFD", "");
  EXPECT_EQ(store_.VerifyCurrentDirectory(), DIR_BAD_FORMAT);
  Write("d.RFD", std::string(kTag0000));
  EXPECT_EQ(store_.VerifyCurrentDirectory(), DIR_BAD_FORMAT);
  ::unlink((dir_ + "/d.RFD").c_str());
  EXPECT_EQ(store_.VerifyCurrentDirectory(), DIR_NOT_FOUND);
}

TEST_F(StoreTest, ListsEveryEntryInFileOrderWithItsKind) {
  // The literals are split after the framing bytes because a hexadecimal escape takes in all
  // hexadecimal digits that follow: \x01 directly before the C of Cortado would become a different
  // character.
  UseDirectory("d.RFD", Directory({IndividualBytes("Vendas", "123"), GroupBytes("Matriz", {}),
                                   IndividualBytes("Matriz", "456"), IndividualBytes("", "789")}) +
                            "\x01"
                            "Cortado\x03"
                            "1");  // a cut record at the end is ignored
  MemoryEntryList list;
  ASSERT_EQ(store_.ListDirectoryEntries(list), ListResult::kDone);
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_EQ(list.items[0].display, u"Vendas <123>");
  EXPECT_EQ(list.items[0].kind, 1);
  EXPECT_EQ(list.items[1].display, u"[Matriz]");
  EXPECT_EQ(list.items[1].kind, 2);
  EXPECT_EQ(list.items[2].display, u"Matriz <456>");
  // An empty name is allowed; the display string then begins with the blank before the number.
  EXPECT_EQ(list.items[3].display, u" <789>");
}

TEST_F(StoreTest, ReadsAnIndividualByItsKeyIgnoringCase) {
  FaxRecipient r = Recipient("Vendas", "123");
  r.commMode = 2;
  std::strcpy(r.fCode, "77");
  UseDirectory("d.RFD", kEmpty);
  // This record has the same name and stands first in the file. A search by name alone would
  // return it, so the read below shows that the number is part of the key.
  ASSERT_EQ(store_.WriteIndividualEntry(nullptr, Recipient("Vendas", "999"), Details(), 0), 0);
  ASSERT_EQ(store_.WriteIndividualEntry(nullptr, r, Details(u"Acme Ltda"), 0), 0);

  FaxRecipient out{};
  // Speed dial and state are not taken from the file. The values 5 and 9 set here must still be
  // there after a successful read.
  out.speedDial = 5;
  FaxRecipientInfo info{};
  info.state = 9;
  ASSERT_EQ(store_.ReadIndividualEntry(u"VENDAS <123>", out, info), DIR_OK);
  EXPECT_EQ(out.commMode, 2);
  EXPECT_STREQ(out.fCode, "77");
  EXPECT_EQ(out.speedDial, 5);
  EXPECT_EQ(info.state, 9);
  EXPECT_EQ(std::u16string(info.company), u"Acme Ltda");
  EXPECT_EQ(store_.ReadIndividualEntry(u"Vendas <124>", out, info), DIR_NOT_FOUND);
  // Brackets mark the display string of a group, so this must not match the individual of that
  // name.
  EXPECT_EQ(store_.ReadIndividualEntry(u"[Vendas]", out, info), DIR_NOT_FOUND);
}

// The same cause has different codes: a file held elsewhere gives status 1 from reading, writing
// and deleting, but kMissing from listing. A file in an old format is refused before any entry is
// looked for, even one to be deleted.
TEST_F(StoreTest, StatusForInaccessibleAndInvalidFiles) {
  UseDirectory("d.RFD", Directory({IndividualBytes("Vendas", "123")}));
  FaxRecipient r{};
  FaxRecipientInfo info{};
  {
    File holder(native_, native_.OpenExisting(Path("d.RFD").c_str()));  // in use elsewhere
    ASSERT_TRUE(holder.IsOpen());
    EXPECT_EQ(store_.ReadIndividualEntry(u"Vendas <123>", r, info), DIR_ACCESS_FAILED);
    EXPECT_EQ(store_.WriteIndividualEntry(nullptr, Recipient("A", "1"), Details(), 0),
              DIR_ACCESS_FAILED);
    EXPECT_EQ(store_.DeleteDirectoryEntry(u"Vendas <123>", 1), DIR_ACCESS_FAILED);
    MemoryEntryList list;
    EXPECT_EQ(store_.ListDirectoryEntries(list), ListResult::kMissing);
  }
  Write("d.RFD", std::string(kTag1000) + "\n");
  EXPECT_EQ(store_.ReadIndividualEntry(u"Vendas <123>", r, info), DIR_BAD_FORMAT);
  EXPECT_EQ(store_.DeleteDirectoryEntry(u"Vendas <123>", 1), DIR_BAD_FORMAT);
  MemoryEntryList list;
  EXPECT_EQ(store_.ListDirectoryEntries(list), ListResult::kBadFormat);
}

TEST_F(StoreTest, NoMemoryForTheWindow) {
  UseDirectory("d.RFD", Directory({IndividualBytes("Vendas", "123"), GroupBytes("G", {})}));
  const std::string before = Read("d.RFD");
  // A lambda without captures converts to the plain function pointer that the store expects. From
  // here on no window buffer can be had, and even an append, which copies nothing, must report it.
  store_.SetAllocator([](size_t) -> void* { return nullptr; });
  FaxRecipient r{};
  FaxRecipientInfo info{};
  MemoryEntryList list;
  EXPECT_EQ(store_.ListDirectoryEntries(list), ListResult::kNoMemory);
  EXPECT_EQ(store_.ListGroupMembers(list, u"G", 0, nullptr, nullptr), ListResult::kNoMemory);
  EXPECT_EQ(store_.ReadIndividualEntry(u"Vendas <123>", r, info), DIR_NO_MEMORY);
  EXPECT_EQ(store_.WriteIndividualEntry(nullptr, Recipient("A", "1"), Details(), 0), DIR_NO_MEMORY);
  EXPECT_EQ(store_.DeleteDirectoryEntry(u"Vendas <123>", 1), DIR_NO_MEMORY);
  MemoryEntryList scratch;
  Write("old.RFD", std::string(kTag0000) + "{G}\n0\n");
  EXPECT_EQ(store_.ConvertOldDirectory(Path("old.RFD").c_str(), Path("new.RFD").c_str(),
                                       DIR_OLD_0000, scratch),
            DIR_NO_MEMORY);
  EXPECT_EQ(Read("d.RFD"), before);
  // A conversion that fails for lack of memory must not leave a new, empty or partial directory at
  // the destination.
  EXPECT_FALSE(Exists("new.RFD"));
}

// Records of about 100 bytes until the file is 40,000 bytes long.
std::vector<std::string> FortyThousandBytes() {
  std::vector<std::string> records;
  size_t size = 35;
  // The loop ends at 39,800 bytes or slightly more. Its records stay below 100 bytes, so there is
  // always room for the last record and a company that fills the rest.
  for (int i = 0; size + 200 < 40000; ++i) {
    // Company lengths run from 20 to 56, so record sizes vary and records do not fall into a
    // regular pattern against the window size.
    records.push_back(IndividualBytes("Pessoa " + std::to_string(i), std::to_string(5000000 + i),
                                      std::string(20 + i % 37, 'c')));
    size += records.back().size();
  }
  // The last record fills the file up to 40,000 bytes (28 bytes without its company).
  records.push_back(IndividualBytes("Ultimo", "1", std::string(40000 - size - 28, 'u')));
  return records;
}

TEST_F(StoreTest, FortyThousandByteDirectoryInThreeWindows) {
  const std::vector<std::string> records = FortyThousandBytes();
  const std::string file = Directory(records);
  ASSERT_EQ(file.size(), 40000u);
  UseDirectory("d.RFD", file);

  // Every record is found whole, wherever the window boundaries cut the file.
  const std::vector<std::u16string> listed = Listed();
  // A record lost or read twice at a window boundary would change this count.
  ASSERT_EQ(listed.size(), records.size());
  FaxRecipient r{};
  FaxRecipientInfo info{};
  size_t offset = 35;
  int cuts = 0;
  for (size_t i = 0; i + 1 < records.size(); ++i) {
    EXPECT_EQ(listed[i],
              U16("Pessoa " + std::to_string(i) + " <" + std::to_string(5000000 + i) + ">"));
    ASSERT_EQ(store_.ReadIndividualEntry(listed[i], r, info), DIR_OK) << i;
    EXPECT_EQ(std::u16string(info.company), std::u16string(20 + i % 37, u'c')) << i;
    const size_t end = offset + records[i].size();
    // Compares the window of the record's first byte with that of its last. A record in bytes
    // 16,350 to 16,419 gives 0 and 1 and counts as cut; one that ends exactly at 16,383 does not.
    if (offset / kWindowSize != (end - 1) / kWindowSize) ++cuts;  // across a boundary
    offset = end;
  }
  // The file of 40,000 bytes has boundaries at 16,384 and 32,768. Both must fall inside a record,
  // or the reads above would not have tested a cut; a change to the record sizes can upset this.
  EXPECT_EQ(cuts, 2);
  EXPECT_EQ(store_.ReadIndividualEntry(listed.back(), r, info), DIR_OK);
  const int cut2 = static_cast<int>(records.size() / 2);

  // A change copies all three windows whole.
  ASSERT_EQ(store_.DeleteDirectoryEntry(listed[cut2], 1), DIR_OK);
  std::vector<std::string> rest = records;
  rest.erase(rest.begin() + cut2);
  EXPECT_EQ(Read("d.RFD"), Directory(rest));
}

TEST_F(StoreTest, GroupLargerThanTheWindow) {
  std::vector<std::string> pairs;
  // Each pair takes about 38 bytes of text, so 500 of them exceed 16,384 bytes and the group can
  // never be held whole in one window.
  for (int i = 0; i < 500; ++i) {
    pairs.push_back("Membro numero " + std::to_string(i) + " do grupo");
    pairs.push_back("55119" + std::to_string(1000000 + i));
  }
  const std::string big = GroupBytes("Enorme", pairs);
  ASSERT_GT(big.size(), static_cast<size_t>(kWindowSize));
  UseDirectory("d.RFD",
               Directory({IndividualBytes("Antes", "1"), big, IndividualBytes("Depois", "2")}));
  const std::string before = Read("d.RFD");

  MemoryEntryList list;
  EXPECT_EQ(store_.ListDirectoryEntries(list), ListResult::kTooLong);
  ASSERT_EQ(list.items.size(), 1u);  // what was listed before it stays
  EXPECT_EQ(list.items[0].display, u"Antes <1>");
  MemoryEntryList members;
  EXPECT_EQ(store_.ListGroupMembers(members, u"Enorme", 0, nullptr, nullptr), ListResult::kTooLong);
  GroupRecordBuffer group;
  // The replacement has no members and is tiny. The write still fails, because the old, oversized
  // group has to be found and passed over while the file is copied.
  ASSERT_TRUE(group.Build(cp_, u"Enorme", nullptr, 0));
  EXPECT_EQ(store_.WriteGroupEntry(u"[Enorme]", group.Data(), group.Length(), 1), DIR_NO_MEMORY);
  // The individual itself is small and stands before the group, but its pairs must leave every
  // group, and that requires the large one to be read whole.
  EXPECT_EQ(store_.DeleteDirectoryEntry(u"Antes <1>", 1), DIR_NO_MEMORY);
  EXPECT_EQ(Read("d.RFD"), before);
  EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.RFD", "RFD.INI", "d.RFD"}));
  // Individuals are still read past it.
  FaxRecipient r{};
  FaxRecipientInfo info{};
  EXPECT_EQ(store_.ReadIndividualEntry(u"Depois <2>", r, info), DIR_OK);
}

TEST_F(StoreTest, AFramingByteInsideARecordStartsNoRecordOfItsOwn) {
  // A damaged group whose member text holds 0x01: every reader sees the same records, so
  // the individual deleted from the file cannot be read afterwards from inside the group.
  const std::string damaged =
      "\x02Matriz\x03R\x01"
      "Ana\x03"
      "1\x03\x04";
  // The group's fields are Matriz, then R, the byte 0x01 and Ana as one member name, then the
  // number 1. A reader that looked for 0x01 anywhere would see a second individual Ana <1> in it.
  UseDirectory("d.RFD", Directory({IndividualBytes("Ana", "1"), damaged}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Ana <1>", u"[Matriz]"}));
  EXPECT_EQ(store_.DeleteDirectoryEntry(u"Ana <1>", 1), DIR_OK);
  // The group is kept byte for byte: its member name is not Ana, so the pair does not belong to
  // the deleted individual.
  EXPECT_EQ(Read("d.RFD"), Directory({damaged}));
  FaxRecipient r{};
  FaxRecipientInfo info{};
  EXPECT_EQ(store_.ReadIndividualEntry(u"Ana <1>", r, info), DIR_NOT_FOUND);
}

// Gives the same answer to every duplicate question and records what was asked and how often the
// limit was reported.
class MemberAnswers : public MemberPrompts {
 public:
  bool AddDuplicate(const std::u16string& name, const std::u16string& fax) override {
    asked.push_back(name + u"|" + fax);
    return yes;
  }
  void LimitReached() override { ++limits; }
  bool yes = false;
  std::vector<std::u16string> asked;
  int limits = 0;
};

TEST_F(StoreTest, GroupMembersInBothSelectionModes) {
  // The group looked for comes second, and its last pair repeats its first, so duplicates arise
  // both against the list and within the group.
  UseDirectory("d.RFD", Directory({GroupBytes("Outro", {"X", "9"}),
                                   GroupBytes("Filiais", {"Sul", "1", "Norte", "2", "Sul", "1"})}));
  MemoryEntryList list;
  list.Add(u"norte <2>", 1);
  ASSERT_EQ(store_.ListGroupMembers(list, u"filiais", 0, nullptr, nullptr), ListResult::kDone);
  // One string was in the list, Sul is added, Norte matches norte with case ignored, and the
  // second Sul matches the one just added: two items.
  ASSERT_EQ(list.items.size(), 2u);  // duplicates skipped silently
  EXPECT_EQ(list.items[1].display, u"Sul <1>");

  for (bool yes : {false, true}) {
    int32_t count = 1;
    FaxRecipient slots[kMaxRecipients] = {};
    FaxRecipientInfo details[kMaxRecipients] = {};
    // Old text in the next free slot. The comparison below fails if the slot is not reset
    // completely before use.
    std::strcpy(slots[1].name, "lixo");
    WorkingSelection working{&count, slots, details};
    MemoryEntryList selected;
    selected.Add(u"Norte <2>", 1);
    MemberAnswers answers;
    answers.yes = yes;
    ASSERT_EQ(store_.ListGroupMembers(selected, u"Filiais", 1, &working, &answers),
              ListResult::kDone);
    // Answering yes adds Sul, Norte and Sul again; answering no adds just the first Sul. The
    // starting count of 1 makes that 4 or 2, and both runs ask the same two questions.
    const int added = yes ? 3 : 1;
    EXPECT_EQ(count, 1 + added);
    EXPECT_EQ(answers.asked.size(), 2u);  // Norte, then the second Sul
    EXPECT_EQ(answers.asked[0], u"Norte|2");
    EXPECT_EQ(selected.Count(), 1 + added);
    const FaxRecipient fresh = EmptyFaxRecipient();
    // The slot equals a fresh recipient to the last byte, so the member's name and number are not
    // in it; here they are found in the list string alone.
    EXPECT_EQ(std::memcmp(&slots[1], &fresh, sizeof(FaxRecipient)), 0);
    EXPECT_EQ(details[1].state, 1);
    EXPECT_EQ(answers.limits, 0);
  }
  // The group being edited: every pair in the group's order, repeats included.
  MemoryEntryList stored;
  ASSERT_EQ(store_.ListGroupMembers(stored, u"Filiais", kMembersAsStored, nullptr, nullptr),
            ListResult::kDone);
  ASSERT_EQ(stored.items.size(), 3u);
  EXPECT_EQ(stored.items[0].display, u"Sul <1>");
  EXPECT_EQ(stored.items[1].display, u"Norte <2>");
  EXPECT_EQ(stored.items[2].display, u"Sul <1>");
  // No such group: nothing added, no error.
  MemoryEntryList none;
  EXPECT_EQ(store_.ListGroupMembers(none, u"Nenhum", 0, nullptr, nullptr), ListResult::kDone);
  EXPECT_TRUE(none.items.empty());
}

// The limit is reported only when a member is actually left out. From 47, three members fit and
// the fourth brings the message; from 45, all five fit exactly; at 50 nothing is added and the
// result is kFull without a message.
TEST_F(StoreTest, GroupMembersStopAtFiftyRecipients) {
  std::vector<std::string> pairs;
  for (int i = 0; i < 5; ++i) {
    pairs.push_back("M" + std::to_string(i));
    pairs.push_back(std::to_string(i));
  }
  UseDirectory("d.RFD", Directory({GroupBytes("G", pairs)}));
  struct Case {
    int32_t start;
    int expectAdded;
    int expectLimits;
    ListResult result;
  } cases[] = {{47, 3, 1, ListResult::kDone},  // 50 reached, more follow: the message
               {45, 5, 0, ListResult::kDone},  // 50 reached by the last member: none
               {50, 0, 0, ListResult::kFull}};
  for (const Case& c : cases) {
    int32_t count = c.start;
    FaxRecipient slots[kMaxRecipients] = {};
    FaxRecipientInfo details[kMaxRecipients] = {};
    WorkingSelection working{&count, slots, details};
    // The list starts empty although the count may already be 47: the limit follows the working
    // count, not the number of strings in the list.
    MemoryEntryList selected;
    MemberAnswers answers;
    EXPECT_EQ(store_.ListGroupMembers(selected, u"G", 1, &working, &answers), c.result);
    EXPECT_EQ(count, c.start + c.expectAdded);
    EXPECT_EQ(selected.Count(), c.expectAdded);
    EXPECT_EQ(answers.limits, c.expectLimits);
  }
}

TEST_F(StoreTest, AppendChangeInModesOneAndTwoAndGroups) {
  const std::string ana = IndividualBytes("Ana", "11");
  const std::string bia = IndividualBytes("Bia", "22");
  const std::string g1 = GroupBytes("G1", {"Ana", "11", "Bia", "22"});
  // The member is written in small letters, which must not keep its pair from being changed in
  // mode 2 below.
  const std::string g2 = GroupBytes("G2", {"ana", "11"});
  UseDirectory("d.RFD", Directory({ana, g1, bia, g2}));

  // Mode 0 appends the record as it is.
  ASSERT_EQ(store_.WriteIndividualEntry(nullptr, Recipient("Caio", "33"), Details(), 0), 0);
  const std::string caio = IndividualBytes("Caio", "33");
  EXPECT_EQ(Read("d.RFD"), Directory({ana, g1, bia, g2, caio}));

  // Mode 1: the record moves to the end, the groups stay as they are.
  ASSERT_EQ(store_.WriteIndividualEntry(u"Ana <11>", Recipient("Ana", "11"), Details(u"Nova"), 1),
            0);
  const std::string ana1 = IndividualBytes("Ana", "11", "Nova");
  EXPECT_EQ(Read("d.RFD"), Directory({g1, bia, g2, caio, ana1}));

  // Mode 2: a new key; its pairs change in every group.
  ASSERT_EQ(store_.WriteIndividualEntry(u"Ana <11>", Recipient("Ana Paula", "12"), Details(), 2),
            0);
  // A changed pair keeps its place within the group, and the group keeps its place in the file;
  // the individual's own record goes to the end.
  const std::string g1b = GroupBytes("G1", {"Ana Paula", "12", "Bia", "22"});
  const std::string g2b = GroupBytes("G2", {"Ana Paula", "12"});
  EXPECT_EQ(Read("d.RFD"), Directory({g1b, bia, g2b, caio, IndividualBytes("Ana Paula", "12")}));

  // A change of an entry that is gone simply adds it.
  ASSERT_EQ(store_.WriteIndividualEntry(u"Zeca <0>", Recipient("Zeca", "0"), Details(), 1), 0);
  EXPECT_EQ(Read("d.RFD"), Directory({g1b, bia, g2b, caio, IndividualBytes("Ana Paula", "12"),
                                      IndividualBytes("Zeca", "0")}));

  // Groups: mode 0 appends, mode 1 and 2 replace the named group only.
  GroupRecordBuffer group;
  const std::u16string members[] = {u"Bia <22>"};
  ASSERT_TRUE(group.Build(cp_, u"G3", members, 1));
  ASSERT_EQ(store_.WriteGroupEntry(nullptr, group.Data(), group.Length(), 0), 0);
  ASSERT_TRUE(group.Build(cp_, u"Grupo 1", members, 1));
  // The old group is found with case ignored, [g1] for G1. The new record has another name and is
  // appended at the end, while no other group is altered.
  ASSERT_EQ(store_.WriteGroupEntry(u"[g1]", group.Data(), group.Length(), 2), 0);
  EXPECT_EQ(Read("d.RFD"), Directory({bia, g2b, caio, IndividualBytes("Ana Paula", "12"),
                                      IndividualBytes("Zeca", "0"), GroupBytes("G3", {"Bia", "22"}),
                                      GroupBytes("Grupo 1", {"Bia", "22"})}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.RFD", "RFD.INI", "d.RFD"}));
}

TEST_F(StoreTest, DeletingAnIndividualRemovesItsPairsFromEveryGroup) {
  const std::string ana = IndividualBytes("Ana", "11");
  const std::string bia = IndividualBytes("Bia", "22");
  // G1 holds the pair twice, once in capitals. Both must go, and G2, which loses its one member,
  // stays as an empty group.
  UseDirectory("d.RFD", Directory({ana, GroupBytes("G1", {"Ana", "11", "Bia", "22", "ANA", "11"}),
                                   bia, GroupBytes("G2", {"Ana", "11"})}));
  ASSERT_EQ(store_.DeleteDirectoryEntry(u"Ana <11>", 1), 0);
  const std::string expected =
      Directory({GroupBytes("G1", {"Bia", "22"}), bia, GroupBytes("G2", {})});
  EXPECT_EQ(Read("d.RFD"), expected);

  // Already gone: no error, and the file is rewritten unchanged.
  ASSERT_EQ(store_.DeleteDirectoryEntry(u"Ana <11>", 1), 0);
  EXPECT_EQ(Read("d.RFD"), expected);

  // A group goes alone; its members stay.
  ASSERT_EQ(store_.DeleteDirectoryEntry(u"[G1]", 2), 0);
  EXPECT_EQ(Read("d.RFD"), Directory({bia, GroupBytes("G2", {})}));
  EXPECT_EQ(Files(), (std::vector<std::string>{"DEFAULT.RFD", "RFD.INI", "d.RFD"}));
}

// Keys that share their length and their first and last bytes with the one looked for, keys
// outside ASCII, and names longer than a key: each is found, listed and left alone exactly.
TEST_F(StoreTest, NearKeysAndTextOutsideAsciiAreComparedInFull) {
  // Same length, same first and last letter and same number as Vendas, so a comparison that stops
  // short of the middle would confuse the two.
  const std::string near = IndividualBytes("Vxxxxs", "123");
  const std::string upper = IndividualBytes("Jos\xC9", "1");  // not "José": accents are exact
  const std::string lower = IndividualBytes("Jos\xE9", "1");
  const std::string euro = IndividualBytes("\x80 Cia", "1");
  // The record holds all 40 letters, but the display string shows 30 of them. Copying the file
  // must keep the full name.
  const std::string longName = IndividualBytes(std::string(40, 'L'), "2");
  UseDirectory("d.RFD", Directory({near, IndividualBytes("Vendas", "123"), upper, lower, euro,
                                   longName, GroupBytes("S\xE3o Paulo", {"Vendas", "123"}),
                                   GroupBytes("Sxo Paulo", {})}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{
                          u"Vxxxxs <123>", u"Vendas <123>", u"Jos\u00C9 <1>", u"Jos\u00E9 <1>",
                          u"\u20AC Cia <1>", std::u16string(30, u'L') + u" <2>",
                          u"[S\u00E3o Paulo]", u"[Sxo Paulo]"}));

  FaxRecipient r{};
  FaxRecipientInfo info{};
  // The record with the capital É stands earlier in the file. Getting the small é back shows that
  // the key search ignores case for the plain letters but not for this accented one.
  ASSERT_EQ(store_.ReadIndividualEntry(u"jos\u00E9 <1>", r, info), DIR_OK);
  EXPECT_STREQ(r.name, "Jos\xE9");
  EXPECT_EQ(store_.ReadIndividualEntry(u"Vendaz <123>", r, info), DIR_NOT_FOUND);

  ASSERT_EQ(store_.DeleteDirectoryEntry(u"VENDAS <123>", 1), 0);
  // Sxo Paulo differs from the deleted group in a single byte and must survive.
  ASSERT_EQ(store_.DeleteDirectoryEntry(u"[s\u00E3o paulo]", 2), 0);
  EXPECT_EQ(Read("d.RFD"),
            Directory({near, upper, lower, euro, longName, GroupBytes("Sxo Paulo", {})}));
}

// The two keys differ in form, Matriz <1> and [Matriz], so equal names do not collide. Deleting
// the group leaves the individual, even though it was also a member.
TEST_F(StoreTest, IndividualAndGroupOfTheSameNameCoexist) {
  UseDirectory("d.RFD",
               Directory({IndividualBytes("Matriz", "1"), GroupBytes("Matriz", {"Matriz", "1"})}));
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Matriz <1>", u"[Matriz]"}));
  ASSERT_EQ(store_.DeleteDirectoryEntry(u"[Matriz]", 2), 0);
  EXPECT_EQ(Listed(), (std::vector<std::u16string>{u"Matriz <1>"}));
}

}  // namespace
