// The host driver's own settings values that the add-ons read (and a few they write)
// beside the fax blocks. Positions are byte offsets in the job's settings record, or in its
// device and pass-through blocks, whose offsets the settings record holds at 548 and 552.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace host_values {

// Positions in the settings record.
inline constexpr size_t kDeviceBlockOffsetAt = 548;
inline constexpr size_t kPassThroughOffsetAt = 552;
inline constexpr size_t kCopies = 572;
inline constexpr size_t kHostQtyFlag = 592;
inline constexpr size_t kOutputTray = 640;
inline constexpr size_t kJobMode = 1800;
inline constexpr size_t kHostCountA = 1804;
inline constexpr size_t kMonitorEnabled = 1808;
// Positions in the device block.
inline constexpr size_t kHostQtyGate = 4;
inline constexpr size_t kHostOptionB = 676;
inline constexpr size_t kG4Offered = 680;
inline constexpr size_t kHostOptionA = 684;
inline constexpr size_t kFaxInstalled = 692;
inline constexpr size_t kJobOwner = 756;
inline constexpr size_t kJobOwnerSize = 32;
inline constexpr size_t kSpeedDial999 = 832;
// Positions in the pass-through block.
inline constexpr size_t kHostBypass = 164;

// Job modes.
inline constexpr int32_t kModeSecurePrint = 1;
inline constexpr int32_t kModeSamplePrint = 2;
inline constexpr int32_t kModeFax = 3;

}  // namespace host_values

// Reads and writes the host values of one settings record in place. The record is plain
// bytes owned by the host; every access is an unaligned 32-bit little-endian copy.
class HostSettingsView {
 public:
  explicit HostSettingsView(void* settings) : base_(static_cast<uint8_t*>(settings)) {}

  int32_t jobMode() const { return Get(base_, host_values::kJobMode); }
  int32_t monitorEnabled() const { return Get(base_, host_values::kMonitorEnabled); }
  int32_t copies() const { return Get(base_, host_values::kCopies); }
  int32_t hostQtyFlag() const { return Get(base_, host_values::kHostQtyFlag); }
  int32_t hostCountA() const { return Get(base_, host_values::kHostCountA); }
  int32_t outputTray() const { return Get(base_, host_values::kOutputTray); }

  int32_t hostQtyGate() const { return Get(device(), host_values::kHostQtyGate); }
  int32_t hostOptionB() const { return Get(device(), host_values::kHostOptionB); }
  int32_t g4Offered() const { return Get(device(), host_values::kG4Offered); }
  int32_t hostOptionA() const { return Get(device(), host_values::kHostOptionA); }
  int32_t faxInstalled() const { return Get(device(), host_values::kFaxInstalled); }
  int32_t speedDial999() const { return Get(device(), host_values::kSpeedDial999); }
  // The owner field; NUL-terminated within its 32 bytes.
  char* jobOwner() const { return reinterpret_cast<char*>(device() + host_values::kJobOwner); }

  int32_t hostBypass() const { return Get(passThrough(), host_values::kHostBypass); }

  uint8_t* device() const { return base_ + Get(base_, host_values::kDeviceBlockOffsetAt); }
  uint8_t* passThrough() const { return base_ + Get(base_, host_values::kPassThroughOffsetAt); }
  uint8_t* base() const { return base_; }

  static int32_t Get(const uint8_t* block, size_t at) {
    int32_t v;
    std::memcpy(&v, block + at, sizeof v);
    return v;
  }
  static void Set(uint8_t* block, size_t at, int32_t v) { std::memcpy(block + at, &v, sizeof v); }

 private:
  uint8_t* base_;
};
