// One fax recipient as the number line the printer's fax unit reads after
// "@PJL ORBSND FAXNUM = ": the dialled number (capital letters as keypad digits) followed by
// the communication settings as brace groups, or a speed-dial number in single quotes.
#pragma once

#include <cstddef>

#include "common/fax_records.h"

// The longest line: number 30 + relay group 88 (a relay send has no mailbox group) + "{20}"
// + "{3n}" + F code 23 + F code password 23 + line feed = 173 characters; the buffer needs one
// more for the terminator.
inline constexpr int kFaxLineMax = 173;
inline constexpr int kFaxLineBufferSize = kFaxLineMax + 1;

// Writes the number line for `recipient` into the `size` bytes of `out` (kFaxLineBufferSize
// or more hold every line; never more than `size` is written); returns its length. Bytes
// below 32 in the record's fields are left out, so the line is always one PJL line.
int DoFaxNumParam(const FaxRecipient& recipient, char* out, int size);
template <size_t N>
int DoFaxNumParam(const FaxRecipient& recipient, char (&out)[N]) {
  static_assert(N >= kFaxLineBufferSize);
  return DoFaxNumParam(recipient, out, static_cast<int>(N));
}
