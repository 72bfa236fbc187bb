// Fuzz target of what the address-book sources make of the persons an address book hands
// out: any bytes as names and fax numbers. Records are separated by byte 1, a record's four
// properties (name, primary, business, home fax) by byte 2; a property that starts with byte
// 3 is missing. An odd first byte sets the recipient dialog's limit of 50.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "import/addressbook/addressbook_entries.h"
#include "import/core/entry_text.h"

namespace {
std::vector<std::string> Split(const std::string& s, char separator) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == separator)
      out.emplace_back();
    else
      out.back().push_back(c);
  }
  return out;
}

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ImportList list;
  list.limit = (data[0] & 1) ? kRecipientDialogLimit : 0;
  ImportStats stats;
  addressbook::EntryCollector collector(list, stats);
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  for (const std::string& record : Split(bytes, '\x01')) {
    const std::vector<std::string> props = Split(record, '\x02');
    addressbook::PersonFax person;
    for (size_t i = 0; i < props.size() && i < 4; ++i) {
      if (!props[i].empty() && props[i][0] == '\x03') continue;
      if (i == 0)
        person.name = props[i];
      else
        person.numbers[i - 1] = props[i];
    }
    const ImportStats before = stats;
    collector.AddFaxNumbers(person);
    // Each person either adds to valid or is rejected once, never both.
    Check((stats.valid > before.valid) != (stats.rejected == before.rejected + 1));
    Check(stats.valid - before.valid <= 3);
  }
  Check(list.count == static_cast<int32_t>(list.entries.size()));
  Check(list.limit == 0 || list.count <= list.limit);
  Check(stats.valid >= list.count);
  std::set<std::string> unique(list.entries.begin(), list.entries.end());
  Check(unique.size() == list.entries.size());
  for (const std::string& entry : list.entries) {
    char name[31], number[31];
    SplitEntryText(entry, name, number);
    Check(number[0] != '\0');
    Check(entry.size() <= 2 * kEntryTextMax + 3);
  }
  return 0;
}
