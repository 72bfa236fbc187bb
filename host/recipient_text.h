// Fax recipients written as text, for the host stand-in's command line and recipient files:
// "key=value" pairs separated by ';', for example
//   number=0800-FLOWERS;mode=1
//   number=5551234;kind=1;station=5;print-at-relay=1;dests=001,002,A12
//   number=99;kind=4;mailbox=200;mailbox-password=1234;fcode=123;fcode-password=*#1
//   number=12;speed-dial=1
// Keys: name, number, mode, kind, mailbox, mailbox-password, station, print-at-relay,
// dests (3-character ids separated by ','), speed-dial, fcode, fcode-password. A key left
// out keeps the empty recipient's value.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/fax_records.h"

// Parses one recipient; on a bad key or value returns false with a message in `error`.
bool ParseRecipient(std::string_view text, FaxRecipient* out, std::string* error);

// Reads a recipient file: one recipient per line as above; blank lines and lines starting
// with '#' are skipped. Appends to `out`; false with a message naming the line on error.
bool ReadRecipientFile(const std::string& path, std::vector<FaxRecipient>* out, std::string* error);
