// The directory details of a recipient in UTF-16 (the directory's in-memory details record)
// and the `state` word whose meaning depends on the holder: in the recipient list, non-zero
// means the recipient has directory details to show.
#pragma once

#include <cstddef>
#include <cstdint>

struct RecipientDetails {
  char16_t name[31];
  char16_t faxNumber[31];
  char16_t company[60];
  char16_t phone[47];
  char16_t eMail[60];
  char16_t memo[255];
  int32_t state;
};
static_assert(sizeof(RecipientDetails) == 972);
static_assert(offsetof(RecipientDetails, state) == 968);
