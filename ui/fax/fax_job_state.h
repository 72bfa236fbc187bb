// What the print-time handler and the fax dialogs exchange for the job being printed: the
// host's device block (for g4Offered and speedDial999), the recipient list that the
// recipient dialog builds, and the schedule that the confirmation returns. The recipient
// count and slots are laid out exactly as FaxSS from recipientCount on, so the handler
// copies them into FaxSS in one piece (4 + 50 x 236 = 11804 bytes).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fax_records.h"

struct FaxRecipientList {
  int32_t recipientCount;
  FaxRecipient recipients[kMaxRecipients];
};
static_assert(sizeof(FaxRecipientList) == 11804);
static_assert(sizeof(FaxRecipientList) == sizeof(FaxSS) - offsetof(FaxSS, recipientCount));

struct FaxSchedule {
  int32_t delaySend;
  int32_t delayHour;
  int32_t delayMinute;
};

struct FaxJobState {
  const uint8_t* deviceBlock = nullptr;
  FaxRecipientList list = {};
  FaxSchedule schedule = {};
};

// The one job being printed in this process (every dialog is modal on the printing thread).
FaxJobState& FaxJob();
