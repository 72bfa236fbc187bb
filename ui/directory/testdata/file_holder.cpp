// dir_file_holder PATH EVENT: opens PATH without sharing, signals the named event
// EVENT_open, and keeps the file open until EVENT_close is signalled (at most 30 s).
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <string>

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr || argc < 3) return 2;
  HANDLE file = CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::wstring base = argv[2];
  HANDLE opened = OpenEventW(EVENT_MODIFY_STATE, FALSE, (base + L"_open").c_str());
  HANDLE close = OpenEventW(SYNCHRONIZE, FALSE, (base + L"_close").c_str());
  if (opened != nullptr) SetEvent(opened);
  if (close != nullptr) WaitForSingleObject(close, 30000);
  CloseHandle(file);
  return 0;
}
