// The printer hides the secure-send and F-code columns of its speed-dial export: the plain
// text "id:password" is Base64-encoded and every letter of the result rotated by 13 places.
#pragma once

#include <string>
#include <string_view>

namespace speeddial {

// Longest encoded text the export produces; longer texts are cut to it before decoding.
inline constexpr size_t kMaxEncodedText = 63;

// ROT13, then Base64 with the standard alphabet. A "=" in the third or fourth place of a
// group ends the output there; characters outside the alphabet count as 0; a length that is
// not a multiple of 4 gives an empty result. The result may hold any byte, NUL included.
std::string DecodeFieldText(std::string_view encoded);

}  // namespace speeddial
