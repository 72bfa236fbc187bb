/*
 * Changes the dialog's working list in place: two parallel arrays and a count, reached through the
 * pointers in WorkingSelection. A new slot counts as pending while its state is 1 and its fax
 * number is empty, which KeepDisplayedKey can end by filling in the number. Removal shifts both
 * arrays together. Apart from the list, chosen file names are completed with the directory
 * extension.
 */
#include "ui/directory/directory_selection.h"

#include <algorithm>
#include <cstring>
#include <string>

bool AppendDirectorySlot(WorkingSelection& working) {
  const int32_t slot = *working.count;
  if (slot < 0 || slot >= kMaxRecipients) return false;
  working.slots[slot] = EmptyFaxRecipient();
  working.details[slot] = FaxRecipientInfo{};
  working.details[slot].state = 1;
  *working.count = slot + 1;
  return true;
}

bool IsPendingSlot(const WorkingSelection& working, int slot) {
  return slot >= 0 && slot < *working.count && working.details[slot].state == 1 &&
         working.slots[slot].faxNumber[0] == '\0';
}

int RemoveWorkingSlots(WorkingSelection& working, std::vector<int> indexes) {
  std::sort(indexes.begin(), indexes.end());
  indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
  // Highest index first, so the lower ones stay valid: with {1, 3}, removing 3 leaves slot 1 where
  // it was.
  for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
    const int index = *it;
    const int count = *working.count;
    if (index < 0 || index >= count) continue;
    const size_t behind = static_cast<size_t>(count - index - 1);
    std::memmove(&working.slots[index], &working.slots[index + 1], sizeof(FaxRecipient) * behind);
    std::memmove(&working.details[index], &working.details[index + 1],
                 sizeof(FaxRecipientInfo) * behind);
    *working.count = count - 1;
  }
  const int count = *working.count;
  if (count == 0) return -1;
  if (indexes.empty()) return 0;
  // After {3, 4} leave a list of five, three slots remain, so 3 becomes 2.
  return indexes.front() < count ? indexes.front() : count - 1;
}

namespace {
template <size_t N>
void CopyUtf16(std::u16string_view text, char16_t (&field)[N]) {
  // One unit is kept back for the terminator, which the fill supplies.
  const size_t n = std::min(text.size(), N - 1);
  std::fill(std::begin(field), std::end(field), u'\0');
  std::copy_n(text.data(), n, field);
}
}  // namespace

void KeepDisplayedKey(CodePagePort& cp, std::u16string_view display, FaxRecipient& slot,
                      FaxRecipientInfo& details) {
  std::u16string name, fax;
  if (!SplitIndividualDisplay(display, name, fax)) name = std::u16string(display);
  const IndividualKey key = MakeIndividualKey(cp, name, fax);
  // The copies below leave out the terminator, so the zeroed fields supply it; the key strings
  // must be shorter than the fields.
  std::memset(slot.name, 0, sizeof slot.name);
  std::memset(slot.faxNumber, 0, sizeof slot.faxNumber);
  std::memcpy(slot.name, key.name, std::strlen(key.name));
  std::memcpy(slot.faxNumber, key.fax, std::strlen(key.fax));
  CopyUtf16(name, details.name);
  CopyUtf16(fax, details.faxNumber);
}

std::u16string WithDirectoryExtension(std::u16string_view name) {
  std::u16string result(name);
  if (HasDirectoryExtension(name) == 0 && result.size() + 4 <= static_cast<size_t>(kMaxPath)) {
    result += u".RFD";
  }
  return result;
}
