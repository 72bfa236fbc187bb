// Resource and control ids of the import program's own dialogs and strings (the speed-dial
// source keeps its ids in its own folder).
#pragma once

#define kStrCsvFilter 1
#define kStrWabFilter 2

#define kDlgConfirm 101
#define kDlgCsvSelect 102
#define kDlgFieldMap 114
#define kDlgSource 116
#define kDlgProgress 117

// Source dialog 116.
#define IDC_SOURCE_LIST 1056
#define IDC_CSV_AUTO 1057
#define IDC_SOURCE_HELP 1058
#define IDC_WAB_DEFAULT 1059

// CSV selection dialog 102 (and the speed-dial selection dialog's shared ids).
#define IDC_ADD 1001
#define IDC_SELECTED 1002
#define IDC_TYPEAHEAD 1003
#define IDC_CANDIDATES 1004
#define IDC_SELECT_HELP 1047
#define IDC_REMOVE 1049

// Confirmation dialog 101.
#define IDC_CONFIRM_LIST 1001
#define IDC_CONFIRM_HEADING 1002
#define IDC_EVALUATED 1003
#define IDC_REJECTED 1004
#define IDC_VALID 1005
#define IDC_LIMIT_NOTE 1054
#define IDC_REJECTED_LABEL 1055

// Field-mapping dialog 114.
#define IDC_FIELDS 1051
#define IDC_NAME_FIELD 1052
#define IDC_MAP_NAME 1053
#define IDC_MAP_FAX 1054
#define IDC_FAX_FIELD 1055

// Help contexts.
#define kHelpSourceDialog 15510
#define kHelpCsvSelect 15511
