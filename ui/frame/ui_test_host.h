// The host driver as the UI add-on's print-time handler sees it, for the Windows tests:
// loads the add-on, builds the host context with its add-on list and the job's settings
// record, raises the document events, and answers the add-on's escapes, AbortDoc, the
// printer's level-2 information and the user and computer names through its import table.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "common/fax_records.h"

struct UiHostOptions {
  int32_t jobMode = 0;
  int32_t monitorEnabled = 0;
  int32_t hostBypass = 0;
  int32_t hostCountA = 0;
  int32_t outputTray = 0;
  int startOfJobAnswer = 1;                            // what escape 15004 answers
  std::string jobOwner;                                // the owner already in the device block
  std::string clientJobId;                             // an id left in FaxDS from an earlier job
  std::optional<std::string> userName = "maria";       // nullopt: the system gives none
  std::optional<std::string> computerName = "PC-FAX";  // nullopt: the system gives none
  std::wstring printerName = L"Impressora do Escrit\u00f3rio";
  std::wstring portName = L"IP_10.0.0.7";
  bool addonListed = true;  // false: the host's list has no entry with id 1388
};

class UiTestHost {
 public:
  // Loads the add-on (a full path) and patches its imports; one host at a time.
  explicit UiTestHost(const wchar_t* addonPath);
  ~UiTestHost();
  UiTestHost(const UiTestHost&) = delete;
  UiTestHost& operator=(const UiTestHost&) = delete;

  HMODULE module() const { return module_; }
  // A fresh job with these settings.
  void NewJob(const UiHostOptions& options);

  LONG Event(int event, ULONG inSize = 0, void* in = nullptr);
  LONG StartDoc(const wchar_t* documentName);  // event 5 with a DOCINFO
  LONG StartPage() { return Event(6); }        // event 6

  // The job's settings record as the host holds it now, and its parts.
  std::vector<uint8_t>& settings() { return settings_; }
  FaxDS& faxDS();
  FaxSS& faxSS();
  std::string jobOwner() const;

  // What the add-on did.
  std::vector<std::vector<uint8_t>> writeBacks;
  std::vector<int> escapes;  // every escape code, in order
  int abortDocs = 0;
  int beeps = 0;

 private:
  friend struct UiHostHooks;
  HMODULE module_ = nullptr;
  void* docEvent_ = nullptr;
  const void* table_ = nullptr;
  std::vector<uint8_t> context_;
  std::vector<uint8_t> settings_;
  UiHostOptions options_;
  std::vector<void*> patches_;
};

// Where the test job's blocks lie in the settings record.
namespace ui_test_layout {
inline constexpr size_t kDeviceBlock = 2048;
inline constexpr size_t kPassThrough = 3072;
inline constexpr size_t kFaxDS = 3328;
inline constexpr size_t kFaxSS = 3504;
inline constexpr size_t kSettingsSize = kFaxSS + sizeof(FaxSS);
}  // namespace ui_test_layout
