// What the address-book sources make of one person: up to three import entries, one per
// distinct usable fax number, and the counters of the run (portable).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "import/core/import_list.h"

namespace addressbook {

// The four properties read from a person; a missing property has no value.
struct PersonFax {
  std::optional<std::string> name;
  std::optional<std::string> numbers[3];  // primary, business, home fax number
};

// AddEntry's results.
enum AddResult : int { kNotAdded = 0, kAdded = 1, kListFull = 2 };

// Adds the entries of one evaluation to `list` and counts them in `stats`. Every entry text
// it has met, added or beyond the limit, counts as met: meeting it again adds nothing.
class EntryCollector {
 public:
  EntryCollector(ImportList& list, ImportStats& stats) : list_(list), stats_(stats) {}

  // The person's name (cut to 30 characters) with each fax number present (cut to 30):
  // valid follows the entries found, rejected counts a person that gave none.
  void AddFaxNumbers(const PersonFax& person);

  // The name trimmed and with its brackets replaced, the number cleaned: kNotAdded when the
  // number is left empty or the entry was met before, kListFull beyond the list's limit.
  int AddEntry(std::string_view name, std::string_view number);

 private:
  ImportList& list_;
  ImportStats& stats_;
  std::unordered_set<std::string> met_;
};

}  // namespace addressbook
