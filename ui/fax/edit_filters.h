// The decisions behind the edit-field filters of the fax dialogs: which character of a
// control's current text is refused first. The Win32 shell (fax_edit_filters.h) beeps and
// removes it; these rules only look at the text.
#pragma once

#include <string_view>

enum class FilterMode {
  kRange,          // refuse characters outside low..high
  kExcludeOne,     // refuse low
  kExcludeTwo,     // refuse low and high
  kRangeStar,      // refuse characters outside low..high other than '*'
  kRangeStarHash,  // refuse characters outside low..high other than '*' and '#'
};

// Index of the first character FilterEditText refuses, or -1 when it accepts the text.
// Codes 1 to 4 (the directory file's framing bytes) are refused in every mode.
int FirstRefusedChar(std::u16string_view text, char16_t low, char16_t high, FilterMode mode);

// What FilterFaxNum does with a fax number: `index` is the first character that does not
// pass (-1: all pass); `capitalise` says it is a lowercase letter to be made a capital,
// otherwise it is removed. A character passes when it lies in '!'..'z', is not ',', '['
// or ']', and is not lowercase by `isLower` (the system's lowercase test).
struct FaxNumVerdict {
  int index;
  bool capitalise;
};
FaxNumVerdict JudgeFaxNumber(std::u16string_view text, bool (*isLower)(char16_t));

// Index of the first character refused in a relay destination id being typed: anything but
// a decimal digit, except '*' while group send is off. -1 when all pass.
int FirstRefusedDestChar(std::u16string_view text, bool groupSend);
