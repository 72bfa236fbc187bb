/*
 * Finds a list line by its typed beginning and filters picked candidates before they join the
 * selected ones. The search folds case, while the duplicate test compares bytes exactly. Neither
 * function changes its input: the filter works on its own copy of the selection.
 */
#include "import/core/selection_rules.h"

#include <cstring>

namespace {
// Windows-1252 small letters to capitals; other bytes unchanged.
unsigned char FoldCase(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  // é (0xE9) becomes É (0xC9); 0xF7 is the division sign, not a letter, and stays.
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  if (c == 0x9A || c == 0x9C || c == 0x9E) return static_cast<unsigned char>(c - 16);
  if (c == 0xFF) return 0x9F;
  return c;
}

bool StartsWithFolded(std::string_view text, std::string_view prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (FoldCase(static_cast<unsigned char>(text[i])) !=
        FoldCase(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

bool SameRecipient(const ImportEntryRecord& a, const ImportEntryRecord& b) {
  return std::strcmp(a.faxNumber, b.faxNumber) == 0 && std::strcmp(a.name, b.name) == 0;
}
}  // namespace

int FindTypeAhead(const std::vector<std::string>& lines, int start, std::string_view typed) {
  const int n = static_cast<int>(lines.size());
  if (n == 0) return -1;
  if (start < 0 || start >= n) start = 0;
  for (int k = 0; k < n; ++k) {
    // With 5 lines and a start of 3 the order is 3, 4, 0, 1, 2.
    const int i = (start + k) % n;
    if (StartsWithFolded(lines[i], typed)) return i;
  }
  return -1;
}

AddOutcome AddPickedCandidates(const ImportEntryRecord* candidates, const std::vector<int>& picked,
                               const std::vector<int>& selected, int limit) {
  AddOutcome out;
  std::vector<int> now = selected;
  for (int c : picked) {
    // Tested before the other checks, so a full list raises the message even for a pick that would
    // have been passed over.
    if (limit > 0 && static_cast<int>(now.size()) >= limit) {
      out.limitMessage = true;
      break;
    }
    if (candidates[c].faxNumber[0] == '\0') continue;
    bool duplicate = false;
    // `now` also holds the picks accepted so far, so a repeat within `picked` is caught too.
    for (int s : now) duplicate = duplicate || SameRecipient(candidates[s], candidates[c]);
    if (duplicate) continue;
    now.push_back(c);
    out.added.push_back(c);
  }
  return out;
}
