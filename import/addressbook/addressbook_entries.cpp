/*
 * Turns a person's name and fax numbers into entry texts, appends the new ones to the caller's
 * list and updates the run's counters. AddFaxNumbers passes the numbers present to AddEntry and
 * counts by its result. The set of met texts lives as long as the collector, so duplicates are
 * caught across persons too.
 */
#include "import/addressbook/addressbook_entries.h"

#include "import/core/csv_text.h"
#include "import/core/entry_text.h"

namespace addressbook {
namespace {
std::string Cut(std::string_view text) {
  return std::string(text.substr(0, static_cast<size_t>(kEntryTextMax)));
}
}  // namespace

int EntryCollector::AddEntry(std::string_view name, std::string_view number) {
  std::string fax = Cut(number);
  fax.resize(static_cast<size_t>(SanitizeFaxNumber(fax.data())));
  if (fax.empty()) return kNotAdded;
  std::string who = Cut(name);
  who.resize(TrimBlanksLength(who.data()));
  ReplaceBrackets(who.data());
  std::string text = MakeEntryText(who, fax);
  if (met_.count(text) != 0) return kNotAdded;
  if (list_.limit > 0 && list_.count >= list_.limit) {
    // Remembered though not stored, so that a repeat returns kNotAdded and is not counted as valid
    // again.
    met_.insert(std::move(text));
    return kListFull;
  }
  met_.insert(text);
  list_.entries.push_back(std::move(text));
  ++list_.count;
  return kAdded;
}

void EntryCollector::AddFaxNumbers(const PersonFax& person) {
  bool any = false;
  for (const auto& number : person.numbers) any = any || number.has_value();
  if (!any) {
    ++stats_.rejected;
    return;
  }
  // The name is cut before AddEntry trims it, as the number is cut before it is cleaned.
  const std::string name = Cut(person.name.value_or(std::string()));
  const int32_t valid = stats_.valid;
  for (const auto& number : person.numbers) {
    if (!number) continue;
    const int result = AddEntry(name, Cut(*number));
    // Once the list is full its count stays put and valid climbs past it: with a limit of 50, the
    // 51st new entry makes valid 51.
    if (result == kAdded)
      stats_.valid = list_.count;
    else if (result == kListFull)
      ++stats_.valid;
  }
  if (stats_.valid == valid) ++stats_.rejected;
}

}  // namespace addressbook
