// Completing a speed-dial record from the relay, secure-send and F-code columns of the
// printer's export, and the communication-mode column.
#pragma once

#include <string_view>

#include "common/fax_records.h"

namespace speeddial {

// Longest relay text the export produces; longer texts are cut to it before parsing.
inline constexpr size_t kMaxRelayText = 255;

// Relay column, e.g. "P5/012/#3/**": an optional "P" (print at the relay station), the
// station id, then destination ids separated by "/". True when the record now holds a
// usable relay send (a station and at least one destination).
bool ParseRelay(FaxRecipient& record, std::string_view relayText);
// Secure-send column (encoded "id:password"). True when the record now holds a usable
// secure send: an id, and a password that is empty or 4 characters.
bool ParseSecureSend(FaxRecipient& record, std::string_view secureText);
// F-code column (encoded "code:password").
void ParseFCode(FaxRecipient& record, std::string_view fCodeText);
// Relay, secure send, F code and sendKind: "1" relay only, "4" secure send only, "0" when
// both or neither are usable.
void CompleteRecordFields(FaxRecipient& record, std::string_view relayText,
                          std::string_view secureText, std::string_view fCodeText);
// commMode from the communication-mode column (blanks already trimmed): 4 gives 2, 2 or 3
// give 1, anything else 0.
int CommModeFromText(std::string_view text);

}  // namespace speeddial
