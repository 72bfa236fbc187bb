/*
 * Validates the typed form first and its numeric range last, padding short numbers in between so
 * the range step can read three positions.
 */
#include "ui/fax/speed_dial.h"

#include "common/text_utils.h"

namespace {
int Length(const char16_t* s) {
  int n = 0;
  while (s[n] != u'\0') ++n;
  return n;
}
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
}  // namespace

int CheckSpeedDial(char16_t* number, int range) {
  const int len = Length(number);
  // The edit holds at most 3 characters; anything else cannot name a speed-dial entry.
  if (len < 1 || len > 3) return kSpeedDialRange;
  for (int i = 0; i < len; ++i) {
    if (!IsDigit(number[i]) && number[i] != u'*') return kSpeedDialWildcard;
  }
  // A '*' in a short number is refused before padding, so 5* stays unchanged.
  if (len < 3) {
    for (int i = 0; i < len; ++i) {
      if (number[i] == u'*') return kSpeedDialWildcard;
    }
    padzeroW(number, len, 3);
    number[3] = u'\0';
  } else if (number[0] == u'*') {
    return (number[1] == u'*' && number[2] == u'*') ? kSpeedDialOk : kSpeedDialWildcard;
  } else if (number[1] == u'*') {
    return kSpeedDialWildcard;
  }
  const bool wildcard = number[2] == u'*';
  // The first two are digits here: 20* gives 200 and passes range 200, 21* gives 210 and fails.
  const int value =
      (number[0] - u'0') * 100 + (number[1] - u'0') * 10 + (wildcard ? 0 : number[2] - u'0');
  if (value > range || (!wildcard && value == 0)) return kSpeedDialRange;
  return kSpeedDialOk;
}
