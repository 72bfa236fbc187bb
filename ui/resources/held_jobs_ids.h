// Identifiers of the held-job dialogs: the user id and password dialog (secure print and
// sample print) and the job owner dialog, with their message strings. The host driver's
// pages open these templates from the UI add-on by number, so none of them may move. Plain
// #defines: the resource compiler reads this file too.
#pragma once

#define IDD_JOB_OWNER 1077
#define IDD_HELD_JOB 1088

// Controls of both templates.
#define IDC_HELD_GROUP 8004
// Job owner dialog.
#define IDC_OWNER_NAME 7001
// User id and password dialog.
#define IDC_HELD_USER_ID 8001
#define IDC_HELD_PASSWORD 8002
#define IDC_HELD_CONFIRM 8003
#define IDC_HELD_NOTE_SECURE 8005
#define IDC_HELD_NOTE_SAMPLE 8006
#define IDC_HELD_PASSWORD_LABEL 8007
#define IDC_HELD_CONFIRM_LABEL 8008
#define IDC_HELD_DOCUMENT 8009

// Strings.
#define IDS_HELD_TITLE_SECURE 3054
#define IDS_HELD_TITLE_SAMPLE 3055
#define IDS_HELD_NO_USER_CAPTION 3056
#define IDS_HELD_NO_USER_TEXT 3057
#define IDS_HELD_NO_CONFIRM_CAPTION 3061
#define IDS_HELD_NO_CONFIRM_TEXT 3062
#define IDS_HELD_MISMATCH_CAPTION 3063
#define IDS_HELD_MISMATCH_TEXT 3064
