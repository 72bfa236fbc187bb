// Rules of the communication settings: the stored forms of relay destination ids and the
// validation of a recipient's secure or relay send before the settings are accepted.
#pragma once

#include <string_view>

#include "common/fax_records.h"

enum class RelayDestError {
  kNone,
  kDigitAfterStar,  // *d: a speed-dial wildcard takes no digit after it
  kRange,           // value 0 (1 - 99 expected)
  kGroupRange,      // group send: not a single digit 1 - 9
};

// Turns a typed destination id into its stored 3-character form in `out`: d or dd -> 00d or
// 0dd, * -> 00*, ** -> 0**, d* -> 0d*; with group send d -> 0#d. `out` is untouched on error.
RelayDestError MakeRelayDest(std::u16string_view typed, bool groupSend, char16_t out[3]);

enum class CommProblem {
  kNone,
  kMailboxId,        // secure send: mailbox id not 1 - 200
  kMailboxPassword,  // secure send: password neither empty nor 4 digits
  kRelayStation,     // relay send: station id 0 or empty
  kNoDestinations,   // relay send: no destination id
};

// The first problem of the record's special send, in the order OK checks them.
CommProblem ValidateCommSettings(const FaxRecipient& r);
