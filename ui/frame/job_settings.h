// The job's settings record as the print-time handler works on it: a copy taken through
// the host's escapes on the job's device context, written back when it changed.
#pragma once

#include <windows.h>

#include "common/addon_entry.h"
#include "common/fax_records.h"
#include "common/host_values.h"

inline constexpr int kEscapeSettingsCopy = 15000;
inline constexpr int kEscapeSettingsWriteBack = 15001;
inline constexpr int kEscapeSettingsSize = 15002;
inline constexpr int kEscapeStartOfJob = 15004;

class JobSettings {
 public:
  JobSettings() = default;
  ~JobSettings();
  JobSettings(const JobSettings&) = delete;
  JobSettings& operator=(const JobSettings&) = delete;

  // Copies the record (escapes 15002 and 15000). False when the host gives none, or one
  // too small to hold the host values and the add-on's blocks where its entry puts them.
  bool Load(HDC dc, const AddonEntry& entry);
  // Hands the changed record back (escape 15001).
  void WriteBack(HDC dc) const;

  HostSettingsView view() const { return HostSettingsView(data_); }
  FaxDS* faxDS() const { return FaxDSOf(data_, entry_); }
  FaxSS* faxSS() const { return FaxSSOf(data_, entry_); }

 private:
  bool Holds(size_t offset, size_t size) const;

  uint8_t* data_ = nullptr;
  int size_ = 0;
  AddonEntry entry_ = {};
};
