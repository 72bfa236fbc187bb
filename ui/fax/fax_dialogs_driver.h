// For Windows tests of the print-time handler: answers the fax dialogs the way a user
// does, through the UI driver. The one place that knows the dialogs' controls.
#pragma once

#include <string>
#include <vector>

namespace fax_dialogs_driver {

struct TypedRecipient {
  std::wstring name;
  std::wstring number;
};

enum class Answer { kAccept, kCancelRecipients, kCancelConfirmation };

// Waits for the recipient dialog, types the recipients, then answers it and (unless it was
// cancelled) the confirmation, scheduling the send when `hour` is not negative.
void Drive(const std::vector<TypedRecipient>& recipients, Answer answer, int hour = -1,
           int minute = 0);

inline constexpr wchar_t kRecipientCaption[] = L"Destinat\u00e1rio do Fax";
inline constexpr wchar_t kConfirmationCaption[] = L"Confirma\u00e7\u00e3o do Trabalho de Fax";

}  // namespace fax_dialogs_driver
