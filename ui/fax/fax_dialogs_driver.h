// For Windows tests of the print-time handler: answers the fax dialogs the way a user
// does, through the UI driver. The one place that knows the dialogs' controls.
#pragma once

#include <functional>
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

// The demo's fax job: a speed-dial number (12), a relay send through station 5 printed
// there to destinations 1, 2 and 10, and a secure send to mailbox 200 with password 1234,
// G4, F code 987654 and its password *12#; then the confirmation scheduled at 09:05. Works
// on dialogs of this process or of another one (the demo's kvhost). `say`, when given,
// hears one line for each step, as the demo tells its viewer what it did.
void DriveDemoJob(const std::function<void(const std::wstring&)>& say = {});

// The demo's import: in the recipient dialog "I&mportar para Lista" starts the import
// program, which is driven to take every row of the CSV file `csv` (by its headings); the
// imported recipients are then confirmed as they are. Returns the recipients' display
// strings as the confirmation showed them. `say` hears one line for each step.
std::vector<std::wstring> DriveImportDemoJob(
    const std::wstring& csv, const std::function<void(const std::wstring&)>& say = {});

inline constexpr wchar_t kRecipientCaption[] = L"Destinat\u00e1rio do Fax";
inline constexpr wchar_t kConfirmationCaption[] = L"Confirma\u00e7\u00e3o do Trabalho de Fax";

}  // namespace fax_dialogs_driver
