/*
 * Takes a private copy of the job's settings record through the host's escapes and checks it
 * before its blocks are used. Load must succeed before the accessors or WriteBack are used; the
 * destructor frees the copy.
 */
#include "ui/frame/job_settings.h"

#include <cstdlib>

namespace {
// The furthest host value read in each block.
constexpr size_t kSettingsValuesEnd = host_values::kMonitorEnabled + 4;
constexpr size_t kDeviceValuesEnd = host_values::kSpeedDial999 + 4;
constexpr size_t kPassThroughValuesEnd = host_values::kHostBypass + 4;
}  // namespace

JobSettings::~JobSettings() { std::free(data_); }

bool JobSettings::Holds(size_t offset, size_t size) const {
  // Subtracting instead of adding offset and size avoids a wrap-around: with 100 bytes, offset 90
  // and size 20, 20 <= 10 fails.
  return offset <= static_cast<size_t>(size_) && size <= static_cast<size_t>(size_) - offset;
}

bool JobSettings::Load(HDC dc, const AddonEntry& entry) {
  entry_ = entry;
  size_ = ExtEscape(dc, kEscapeSettingsSize, 0, nullptr, 0, nullptr);
  if (size_ <= 0) return false;
  data_ = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(size_), 1));
  if (data_ == nullptr) return false;
  if (ExtEscape(dc, kEscapeSettingsCopy, 0, nullptr, size_, reinterpret_cast<LPSTR>(data_)) <= 0)
    return false;
  // The settings block is checked before view() reads from it; only then are the positions it
  // yields checked in turn.
  if (!Holds(0, kSettingsValuesEnd)) return false;
  const HostSettingsView v = view();
  const size_t device = static_cast<size_t>(v.device() - data_);
  const size_t passThrough = static_cast<size_t>(v.passThrough() - data_);
  return Holds(device, kDeviceValuesEnd) && Holds(passThrough, kPassThroughValuesEnd) &&
         Holds(entry.block1Offset, sizeof(FaxDS)) && Holds(entry.block3Offset, sizeof(FaxSS));
}

void JobSettings::WriteBack(HDC dc) const {
  ExtEscape(dc, kEscapeSettingsWriteBack, size_, reinterpret_cast<LPCSTR>(data_), 0, nullptr);
}
