/*
 * Runs a numbered series of pseudo-random directory operations that can be replayed exactly, so
 * that the file found after a kill can be judged byte by byte. RunKillLoop performs them on the
 * real store and publishes its progress; KillOperationResult performs one on an in-memory copy to
 * predict its bytes. Both go through RunKillOperation, whose choices depend on the seed, the
 * operation number and the current file alone. KillModel::AfterKill replays what had ended, then
 * compares the file with the states before and after the interrupted operation, carrying its own
 * state from kill to kill.
 */
#include "ui/directory/directory_kill_test_support.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "common/ports_memory_test_support.h"
#include "ui/directory/directory_record.h"

namespace {

// A xorshift generator whose sequence depends on the seed alone; the killed process and the model
// must draw the same numbers in the same order.
class Rng {
 public:
  // The added constant keeps seed 0 from giving state 0, which xorshift can never leave.
  explicit Rng(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return static_cast<uint32_t>(s_ >> 11);
  }
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : Next() % n; }

 private:
  uint64_t s_;
};

// Fifteen fields, each closed by 0x03, then 0x04 for the record; the sixth holds "memo".
std::string Individual(const std::string& name, const std::string& fax,
                       const std::string& company) {
  return "\x01" + name + "\x03" + fax + "\x03" + company +
         "\x03\x03\x03memo\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

std::u16string Wide(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// A Latin-1 code page is enough for the model: every text here is ASCII.
class AsciiCodePage : public CodePagePort {
 public:
  int ToUtf16(const char* src, int srcLength, char16_t* dst, int capacity) override {
    if (capacity <= 0) return 0;
    int n = 0;
    // A negative length means zero-terminated input. One place is kept for the terminator, which
    // the result does not count: "Novo" with capacity 4 gives "Nov" and returns 3.
    for (; (srcLength < 0 ? src[n] != 0 : n < srcLength) && n < capacity - 1; ++n) {
      // Without the unsigned step a signed char of 0xE9 would widen to 0xFFE9.
      dst[n] = static_cast<unsigned char>(src[n]);
    }
    dst[n] = 0;
    return n;
  }
  int ToAnsi(const char16_t* src, int srcLength, char* dst, int capacity) override {
    if (capacity <= 0) return 0;
    int n = 0;
    for (; (srcLength < 0 ? src[n] != 0 : n < srcLength) && n < capacity - 1; ++n) {
      dst[n] = static_cast<char>(src[n] < 0x100 ? src[n] : '?');
    }
    dst[n] = 0;
    return n;
  }
  bool IsLeadByte(unsigned char) override { return false; }
};

}  // namespace

std::string KillTestDirectory(uint32_t seed, int individuals) {
  Rng rng(seed);
  std::string file = kEmptyDirectory;
  std::vector<std::pair<std::string, std::string>> people;
  for (int i = 0; i < individuals; ++i) {
    people.emplace_back("Pessoa " + std::to_string(i), std::to_string(1000 + rng.Below(9000)));
    file += Individual(people.back().first, people.back().second, "Empresa " + std::to_string(i));
  }
  for (int g = 0; g < 4; ++g) {
    file += "\x02Grupo " + std::to_string(g) + "\x03";
    for (int m = 0; m < 5 && !people.empty(); ++m) {
      // Members are drawn with repetition, so a group can hold the same pair twice.
      const auto& p = people[rng.Below(static_cast<uint32_t>(people.size()))];
      file += p.first + "\x03" + p.second + "\x03";
    }
    file += "\x04";
  }
  return file;
}

std::string KillTestOldDirectory(uint32_t seed) {
  Rng rng(seed + 7);
  std::string file(kTag0000, kTagLength);
  for (int g = 0; g < 3; ++g) {
    file += "{Antigo " + std::to_string(g) + "}\r\n8\r\n";
    for (int m = 0; m < 8; ++m) {
      // Names come from only 12 values while the numbers run from 500 to 507 in each group, so the
      // same name and number can turn up in several groups.
      file += "Velho " + std::to_string(rng.Below(12)) + "|" + std::to_string(500 + m) +
              "|Firma||||0|0||0|0|||\r\n";
    }
  }
  return file;
}

int RunKillOperation(DirectoryStore& store, const std::u16string& oldPath, uint32_t seed, int k) {
  // Each operation gets its own generator, so number k can be replayed without drawing for the
  // earlier ones, given the file they left. Adding, removing or reordering a draw changes what
  // follows it within the operation.
  Rng rng(static_cast<uint64_t>(seed) * 1000003u + static_cast<uint64_t>(k));
  MemoryEntryList list;
  store.ListDirectoryEntries(list);
  std::vector<std::u16string> people, groups;
  for (const auto& item : list.items) {
    (item.kind == kIndividualMark ? people : groups).push_back(item.display);
  }
  // Keep the file between a few and some dozens of entries.
  uint32_t what = rng.Below(20);
  // With 61 individuals, a draw of 4 deletes one instead of appending another.
  if (people.size() > 60 && what < 6) what = 9;
  const std::string tag = std::to_string(k);
  // Needs a non-empty list: Below(0) is 0, and from[0] would then be read past the end. The two
  // fallbacks below turn a draw that would pick from an empty list into an append, which needs no
  // existing entry.
  const auto pick = [&](const std::vector<std::u16string>& from) {
    return from[rng.Below(static_cast<uint32_t>(from.size()))];
  };
  const bool needsPeople = (what >= 2 && what <= 3) || (what >= 6 && what <= 10);
  if (needsPeople && people.empty()) what = 0;
  if (what >= 12 && what <= 17 && groups.empty()) what = 11;

  FaxRecipient r = EmptyFaxRecipient();
  FaxRecipientInfo info{};
  switch (what) {
    case 0:
    case 1:
    case 4:
    case 5: {  // append an individual
      std::snprintf(r.name, sizeof(r.name), "Novo %s", tag.c_str());
      std::snprintf(r.faxNumber, sizeof(r.faxNumber), "%u", 2000 + rng.Below(8000));
      return store.WriteIndividualEntry(nullptr, r, info, 0);
    }
    case 2:
    case 3: {  // change an individual's details (mode 1)
      const std::u16string old = pick(people);
      // Reading first fills r and info with the stored details, so the rewrite alters the company
      // and carries the rest over. A failed read returns -1 before anything is written.
      if (store.ReadIndividualEntry(old, r, info) != DIR_OK) return -1;
      const std::u16string company = u"Mudou " + Wide(tag);
      // std::copy adds no terminator; the zeros provide it and clear the tail of a longer old
      // company.
      std::memset(info.company, 0, sizeof(info.company));
      std::copy(company.begin(), company.end(), info.company);
      return store.WriteIndividualEntry(old.c_str(), r, info, 1);
    }
    case 6:
    case 7:
    case 8: {  // rename an individual (mode 2): its pairs in every group follow
      const std::u16string old = pick(people);
      if (store.ReadIndividualEntry(old, r, info) != DIR_OK) return -1;
      // Only the name is replaced; the fax number stays as read.
      std::snprintf(r.name, sizeof(r.name), "Renomeado %s", tag.c_str());
      return store.WriteIndividualEntry(old.c_str(), r, info, 2);
    }
    case 9:
    case 10:  // delete an individual
      return store.DeleteDirectoryEntry(pick(people), kIndividualMark);
    case 11:
    case 12:
    case 13: {  // append a group, or change one (mode 1)
      const bool change = what != 11;
      const std::u16string name = change ? GroupNameFromDisplay(pick(groups)) : u"G" + Wide(tag);
      std::vector<std::u16string> members;
      // Zero to five members, possibly repeated; with no individuals listed the group is built
      // empty.
      for (uint32_t m = rng.Below(6); m > 0 && !people.empty(); --m)
        members.push_back(pick(people));
      GroupRecordBuffer record;
      if (!record.Build(store.CodePage(), name, members.data(), static_cast<int>(members.size()))) {
        return -1;
      }
      const std::u16string old = GroupDisplay(name);
      return store.WriteGroupEntry(change ? old.c_str() : nullptr, record.Data(), record.Length(),
                                   change ? 1 : 0);
    }
    case 14:
    case 15:
    case 16:  // delete a group
      return store.DeleteDirectoryEntry(pick(groups), kGroupMark);
    default: {  // 17..19: the old file converted over the directory
      // 17 is one more group deletion. 18 and 19 convert one time in three, about one operation in
      // 30 overall, and otherwise delete "Ninguem <0>", a key that no generator here produces.
      if (what == 17) return store.DeleteDirectoryEntry(pick(groups), kGroupMark);
      if (rng.Below(3) != 0) return store.DeleteDirectoryEntry(u"Ninguem <0>", kIndividualMark);
      MemoryEntryList scratch;
      return store.ConvertOldDirectory(oldPath.c_str(), store.CurrentPath().c_str(), DIR_OLD_0000,
                                       scratch);
    }
  }
}

std::string KillOperationResult(const std::string& before, const std::u16string& path,
                                const std::u16string& oldPath, const std::string& oldBytes,
                                uint32_t seed, int k) {
  MemoryFilePort files;
  AsciiCodePage cp;
  files.Put(path, before);
  files.Put(oldPath, oldBytes);
  DirectoryStore store(files, cp);
  store.SelectDirectoryFile(path);
  // The status is dropped because the bytes alone are compared; an operation that returns -1
  // leaves them equal to `before`.
  RunKillOperation(store, oldPath, seed, k);
  const std::string* after = files.Get(path);
  return after != nullptr ? *after : std::string();
}

void RunKillLoop(DirectoryStore& store, const std::u16string& oldPath, uint32_t seed, int first,
                 int last, KillProgress& progress) {
  progress.ready = 1;
  for (int k = first; k < last; ++k) {
    // Set before the work, as `finished` is set after it: a kill inside operation 7 leaves started
    // 7 and finished 6, or finished still -1 if 7 was this run's first.
    progress.started = k;
    RunKillOperation(store, oldPath, seed, k);
    progress.finished = k;
  }
}

std::string KillFigures::Text() const {
  return "kills " + std::to_string(kills) + ", operations " + std::to_string(operations) +
         ": old " + std::to_string(old) + ", new " + std::to_string(fresh) + ", missing " +
         std::to_string(missing) + ", corrupt " + std::to_string(corrupt) +
         "; a temporary file after " + std::to_string(temporaries) + " kills, temporaries left " +
         std::to_string(left);
}

KillModel::KillModel(std::u16string path, std::u16string oldPath, std::string oldBytes,
                     uint32_t seed, std::string initial)
    : path_(std::move(path)),
      oldPath_(std::move(oldPath)),
      oldBytes_(std::move(oldBytes)),
      seed_(seed),
      state_(std::move(initial)) {}

// On entry state_ is the file before operation next_. With next_ 3 and started 7, operations 3 to
// 6 are replayed, then the file must equal the state before or after 7. Only kNew moves past 7;
// the other verdicts keep the state before it, from which a caller can restore the file.
KillModel::Verdict KillModel::AfterKill(int started, int finished, const std::string* found,
                                        KillFigures& figures) {
  ++figures.kills;
  // Every operation before the interrupted one ended: the model follows them.
  for (int k = next_; k < started; ++k) {
    state_ = KillOperationResult(state_, path_, oldPath_, oldBytes_, seed_, k);
    ++figures.operations;
  }
  if (started < next_) {  // killed before its first operation began
    if (found != nullptr && *found == state_) {
      ++figures.old;
      return kOld;
    }
    ++(found == nullptr ? figures.missing : figures.corrupt);
    return found == nullptr ? kMissing : kCorrupt;
  }
  next_ = started;
  if (found == nullptr) {
    ++figures.missing;
    return kMissing;
  }
  const std::string after = KillOperationResult(state_, path_, oldPath_, oldBytes_, seed_, started);
  // An operation that changes nothing has equal old and new states, so the bytes cannot tell
  // whether it ended; `finished` decides, and without it the verdict is kOld.
  if (*found == after && (after != state_ || finished == started)) {
    ++figures.fresh;
    ++figures.operations;
    state_ = after;
    next_ = started + 1;
    return kNew;
  }
  if (*found == state_) {
    ++figures.old;
    return kOld;
  }
  ++figures.corrupt;
  return kCorrupt;
}
