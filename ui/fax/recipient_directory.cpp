/*
 * Looks the operations table up through the shared dialog state, falling back to stubs so callers
 * need no null check.
 */
#include "ui/fax/recipient_directory.h"

#include "ui/fax/fax_dialog_state.h"

namespace {
bool NoDirectory(HWND) { return false; }
const wchar_t* NoPath() { return L""; }
bool NoEntries(HWND, HWND) { return false; }
int NoWrite(const wchar_t*, const FaxRecipient&, const RecipientDetails&) { return 1; }

const RecipientDirectoryOps kNone = {&NoDirectory, &NoPath, &NoEntries, &NoWrite};
}  // namespace

const RecipientDirectoryOps& RecipientDirectory() {
  const RecipientDirectoryOps* ops = FaxDialogs().directory;
  return ops ? *ops : kNone;
}

// Only the pointer is kept, so the table must outlive its registration.
void SetRecipientDirectory(const RecipientDirectoryOps* ops) { FaxDialogs().directory = ops; }
