// `kvdir check`: validates the bytes of a directory file of any version and says where
// each problem lies.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ports.h"

struct CheckProblem {
  int64_t offset;  // byte offset in the file
  std::u16string text;
};

struct CheckResult {
  int version = -1;  // 2000, 1000 or 0; -1 when the tag is none of the three
  int64_t individuals = 0;
  int64_t groups = 0;
  int64_t problemCount = 0;  // all problems found; `problems` keeps the first kMaxKept
  std::vector<CheckProblem> problems;
  bool Sound() const { return problemCount == 0; }
};

inline constexpr size_t kMaxKeptProblems = 1000;

// Every problem of the file's content: the tag, each record's structure and field lengths,
// bytes outside records, records the add-on cannot read (longer than its window), group
// members that name no individual, duplicate keys and an incomplete last record. Old
// versions are checked as the conversion reads them.
CheckResult CheckDirectoryBytes(CodePagePort& cp, const uint8_t* data, size_t size);
