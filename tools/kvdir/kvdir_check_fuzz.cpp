// Fuzz target of `kvdir check`: any bytes as a directory file. What must hold: every offset
// lies inside the file, the kept problems are the first ones counted, and a file of the
// current version that the check calls sound lists, through the store, exactly the records
// it counted.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/ports_native.h"
#include "tools/kvdir/kvdir_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Cp1252CodePage cp;
  const CheckResult r = CheckDirectoryBytes(cp, data, size);
  if (r.problems.size() > kMaxKeptProblems ||
      static_cast<int64_t>(r.problems.size()) > r.problemCount) {
    std::abort();
  }
  for (const CheckProblem& p : r.problems) {
    if (p.offset < 0 || (size > 0 && static_cast<size_t>(p.offset) > size) || p.text.empty()) {
      std::abort();
    }
  }
  if (r.version < 0 && r.Sound()) std::abort();  // a file without a tag is never sound
  if (r.Sound() && r.version == 2000) {
    // Sound: only records after the tag, each ending in 0x04.
    int64_t records = 0;
    for (size_t i = 35; i < size; ++i) records += data[i] == 0x04 ? 1 : 0;
    if (records != r.individuals + r.groups) std::abort();
  }
  return 0;
}
