#include "render/sprintf.h"

#include <cstdarg>
#include <cstdint>

namespace {

// Writes `value` in decimal; returns the number of characters.
int WriteDecimal(char* out, int32_t value) {
  // Through the unsigned magnitude, so the most negative value is written too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  int n = 0;
  if (value < 0) out[n++] = '-';
  while (count > 0) out[n++] = digits[--count];
  return n;
}

}  // namespace

int SPRINTF(char* out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = 0;
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      out[n++] = *f;
      continue;
    }
    ++f;
    if (*f == '\0') break;  // a lone '%' at the end writes nothing
    switch (*f) {
      case 'd':
        n += WriteDecimal(out + n, va_arg(args, int32_t));
        break;
      case 's':
        for (const char* s = va_arg(args, const char*); *s != '\0'; ++s) out[n++] = *s;
        break;
      case 'c':
        out[n++] = static_cast<char>(va_arg(args, int));
        break;
      default:
        out[n++] = *f;
        break;
    }
  }
  va_end(args);
  out[n] = '\0';
  return n;
}
