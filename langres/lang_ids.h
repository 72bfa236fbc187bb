// Identifiers of the language module's resources: the contract with the host driver, which
// looks every resource up by number. None of them may move. Shared by the .rc files and the
// tests (plain #defines so the resource compiler reads them too).
#pragma once

// Dialogs (the about box is named ABOUTBOX).
#define IDD_LANG_PAPER 1000
#define IDD_LANG_DOWNLOAD 1500
#define IDD_LANG_OUTPUT 2000
#define IDD_LANG_DELETE_OVERLAYS 2500
#define IDD_LANG_GRAPHICS 3000
#define IDD_LANG_JUNK 3500
#define IDD_LANG_LAYOUT 4000
#define IDD_LANG_HALFTONE 4500
#define IDD_LANG_PRINTER 5000
#define IDD_LANG_ADV_OPTIMISATION 5500
#define IDD_LANG_OVERLAYS 6000
#define IDD_LANG_CUSTOM_JPEG 6500
#define IDD_LANG_CUSTOM_PAPER 7500
#define IDD_LANG_WATERMARKS 19000

// Menu and its commands.
#define IDM_LANG_CONTEXT 300
#define IDM_LANG_HELP_TIPS 301
#define IDM_LANG_MESSAGES 302
#define IDM_LANG_SHOW_AT_PRINT 303

// Cursor groups; their images are cursors 1 and 2.
#define IDC_LANG_DRAG_MOVE 19000
#define IDC_LANG_DRAG_COPY 19001

// Controls the host driver relies on.
#define IDC_ABOUT_IMAGE 751
#define IDC_ABOUT_VERSIONS 752
#define IDC_PAPER_JOBTYPE 1002
#define IDC_PAPER_SECURE_SETTINGS 1004
#define IDC_PAPER_SAMPLE_SETTINGS 1005
#define IDC_PAPER_COPIES 1007
#define IDC_PAPER_COPIES_SPIN 1008
#define IDC_PAPER_CUSTOM_SIZE 1028
#define IDC_RESTORE_DEFAULTS 300
#define IDC_DOWNLOAD_ID 1506
#define IDC_DOWNLOAD_ID_SPIN 1507
#define IDC_LAYOUT_ZOOM 4028
#define IDC_LAYOUT_ZOOM_SPIN 4029
#define IDC_OUTPUT_MONITOR 2020
#define IDC_OUTPUT_OWNER_SETTINGS 2021

// Strings the tests and the host's pages name.
#define IDS_LANG_HELPFILE 700
#define IDS_LANG_RESTORE_DEFAULTS 7031
#define IDS_LANG_PAGE_PAPER 7045
#define IDS_LANG_JOB_PRINT 7048
#define IDS_LANG_JOB_SECURE 7049
#define IDS_LANG_JOB_SAMPLE 7050
#define IDS_LANG_JOB_FAX 7051
#define IDS_LANG_SECURE_SETTINGS 7052
#define IDS_LANG_SAMPLE_SETTINGS 7054
#define IDS_LANG_OWNER_SETTINGS 7056
#define IDS_LANG_HALFTONE_CAPTION 7073

#define IDV_LANG_VERSION 1
