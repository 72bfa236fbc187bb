// The kill tests of the directory store: a child process runs a deterministic sequence of
// operations (appends, changes, renames, deletions, group changes and conversions) on one
// directory file and is killed at random moments; the parent checks after each kill that
// the file is exactly as it was before the interrupted operation or exactly as after it.
// Operation k depends only on the seed, k and the file's content, so the parent computes
// both states by running the same operation on an in-memory copy.
#pragma once

#include <cstdint>
#include <string>

#include "ui/directory/directory_store.h"

// Shared between the parent and the child: the operation that began last and the one that
// ended last. The child sets `started` before an operation and `finished` after it.
struct KillProgress {
  volatile int32_t ready;
  volatile int32_t started;
  volatile int32_t finished;
};

// A generated directory of `individuals` individuals and a few groups.
std::string KillTestDirectory(uint32_t seed, int individuals);
// A generated version-0000 file for the conversions.
std::string KillTestOldDirectory(uint32_t seed);

// Runs operation k on the store's current directory; `oldPath` is the version-0000 file.
// Returns the operation's status (0 done).
int RunKillOperation(DirectoryStore& store, const std::u16string& oldPath, uint32_t seed, int k);

// The directory's bytes after operation k, run on an in-memory copy of `before` (with the
// old file beside it, at the same paths).
std::string KillOperationResult(const std::string& before, const std::u16string& path,
                                const std::u16string& oldPath, const std::string& oldBytes,
                                uint32_t seed, int k);

// What the parent finds after each kill, counted.
struct KillFigures {
  int kills = 0;
  int operations = 0;  // operations that ended before the kills
  int old = 0;         // the file as before the interrupted operation
  int fresh = 0;       // the file as after it
  int missing = 0;
  int corrupt = 0;      // anything else
  int temporaries = 0;  // kills after which a temporary file was there
  int left = 0;         // temporary files left after one more complete operation
  std::string Text() const;
};

// The parent's model of the directory: its state before the operation the next child
// begins with.
class KillModel {
 public:
  KillModel(std::u16string path, std::u16string oldPath, std::string oldBytes, uint32_t seed,
            std::string initial);
  const std::string& State() const { return state_; }
  int Next() const { return next_; }
  enum Verdict { kOld, kNew, kMissing, kCorrupt };
  // After a kill: the child's progress marks and the file as found (nullptr when missing).
  // Follows the operations that ended, judges the file and counts it in `figures`; after a
  // missing or corrupt file the caller puts State() back in its place.
  Verdict AfterKill(int started, int finished, const std::string* found, KillFigures& figures);

 private:
  std::u16string path_, oldPath_;
  std::string oldBytes_;
  uint32_t seed_;
  std::string state_;
  int next_ = 0;
};

// The child's loop: operations from `first` on, each between its two progress marks,
// until it is killed (or `last` is reached).
void RunKillLoop(DirectoryStore& store, const std::u16string& oldPath, uint32_t seed, int first,
                 int last, KillProgress& progress);
