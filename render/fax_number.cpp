#include "render/fax_number.h"

#include <cstdint>

#include "common/text_utils.h"
#include "render/sprintf.h"

namespace {

// Group sizes with their terminators.
constexpr int kRelayGroupSize = 88 + 1;
constexpr int kMailboxGroupSize = 11 + 1;
constexpr int kFCodeGroupSize = 23 + 1;
constexpr int kNumberSize = 30 + 1;
constexpr int kIdSize = 4 + 1;  // station id, mailbox id and mailbox password: 4 characters

// "{1", the station id padded to 4 digits, the print-at-relay character, then "0" and the
// 3 characters of each destination.
void RelayGroup(const FaxRecipient& r, char* out) {
  char dests[kMaxRelayDests * 4 + 1];
  // The destination field holds 20 entries at most; a larger count would read past it.
  const int count = r.relayDestCount < 0
                        ? 0
                        : (r.relayDestCount > kMaxRelayDests ? kMaxRelayDests : r.relayDestCount);
  for (int i = 0; i < count; ++i) {
    dests[i * 4] = '0';
    memcpyn(dests + i * 4 + 1, r.relayDests + i * kRelayDestWidth, kRelayDestWidth);
  }
  dests[count * 4] = '\0';
  char station[kIdSize];
  CopyStringA(station, r.relayStationId, kIdSize);
  padzeroA(station, ASCIIstrlen(station), 4);
  station[4] = '\0';
  SPRINTF(out, kRelayGroupSize, "{%c%s%c%s}", r.sendKind, station, r.printAtRelay, dests);
}

// "{4", the mailbox id padded to 4 digits, then the mailbox password when there is one.
void MailboxGroup(const FaxRecipient& r, char* out) {
  char box[kIdSize + 4];
  CopyStringA(box, r.mailboxId, kIdSize);
  padzeroA(box, ASCIIstrlen(box), 4);
  box[4] = '\0';
  if (r.mailboxPassword[0] != '\0') CopyStringA(box + 4, r.mailboxPassword, kIdSize);
  SPRINTF(out, kMailboxGroupSize, "{%c%s}", r.sendKind, box);
}

// Twice the mode (0 G3 auto, 2 F4800, 4 G4 auto). A mode outside 0 to 2 (a damaged record)
// reads as 0, as out-of-range resolution and report values read as their defaults.
int32_t CommModeCode(int32_t mode) { return mode >= 0 && mode <= 2 ? mode * 2 : 0; }

// Leaves out the bytes below 32 before the line feed that ends the line: a field that
// carries a line end of its own cannot start another PJL command.
int DropControlBytes(char* line, int length) {
  int n = 0;
  for (int i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if (byte >= 32 || (byte == '\n' && i == length - 1)) line[n++] = line[i];
  }
  line[n] = '\0';
  return n;
}

}  // namespace

int DoFaxNumParam(const FaxRecipient& r, char* out, int size) {
  if (size <= 0) return 0;
  char relay[kRelayGroupSize] = "";
  char mailbox[kMailboxGroupSize] = "";
  char fCode[kFCodeGroupSize] = "";
  char fCodePassword[kFCodeGroupSize] = "";
  if (r.sendKind == '1') {
    RelayGroup(r, relay);
  } else if (r.sendKind == '4' && r.mailboxId[0] != '\0') {
    MailboxGroup(r, mailbox);
  }
  // Both F code fields are cut at their width minus one, so a field that lacks its
  // terminator cannot run past the record.
  char field[sizeof r.fCode];
  if (r.fCode[0] != '\0') {
    CopyStringA(field, r.fCode, sizeof field);
    SPRINTF(fCode, kFCodeGroupSize, "{5%s}", field);
  }
  if (r.fCodePassword[0] != '\0') {
    CopyStringA(field, r.fCodePassword, sizeof field);
    SPRINTF(fCodePassword, kFCodeGroupSize, "{6%s}", field);
  }
  char number[kNumberSize];
  char dialled[kNumberSize];
  CopyStringA(number, r.faxNumber, kNumberSize);
  DecodeFaxNum(number, dialled);
  const int length = r.speedDial == 1
                         ? SPRINTF(out, size, "%c%s%c\n", '\'', dialled, '\'')
                         : SPRINTF(out, size, "%s%s{20}{3%d}%s%s%s\n", dialled, relay,
                                   CommModeCode(r.commMode), mailbox, fCode, fCodePassword);
  return DropControlBytes(out, length);
}
