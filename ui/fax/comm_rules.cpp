/*
 * Turns typed relay destinations into fixed three-character ids and checks a record's special send
 * before it is accepted. Both functions return the first problem found, so the order of the tests
 * decides which message the user sees. Neither keeps any state.
 */
#include "ui/fax/comm_rules.h"

#include "common/text_utils.h"

namespace {
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Value of an all-digit text; -1 when it holds anything else.
int DigitsValue(std::u16string_view text) {
  // An empty text gives 0, not -1.
  int v = 0;
  for (char16_t c : text) {
    if (!IsDigit(c)) return -1;
    v = v * 10 + (c - u'0');
  }
  return v;
}

// Past the end this yields NUL, so short texts need no length check first.
char16_t At(std::u16string_view text, size_t i) { return i < text.size() ? text[i] : u'\0'; }
}  // namespace

RelayDestError MakeRelayDest(std::u16string_view typed, bool groupSend, char16_t out[3]) {
  const char16_t first = At(typed, 0);
  const char16_t second = At(typed, 1);
  const bool starFirstTwo = first == u'*' || second == u'*';
  if (groupSend) {
    const int v = DigitsValue(typed);
    // Exactly one character is allowed, so even "05" is refused.
    if (starFirstTwo || typed.size() != 1 || v < 1 || v > 9) return RelayDestError::kGroupRange;
  } else {
    if (first == u'*' && IsDigit(second)) return RelayDestError::kDigitAfterStar;
    // The edit takes two characters; a longer text cannot be a destination id.
    if (typed.empty() || typed.size() > 2) return RelayDestError::kRange;
    // Catches "0" and "00" as well as letters, which give -1.
    if (!starFirstTwo && DigitsValue(typed) <= 0) return RelayDestError::kRange;
  }
  char16_t form[3] = {u'0', u'0', u'0'};
  // Aligns right: "5" is shifted by 2 to "005", "12" by 1 to "012".
  const size_t shift = 3 - typed.size();
  for (size_t i = 0; i < typed.size(); ++i) form[shift + i] = typed[i];
  if (groupSend) form[1] = u'#';
  for (int i = 0; i < 3; ++i) out[i] = form[i];
  return RelayDestError::kNone;
}

CommProblem ValidateCommSettings(const FaxRecipient& r) {
  if (r.sendKind == '4') {
    const int id = myatoi(r.mailboxId);
    // The length test catches an empty id.
    if (ASCIIstrlen(r.mailboxId) == 0 || id < 1 || id > 200) return CommProblem::kMailboxId;
    const int len = ASCIIstrlen(r.mailboxPassword);
    if (len != 0) {
      if (len != 4) return CommProblem::kMailboxPassword;
      for (int i = 0; i < 4; ++i) {
        if (r.mailboxPassword[i] < '0' || r.mailboxPassword[i] > '9') {
          return CommProblem::kMailboxPassword;
        }
      }
    }
  } else if (r.sendKind == '1') {
    if (myatoi(r.relayStationId) == 0) return CommProblem::kRelayStation;
    if (r.relayDestCount == 0) return CommProblem::kNoDestinations;
  }
  return CommProblem::kNone;
}
