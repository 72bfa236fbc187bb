#include <cstdlib>

#include "import/core/import_files.h"

ImportMemory& ImportAllocator() {
  static ImportMemory memory{&std::calloc};
  return memory;
}

void* ImportZeroed(size_t count, size_t size) {
  if (count == 0) count = 1;  // a table of no elements is still a valid table
  return ImportAllocator().zeroed(count, size);
}
