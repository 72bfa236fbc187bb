// The decisions of the directory's entry dialogs that do not draw anything: what OK means
// for the key of an individual or a group (add, replace in place, replace under a new key,
// or refuse a key another entry has), and which list entry the type-ahead text selects.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/ports.h"

// What OK in an entry dialog does with the key. The first three are the write modes of the
// store (`state` of the working details record after OK).
enum EntryOutcome : int {
  kOutcomeNewKey = 0,      // the key is new: the entry is added
  kOutcomeSameKey = 1,     // the store finds the entry under its old key: replaced in place
  kOutcomeChangedKey = 2,  // the old entry was listed: replaced under the new key
  kOutcomeTaken = -1,      // another entry has the new key: refused, the dialog stays open
};

struct IndividualKeyText {
  std::u16string_view name;
  std::u16string_view fax;
};

// True when the store's lookup (the keys in the ANSI code page, at most 30 bytes each,
// compared by ASCIIstrcmpi: ASCII letters in either case, every other byte exactly) finds
// the two keys equal. "Ana" and "ANA" are equal; "Élida" and "élida" are not, so a change of
// only an accented letter's case is a change of key for the file.
bool SameStoredIndividualKey(CodePagePort& cp, IndividualKeyText a, IndividualKeyText b);
bool SameStoredGroupName(CodePagePort& cp, std::u16string_view a, std::u16string_view b);

// The outcome for an individual. `listedLikeNew` are the owner list's entries that equal
// the new display string with letter case ignored (as the list compares); an entry that the
// store takes for the edited one itself is no other entry. `oldListed`: the list holds the
// old display string.
int DecideIndividualOutcome(CodePagePort& cp, IndividualKeyText oldKey, IndividualKeyText newKey,
                            const std::vector<std::u16string>& listedLikeNew, bool oldListed);
// The same for a group, by name; `listedLikeNew` holds bracketed display strings.
int DecideGroupOutcome(CodePagePort& cp, std::u16string_view oldName, std::u16string_view newName,
                       const std::vector<std::u16string>& listedLikeNew, bool oldListed);

// True when `text` begins with `prefix`, letter case ignored (ASCII and Latin-1 letters, as
// the list box compares: "é" matches "É").
bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix);
// True when every character of the text is ASCII (the list box's own prefix search folds
// the case of those alike on every system).
bool IsAsciiText(std::u16string_view text);

// The entry that type-ahead selects: the first of the `count` entries, searching from
// `start` (the first selected entry; 0 when none) to the end and then from the top back to
// it, that begins with `prefix`; -1 when none does. `textAt(i)` gives entry i's text.
template <typename TextAt>
int FindPrefixFrom(int count, int start, std::u16string_view prefix, TextAt textAt) {
  if (count <= 0) return -1;
  if (start < 0 || start >= count) start = 0;
  for (int n = 0; n < count; ++n) {
    const int i = (start + n) % count;
    if (StartsWithIgnoringCase(textAt(i), prefix)) return i;
  }
  return -1;
}

// The height at which a separator line is painted: eight ninths or one ninth of the client
// height (integer division).
inline int SeparatorY(int clientHeight, int ninths) {
  return ninths == 8 ? clientHeight * 8 / 9 : clientHeight / 9;
}
