// KVAIMP.EXE / KVBIMP.EXE: the recipient import program. The whole run happens in the
// application's start-up; the program ends when it returns.
#include <windows.h>

#include "import/app/import_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandTail, int) {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  ImportApp app(commandTail, self, KV_VARIANT);
  return RunApplication(app);
}
