// Control ids of the fax dialogs' templates (fax_dialogs.rci).
#pragma once

#define IDD_FAX_RECIPIENT 101
#define IDD_FAX_PROMPT 108

#define IDC_RECIPIENT_NAME 1001
#define IDC_RECIPIENT_NUMBER 1004
#define IDC_RECIPIENT_ADD 1006
#define IDC_RECIPIENT_LIST 1008

#define IDC_PROMPT_LIST 800
#define IDC_PROMPT_OK 801
#define IDC_PROMPT_SUSPEND 802
#define IDC_PROMPT_SCHEDULED 803
#define IDC_PROMPT_HOUR 804
#define IDC_PROMPT_MINUTE 805
