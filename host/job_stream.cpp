/*
 * Hands out a raw context block whose first bytes point back to the object and whose function slot
 * holds Write, so calls made through the block end up in this object's byte string and call list.
 */
#include "host/job_stream.h"

#include <algorithm>
#include <cstring>

JobStream::JobStream(std::string_view jobName) : context_{} {
  JobStream* self = this;
  std::memcpy(context_, &self, sizeof self);
  auto* write = &JobStream::Write;
  std::memcpy(context_ + kWriteFunctionAt, &write, sizeof write);
  SetJobName(jobName);
}

void JobStream::SetJobName(std::string_view name) {
  std::memset(context_ + kJobNameAt, 0, kJobNameSize);
  // At most 255 bytes are copied, so the zeroed field keeps its terminator.
  std::memcpy(context_ + kJobNameAt, name.data(), std::min(name.size(), kJobNameSize - 1));
}

void JobStream::Clear() {
  bytes_.clear();
  calls_.clear();
}

int __stdcall JobStream::Write(void* context, int32_t one, const void* bytes, int32_t count) {
  JobStream* self;
  std::memcpy(&self, context, sizeof self);
  self->calls_.push_back({one, count});
  if (count > 0) self->bytes_.append(static_cast<const char*>(bytes), static_cast<size_t>(count));
  return count;
}
