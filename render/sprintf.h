// The render add-on's own small formatter. It copies the format to `out`; "%d" writes the
// next argument as a signed 32-bit decimal number, "%s" the NUL-terminated string it points
// to, "%c" the character in its low byte; "%" followed by any other character writes that
// character. There are no widths, precisions or flags. The output is NUL-terminated and
// never longer than the `size` bytes of `out`: what does not fit is cut (size 0 or less
// writes nothing). The result is the number of characters written without the terminator.
#pragma once

int SPRINTF(char* out, int size, const char* format, ...);
