// Resource and control ids of the fax job dialogs (recipient 101, communication settings
// 104, confirmation 108) and their string resources. Shared by fax_dialogs.rci and the
// dialog procedures.
#pragma once

// Templates.
#define IDD_FAX_RECIPIENT 101
// Has to equal kCommDialogTemplate in fax_dialogs.h; a static_assert in fax_dialog_state.cpp stops
// the build when only one of the two is changed.
#define IDD_FAX_COMM 104
#define IDD_FAX_PROMPT 108

// Recipient dialog 101.
#define IDC_RCP_NAME 1001
#define IDC_RCP_NAME_LABEL 1002
#define IDC_RCP_NUMBER_LABEL 1003
// Takes a speed-dial number too: the driver clicks IDC_RCP_SPEED_DIAL first and then types 12
// here.
#define IDC_RCP_NUMBER 1004
#define IDC_RCP_COMM 1005
#define IDC_RCP_ADD 1006
#define IDC_RCP_LIST_LABEL 1007
// The import road watches this list to learn that the imported recipients have arrived.
#define IDC_RCP_LIST 1008
#define IDC_RCP_INFO 1009
#define IDC_RCP_DIRECTORY 1010
#define IDC_RCP_ADD_TO_DIR 1011
#define IDC_RCP_DIR_LABEL 1015
#define IDC_RCP_DIR_PATH 1016
#define IDC_RCP_HELP 1017
#define IDC_RCP_IMPORT 1018
#define IDC_RCP_IMPORT_NAMES 1022
#define IDC_RCP_SCRATCH 1023
#define IDC_RCP_REMOVE 1024
#define IDC_RCP_SPEED_LABEL_200 1025
#define IDC_RCP_SPEED_LABEL_999 1026
#define IDC_RCP_SPEED_DIAL 1027
#define IDC_RCP_IMPORT_RECORDS 1028

// Communication settings dialog 104.
#define IDC_COMM_MODE_LABEL 401
#define IDC_COMM_MODE 402
#define IDC_COMM_SECURE 403
#define IDC_COMM_RELAY 404
#define IDC_COMM_MAILBOX_LABEL 405
#define IDC_COMM_MAILBOX 406
#define IDC_COMM_MAILBOX_PW_LABEL 407
#define IDC_COMM_MAILBOX_PW 408
#define IDC_COMM_STATION_LABEL 409
#define IDC_COMM_STATION 410
#define IDC_COMM_PRINT_AT_RELAY 411
// Holds one destination id at a time; IDC_COMM_DEST_ADD has to be pressed after each.
#define IDC_COMM_DEST 412
#define IDC_COMM_DEST_LIST_LABEL 413
#define IDC_COMM_DEST_LIST 414
#define IDC_COMM_DEST_ADD 415
#define IDC_COMM_DEST_REMOVE 416
#define IDC_COMM_GROUP 417
#define IDC_COMM_DEST_LABEL 418
#define IDC_COMM_GROUP_LABEL 419
#define IDC_COMM_FCODE_LABEL 420
#define IDC_COMM_FCODE 421
#define IDC_COMM_FCODE_PW_LABEL 422
#define IDC_COMM_FCODE_PW 423
#define IDC_COMM_HELP 424

// Confirmation dialog 108.
#define IDC_PROMPT_LIST 800
#define IDC_PROMPT_OK 801
// Cancels the job: the driver clicks it for kCancelConfirmation, and the job test then expects an
// abort.
#define IDC_PROMPT_SUSPEND 802
#define IDC_PROMPT_SCHEDULED 803
// Opens with "00", so it has to be emptied before a new hour is typed.
#define IDC_PROMPT_HOUR 804
#define IDC_PROMPT_MINUTE 805
#define IDC_PROMPT_HELP 806

// Communication mode names.
#define IDS_MODE_G3_AUTO 1050
#define IDS_MODE_F4800 1051
// Listed in kAllCommModes but not in kNoG4CommModes, which serves hosts without G4.
#define IDS_MODE_G4_AUTO 1052
