/*
 * Runs the import against a directory file and a scripted dialog, then compares the file, the list
 * and the counters with the expected result. EntryFile builds a result file in memory, Run feeds
 * it through ReadImportResult into a DirectoryImport, and FakeView answers from a queue while
 * recording questions and failures. The fixture's file and the fake list start with the same three
 * entries and must agree, because Take looks for duplicates in the list and not in the file.
 */
#include "ui/fax/directory_import.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "ui/directory/directory_test_support.h"

namespace {
// Windows-1252 bytes of the accented names.
const std::string kJose = "Jos\xe9";      // José
const std::string kJoseCaps = "JOS\xc9";  // JOSÉ
const std::u16string kJose16 = u"José";   // as shown
const std::u16string kJoseCaps16 = u"JOSÉ";

// The dialog as the import sees it: list 601 and the answers of the user.
class FakeView : public DirectoryImportView {
 public:
  bool FindListed(std::u16string_view display, std::u16string* listed) override {
    for (const std::u16string& item : list) {
      if (SameTextIgnoringCase(item, display)) {
        *listed = item;
        return true;
      }
    }
    return false;
  }
  ReplaceAnswer AskReplace(std::u16string_view question) override {
    questions.emplace_back(question);
    // A question the test did not script fails it, and Cancel ends the import instead of going on
    // with an arbitrary answer.
    if (answers.empty()) {
      ADD_FAILURE() << "an unexpected question";
      return ReplaceAnswer::kCancel;
    }
    const ReplaceAnswer a = answers.front();
    answers.pop_front();
    return a;
  }
  void Listed(std::u16string_view display) override {
    list.emplace_back(display);
    // Take calls this after the store has written the record, so a hook here acts between one
    // record's write and the next record.
    if (afterStored) afterStored();
  }
  void Relisted(std::u16string_view listed, std::u16string_view display) override {
    for (std::u16string& item : list)
      if (item == listed) item = display;
    if (afterStored) afterStored();
  }
  void Failed(std::u16string_view text) override { failures.emplace_back(text); }

  std::vector<std::u16string> list;
  std::deque<ReplaceAnswer> answers;
  std::vector<std::u16string> questions;
  std::vector<std::u16string> failures;
  std::function<void()> afterStored;
};

// A result file of entry records (command 1022).
std::vector<uint8_t> EntryFile(const std::vector<std::pair<std::string, std::string>>& entries) {
  // The file opens with four bytes, and the count is put in the first alone, which limits a test
  // file to 255 entries.
  std::vector<uint8_t> b(4, 0);
  b[0] = static_cast<uint8_t>(entries.size());
  for (const auto& [name, number] : entries) {
    // The name starts at offset 0 and the number at 31. Zero filling supplies the terminators, so
    // a name may have at most 30 bytes.
    uint8_t rec[kImportEntryBytes] = {};
    std::memcpy(rec, name.data(), name.size());
    std::memcpy(rec + 31, number.data(), number.size());
    b.insert(b.end(), rec, rec + sizeof rec);
  }
  return b;
}

std::u16string Question(const std::u16string& name, const std::u16string& number) {
  return u"Nome : " + name + u"\nNúm. Fax : " + number +
         u"\n\nO nome do destinatário já existe no Diretório de Fax atual.\nDeseja substituí-lo?";
}

class DirectoryImportTest : public DirectoryTest {
 protected:
  void SetUp() override {
    DirectoryTest::SetUp();
    UseDirectory("d.RFD", Directory({ana_, group_, jose_}));
    view_.list = {u"Ana <111>", u"[Equipe]", kJose16 + u" <222>"};
  }
  DirectoryImport Run(const std::vector<uint8_t>& file) {
    DirectoryImport import(store_, working_, details_, view_);
    outcome_ = ReadImportResult(file.data(), file.size(), DirectoryImportRules(1022), import);
    return import;
  }

  const std::string ana_ = IndividualBytes("Ana", "111");
  const std::string jose_ = IndividualBytes(kJose, "222");
  const std::string group_ = GroupBytes("Equipe", {"Ana", "111", kJose, "222"});
  FakeView view_;
  FaxRecipient working_{};
  FaxRecipientInfo details_{};
  ImportResultOutcome outcome_;
};

TEST_F(DirectoryImportTest, NewEntriesAreAddedAndYesReplacesUnderTheImportedSpelling) {
  view_.answers = {ReplaceAnswer::kYes, ReplaceAnswer::kYes};
  const DirectoryImport import =
      Run(EntryFile({{"Bia", "333"}, {"ANA", "111"}, {kJoseCaps, "222"}, {"Caio", "444"}}));
  EXPECT_EQ(import.added, 2);
  EXPECT_EQ(import.replaced, 2);
  EXPECT_FALSE(import.cancelled);
  EXPECT_EQ(import.failure, DIR_OK);
  EXPECT_EQ(view_.questions,
            (std::vector<std::u16string>{Question(u"ANA", u"111"), Question(kJoseCaps16, u"222")}));
  EXPECT_TRUE(view_.failures.empty());
  // ANA differs from Ana in ASCII case only: replaced in place (mode 1), the group keeps its
  // pair, which the store finds either way. JOSÉ differs in an accented letter: replaced
  // under the new key (mode 2), and the group's pair follows.
  EXPECT_EQ(Read("d.RFD"),
            Directory({GroupBytes("Equipe", {"Ana", "111", kJoseCaps, "222"}),
                       IndividualBytes("Bia", "333"), IndividualBytes("ANA", "111"),
                       IndividualBytes(kJoseCaps, "222"), IndividualBytes("Caio", "444")}));
  EXPECT_EQ(view_.list,
            (std::vector<std::u16string>{u"ANA <111>", u"[Equipe]", kJoseCaps16 + u" <222>",
                                         u"Bia <333>", u"Caio <444>"}));
  // The working records hold the last entry, as the template with its name and number.
  EXPECT_STREQ(working_.name, "Caio");
  EXPECT_EQ(working_.sendKind, '0');
  EXPECT_EQ(std::u16string(details_.faxNumber), u"444");
  EXPECT_EQ(details_.state, 0);
}

// The literals are split after the escape because a hexadecimal escape takes in all the hex digits
// that follow: "\x04a" would be one character, not the byte 4 and an "a".
TEST_F(DirectoryImportTest, FramingBytesAndBlanksOfAForeignFileNeverReachTheDirectory) {
  // A name with the byte that ends a record and a number with blanks (the import program
  // never writes them, another program may): stored so that the file's records stay whole
  // and the entry can be found again by the string the dialog lists.
  const DirectoryImport import = Run(EntryFile({{"Bi\x04"
                                                 "a",
                                                 "33 3"},
                                                {"Caio",
                                                 "4\x01"
                                                 "44"}}));
  EXPECT_EQ(import.added, 2);
  EXPECT_EQ(Read("d.RFD"), Directory({ana_, group_, jose_, IndividualBytes("Bia", "333"),
                                      IndividualBytes("Caio", "444")}));
  EXPECT_EQ(view_.list[3], u"Bia <333>");
  FaxRecipient r = EmptyFaxRecipient();
  FaxRecipientInfo info{};
  EXPECT_EQ(store_.ReadIndividualEntry(view_.list[3], r, info), DIR_OK);
  EXPECT_STREQ(r.faxNumber, "333");
}

// "ana" matches Ana regardless of case and is skipped with No; José gets Cancel. The count taken
// is 3 because it includes the record on which Take returned false, while Bia, stored before,
// stays in the file.
TEST_F(DirectoryImportTest, NoSkipsAndCancelStopsWithTheEarlierEntriesStored) {
  view_.answers = {ReplaceAnswer::kNo, ReplaceAnswer::kCancel};
  const DirectoryImport import =
      Run(EntryFile({{"Bia", "333"}, {"ana", "111"}, {kJose, "222"}, {"Caio", "444"}}));
  EXPECT_EQ(import.added, 1);
  EXPECT_EQ(import.skipped, 1);
  EXPECT_EQ(import.replaced, 0);
  EXPECT_TRUE(import.cancelled);
  EXPECT_EQ(outcome_.taken, 3);  // Caio is never read
  EXPECT_EQ(view_.questions.size(), 2u);
  EXPECT_EQ(Read("d.RFD"), Directory({ana_, group_, jose_, IndividualBytes("Bia", "333")}));
  EXPECT_EQ(view_.list.back(), u"Bia <333>");
}

// The listed and the new display string are identical, so Take does not call Relisted, yet the
// record is still rewritten and Ana moves behind José in the file.
TEST_F(DirectoryImportTest, AnEqualSpellingIsReplacedWithoutRelisting) {
  view_.answers = {ReplaceAnswer::kYes};
  const DirectoryImport import = Run(EntryFile({{"Ana", "111"}}));
  EXPECT_EQ(import.replaced, 1);
  EXPECT_EQ(Read("d.RFD"), Directory({group_, jose_, ana_}));
  EXPECT_EQ(view_.list,
            (std::vector<std::u16string>{u"Ana <111>", u"[Equipe]", kJose16 + u" <222>"}));
}

TEST_F(DirectoryImportTest, AFailureStopsWithItsMessageAndKeepsWhatWasStored) {
  const std::u16string path = Path("d.RFD");
  // The calls of the port one append makes: its last one is the record's write.
  files_.Reset();
  // A trial append measures how many port calls one append takes. It leaves Caio in the file, so
  // each case sets the directory up again before its own run.
  ASSERT_EQ(store_.WriteIndividualEntry(nullptr, Recipient("Caio", "444"), Details(), 0), 0);
  const int appendCalls = files_.Calls();
  // The two port faults are placed relative to the calls made so far: for a file in use the very
  // next call fails, while the short write is set at the last call of the coming append, after its
  // earlier calls have succeeded.
  struct Case {
    const char* what;
    std::function<void()> fault;
    int status;
    std::u16string text;
  } cases[] = {
      {"the file in use elsewhere", [&] { files_.FailFrom(files_.Calls() + 1); }, DIR_ACCESS_FAILED,
       u"Falha ao acessar Diretório de Fax - " + path},
      {"no memory", [&] { store_.SetAllocator([](size_t) -> void* { return nullptr; }); },
       DIR_NO_MEMORY, u"Não há memória suficiente para continuar."},
      {"a write falls short", [&] { files_.ShortWriteAt(files_.Calls() + appendCalls); },
       DIR_WRITE_FAILED, u"Não há espaço em disco suficiente para continuar."},
      {"no longer a directory file", [&] { Write("d.RFD", std::string(kTag1000) + "\n"); },
       DIR_BAD_FORMAT,
       u"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " + path},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files_.Reset();
    store_.SetAllocator(std::malloc);
    UseDirectory("d.RFD", Directory({ana_, group_, jose_}));
    // The new view has an empty list, so none of the three records finds a match and no question
    // is asked. It must be replaced before the hook is set, since the assignment would wipe the
    // hook.
    view_ = FakeView{};
    view_.afterStored = [&] {
      // Runs once Bia is stored, so Caio's write is the one that fails; the hook then clears
      // itself so that the fault is armed once.
      c.fault();
      view_.afterStored = nullptr;
    };
    const DirectoryImport import = Run(EntryFile({{"Bia", "333"}, {"Caio", "444"}, {"Davi", "5"}}));
    EXPECT_EQ(import.added, 1);
    EXPECT_EQ(import.failure, c.status);
    EXPECT_EQ(outcome_.taken, 2);  // Davi is never read
    EXPECT_EQ(view_.failures, std::vector<std::u16string>{c.text});
    files_.Reset();
    // The format case overwrote the file as its fault, so Bia's record is no longer there to
    // check.
    if (c.status != DIR_BAD_FORMAT) {
      EXPECT_EQ(Read("d.RFD"), Directory({ana_, group_, jose_, IndividualBytes("Bia", "333")}));
    }
  }
}

TEST_F(DirectoryImportTest, WholeRecordsAreStoredWithTheirSettings) {
  FaxRecipient r = Recipient("Filial", "5550");
  r.commMode = 2;
  r.sendKind = '1';
  std::memcpy(r.relayStationId, "05", 2);
  r.printAtRelay = '1';
  r.relayDestCount = 2;
  std::memcpy(r.relayDests, "001010", 6);
  std::vector<uint8_t> file(4, 0);
  file[0] = 1;
  const auto* p = reinterpret_cast<const uint8_t*>(&r);
  file.insert(file.end(), p, p + sizeof r);
  DirectoryImport import(store_, working_, details_, view_);
  ReadImportResult(file.data(), file.size(), DirectoryImportRules(1028), import);
  EXPECT_EQ(import.added, 1);
  uint8_t record[kMaxIndividualRecord];
  FaxRecipientInfo info{};
  // Twelve bytes are the six UTF-16 units of Filial; the zeroed structure supplies the terminator.
  std::memcpy(info.name, u"Filial", 12);
  const int n = BuildIndividualRecord(cp_, r, info, record);
  EXPECT_EQ(Read("d.RFD"),
            Directory({ana_, group_, jose_, std::string(reinterpret_cast<char*>(record), n)}));
}

// Case folding covers ASCII letters in both name and number, so 11a equals 11A. The bytes 0xC9 and
// 0xE9 lie outside ASCII and must match exactly, hence mode 2 for JOSÉ against José. A listed
// string without a number yields no key and also gives 2.
TEST(ReplaceMode, InPlaceOnlyWhenTheStoreFindsTheKeysEqual) {
  Cp1252CodePage cp;
  const struct {
    const char* name;
    const char* number;
    std::u16string listed;
    int mode;
  } cases[] = {
      {"Ana", "111", u"Ana <111>", 1},
      {"ANA", "111", u"Ana <111>", 1},
      {"ana", "11a", u"Ana <11A>", 1},
      {"JOS\xc9", "222", u"José <222>", 2},
      {"Jos\xe9", "222", u"José <222>", 1},
      {"Ana", "111", u"Ana", 2},  // not an individual's display string
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ReplaceMode(cp, Recipient(c.name, c.number), c.listed), c.mode) << c.name;
  }
}
}  // namespace
