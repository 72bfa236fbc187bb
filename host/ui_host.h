// The UI add-on as the host drives it: loaded by path, its document event handler raised
// for a job, and the calls it makes answered the way the host driver answers them through
// GDI and the spooler: the private escapes 15000 to 15004 on the job's device context,
// AbortDoc, the printer's level-2 information, and the user and computer names (patched in
// the add-on's own import table, so its code runs as shipped). Every write-back is kept.
// One UiHost at a time in a process.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "host/addon_module.h"
#include "host/host_job.h"

struct UiEventOptions {
  int startOfJobAnswer = 1;  // what escape 15004 answers
  // The names the system reports; nullopt: it reports none.
  std::optional<std::string> userName = "maria";
  std::optional<std::string> computerName = "PC-FAX";
  std::wstring printerName = L"Impressora do Escrit\u00f3rio";
  std::wstring portName = L"IP_10.0.0.7";
};

inline constexpr int kDocEventCreateDcPre = 1;
inline constexpr int kDocEventStartDoc = 5;
inline constexpr int kDocEventStartPage = 6;

class UiHost {
 public:
  UiHost();
  ~UiHost();
  UiHost(const UiHost&) = delete;
  UiHost& operator=(const UiHost&) = delete;

  // Loads the add-on and patches its imports. False with a message when it is no UI add-on
  // (no table, or no document event handler in slot 19).
  bool Load(const std::string& path, std::string* error);
  HMODULE module() const { return module_.module(); }
  const void* table() const { return module_.table(); }

  // The job whose records the escapes serve from now on; the records of what the add-on
  // did start empty.
  void Attach(HostJob* job, const UiEventOptions& options);

  LONG Event(int event, ULONG inSize = 0, void* in = nullptr);
  // Event 5 with the address of a DOCINFO naming the document (none when null).
  LONG StartDoc(const wchar_t* documentName);
  LONG StartPage() { return Event(kDocEventStartPage); }

  // What the add-on did since Attach.
  std::vector<std::vector<uint8_t>> writeBacks;
  std::vector<int> escapes;  // every escape code, in order
  int abortDocs = 0;
  int beeps = 0;

 private:
  friend struct UiHostHooks;
  AddonModule module_;
  void* docEvent_ = nullptr;
  HostJob* job_ = nullptr;
  UiEventOptions options_;
};

// The UI add-on's file of a model variant: DIR\KV<variant>UI.DLL.
std::string UiAddonPath(const std::string& dir, char variant);
