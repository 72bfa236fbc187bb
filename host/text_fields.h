// Checked conversions of command-line text into the host's fixed fields.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// A decimal 32-bit integer, optionally signed; nothing else around it.
bool ParseInt32(std::string_view text, int32_t* value);

// Copies `text` into a field of `size` bytes, zero-filled and terminated. False when the
// text does not fit (more than size - 1 characters).
bool SetField(char* field, size_t size, std::string_view text);

template <size_t N>
bool SetField(char (&field)[N], std::string_view text) {
  return SetField(field, N, text);
}

std::string TooLong(std::string_view what, size_t size);
