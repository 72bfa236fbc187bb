// Test-side encoder: the way the printer hides a column (Base64, then ROT13 on the letters).
#pragma once

#include <string>
#include <string_view>

// Takes three bytes at a time, filling a short last group with zero bits. A group of n bytes
// yields n + 1 characters and "=" for the rest: "7" gives "Nw==", which the rotation turns into
// "Aj==".
inline std::string EncodeFieldText(std::string_view plain) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < plain.size(); i += 3) {
    const size_t n = plain.size() - i < 3 ? plain.size() - i : 3;
    unsigned v = 0;
    for (size_t k = 0; k < 3; ++k)
      v = v << 8 | (k < n ? static_cast<unsigned char>(plain[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? kAlphabet[v >> (18 - 6 * k) & 63] : '=';
  }
  for (char& c : out) {
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>('a' + (c - 'a' + 13) % 26);
    else if (c >= 'A' && c <= 'Z')
      c = static_cast<char>('A' + (c - 'A' + 13) % 26);
  }
  return out;
}
