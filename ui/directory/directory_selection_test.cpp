// The selected-recipients list's slots kept in step with list box 605, and the copy of a
// directory file under another name.
#include "ui/directory/directory_selection.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/directory/directory_copy.h"
#include "ui/directory/directory_test_support.h"

namespace {

// Owns the storage that a WorkingSelection merely points to, so the tests can look at the arrays
// directly after a call has changed them through the view.
struct Working {
  int32_t count = 0;
  FaxRecipient slots[kMaxRecipients] = {};
  FaxRecipientInfo details[kMaxRecipients] = {};
  // The view points into this object: a count changed through it shows up in `count`, and it must
  // not outlive the object.
  WorkingSelection View() { return {&count, slots, details}; }
  // Slot i carries "R<i>" as its fax number and i as its details state, to follow it.
  void Fill(int n) {
    count = n;
    for (int i = 0; i < n; ++i) {
      slots[i] = EmptyFaxRecipient();
      std::snprintf(slots[i].faxNumber, sizeof slots[i].faxNumber, "R%d", i);
      details[i] = FaxRecipientInfo{};
      // States from 100 up differ from 1, so a filled slot is not pending unless a test sets its
      // state.
      details[i].state = 100 + i;
    }
  }
  std::vector<std::string> Numbers() const {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
      out.push_back(slots[i].faxNumber);
      // Drops the "R" and compares the rest with the state: "R3" must still sit beside 103, or the
      // two arrays were shifted differently.
      EXPECT_EQ(details[i].state, 100 + std::stoi(out.back().substr(1))) << "details moved apart";
    }
    return out;
  }
};

TEST(WorkingSlots, AppendedSlotsArePendingCopiesOfTheTemplateUpToFifty) {
  Working w;
  w.Fill(48);
  WorkingSelection view = w.View();
  // State 1 alone does not make a slot pending; the number "R3" rules it out.
  w.details[3].state = 1;  // read from the directory earlier: has a fax number
  EXPECT_FALSE(IsPendingSlot(view, 3));
  EXPECT_TRUE(AppendDirectorySlot(view));
  EXPECT_TRUE(AppendDirectorySlot(view));
  EXPECT_FALSE(AppendDirectorySlot(view)) << "a 51st slot";
  EXPECT_EQ(w.count, 50);
  const FaxRecipient empty = EmptyFaxRecipient();
  for (int i : {48, 49}) {
    // Compares the whole record byte for byte, so a field left over from earlier use would show.
    EXPECT_EQ(std::memcmp(&w.slots[i], &empty, sizeof empty), 0);
    EXPECT_EQ(w.details[i].state, 1);
    EXPECT_EQ(w.details[i].name[0], u'\0');
    EXPECT_TRUE(IsPendingSlot(view, i));
  }
  // 50 equals the count and is the first index outside the list; like -1, it is refused before the
  // arrays are read.
  EXPECT_FALSE(IsPendingSlot(view, 50));
  EXPECT_FALSE(IsPendingSlot(view, -1));
}

TEST(WorkingSlots, RemovingKeepsSlotsAndDetailsTogetherAndChoosesTheNextSelection) {
  struct Case {
    int count;
    std::vector<int> removed;
    std::vector<std::string> left;
    int select;
  };
  const Case cases[] = {
      {5, {1, 3}, {"R0", "R2", "R4"}, 1},
      {5, {3, 1}, {"R0", "R2", "R4"}, 1},  // any order
      {5, {3, 4}, {"R0", "R1", "R2"}, 2},  // past the end: the last one
      {5, {0}, {"R1", "R2", "R3", "R4"}, 0},
      {3, {0, 1, 2}, {}, -1},
      {50, {49}, {}, 48},
  };
  for (const Case& c : cases) {
    Working w;
    w.Fill(c.count);
    WorkingSelection view = w.View();
    EXPECT_EQ(RemoveWorkingSlots(view, c.removed), c.select) << c.count;
    // Here index 49 is the last array element, so nothing lies behind it to move. The row's empty
    // `left` is a placeholder; the new count and last slot are checked instead.
    if (c.count == 50) {
      EXPECT_EQ(w.count, 49);
      EXPECT_EQ(std::string(w.slots[48].faxNumber), "R48");
      continue;
    }
    EXPECT_EQ(w.Numbers(), c.left) << c.count;
  }
}

TEST(WorkingSlots, AnUnreadableEntryKeepsTheNameAndNumberOfItsDisplayString) {
  Cp1252CodePage cp;
  struct Case {
    std::u16string display;
    std::u16string name, fax;
    std::string ansiName, ansiFax;
  };
  // The rows cover an accented letter that takes one byte in the code page, a name with blanks of
  // its own, and a name of 31 characters that loses its "!" beside a number of exactly 30.
  const Case cases[] = {
      {u"Jos\u00e9 Silva <011-555>", u"Jos\u00e9 Silva", u"011-555", "Jos\xe9 Silva", "011-555"},
      {u"A B C <1>", u"A B C", u"1", "A B C", "1"},
      {u"Nome de trinta e um caracteres! <123456789012345678901234567890>",
       u"Nome de trinta e um caracteres", u"123456789012345678901234567890",
       "Nome de trinta e um caracteres", "123456789012345678901234567890"},
  };
  for (const Case& c : cases) {
    FaxRecipient slot = EmptyFaxRecipient();
    slot.commMode = 2;  // the template's settings stay
    FaxRecipientInfo details{};
    details.state = 1;
    KeepDisplayedKey(cp, c.display, slot, details);
    EXPECT_EQ(std::u16string(details.name), c.name.substr(0, 30));
    EXPECT_EQ(std::u16string(details.faxNumber), c.fax.substr(0, 30));
    EXPECT_EQ(std::string(slot.name), c.ansiName.substr(0, 30));
    EXPECT_EQ(std::string(slot.faxNumber), c.ansiFax.substr(0, 30));
    EXPECT_EQ(slot.commMode, 2);
    // This value comes from the template and shows that only the name and number were rewritten.
    EXPECT_EQ(slot.sendKind, '0');
    EXPECT_EQ(details.state, 1);
  }
}

// An extension in lower case is accepted as it is, while a foreign one such as ".txt" is kept and
// added to, not replaced.
TEST(WorkingSlots, ChosenFileNamesGetTheDirectoryExtension) {
  EXPECT_EQ(WithDirectoryExtension(u"C:\\a\\novo"), u"C:\\a\\novo.RFD");
  EXPECT_EQ(WithDirectoryExtension(u"C:\\a\\novo.rfd"), u"C:\\a\\novo.rfd");
  EXPECT_EQ(WithDirectoryExtension(u"C:\\a\\novo.txt"), u"C:\\a\\novo.txt.RFD");
  // Three below the limit plus the four characters of ".RFD" is one too many, so the name comes
  // back unchanged.
  const std::u16string longest(kMaxPath - 3, u'x');
  EXPECT_EQ(WithDirectoryExtension(longest), longest) << "would not fit";
}

class CopyTest : public DirectoryTest {};

TEST_F(CopyTest, CopiesEveryByteOverAnExistingTargetAndLeavesTheSourceAlone) {
  std::vector<std::string> records;
  for (int i = 0; i < 2000; ++i) records.push_back(IndividualBytes("P" + std::to_string(i), "9"));
  const std::string bytes = Directory(records);  // several windows
  // Checks the premise: the file must be longer than 49152 bytes for the copy to need several
  // rounds.
  ASSERT_GT(bytes.size(), 3u * 16384u);
  Write("a.RFD", bytes);
  Write("b.RFD", "destino anterior, mais longo que nada");
  ASSERT_TRUE(CopyDirectoryFile(files_, Path("a.RFD").c_str(), Path("b.RFD").c_str()));
  EXPECT_EQ(Read("b.RFD"), bytes);
  EXPECT_EQ(Read("a.RFD"), bytes);
  // The exact list of files also shows that no temporary file was left behind.
  EXPECT_EQ(Files(), (std::vector<std::string>{"a.RFD", "b.RFD"}));
  ASSERT_TRUE(CopyDirectoryFile(files_, Path("a.RFD").c_str(), Path("c.RFD").c_str()));
  EXPECT_EQ(Read("c.RFD"), bytes);
}

// The target must survive a failed copy, so it may not be emptied before the source is known to
// open.
TEST_F(CopyTest, AMissingSourceChangesNothing) {
  Write("b.RFD", "destino");
  EXPECT_FALSE(CopyDirectoryFile(files_, Path("nada.RFD").c_str(), Path("b.RFD").c_str()));
  EXPECT_EQ(Read("b.RFD"), "destino");
  EXPECT_EQ(Files(), (std::vector<std::string>{"b.RFD"}));
}

}  // namespace
