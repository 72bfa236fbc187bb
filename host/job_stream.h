// The host's job stream context: at byte 64 the write function the render add-on calls, at
// byte 236 the host's job name. What the add-on writes is appended to the job's bytes, and
// every call is recorded (its constant and its count) so tests can see how it was written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JobStream {
 public:
  static constexpr size_t kContextSize = 512;
  static constexpr size_t kWriteFunctionAt = 64;
  static constexpr size_t kJobNameAt = 236;
  static constexpr size_t kJobNameSize = 256;  // up to 255 characters and the terminator
  static_assert(kJobNameAt + kJobNameSize <= kContextSize);

  struct Call {
    int32_t one;  // the constant the add-on passes (1)
    int32_t count;
  };

  explicit JobStream(std::string_view jobName = "");
  JobStream(const JobStream&) = delete;
  JobStream& operator=(const JobStream&) = delete;

  // Cut at 255 characters.
  void SetJobName(std::string_view name);
  void* context() { return context_; }
  const std::string& bytes() const { return bytes_; }
  const std::vector<Call>& calls() const { return calls_; }
  void Clear();

 private:
  static int __stdcall Write(void* context, int32_t one, const void* bytes, int32_t count);

  alignas(4) uint8_t context_[kContextSize];  // byte 0 holds this object's address
  std::string bytes_;
  std::vector<Call> calls_;
};
