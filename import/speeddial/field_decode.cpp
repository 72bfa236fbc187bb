/*
 * Decodes a hidden column four characters at a time: Rot13 undoes the rotation, SixBits gives each
 * character's value, and DecodeFieldText joins them into 24 bits and appends up to three bytes.
 */
#include "import/speeddial/field_decode.h"

namespace speeddial {
namespace {

char Rot13(char c) {
  if (c >= 'a' && c <= 'z') return static_cast<char>('a' + (c - 'a' + 13) % 26);
  if (c >= 'A' && c <= 'Z') return static_cast<char>('A' + (c - 'A' + 13) % 26);
  return c;
}

unsigned SixBits(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
  if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a' + 26);
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0' + 52);
  if (c == '+') return 62;
  if (c == '/') return 63;
  return 0;
}

}  // namespace

std::string DecodeFieldText(std::string_view encoded) {
  std::string_view text = encoded.substr(0, kMaxEncodedText);
  std::string plain;
  if (text.size() % 4 != 0) return plain;
  for (size_t g = 0; g < text.size(); g += 4) {
    char c[4];
    for (int k = 0; k < 4; ++k) c[k] = Rot13(text[g + k]);
    // "Aj==" rotates to "Nw==", values 13, 48, 0, 0, so v is 0x370000 and only the top byte, "7",
    // is kept. Rot13 leaves "=" unchanged, so the tests below still see it.
    const unsigned v =
        SixBits(c[0]) << 18 | SixBits(c[1]) << 12 | SixBits(c[2]) << 6 | SixBits(c[3]);
    plain += static_cast<char>(v >> 16 & 0xFF);
    if (c[2] == '=') break;
    plain += static_cast<char>(v >> 8 & 0xFF);
    if (c[3] == '=') break;
    plain += static_cast<char>(v & 0xFF);
  }
  return plain;
}

}  // namespace speeddial
