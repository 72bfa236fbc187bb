// KVAIMP.EXE / KVBIMP.EXE: the recipient import program. The whole run happens in the
// application's start-up; the program ends when it returns.
#include <windows.h>

#include "import/app/import_app.h"
#include "import/app/result_path_win32.h"

// The result path is read from the wide command line, so that a folder whose name the
// ANSI code page cannot write still arrives whole.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  ImportApp app(ResultPathFromCommandLine(GetCommandLineW()), self, KV_VARIANT);
  return RunApplication(app);
}
