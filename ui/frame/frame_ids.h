// String ids of the UI add-on frame (frame.rci).
#pragma once

#define IDS_HELP_FILE_NAME 700   // the help file beside the module
#define IDS_IMPORT_PROGRAM 3059  // the import program started by the import bridge
#define IDS_FAX_CANCELLED_TEXT 3100
#define IDS_FAX_CANCELLED_CAPTION 3101
