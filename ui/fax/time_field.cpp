/*
 * Converts the text digit by digit and picks the verdict from the first non-digit, the bound or
 * the last digit.
 */
#include "ui/fax/time_field.h"

TimeFieldVerdict JudgeTimeField(std::u16string_view text, int bound, int last) {
  int v = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c < u'0' || c > u'9') return {TimeFieldVerdict::kRemoveChar, static_cast<int>(i), last};
    v = v * 10 + (c - u'0');
  }
  if (v < bound) return {TimeFieldVerdict::kAccept, -1, v};
  // 97 after 7 leaves 7, while 25 after 2 leaves 5.
  if (v % 10 == last) return {TimeFieldVerdict::kRestoreNumber, -1, last};
  return {TimeFieldVerdict::kRestoreSelectAll, -1, last};
}
