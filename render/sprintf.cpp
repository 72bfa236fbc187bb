#include "render/sprintf.h"

#include <cstdarg>
#include <cstdint>

namespace {

// The output with its room: characters beyond the last byte but one are dropped.
class Output {
 public:
  Output(char* out, int size) : out_(out), room_(size > 0 ? size - 1 : 0) {}
  void Put(char c) {
    if (n_ < room_) out_[n_++] = c;
  }
  void Finish(int size) {
    if (size > 0) out_[n_] = '\0';
  }
  int Length() const { return n_; }

 private:
  char* out_;
  int room_;
  int n_ = 0;
};

// Writes `value` in decimal.
void WriteDecimal(Output& out, int32_t value) {
  // Through the unsigned magnitude, so the most negative value is written too.
  uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) out.Put('-');
  while (count > 0) out.Put(digits[--count]);
}

}  // namespace

int SPRINTF(char* out, int size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  Output o(out, size);
  for (const char* f = format; *f != '\0'; ++f) {
    if (*f != '%') {
      o.Put(*f);
      continue;
    }
    ++f;
    if (*f == '\0') break;  // a lone '%' at the end writes nothing
    switch (*f) {
      case 'd':
        WriteDecimal(o, va_arg(args, int32_t));
        break;
      case 's':
        for (const char* s = va_arg(args, const char*); *s != '\0'; ++s) o.Put(*s);
        break;
      case 'c':
        o.Put(static_cast<char>(va_arg(args, int)));
        break;
      default:
        o.Put(*f);
        break;
    }
  }
  va_end(args);
  o.Finish(size);
  return o.Length();
}
