#include <cstdlib>

#include "import/core/import_files.h"

namespace {
void* SystemAllocate(size_t count, size_t size, bool zeroed) {
  if (zeroed) return std::calloc(count, size);
  if (size != 0 && count > SIZE_MAX / size) return nullptr;
  return std::malloc(count * size);
}
}  // namespace

ImportMemory& ImportAllocator() {
  static ImportMemory memory{&SystemAllocate};
  return memory;
}

// A table of no elements is still a valid table: at least one element is asked for.
void* ImportZeroed(size_t count, size_t size) {
  return ImportAllocator().allocate(count == 0 ? 1 : count, size, true);
}

void* ImportUnfilled(size_t size) {
  return ImportAllocator().allocate(size == 0 ? 1 : size, 1, false);
}
