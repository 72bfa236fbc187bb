/*
 * Fills the relay, mailbox and F-code fields of a record from three column texts and sets sendKind
 * from what proved usable. Each parser first clears the fields it owns, so a record can be
 * completed again and an empty text leaves no old value. The parsers store what they can even when
 * they report the send as unusable. sendKind is therefore set after the relay and secure-send
 * parsers have run, and it tells which send applies.
 */
#include "import/speeddial/speeddial_record.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "import/speeddial/field_decode.h"

namespace speeddial {
namespace {

bool AllDigits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Value of a digit string; it is never longer than 3 here.
int DigitValue(std::string_view s) {
  // Callers test AllDigits first; another character would give a meaningless value.
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// Copies at most size - 1 bytes of `text` and zeroes the rest of the field.
void CopyField(char* field, int size, std::string_view text) {
  std::memset(field, 0, static_cast<size_t>(size));
  std::memcpy(field, text.data(), std::min(text.size(), static_cast<size_t>(size - 1)));
}

// A destination id as the export writes it, padded to 3 characters. Only forms of at most
// two significant characters exist, so a 3-character id that does not begin with "0" is
// refused rather than shortened.
bool AcceptDestination(std::string_view token) {
  const size_t zeros = token.find_first_not_of('0');
  if (zeros == std::string_view::npos) return true;  // all zeros
  if (zeros == 0) return false;
  const std::string_view tail = token.substr(zeros);
  // The token has 3 characters, so tail has one or two: "0#3" is accepted, "00#" and "0#0" are
  // not.
  if (tail[0] == '#') {
    const std::string_view n = tail.substr(1);
    return AllDigits(n) && DigitValue(n) >= 1 && DigitValue(n) <= 9;
  }
  // Accepts "00*" and "0**" but refuses "0*5".
  if (tail[0] == '*') return tail.size() == 1 || tail[1] == '*';
  if (tail.size() == 2 && tail[1] == '*') return true;
  return AllDigits(tail) && DigitValue(tail) >= 1;
}

void AddDestinations(FaxRecipient& record, std::string_view list) {
  // Ends when the record is full or the list is used up. Empty and refused tokens are skipped, so
  // "012//777/#3" stores "012" and "0#3".
  while (record.relayDestCount < kMaxRelayDests) {
    const size_t slash = list.find('/');
    std::string_view token = list.substr(0, slash).substr(0, kRelayDestWidth);
    if (!token.empty()) {
      char padded[kRelayDestWidth];
      // Cannot wrap, since the token was cut to kRelayDestWidth; "12" gets one zero and becomes
      // "012".
      const size_t pad = kRelayDestWidth - token.size();
      std::memset(padded, '0', pad);
      std::memcpy(padded + pad, token.data(), token.size());
      if (AcceptDestination(std::string_view(padded, kRelayDestWidth))) {
        std::memcpy(record.relayDests + kRelayDestWidth * record.relayDestCount, padded,
                    kRelayDestWidth);
        ++record.relayDestCount;
      }
    }
    if (slash == std::string_view::npos) break;
    list.remove_prefix(slash + 1);
  }
}

// The decoded "id:password" of an encoded column, up to its first NUL; empty when the
// text does not decode.
std::string DecodedPair(std::string_view encoded) {
  std::string plain = DecodeFieldText(encoded);
  // strlen never exceeds the string's own length, so this can only shorten it.
  plain.resize(std::strlen(plain.c_str()));
  return plain;
}

}  // namespace

bool ParseRelay(FaxRecipient& record, std::string_view relayText) {
  std::memset(record.relayStationId, 0, sizeof record.relayStationId);
  record.relayDestCount = 0;
  std::memset(record.relayDests, 0, sizeof record.relayDests);
  record.printAtRelay = '0';
  std::string_view text = relayText.substr(0, kMaxRelayText);
  if (text.empty()) return false;
  if (text[0] == 'P') {
    record.printAtRelay = '1';
    text.remove_prefix(1);
  }
  const size_t slash = text.find('/');
  // The station is cut to two characters and not padded: "P5/012" gives "5". A value of 0 leaves
  // the station empty and the send unusable.
  const std::string_view station = text.substr(0, slash).substr(0, 2);
  if (AllDigits(station) && DigitValue(station) >= 1) CopyField(record.relayStationId, 3, station);
  if (slash != std::string_view::npos) AddDestinations(record, text.substr(slash + 1));
  return record.relayDestCount > 0 && record.relayStationId[0] != '\0';
}

bool ParseSecureSend(FaxRecipient& record, std::string_view secureText) {
  std::memset(record.mailboxId, 0, sizeof record.mailboxId);
  std::memset(record.mailboxPassword, 0, sizeof record.mailboxPassword);
  if (secureText.empty()) return false;
  const std::string plain = DecodedPair(secureText);
  if (plain.empty()) return false;
  const size_t colon = plain.find(':');
  const std::string_view all(plain);
  CopyField(record.mailboxId, 4, all.substr(0, colon).substr(0, 3));
  bool usable = true;
  if (colon != std::string::npos) {
    const std::string_view password = all.substr(colon + 1).substr(0, 4);
    // The password was cut to 4 characters before this test: "7:12" is unusable, while "7:34567"
    // stores "3456" and is usable. Without a colon there is no password and usable stays true.
    usable = password.empty() || password.size() == 4;
    CopyField(record.mailboxPassword, 7, password);
  }
  return record.mailboxId[0] != '\0' && usable;
}

void ParseFCode(FaxRecipient& record, std::string_view fCodeText) {
  std::memset(record.fCode, 0, sizeof record.fCode);
  std::memset(record.fCodePassword, 0, sizeof record.fCodePassword);
  if (fCodeText.empty()) return;
  const std::string plain = DecodedPair(fCodeText);
  if (plain.empty()) return;
  // The first colon separates; later ones belong to the password.
  const size_t colon = plain.find(':');
  const std::string_view all(plain);
  CopyField(record.fCode, 21, all.substr(0, colon));
  if (colon != std::string::npos) CopyField(record.fCodePassword, 21, all.substr(colon + 1));
}

void CompleteRecordFields(FaxRecipient& record, std::string_view relayText,
                          std::string_view secureText, std::string_view fCodeText) {
  // Both parsers must run whatever the first returns, since each clears and fills its own fields.
  const bool relayOk = ParseRelay(record, relayText);
  const bool secureOk = ParseSecureSend(record, secureText);
  record.sendKind = relayOk == secureOk ? '0' : (relayOk ? '1' : '4');
  ParseFCode(record, fCodeText);
}

int CommModeFromText(std::string_view text) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Once value reaches 1000 further digits are dropped, so it stays below 10000 and cannot
  // overflow: "12345" stops at 1234.
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    if (value < 1000) value = value * 10 + (text[i] - '0');  // larger values all give 0
  // Text after the digits is ignored, so "4x" gives 2, while "-4" and an empty text give 0.
  if (negative) value = -value;
  if (value == 4) return 2;
  if (value == 2 || value == 3) return 1;
  return 0;
}

}  // namespace speeddial
