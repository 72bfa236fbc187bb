/*
 * Repeats short reads until the count is reached, the file ends or a read fails.
 */
#include "common/ports.h"

int32_t File::ReadFull(void* buffer, int32_t count) {
  auto* out = static_cast<unsigned char*>(buffer);
  int32_t total = 0;
  while (total < count) {
    const int32_t n = Read(out + total, count - total);
    if (n < 0) return -1;
    if (n == 0) break;
    total += n;
  }
  return total;
}
