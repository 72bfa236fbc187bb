// Kill test of the directory store on the native file port: a child process runs the
// operations of directory_kill_test_support in a loop on a real directory file and is
// killed with SIGKILL at random moments. After each kill the file must be exactly as before
// the interrupted operation or exactly as after it; never missing, never anything else.
// KV_KILLS sets the number of kills (50 by default; the soak script runs 500).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "common/ports_native.h"
#include "ui/directory/directory_kill_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

int KillCount() {
  const char* n = std::getenv("KV_KILLS");
  return n != nullptr && std::atoi(n) > 0 ? std::atoi(n) : 50;
}

// Files of the folder other than the directory and the old file: temporary files.
int Leftovers(const fs::path& folder) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(folder)) {
    const std::string name = e.path().filename().string();
    if (name != "DIR.RFD" && name != "OLD.RFD") ++n;
  }
  return n;
}

TEST(DirectoryKillTest, EveryKilledOperationLeavesTheOldOrTheNewFile) {
  const uint32_t seed = static_cast<uint32_t>(std::random_device{}());
  SCOPED_TRACE("seed " + std::to_string(seed));
  char tmpl[] = "/tmp/kv_dir_kill_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const fs::path folder(tmpl);
  const fs::path dirFile = folder / "DIR.RFD", oldFile = folder / "OLD.RFD";
  const std::u16string path = Wide(dirFile.string()), oldPath = Wide(oldFile.string());
  const std::string oldBytes = KillTestOldDirectory(seed);
  WriteFile(oldFile, oldBytes);

  auto* progress = static_cast<KillProgress*>(mmap(
      nullptr, sizeof(KillProgress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
  ASSERT_NE(progress, MAP_FAILED);
  std::mt19937 rng(seed);
  KillModel model(path, oldPath, oldBytes, seed, KillTestDirectory(seed, 30));
  WriteFile(dirFile, model.State());
  KillFigures figures;
  const int kills = KillCount();
  for (int kill = 0; kill < kills; ++kill) {
    progress->ready = 0;
    progress->started = -1;
    progress->finished = -1;
    const int first = model.Next();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      NativeFilePort files;
      Cp1252CodePage cp;
      DirectoryStore store(files, cp);
      store.SelectDirectoryFile(path);
      RunKillLoop(store, oldPath, seed, first, 1 << 30, *progress);
      _exit(0);
    }
    while (progress->ready == 0) std::this_thread::yield();
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    if (Leftovers(folder) > 0) ++figures.temporaries;
    const bool exists = fs::exists(dirFile);
    const std::string found = exists ? ReadFile(dirFile) : std::string();
    const int started = progress->started;
    const KillModel::Verdict verdict =
        model.AfterKill(started, progress->finished, exists ? &found : nullptr, figures);
    if (verdict == KillModel::kMissing || verdict == KillModel::kCorrupt) {
      if (exists) WriteFile(folder / ("corrupt-" + std::to_string(started)), found);
      ADD_FAILURE() << "operation " << started << ": the directory file is "
                    << (exists ? "neither the old nor the new one" : "missing");
      WriteFile(dirFile, model.State());
    }
  }
  // One more replacement runs to its end: whatever a kill left behind is gone then.
  {
    NativeFilePort files;
    Cp1252CodePage cp;
    DirectoryStore store(files, cp);
    store.SelectDirectoryFile(path);
    EXPECT_EQ(store.DeleteDirectoryEntry(u"Ninguem <0>", kIndividualMark), DIR_OK);
  }
  figures.left = Leftovers(folder);
  std::printf("%s\n", figures.Text().c_str());
  EXPECT_EQ(figures.old + figures.fresh + figures.missing + figures.corrupt, kills);
  EXPECT_EQ(figures.missing, 0);
  EXPECT_EQ(figures.corrupt, 0);
  EXPECT_EQ(figures.left, 0);
  EXPECT_GT(figures.operations, 0);  // the children did get on with their work
  munmap(progress, sizeof(KillProgress));
  if (!HasFailure()) fs::remove_all(folder);
}

}  // namespace
