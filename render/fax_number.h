// One fax recipient as the number line the printer's fax unit reads after
// "@PJL ORBSND FAXNUM = ": the dialled number (capital letters as keypad digits) followed by
// the communication settings as brace groups, or a speed-dial number in single quotes.
#pragma once

#include "common/fax_records.h"

// The longest line: number 30 + relay group 88 (a relay send has no mailbox group) + "{20}"
// + "{3n}" + F code 23 + F code password 23 + line feed = 173 characters; the buffer needs one
// more for the terminator.
inline constexpr int kFaxLineMax = 173;
inline constexpr int kFaxLineBufferSize = kFaxLineMax + 1;

// Writes the number line for `recipient` into `out` (kFaxLineBufferSize bytes or more);
// returns its length.
int DoFaxNumParam(const FaxRecipient& recipient, char* out);
