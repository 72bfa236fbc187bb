/*
 * Turns text such as "name=Ana;number=5551234" into a fax recipient, from a single string or from
 * a file with one recipient a line. ParseRecipient cuts the text into pairs, SetKey picks the
 * field, and the setters check and store the value or leave a message. Pairs are applied in order,
 * so a repeated key ends with its last value.
 */
#include "host/recipient_text.h"

#include <cstring>
#include <fstream>

#include "host/text_fields.h"

namespace {

bool SetChar(char* field, std::string_view key, std::string_view value, std::string* error) {
  if (value.size() != 1) {
    *error = std::string(key) + ": one character expected, got '" + std::string(value) + "'";
    return false;
  }
  *field = value[0];
  return true;
}

// Packs the ids without separators: "001,002" is stored as the bytes 001002 with a count of 2.
// Clearing the field first makes a second dests key replace the first one's list.
bool SetDests(FaxRecipient* r, std::string_view value, std::string* error) {
  std::memset(r->relayDests, 0, sizeof r->relayDests);
  r->relayDestCount = 0;
  while (!value.empty()) {
    const size_t comma = value.find(',');
    const std::string_view id = value.substr(0, comma);
    // This also rejects an empty id between two commas. A comma at the very end is accepted,
    // because nothing is left of value and the loop stops.
    if (id.size() != kRelayDestWidth) {
      *error = "dests: each destination id has exactly 3 characters, got '" + std::string(id) + "'";
      return false;
    }
    // Checked before the copy, so a twenty-first id is never written past the array.
    if (r->relayDestCount == kMaxRelayDests) {
      *error = "dests: at most 20 destinations";
      return false;
    }
    std::memcpy(r->relayDests + r->relayDestCount * kRelayDestWidth, id.data(), id.size());
    ++r->relayDestCount;
    value = comma == std::string_view::npos ? std::string_view() : value.substr(comma + 1);
  }
  return true;
}

bool SetNumber(int32_t* field, std::string_view key, std::string_view value, std::string* error) {
  if (ParseInt32(value, field)) return true;
  *error = std::string(key) + ": '" + std::string(value) + "' is not a number";
  return false;
}

// N is deduced from the field's array, so the length limit and the message follow the field's
// declared size.
template <size_t N>
bool SetText(char (&field)[N], std::string_view key, std::string_view value, std::string* error) {
  if (SetField(field, value)) return true;
  *error = TooLong(key, N);
  return false;
}

bool SetKey(FaxRecipient* r, std::string_view key, std::string_view value, std::string* error) {
  if (key == "name") return SetText(r->name, key, value, error);
  if (key == "number") return SetText(r->faxNumber, key, value, error);
  if (key == "mode") return SetNumber(&r->commMode, key, value, error);
  if (key == "kind") return SetChar(&r->sendKind, key, value, error);
  if (key == "mailbox") return SetText(r->mailboxId, key, value, error);
  if (key == "mailbox-password") return SetText(r->mailboxPassword, key, value, error);
  if (key == "station") return SetText(r->relayStationId, key, value, error);
  if (key == "print-at-relay") return SetChar(&r->printAtRelay, key, value, error);
  if (key == "dests") return SetDests(r, value, error);
  if (key == "speed-dial") return SetNumber(&r->speedDial, key, value, error);
  if (key == "fcode") return SetText(r->fCode, key, value, error);
  if (key == "fcode-password") return SetText(r->fCodePassword, key, value, error);
  *error = "unknown recipient key '" + std::string(key) + "'";
  return false;
}

}  // namespace

bool ParseRecipient(std::string_view text, FaxRecipient* out, std::string* error) {
  // Parsing fills a local record, so *out is left unchanged when a pair is rejected.
  FaxRecipient r = EmptyFaxRecipient();
  while (!text.empty()) {
    const size_t semicolon = text.find(';');
    const std::string_view pair = text.substr(0, semicolon);
    text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    // Lets doubled and trailing semicolons pass.
    if (pair.empty()) continue;
    // The first equals sign splits the pair, so a value may contain more of them. It cannot
    // contain a semicolon, which has already ended the pair.
    const size_t equals = pair.find('=');
    if (equals == std::string_view::npos) {
      *error = "recipient: 'key=value' expected, got '" + std::string(pair) + "'";
      return false;
    }
    if (!SetKey(&r, pair.substr(0, equals), pair.substr(equals + 1), error)) return false;
  }
  *out = r;
  return true;
}

// Appends to *out, so recipients already there are kept. When a line fails, those read from the
// lines before it stay in the list.
bool ReadRecipientFile(const std::string& path, std::vector<FaxRecipient>* out,
                       std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot open recipient file '" + path + "'";
    return false;
  }
  std::string line;
  // Blank and comment lines are counted too, so the number in the message is the line's place in
  // the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // The file is read in binary, so the CR of a CR LF ending is still there and would become part
    // of the last value.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    FaxRecipient r;
    std::string why;
    if (!ParseRecipient(line, &r, &why)) {
      *error = path + ":" + std::to_string(number) + ": " + why;
      return false;
    }
    out->push_back(r);
  }
  return true;
}
