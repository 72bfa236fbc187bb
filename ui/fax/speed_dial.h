// The check of a typed printer speed-dial number.
#pragma once

inline constexpr int kSpeedDialOk = 0;
inline constexpr int kSpeedDialWildcard = 1;  // '*' outside the forms dd* and ***
inline constexpr int kSpeedDialRange = 2;     // outside 1..range

// Checks a speed-dial number of 1 to 3 characters (digits or '*'), NUL-terminated in a
// buffer of at least 4 characters, against the range 200 or 999. A valid number of one or
// two digits is left-padded with '0' in place (5 becomes 005). The accepted forms are ddd,
// dd* and ***; a trailing '*' counts as '0' for the range, and ddd may not be 000.
int CheckSpeedDial(char16_t* number, int range);
