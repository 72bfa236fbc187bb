// Module-wide state of the fax job dialogs (one recipient dialog per process at a time):
// the recipient list lives in FaxJob(); here are its details and what the recipient dialog
// decided at opening. The working recipient record that the communication settings edit,
// and the no-directory flag, are the directory's (DirectoryModule()).
#pragma once

#include "common/fax_records.h"
#include "ui/directory/directory_record.h"
#include "ui/fax/fax_job_state.h"

struct FaxDialogState {
  FaxRecipientInfo details[kMaxRecipients] = {};  // parallel to FaxJob().list's slots
  FaxRecipientList workingList = {};              // the directory dialog's and import's copy
  const int* recipientModes = nullptr;            // mode string ids of this job, ending in -1
  int speedDialMode = 0;
  int speedDialRange = 200;
  bool recipientHelpOpen = false;
  bool commHelpOpen = false;
  bool promptHelpOpen = false;
};

FaxDialogState& FaxDialogs();

// The mode lists: all three modes, or G3 and F4800 when the host offers no G4.
extern const int kAllCommModes[];
extern const int kNoG4CommModes[];
