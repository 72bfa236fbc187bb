/*
 * Keeps the fax dialogs' shared state in a function-local static, created on first use, and stops
 * the build if a template number differs between the two headers.
 */
#include "ui/fax/fax_dialog_state.h"

#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_dialogs_ids.h"

const int kAllCommModes[] = {IDS_MODE_G3_AUTO, IDS_MODE_F4800, IDS_MODE_G4_AUTO, -1};
const int kNoG4CommModes[] = {IDS_MODE_G3_AUTO, IDS_MODE_F4800, -1};

FaxDialogState& FaxDialogs() {
  static FaxDialogState state;
  return state;
}

static_assert(IDD_FAX_RECIPIENT == kRecipientDialogTemplate);
static_assert(IDD_FAX_COMM == kCommDialogTemplate);
static_assert(IDD_FAX_PROMPT == kFaxPromptDialogTemplate);
