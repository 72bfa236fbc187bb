// Until the fax options and About pages exist, the add-on adds no page to the sheet.
#include "ui/pages/page_callback.h"

extern "C" LONG WINAPI UiPageCallback(void*, void*, void*) { return 1; }
