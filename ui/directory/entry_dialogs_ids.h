// Resource and control ids of the fax directory's entry dialogs: the individual (103), the
// kind of a new entry (105), the group (107) and a group's members (700), and the etched
// separator line (bitmap 103) that the list dialogs paint.
#pragma once

// Templates and the bitmap.
#define IDD_ENTRY_INDIVIDUAL 103
#define IDD_ENTRY_KIND 105
#define IDD_ENTRY_GROUP 107
#define IDD_GROUP_MEMBERS 700
#define IDB_ENTRY_SEPARATOR 103

// Individual 103.
#define IDC_IND_NAME_LABEL 300
#define IDC_IND_NAME 301
#define IDC_IND_COMPANY_LABEL 302
#define IDC_IND_COMPANY 303
#define IDC_IND_FAX_LABEL 304
#define IDC_IND_FAX 305  // the edit form, beside the communication settings button
#define IDC_IND_PHONE_LABEL 306
#define IDC_IND_PHONE 307
#define IDC_IND_EMAIL_LABEL 308
#define IDC_IND_EMAIL 309
#define IDC_IND_MEMO_LABEL 310
#define IDC_IND_MEMO 311
#define IDC_IND_HELP 312
#define IDC_IND_FAX_WIDE 313  // the show form, full width
#define IDC_IND_COMM 1005

// Kind of a new entry 105.
#define IDC_KIND_INDIVIDUAL 500
#define IDC_KIND_GROUP 501

// Group 107 and members 700. 701 is the group name in 107 and an empty, invisible label in
// 700: an individual opened from a dialog that has it shows its key read-only.
#define IDC_GRP_NAME 701
#define IDC_GRP_HELP 702
#define IDC_GRP_CANDIDATES 601  // 700: the members
#define IDC_GRP_PROPERTIES 603
#define IDC_GRP_MEMBERS_LABEL 604
#define IDC_GRP_MEMBERS 605
#define IDC_GRP_TYPE_AHEAD 606
#define IDC_GRP_ADD 608
#define IDC_GRP_REMOVE 1024
