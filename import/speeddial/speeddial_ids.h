// Template and control ids of the speed-dial selection (118) and detail (119) dialogs.
// Plain macros: the resource compiler reads this file too.
#pragma once

#define IDD_SPEEDDIAL_SELECT 118
#define IDD_SPEEDDIAL_DETAIL 119

#define IDC_SD_ADD 1001
#define IDC_SD_SELECTED 1002
#define IDC_SD_TYPEAHEAD 1003
#define IDC_SD_AVAILABLE 1004
#define IDC_SD_HEADING 1005
#define IDC_SD_HELP 1047
#define IDC_SD_DELETE 1049
#define IDC_SD_DETAILS 1050

#define IDC_SD_NAME 1060
#define IDC_SD_FAXNUMBER 1061
#define IDC_SD_COMMMODE 1062
#define IDC_SD_SECURE 1063
#define IDC_SD_RELAY 1064
#define IDC_SD_FCODE 1065

// Help context of the selection dialog.
#define HELP_SD_SELECT 15514
