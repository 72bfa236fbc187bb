// The store on generated directories of 1 MB and 10 MB, beside two floors measured in the
// same run: reading the file through 16 KiB windows with memchr, and a plain copy of the
// file into a temporary file plus rename. The store's window allocations are counted to
// show that its memory does not grow with the file.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ports_native.h"
#include "ui/directory/directory_scan.h"
#include "ui/directory/directory_store.h"

namespace {

// The largest single request, not a total. The store benchmarks reset it after constructing their
// Store, so that only the measured work counts.
size_t gLargestAllocation = 0;
void* CountingAllocate(size_t size) {
  if (size > gLargestAllocation) gLargestAllocation = size;
  return std::malloc(size);
}

// Builds one raw record: 0x01 opens it, 0x03 ends each field and 0x04 closes it. Name and number
// both derive from i, so each individual is unique: 7 gives "Pessoa 7" and 30000007. The literals
// are split where a hex digit follows an escape, which would otherwise absorb it.
std::string Individual(int i) {
  const std::string n = std::to_string(i);
  return "\x01Pessoa " + n + "\x03" + std::to_string(30000000 + i) +
         "\x03"
         "Empresa " +
         n +
         " Ltda\x03"
         "11 5555-" +
         n + "\x03pessoa" + n +
         "@exemplo.com.br\x03\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

// A directory of about `bytes` bytes: individuals, and a group of ten after every hundred.
// Returns the number of individuals.
int Generate(const std::string& path, size_t bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  std::string data = std::string(kTag2000) + "\n";
  int i = 0;
  // Stops after the first record that reaches the size, so the file can exceed it slightly.
  while (data.size() < bytes) {
    data += Individual(i);
    // i has already moved on here: at 100 the group is "Grupo 1" and its members are individuals
    // 90 to 99, all written before it.
    if (++i % 100 == 0) {
      std::string g = "\x02Grupo " + std::to_string(i / 100) + "\x03";
      for (int m = i - 10; m < i; ++m) {
        g += "Pessoa " + std::to_string(m) + "\x03" + std::to_string(30000000 + m) + "\x03";
      }
      data += g + "\x04";
    }
  }
  out << data;
  return i;
}

struct Fixture {
  std::string folder;
  std::string file;
  int count = 0;
};

Fixture gSmall, gLarge;

// The generated directories are removed when the program ends.
void RemoveFixtures() {
  for (const Fixture* f : {&gSmall, &gLarge}) {
    std::error_code ignored;
    if (!f->folder.empty()) std::filesystem::remove_all(f->folder, ignored);
  }
}

// Generates a directory on first use and hands the same one to later benchmarks, so each of them
// must leave the file usable for the next. The value 1 selects the small fixture and any other
// size the large one. A count of 0 means not generated yet.
Fixture& Directory(size_t megabytes) {
  Fixture& f = megabytes == 1 ? gSmall : gLarge;
  if (f.count == 0) {
    // The static initializer registers the cleanup once, however many fixtures are made.
    static const bool registered = std::atexit(RemoveFixtures) == 0;
    (void)registered;
    char tmpl[] = "/tmp/kv_dir_bench_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    f.folder = tmpl;
    f.file = f.folder + "/d.RFD";
    f.count = Generate(f.file, megabytes << 20);
  }
  return f;
}

// Widens byte by byte, which is right for ASCII only; the generated names, numbers and paths are
// ASCII.
std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Keeps a count instead of the strings, so that the time measured is the store's and not a list's.
// Contains answers false, so no entry is reported as already present.
class CountingList : public EntryList {
 public:
  int Count() override { return n; }
  bool Contains(std::u16string_view) override { return false; }
  void Add(std::u16string_view display, int) override { n += display.empty() ? 0 : 1; }
  void Clear() override { n = 0; }
  int n = 0;
};

// The ports are declared before the store because members are initialized in this order and the
// store's initializer uses both.
struct Store {
  NativeFilePort files;
  Cp1252CodePage cp;
  DirectoryStore store{files, cp};
  explicit Store(const Fixture& f) {
    store.SetAllocator(CountingAllocate);
    store.SelectDirectoryFile(U16(f.file));
  }
};

// Counts the whole file as processed in each iteration, even where a benchmark touches only part
// of it. Opening at the end makes tellg return the file size.
void Report(benchmark::State& state, const Fixture& f) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(std::ifstream(f.file, std::ios::ate).tellg()));
  state.counters["largest_alloc_bytes"] = static_cast<double>(gLargestAllocation);
}

// Must match the name and number that Individual writes for the same i, or lookups fail: 7 gives
// "Pessoa 7 <30000007>".
std::u16string Display(int i) {
  return U16("Pessoa " + std::to_string(i) + " <" + std::to_string(30000000 + i) + ">");
}

void BM_List(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  Store s(f);
  gLargestAllocation = 0;
  for (auto _ : state) {
    CountingList list;
    if (s.store.ListDirectoryEntries(list) != ListResult::kDone) state.SkipWithError("list");
    benchmark::DoNotOptimize(list.n);
  }
  Report(state, f);
}

void BM_ReadLast(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  Store s(f);
  gLargestAllocation = 0;
  FaxRecipient r{};
  FaxRecipientInfo info{};
  for (auto _ : state) {
    // Individuals are numbered from 0, so count - 1 is the last one generated and sits near the
    // end of the file.
    if (s.store.ReadIndividualEntry(Display(f.count - 1), r, info) != DIR_OK) {
      state.SkipWithError("read");
    }
  }
  Report(state, f);
}

// Uses the same name and number patterns as Individual, so the entry's display text equals
// Display(i).
FaxRecipient Recipient(int i) {
  FaxRecipient r = EmptyFaxRecipient();
  std::snprintf(r.name, sizeof(r.name), "Pessoa %d", i);
  std::snprintf(r.faxNumber, sizeof(r.faxNumber), "%d", 30000000 + i);
  return r;
}

void BM_Append(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  Store s(f);
  gLargestAllocation = 0;
  // Generated numbers end at count - 1, so this individual is not in the directory yet.
  const FaxRecipient r = Recipient(f.count + 1);
  const FaxRecipientInfo info{};
  const off_t size = std::ifstream(f.file, std::ios::ate).tellg();
  for (auto _ : state) {
    if (s.store.WriteIndividualEntry(nullptr, r, info, 0) != DIR_OK) state.SkipWithError("append");
    state.PauseTiming();
    // Cuts the file back to its size before the loop. Each iteration then appends to the same
    // directory, and the following benchmarks find it unchanged. The timer is paused so that this
    // is not measured.
    if (truncate(f.file.c_str(), size) != 0) state.SkipWithError("truncate");
    state.ResumeTiming();
  }
  Report(state, f);
}

void BM_Change(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  Store s(f);
  gLargestAllocation = 0;
  const int i = f.count / 2;
  // The replacement has the same name and number as the entry it replaces, so the old display text
  // still finds it in the next iteration and nothing has to be undone.
  const FaxRecipient r = Recipient(i);
  const FaxRecipientInfo info{};
  const std::u16string old = Display(i);
  for (auto _ : state) {
    if (s.store.WriteIndividualEntry(old.c_str(), r, info, 1) != DIR_OK)
      state.SkipWithError("change");
  }
  Report(state, f);
}

void BM_Delete(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  Store s(f);
  gLargestAllocation = 0;
  // A different individual from the one BM_Change rewrites, which is at count / 2.
  const int i = f.count / 3;
  const FaxRecipient r = Recipient(i);
  const FaxRecipientInfo info{};
  const std::u16string display = Display(i);
  for (auto _ : state) {
    if (s.store.DeleteDirectoryEntry(display, 1) != DIR_OK) state.SkipWithError("delete");
    state.PauseTiming();
    // Without this the next iteration would have no entry to delete.
    s.store.WriteIndividualEntry(nullptr, r, info, 0);  // put it back, untimed
    state.ResumeTiming();
  }
  Report(state, f);
}

// Floor: the file read through 16 KiB windows, records counted with memchr.
void BM_FloorReadScan(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  static uint8_t window[kWindowSize];
  for (auto _ : state) {
    const int fd = open(f.file.c_str(), O_RDONLY);
    size_t records = 0;
    ssize_t n;
    while ((n = read(fd, window, sizeof(window))) > 0) {
      // Each search resumes one byte past the last hit and covers only the n bytes just read, so
      // what an earlier, fuller read left in the window is not counted.
      for (const uint8_t* p = window;
           (p = static_cast<const uint8_t*>(std::memchr(p, kRecordEnd, window + n - p))) != nullptr;
           ++p) {
        ++records;
      }
    }
    close(fd);
    // Uses the count, so that the compiler cannot drop the scan.
    benchmark::DoNotOptimize(records);
  }
  Report(state, f);
}

// Floor: a plain copy into a temporary file and a rename over the original; with
// range(1) = 1 the copy is also flushed to the disk first, as the store does.
void BM_FloorCopyRename(benchmark::State& state) {
  const Fixture& f = Directory(state.range(0));
  const std::string temp = f.folder + "/d.TMP";
  static uint8_t window[kWindowSize];
  for (auto _ : state) {
    const int in = open(f.file.c_str(), O_RDONLY);
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ssize_t n;
    while ((n = read(in, window, sizeof(window))) > 0) {
      if (write(out, window, static_cast<size_t>(n)) != n) state.SkipWithError("write");
    }
    // The flush needs the descriptor still open and comes before the rename, so the new contents
    // are on disk before they take the original's name.
    if (state.range(1) == 1) fsync(out);
    close(out);
    close(in);
    // Both names are in one folder, so this replaces the file without another copy. The bytes are
    // the same, and later benchmarks see the same directory.
    std::rename(temp.c_str(), f.file.c_str());
  }
  Report(state, f);
}

}  // namespace

// The argument is the directory size in megabytes, which Directory turns into a fixture.
BENCHMARK(BM_FloorReadScan)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadLast)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
// The pairs are megabytes and the flush switch, so each size is measured without and with fsync.
BENCHMARK(BM_FloorCopyRename)
    ->Args({1, 0})
    ->Args({10, 0})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Change)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Delete)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
