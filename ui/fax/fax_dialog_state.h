// Module-wide state of the fax job dialogs (one recipient dialog per process at a time):
// the recipient list lives in FaxJob(); here are its details, the records the dialogs
// exchange, and what the recipient dialog decided at opening.
#pragma once

#include "common/fax_records.h"
#include "ui/fax/fax_job_state.h"
#include "ui/fax/recipient_details.h"

struct RecipientDirectoryOps;

struct FaxDialogState {
  RecipientDetails details[kMaxRecipients] = {};     // parallel to FaxJob().list's slots
  FaxRecipient working = {};                         // the record the communication settings edit
  FaxRecipientList workingList = {};                 // the directory dialog's and import's copy
  const int* recipientModes = nullptr;               // mode string ids of this job, ending in -1
  const RecipientDirectoryOps* directory = nullptr;  // the store's operations; none: no directory
  int speedDialMode = 0;
  int speedDialRange = 200;
  int noDirectory = 0;
  bool recipientHelpOpen = false;
  bool commHelpOpen = false;
  bool promptHelpOpen = false;
};

FaxDialogState& FaxDialogs();

// The mode lists: all three modes, or G3 and F4800 when the host offers no G4.
extern const int kAllCommModes[];
extern const int kNoG4CommModes[];
