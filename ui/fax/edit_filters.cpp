/*
 * Each scan walks the text from the left and stops at the first character that fails, so a caller
 * deals with one character per call. FirstRefusedChar takes its test from Refused, which checks
 * the framing codes before the mode; the other two carry their own test.
 */
#include "ui/fax/edit_filters.h"

namespace {
bool Refused(char16_t c, char16_t low, char16_t high, FilterMode mode) {
  if (c >= 1 && c <= 4) return true;
  const bool outside = c < low || c > high;
  switch (mode) {
    case FilterMode::kRange:
      return outside;
    case FilterMode::kExcludeOne:
      return c == low;
    case FilterMode::kExcludeTwo:
      return c == low || c == high;
    case FilterMode::kRangeStar:
      return outside && c != u'*';
    case FilterMode::kRangeStarHash:
      return outside && c != u'*' && c != u'#';
  }
  return true;
}
}  // namespace

int FirstRefusedChar(std::u16string_view text, char16_t low, char16_t high, FilterMode mode) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (Refused(text[i], low, high, mode)) return static_cast<int>(i);
  }
  return -1;
}

FaxNumVerdict JudgeFaxNumber(std::u16string_view text, bool (*isLower)(char16_t)) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool lower = isLower(c);
    // Lowercase needs its own test because 'a' to 'z' lie inside '!'..'z'. In "12a3" the 'a' stops
    // the scan at 2 with capitalise set; in "12 3" the space falls below '!' and is to be removed.
    const bool passes = c >= u'!' && c <= u'z' && c != u',' && c != u'[' && c != u']' && !lower;
    if (!passes) return {static_cast<int>(i), lower};
  }
  return {-1, false};
}

int FirstRefusedDestChar(std::u16string_view text, bool groupSend) {
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const bool digit = c >= u'0' && c <= u'9';
    if (!digit && !(c == u'*' && !groupSend)) return static_cast<int>(i);
  }
  return -1;
}
