/*
 * Decides what an entry dialog's OK means for the store: same key, key taken, key changed or new
 * entry. Keys are compared as ANSI bytes after code page conversion, with ASCII letter case
 * ignored, so texts that look different can still be one key. The dialogs supply the matching
 * entries of their list; the code here touches no window and keeps no state.
 */
#include "ui/directory/entry_rules.h"

#include "common/text_utils.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_store.h"

namespace {
void ToKey(CodePagePort& cp, std::u16string_view text, char (&key)[kKeyBytes]) {
  cp.ToAnsi(text.data(), static_cast<int>(text.size()), key, kKeyBytes);
}

// True as soon as one listed match is not the entry being edited; an empty list gives false.
bool AnotherEntryHasIt(const std::vector<std::u16string>& listedLikeNew, auto isTheEditedOne) {
  for (const std::u16string& display : listedLikeNew) {
    if (!isTheEditedOne(display)) return true;
  }
  return false;
}
}  // namespace

bool SameStoredIndividualKey(CodePagePort& cp, IndividualKeyText a, IndividualKeyText b) {
  const IndividualKey ka = MakeIndividualKey(cp, a.name, a.fax);
  const IndividualKey kb = MakeIndividualKey(cp, b.name, b.fax);
  return ASCIIstrcmpi(ka.name, kb.name) == 0 && ASCIIstrcmpi(ka.fax, kb.fax) == 0;
}

bool SameStoredGroupName(CodePagePort& cp, std::u16string_view a, std::u16string_view b) {
  char ka[kKeyBytes], kb[kKeyBytes];
  ToKey(cp, a, ka);
  ToKey(cp, b, kb);
  return ASCIIstrcmpi(ka, kb) == 0;
}

int DecideIndividualOutcome(CodePagePort& cp, IndividualKeyText oldKey, IndividualKeyText newKey,
                            const std::vector<std::u16string>& listedLikeNew, bool oldListed) {
  // Tested first, so saving an entry under its own key is never refused as taken.
  if (SameStoredIndividualKey(cp, oldKey, newKey)) return kOutcomeSameKey;
  const auto isTheEditedOne = [&](const std::u16string& display) {
    std::u16string name, fax;
    // A string that cannot be split counts as another entry, which makes the key taken.
    return SplitIndividualDisplay(display, name, fax) &&
           SameStoredIndividualKey(cp, {name, fax}, oldKey);
  };
  if (AnotherEntryHasIt(listedLikeNew, isTheEditedOne)) return kOutcomeTaken;
  return oldListed ? kOutcomeChangedKey : kOutcomeNewKey;
}

int DecideGroupOutcome(CodePagePort& cp, std::u16string_view oldName, std::u16string_view newName,
                       const std::vector<std::u16string>& listedLikeNew, bool oldListed) {
  if (SameStoredGroupName(cp, oldName, newName)) return kOutcomeSameKey;
  const auto isTheEditedOne = [&](const std::u16string& display) {
    // A new group has no old entry, so every match belongs to another one.
    return !oldName.empty() && SameStoredGroupName(cp, GroupNameFromDisplay(display), oldName);
  };
  if (AnotherEntryHasIt(listedLikeNew, isTheEditedOne)) return kOutcomeTaken;
  return oldListed ? kOutcomeChangedKey : kOutcomeNewKey;
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) {
  // The length test comes first: a text shorter than the prefix can never match.
  return text.size() >= prefix.size() &&
         SameTextIgnoringCase(text.substr(0, prefix.size()), prefix);
}

bool IsAsciiText(std::u16string_view text) {
  for (char16_t c : text) {
    if (c >= 0x80) return false;
  }
  return true;
}
