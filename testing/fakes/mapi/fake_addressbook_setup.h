// For the tests of the address-book sources: the fake libraries' places, one test's
// description and log, and the fake MAPI32.DLL in the system directory.
#pragma once

#include <string>
#include <vector>

namespace fake_ab_setup {

// Where the fakes were built (Windows paths): bin\fakemapi\MAPI32.DLL, bin\fakewab\WAB32.DLL
// and bin\PLANTED.DLL, the library that leaves "<path>.loaded" when it is loaded.
std::wstring FakeMapiPath();
std::wstring FakeWabPath();
std::wstring PlantedPath();

// One test's description (see fake_addrbook.h) in a file of its own, named to the programs
// this test starts through KV_FAKE_AB, and an empty log (KV_FAKE_AB_LOG).
class Description {
 public:
  explicit Description(const std::string& text);
  ~Description();
  Description(const Description&) = delete;
  Description& operator=(const Description&) = delete;
  std::vector<std::string> Log() const;

 private:
  std::wstring file_, log_;
};

// The system directory's MAPI32.DLL for one test: the fake, or none at all, with Wine's own
// library turned off for the import programs (mapi32 "native" in their registry overrides,
// what WINEDLLOVERRIDES="mapi32=n" does for one process tree). The file that was there
// comes back at the end, and the overrides go.
class SystemMapi {
 public:
  enum Kind { kFake, kMissing };
  explicit SystemMapi(Kind kind);
  ~SystemMapi();
  SystemMapi(const SystemMapi&) = delete;
  SystemMapi& operator=(const SystemMapi&) = delete;

 private:
  std::wstring path_;
  std::string saved_;
  bool hadFile_ = false;
};

}  // namespace fake_ab_setup
