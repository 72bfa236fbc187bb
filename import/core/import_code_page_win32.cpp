// The import program's ANSI code page: the system's.
#include "common/ports_win32.h"
#include "import/core/import_files.h"

CodePagePort& SystemImportCodePage() { return Win32Ansi(); }
