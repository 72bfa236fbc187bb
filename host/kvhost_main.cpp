// kvhost: the host printer driver's stand-in as a command-line program.
//   kvhost COMMAND [options]     kvhost help [COMMAND]
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <fstream>
#include <iostream>

#include "host/host_command.h"

// The command list is included twice under two definitions of this macro: here it declares the
// functions, below it fills kCommands. A command added to the list gets both.
#define KV_HOST_COMMAND(name, function, summary) int function(const std::vector<std::string>&);
#include "host/host_commands.inc"
#undef KV_HOST_COMMAND

namespace {

const HostCommand kCommands[] = {
#define KV_HOST_COMMAND(name, function, summary) {name, function, summary},
#include "host/host_commands.inc"
#undef KV_HOST_COMMAND
};

void Usage(std::ostream& out) {
  out << "usage: kvhost COMMAND [options]   (kvhost COMMAND --help for its options)\n"
         "commands:\n";
  for (const HostCommand& c : kCommands) out << "  " << c.name << "\t" << c.summary << "\n";
}

}  // namespace

int UsageError(const std::string& command, const std::string& message) {
  std::cerr << "kvhost " << command << ": " << message << "\n"
            << "(kvhost " << command << " --help lists the options)\n";
  return kExitUsage;
}

// An empty path selects standard output. On failure false is returned and *error is set; on
// success *error is left untouched.
bool WriteStream(const std::string& path, const std::string& bytes, std::string* error) {
  if (path.empty()) {
    std::fflush(stdout);
    // Binary mode keeps the runtime from turning LF into CR LF in the job's bytes. The flush
    // before it sends out text that was buffered under the old mode.
    _setmode(_fileno(stdout), _O_BINARY);
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size();
    std::fflush(stdout);
    if (!ok) *error = "cannot write to standard output";
    return ok;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the check lets a failed last flush show in the stream's state, where a failed
  // open shows as well.
  out.close();
  if (!out) *error = "cannot write '" + path + "'";
  return static_cast<bool>(out);
}

int main(int argc, char** argv) {
  if (argc < 2) {
    Usage(std::cerr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  if (name == "help" || name == "--help" || name == "-h") {
    Usage(std::cout);
    return kExitOk;
  }
  // The program and command names are dropped: `kvhost print --copies 2` passes {"--copies", "2"}.
  const std::vector<std::string> args(argv + 2, argv + argc);
  for (const HostCommand& c : kCommands)
    if (name == c.name) return c.run(args);
  std::cerr << "kvhost: unknown command '" << name << "'\n";
  Usage(std::cerr);
  return kExitUsage;
}
