/*
 * Turns typed text into numbers and fixed-size fields, answering false for what does not fit.
 */
#include "host/text_fields.h"

#include <charconv>
#include <cstring>

bool ParseInt32(std::string_view text, int32_t* value) {
  // from_chars takes a minus sign but not a plus, so "+5" is read as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), *value);
  return ec == std::errc() && end == text.data() + text.size();
}

bool SetField(char* field, size_t size, std::string_view text) {
  // Tested before the memset, so refused text leaves the field unchanged.
  if (text.size() + 1 > size) return false;
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return true;
}

std::string TooLong(std::string_view what, size_t size) {
  return std::string(what) + ": too long (at most " + std::to_string(size - 1) + " characters)";
}
