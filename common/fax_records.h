// The fax settings records shared by every deliverable: the FaxDS and FaxSS blocks that the
// host embeds in each job's settings record, and the FaxRecipient record (also the record
// of an individual in the fax directory and of a speed-dial import). All text is 8-bit in
// the system ANSI code page, NUL-terminated within its field; integers are 32-bit
// little-endian.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kMaxRecipients = 50;
inline constexpr int kMaxRelayDests = 20;
inline constexpr int kRelayDestWidth = 3;

struct FaxDS {
  int32_t faxJobType;     // 3 = fax, as the host's own pages set it
  int32_t resolution;     // 0 normal, 1 fine, 2 superfine, 3 ultrafine
  int32_t txReport;       // 0 always, 1 on error only, 2 none
  int32_t txHeader;       // 1 send the fax header
  char clientJobId[101];  // document monitor id: client id "." job id
  char userId[25];        // held-job user id
  char holdKey[5];        // held-job password, up to 4 digits
  char documentName[25];  // held-job document name; empty: the application's name
};

struct FaxRecipient {
  char name[31];
  char faxNumber[33];
  int32_t commMode;  // 0 "G3 - Auto", 1 "F4800", 2 "G4 - Auto"
  char sendKind;     // '0' ordinary, '1' relay send, '4' secure (mailbox) send
  char mailboxId[4];
  char mailboxPassword[7];
  char relayStationId[3];
  char printAtRelay;  // '1' print at the relay station
  int32_t relayDestCount;
  char relayDests[100];  // relayDestCount entries of 3 characters, packed
  int32_t speedDial;     // 1 = faxNumber holds a printer speed-dial number
  char fCode[21];
  char fCodePassword[21];
  char reserved[2];
};

struct FaxSS {
  int32_t delaySend;  // 1 = send at delayHour:delayMinute
  int32_t delayHour;
  int32_t delayMinute;
  int32_t recipientCount;
  FaxRecipient recipients[kMaxRecipients];
};

static_assert(sizeof(FaxDS) == 172);
static_assert(offsetof(FaxDS, faxJobType) == 0);
static_assert(offsetof(FaxDS, resolution) == 4);
static_assert(offsetof(FaxDS, txReport) == 8);
static_assert(offsetof(FaxDS, txHeader) == 12);
static_assert(offsetof(FaxDS, clientJobId) == 16);
static_assert(offsetof(FaxDS, userId) == 117);
static_assert(offsetof(FaxDS, holdKey) == 142);
static_assert(offsetof(FaxDS, documentName) == 147);

static_assert(sizeof(FaxRecipient) == 236);
static_assert(offsetof(FaxRecipient, name) == 0);
static_assert(offsetof(FaxRecipient, faxNumber) == 31);
static_assert(offsetof(FaxRecipient, commMode) == 64);
static_assert(offsetof(FaxRecipient, sendKind) == 68);
static_assert(offsetof(FaxRecipient, mailboxId) == 69);
static_assert(offsetof(FaxRecipient, mailboxPassword) == 73);
static_assert(offsetof(FaxRecipient, relayStationId) == 80);
static_assert(offsetof(FaxRecipient, printAtRelay) == 83);
static_assert(offsetof(FaxRecipient, relayDestCount) == 84);
static_assert(offsetof(FaxRecipient, relayDests) == 88);
static_assert(offsetof(FaxRecipient, speedDial) == 188);
static_assert(offsetof(FaxRecipient, fCode) == 192);
static_assert(offsetof(FaxRecipient, fCodePassword) == 213);
static_assert(offsetof(FaxRecipient, reserved) == 234);

static_assert(sizeof(FaxSS) == 11816);
static_assert(offsetof(FaxSS, delaySend) == 0);
static_assert(offsetof(FaxSS, delayHour) == 4);
static_assert(offsetof(FaxSS, delayMinute) == 8);
static_assert(offsetof(FaxSS, recipientCount) == 12);
static_assert(offsetof(FaxSS, recipients) == 16);

// Default images. Both add-ons carry byte-identical copies; the host initialises new
// blocks from them.
inline constexpr FaxDS DefaultFaxDS = {0, 1, 1, 1, {}, {}, {}, {}};
inline constexpr FaxSS DefaultFaxSS = {};

// An empty recipient: all zero but the two characters that default to "0".
inline constexpr FaxRecipient EmptyFaxRecipient() {
  FaxRecipient r{};
  r.sendKind = '0';
  r.printAtRelay = '0';
  return r;
}
