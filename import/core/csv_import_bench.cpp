// Import of a generated 10 MB CSV file (about 140,000 rows of 5 columns, some quoted) from
// bytes to candidates, against a plain memchr scan of the same bytes for line feeds and
// against Python's csv module reading the same file, all in one run. The same import with
// the encoding and separator found as ReadCsvFile finds them, and a 10 MB file of accented
// names with ";" in UTF-8 (with a mark) and in Windows-1252, measure what the detection and
// the conversion cost.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "common/ports_native.h"
#include "common/utf8.h"
#include "import/core/csv_reader.h"

namespace {
const std::string& CsvBytes() {
  static const std::string bytes = [] {
    std::string s = "Nome,Fax Comercial,Fax Residencial,Empresa,Cidade\r\n";
    char row[160];
    for (int i = 0; s.size() < 10 * 1000 * 1000; ++i) {
      if (i % 4 == 0)
        std::snprintf(
            row, sizeof row,
            "\"Silva, Ana %06d\",(11) 5555-%05d,\"011 4444,%04d\",Empresa [%d] Ltda,Sao Paulo\r\n",
            i, i % 100000, i % 10000, i % 977);
      else
        std::snprintf(row, sizeof row,
                      "Bruno Souza %06d,(21) 3333-%05d,,\"Loja \"\"%d\"\"\",Rio de Janeiro\r\n", i,
                      i % 100000, i % 977);
      s += row;
    }
    return s;
  }();
  return bytes;
}

void BM_ImportCsvToCandidates(benchmark::State& state) {
  const std::string& bytes = CsvBytes();
  size_t candidates = 0;
  for (auto _ : state) {
    FileLines lines;
    if (lines.LoadBytes(bytes.data(), bytes.size()) != 0) state.SkipWithError("load failed");
    CsvColumns columns;
    FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns);
    CsvCandidates out;
    int32_t rejected = 0;
    if (BuildCsvCandidates(lines, columns, &out, &rejected) != 0)
      state.SkipWithError("import failed");
    candidates = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["candidates"] = static_cast<double>(candidates);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ImportCsvToCandidates)->Repetitions(5)->Unit(benchmark::kMillisecond);

// A Brazilian spreadsheet's export: ";" and accented names, in Windows-1252 or, with a mark,
// in UTF-8; the same text in both.
const std::string& AccentedCp1252() {
  static const std::string bytes = [] {
    std::string s = "Nome;Fax Comercial;Fax Residencial;Empresa;Cidade\r\n";
    char row[200];
    for (int i = 0; s.size() < 10 * 1000 * 1000; ++i) {
      std::snprintf(row, sizeof row,
                    "Jos\xE9 Concei\xE7\xE3o %06d;(11) 5555-%05d;;\"Padaria S\xE3o Jo\xE3o; "
                    "Ltda\";S\xE3o Paulo\r\n",
                    i, i % 100000);
      s += row;
    }
    return s;
  }();
  return bytes;
}

const std::string& AccentedUtf8() {
  static const std::string bytes = [] {
    std::string s = "\xEF\xBB\xBF";
    for (unsigned char c : AccentedCp1252()) {
      char bytes[4];  // Latin-1 letters only in this text: one or two bytes each
      s.append(bytes, EncodeUtf8(c, bytes));
    }
    return s;
  }();
  return bytes;
}

// What ReadCsvFile does from the bytes to the candidates: the encoding found and the text
// converted, the separator found, the columns by heading, the candidates. Returns their
// number, 0 on failure.
size_t ImportDetectedOnce(const std::string& bytes) {
  static Cp1252CodePage cp1252;
  static const LeadBytes leadBytes(cp1252);
  FileLines lines;
  if (lines.LoadBytes(bytes.data(), bytes.size(), {false, &cp1252}) != 0) return 0;
  CsvColumns columns;
  columns.separator = DetectCsvSeparator(lines.Line(lines.HeaderIndex()));
  FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns);
  CsvCandidates out;
  int32_t rejected = 0;
  if (BuildCsvCandidates(lines, columns, &out, &rejected, &leadBytes) != 0) return 0;
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

// The import as it was before the encoding and the separator were looked for.
size_t ImportPlainOnce(const std::string& bytes) {
  FileLines lines;
  if (lines.LoadBytes(bytes.data(), bytes.size()) != 0) return 0;
  CsvColumns columns;
  FindColumnsByHeadings(lines.Line(lines.HeaderIndex()), &columns);
  CsvCandidates out;
  int32_t rejected = 0;
  if (BuildCsvCandidates(lines, columns, &out, &rejected) != 0) return 0;
  benchmark::DoNotOptimize(out.data());
  return out.size();
}

void ImportDetected(benchmark::State& state, const std::string& bytes) {
  size_t candidates = 0;
  for (auto _ : state) {
    candidates = ImportDetectedOnce(bytes);
    if (candidates == 0) state.SkipWithError("import failed");
  }
  state.counters["candidates"] = static_cast<double>(candidates);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

// The processor time of this thread, in milliseconds: time spent waiting for the processor
// while other work runs does not count.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Two imports timed in turn, many times over, keeping the best processor time of each: on a
// machine shared with other work both see the same disturbances, so their ratio holds
// still better than that of two benchmarks run one after the other.
struct Pair {
  double first = 1e9, second = 1e9;  // milliseconds
};
template <typename A, typename B>
Pair TimeInTurn(A first, B second, int rounds) {
  Pair best;
  for (int i = 0; i < rounds; ++i) {
    for (int which = 0; which < 2; ++which) {
      const double start = ThreadCpuMs();
      const size_t n = which == 0 ? first() : second();
      const double ms = ThreadCpuMs() - start;
      if (n == 0) return {};
      double& slot = which == 0 ? best.first : best.second;
      if (ms < slot) slot = ms;
    }
  }
  return best;
}

void BM_ImportCsvDetected(benchmark::State& state) { ImportDetected(state, CsvBytes()); }
BENCHMARK(BM_ImportCsvDetected)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_ImportAccentedCp1252(benchmark::State& state) { ImportDetected(state, AccentedCp1252()); }
BENCHMARK(BM_ImportAccentedCp1252)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_ImportAccentedUtf8(benchmark::State& state) { ImportDetected(state, AccentedUtf8()); }
BENCHMARK(BM_ImportAccentedUtf8)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_MemchrLineFeeds(benchmark::State& state) {
  const std::string& bytes = CsvBytes();
  for (auto _ : state) {
    size_t feeds = 0;
    const char* end = bytes.data() + bytes.size();
    for (const char* p = bytes.data();
         (p = static_cast<const char*>(std::memchr(p, '\n', end - p))) != nullptr; ++p)
      ++feeds;
    benchmark::DoNotOptimize(feeds);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_MemchrLineFeeds)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Python's csv module on the same bytes; the time is what the script measures around the
// parsing (the interpreter's start is left out).
void BM_PythonCsvModule(benchmark::State& state) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / "kv_csv_import_bench.csv";
  {
    std::ofstream out(file, std::ios::binary);
    out << CsvBytes();
  }
  const std::string command = "python3 \"" KV_PYTHON_CSV_BENCH "\" \"" + file.string() + "\" 1";
  for (auto _ : state) {
    FILE* p = popen(command.c_str(), "r");
    double seconds = -1;
    if (p == nullptr || std::fscanf(p, "%lf", &seconds) != 1) seconds = -1;
    if (p) pclose(p);
    if (seconds < 0) {
      state.SkipWithError("python3 did not report a time");
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove(file);
}
BENCHMARK(BM_PythonCsvModule)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->Unit(benchmark::kMillisecond);

// Keeps the best real time of each benchmark over its repetitions (the least disturbed by
// other work on the machine) to compare them at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> realTime;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedRealTime();
      if (!realTime.count(name) || t < realTime[name]) realTime[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

double Find(const std::map<std::string, double>& times, const char* prefix) {
  for (const auto& [name, t] : times)
    if (name.rfind(prefix, 0) == 0) return t;
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double import = Find(reporter.realTime, "BM_ImportCsvToCandidates");
  const double scan = Find(reporter.realTime, "BM_MemchrLineFeeds");
  const double python = Find(reporter.realTime, "BM_PythonCsvModule");
  const double detected = Find(reporter.realTime, "BM_ImportCsvDetected");
  const double cp1252 = Find(reporter.realTime, "BM_ImportAccentedCp1252");
  const double utf8 = Find(reporter.realTime, "BM_ImportAccentedUtf8");
  // The comparisons in turn run with every benchmark, or when the filter names "InTurn".
  const std::string filter = benchmark::GetBenchmarkFilter();
  if (filter.empty() || filter == "all" || filter.find("InTurn") != std::string::npos) {
    const Pair detection = TimeInTurn([] { return ImportPlainOnce(CsvBytes()); },
                                      [] { return ImportDetectedOnce(CsvBytes()); }, 25);
    const Pair encodings = TimeInTurn([] { return ImportDetectedOnce(AccentedCp1252()); },
                                      [] { return ImportDetectedOnce(AccentedUtf8()); }, 25);
    std::printf(
        "in turn, best of 25 (processor time): import %.1f ms, with detection %.1f ms: %.2fx "
        "(target within "
        "1.10x): %s\n",
        detection.first, detection.second, detection.second / detection.first,
        detection.second / detection.first <= 1.10 ? "met" : "NOT met");
    std::printf(
        "in turn, best of 25 (processor time): accented \";\" file in Windows-1252 %.1f ms, in "
        "UTF-8 %.1f ms: "
        "%.2fx (target within 2x): %s\n",
        encodings.first, encodings.second, encodings.second / encodings.first,
        encodings.second / encodings.first <= 2 ? "met" : "NOT met");
  }
  if (detected > 0 && cp1252 > 0 && utf8 > 0 && scan > 0) {
    std::printf(
        "best of 5: import with detection %.1f ms (%.1fx memchr scan); accented \";\" file: "
        "Windows-1252 %.1f ms (%zu bytes), UTF-8 %.1f ms (%zu bytes)\n",
        detected, detected / scan, cp1252, AccentedCp1252().size(), utf8, AccentedUtf8().size());
    if (import > 0)
      std::printf("import with detection / import = %.2fx (target within 1.10x): %s\n",
                  detected / import, detected / import <= 1.10 ? "met" : "NOT met");
    std::printf("UTF-8 / Windows-1252 = %.2fx (target within 2x): %s\n", utf8 / cp1252,
                utf8 / cp1252 <= 2 ? "met" : "NOT met");
  }
  if (import <= 0 || scan <= 0 || python <= 0) {
    std::printf("csv import: not every measurement ran\n");
    return 0;
  }
  std::printf(
      "best of 5: csv import (%zu bytes) %.1f ms; memchr scan %.2f ms; Python csv %.1f ms\n",
      CsvBytes().size(), import, scan, python);
  std::printf("import / memchr scan = %.1fx (target within 25x): %s\n", import / scan,
              import / scan <= 25 ? "met" : "NOT met");
  std::printf("Python csv / import = %.1fx (target at least 10x): %s\n", python / import,
              python / import >= 10 ? "met" : "NOT met");
  return 0;
}
