/*
 * Decides whether a held-job entry can be accepted and copies accepted values into fixed-size
 * fields. CheckEntry yields a Problem, MessageFor turns it into string ids, and the Store
 * functions cut the texts. StoreEntry does not validate, so callers check first.
 */
#include "host/held_job_rules.h"

#include "common/host_values.h"
#include "common/text_utils.h"
#include "ui/resources/held_jobs_ids.h"

namespace held_jobs {
namespace {

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

Problem CheckEntry(int32_t jobMode, std::u16string_view userId, std::u16string_view password,
                   std::u16string_view confirmation) {
  if (userId.empty()) return Problem::kMissingUserId;
  if (jobMode != host_values::kModeSecurePrint) return Problem::kNone;
  // An empty confirmation gets its own message before the general comparison. An empty password
  // with a confirmation of "12" falls through to the mismatch.
  if (!password.empty() && confirmation.empty()) return Problem::kMissingConfirmation;
  if (password != confirmation) return Problem::kMismatch;
  return Problem::kNone;
}

bool KeepDigitsOnly(std::u16string& text) {
  const size_t before = text.size();
  std::erase_if(text, [](char16_t c) { return !IsDigit(c); });
  return text.size() != before;
}

MessageIds MessageFor(Problem problem) {
  switch (problem) {
    case Problem::kMissingUserId:
      return {IDS_HELD_NO_USER_CAPTION, IDS_HELD_NO_USER_TEXT};
    case Problem::kMissingConfirmation:
      return {IDS_HELD_NO_CONFIRM_CAPTION, IDS_HELD_NO_CONFIRM_TEXT};
    case Problem::kMismatch:
      return {IDS_HELD_MISMATCH_CAPTION, IDS_HELD_MISMATCH_TEXT};
    case Problem::kNone:
      break;
  }
  return {0, 0};
}

void StoreEntry(int32_t jobMode, const char* userId, const char* documentName, const char* password,
                FaxDS& ds) {
  CopyStringA(ds.userId, userId, sizeof ds.userId);
  CopyStringA(ds.documentName, documentName, sizeof ds.documentName);
  // In other modes holdKey keeps its previous value; it is not cleared.
  if (jobMode == host_values::kModeSecurePrint)
    CopyStringA(ds.holdKey, password, sizeof ds.holdKey);
}

void StoreOwner(const char* owner, char* jobOwner) {
  // The pointer carries no size, so jobOwner must have room for kJobOwnerSize bytes.
  CopyStringA(jobOwner, owner, static_cast<int>(host_values::kJobOwnerSize));
}

}  // namespace held_jobs
