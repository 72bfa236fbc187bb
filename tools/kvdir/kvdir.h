// kvdir, the administrators' command for fax directory files: check, list, convert, import
// and export. The commands are portable; a thin main for each system gives them the ports,
// the arguments as UTF-16 and a console.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/ports.h"

class KvdirConsole {
 public:
  virtual ~KvdirConsole() = default;
  // One line of text (without its line end) on standard output or standard error, in the
  // console's encoding.
  virtual void Out(std::u16string_view line) = 0;
  virtual void Err(std::u16string_view line) = 0;
  // Bytes of a file written to standard output as they are (ANSI or UTF-8 text); false when
  // they could not all be written.
  virtual bool Data(std::string_view bytes, bool utf8) = 0;
  // Appends to `key` the bytes by which the directory dialog's sorted list orders the
  // display string: keys compared byte by byte give the list's order. Here the letter case
  // is ignored; the Windows program uses the system's sort keys, as its list box does.
  virtual void AppendSortKey(std::u16string_view display, std::string& key);
};

struct KvdirEnv {
  FilePort& files;
  CodePagePort& codePage;
  KvdirConsole& console;
};

// Runs one command line (without the program name); returns the exit code: 0 done (check:
// the file is sound), 1 the file or its content is at fault (check: problems found), 2 a
// usage or access error.
int RunKvdir(const std::vector<std::u16string>& args, KvdirEnv& env);
