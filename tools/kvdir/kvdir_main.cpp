// kvdir on Linux: arguments and console text in UTF-8, directory text in Windows-1252.
#include <cstdio>

#include "common/ports_native.h"
#include "tools/kvdir/kvdir.h"
#include "tools/kvdir/kvdir_text.h"

namespace {
class StdioConsole : public KvdirConsole {
 public:
  void Out(std::u16string_view line) override { Put(stdout, line); }
  void Err(std::u16string_view line) override { Put(stderr, line); }
  // Writes the bytes unchanged, with no line end added. It flushes at once because stdio buffers:
  // a write error such as a full disk then comes back as false here.
  bool Data(std::string_view bytes, bool) override {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
  }

 private:
  static void Put(FILE* f, std::u16string_view line) {
    const std::string text = Utf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), f);
  }
};
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  // Starts at 1 to leave out the program's name, so args begins with the command word, as in
  // `check d.RFD`.
  for (int i = 1; i < argc; ++i) args.push_back(FromUtf8(argv[i]));
  NativeFilePort files;
  Cp1252CodePage codePage;
  StdioConsole console;
  KvdirEnv env{files, codePage, console};
  const int code = RunKvdir(args, env);
  std::fflush(stdout);
  return code;
}
