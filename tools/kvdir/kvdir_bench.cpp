// kvdir's commands on generated files, each beside a floor measured in the same run (ratios
// of best times): check
// and list of a 10 MB directory against the store's own listing of it (x_store_list, which
// the tool must keep under 10), import of a CSV into an empty directory against the import
// program's reader building its candidates from the same file (x_csv_reader), export
// against the store's listing. Import and export run at 25,000, 50,000 and 100,000 rows;
// the reported complexity and the time per row show that they grow linearly.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/ports_native.h"
#include "import/core/csv_reader.h"
#include "tools/kvdir/kvdir.h"
#include "ui/directory/directory_record.h"
#include "ui/directory/directory_store.h"

namespace {

std::string gFolder;
void RemoveFolder() {
  std::error_code ignored;
  if (!gFolder.empty()) std::filesystem::remove_all(gFolder, ignored);
}
const std::string& Folder() {
  if (gFolder.empty()) {
    char tmpl[] = "/tmp/kv_kvdir_bench_XXXXXX";
    if (mkdtemp(tmpl) == nullptr) std::abort();
    gFolder = tmpl;
    std::atexit(RemoveFolder);
  }
  return gFolder;
}

std::u16string U16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::string Individual(int i) {
  const std::string n = std::to_string(i);
  return "\x01Pessoa " + n + "\x03" + std::to_string(30000000 + i) +
         "\x03"
         "Empresa " +
         n +
         " Ltda\x03"
         "11-5555-" +
         n + "\x03pessoa" + n +
         "@exemplo.com.br\x03\x03"
         "0\x03"
         "0\x03\x03"
         "0\x03"
         "0\x03\x03\x03\x03\x03\x04";
}

// A directory of `count` individuals, with a group of ten after every hundred.
std::string DirectoryFile(int count) {
  const std::string path = Folder() + "/d" + std::to_string(count) + ".RFD";
  if (std::filesystem::exists(path)) return path;
  std::string data = std::string(kTag2000) + "\n";
  for (int i = 0; i < count;) {
    data += Individual(i);
    if (++i % 100 == 0) {
      std::string g = "\x02Grupo " + std::to_string(i / 100) + "\x03";
      for (int m = i - 10; m < i; ++m) {
        g += "Pessoa " + std::to_string(m) + "\x03" + std::to_string(30000000 + m) + "\x03";
      }
      data += g + "\x04";
    }
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
  return path;
}

// About 10 MB: 125,000 individuals of some 80 bytes.
std::string TenMegabytes() { return DirectoryFile(125000); }

std::string CsvFile(int rows) {
  const std::string path = Folder() + "/in" + std::to_string(rows) + ".csv";
  if (std::filesystem::exists(path)) return path;
  std::string data = "Nome,Fax,Empresa,Telefone,E-mail,Grupos\r\n";
  for (int i = 0; i < rows; ++i) {
    const std::string n = std::to_string(i);
    data += "Pessoa " + n + "," + std::to_string(30000000 + i) + ",\"Empresa " + n +
            ", Ltda\",11-5555-" + n + ",pessoa" + n + "@exemplo.com.br,[Grupo " +
            std::to_string(i / 100) + "]\r\n";
  }
  std::ofstream(path, std::ios::binary | std::ios::trunc) << data;
  return path;
}

class NullConsole : public KvdirConsole {
 public:
  void Out(std::u16string_view line) override { bytes += line.size() + 1; }
  void Err(std::u16string_view line) override { errors += line.size() + 1; }
  bool Data(std::string_view data, bool) override {
    bytes += data.size();
    return true;
  }
  size_t bytes = 0, errors = 0;
};

struct Env {
  NativeFilePort files;
  Cp1252CodePage cp;
  NullConsole console;
  KvdirEnv env{files, cp, console};
  int Run(std::vector<std::u16string> args) { return RunKvdir(args, env); }
};

using Clock = std::chrono::steady_clock;
template <typename F>
double Seconds(F f) {
  const auto t = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t).count();
}
template <typename F>
double Best(F f, int runs = 5) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, Seconds(f));
  return best;
}

class CountingList : public EntryList {
 public:
  int Count() override { return n; }
  bool Contains(std::u16string_view) override { return false; }
  void Add(std::u16string_view display, int) override { n += display.empty() ? 0 : 1; }
  void Clear() override { n = 0; }
  int n = 0;
};

// Floor: the store's listing of the file into a list that only counts.
double StoreListing(const std::string& path) {
  NativeFilePort files;
  Cp1252CodePage cp;
  DirectoryStore store(files, cp);
  store.SelectDirectoryFile(U16(path));
  return Best([&] {
    CountingList list;
    if (store.ListDirectoryEntries(list) != ListResult::kDone) std::abort();
  });
}

// Floor: the import program's reader building the candidates of the file (code 5).
double CsvReader(const std::string& path) {
  return Best([&] {
    FileLines lines;
    if (lines.Load(SystemImportFiles(), path.c_str()) != 0) std::abort();
    CsvColumns columns;
    FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns);
    CsvCandidates candidates;
    int32_t rejected = 0;
    BuildCsvCandidates(lines, columns, &candidates, &rejected);
  });
}

// Runs `run` as the benchmark's body, timing each iteration itself, and reports the ratio
// of its best time to the floor's best time (the machine is shared: best against best
// compares the work, not the neighbours' load). Returns the mean time.
template <typename F>
double Measure(benchmark::State& state, double floor, const char* ratio, F run) {
  double total = 0, best = 1e9;
  for (auto _ : state) {
    const double t = Seconds(run);
    total += t;
    best = std::min(best, t);
  }
  state.counters[ratio] = best / floor;
  state.counters["floor_ms"] = floor * 1e3;
  state.counters["best_ms"] = best * 1e3;
  return total / static_cast<double>(state.iterations());
}

void BM_Check10MB(benchmark::State& state) {
  const std::string path = TenMegabytes();
  Env e;
  Measure(state, StoreListing(path), "x_store_list", [&] {
    if (e.Run({u"check", U16(path)}) != 0) state.SkipWithError("check");
  });
}

void BM_List10MB(benchmark::State& state) {
  const std::string path = TenMegabytes();
  Env e;
  Measure(state, StoreListing(path), "x_store_list", [&] {
    if (e.Run({u"list", U16(path)}) != 0) state.SkipWithError("list");
  });
}

void BM_ListGroups10MB(benchmark::State& state) {
  const std::string path = TenMegabytes();
  Env e;
  Measure(state, StoreListing(path), "x_store_list", [&] {
    if (e.Run({u"list", U16(path), u"--groups"}) != 0) state.SkipWithError("list");
  });
}

void BM_Import(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string csv = CsvFile(rows);
  const std::string target = Folder() + "/import.RFD";
  Env e;
  const double mean = Measure(state, CsvReader(csv), "x_csv_reader", [&] {
    std::remove(target.c_str());
    if (e.Run({u"import", U16(target), U16(csv)}) != 0) state.SkipWithError("import");
  });
  state.counters["us_per_row"] = mean * 1e6 / rows;
  state.SetComplexityN(rows);
}

void BM_Export(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string path = DirectoryFile(rows);
  Env e;
  const double mean = Measure(state, StoreListing(path), "x_store_list", [&] {
    e.console.bytes = 0;
    if (e.Run({u"export", U16(path)}) != 0) state.SkipWithError("export");
  });
  state.counters["us_per_row"] = mean * 1e6 / rows;
  state.SetComplexityN(rows);
}

}  // namespace

BENCHMARK(BM_Check10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_List10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListGroups10MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_Export)
    ->Arg(25000)
    ->Arg(50000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK_MAIN();
