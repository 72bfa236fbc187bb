/*
 * Starts the import program for the recipient dialog and later takes in the file it leaves.
 * SetImportResultRoot has to run first, as RunImportProgram does nothing while the root is empty.
 * The launch stores the result path in the shared ImportBridgeState, and ConsumeImportResult opens
 * that path, hands the file to ReadImportResult with the caller's sink and deletes it. Nothing
 * here waits for the program to end.
 */
#include "ui/fax/import_bridge_win32.h"

#include <vector>

#include "common/ports_win32.h"
#include "ui/fax/import_launch.h"
#include "ui/frame/frame_ids.h"
#include "ui/frame/ui_module.h"

namespace {
std::u16string_view U16(const std::wstring& s) {
  return {reinterpret_cast<const char16_t*>(s.data()), s.size()};
}
std::wstring Wide(const std::u16string& s) {
  return std::wstring(reinterpret_cast<const wchar_t*>(s.data()), s.size());
}

// The UI add-on's own file, whole; empty when the system cuts it.
std::wstring ModulePath() {
  std::vector<wchar_t> buf(kMaxImportCommandLine + 1);
  const DWORD n = GetModuleFileNameW(UiInstance(), buf.data(), static_cast<DWORD>(buf.size()));
  // A full buffer means a cut path, which would lead to the wrong folder for the program.
  if (n == 0 || n >= buf.size()) return {};
  return std::wstring(buf.data(), n);
}

// An open result file that closes itself.
class ResultHandle {
 public:
  explicit ResultHandle(HANDLE h) : h_(h) {}
  ResultHandle(const ResultHandle&) = delete;
  ResultHandle& operator=(const ResultHandle&) = delete;
  ~ResultHandle() { Close(); }
  bool IsOpen() const { return h_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return h_; }
  void Close() {
    if (IsOpen()) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

class HandleSource final : public ImportResultSource {
 public:
  explicit HandleSource(HANDLE h) : h_(h) {}
  int32_t Read(void* buffer, int32_t count) override {
    DWORD n = 0;
    if (count <= 0) return 0;
    // 0 stands for the end of the file and -1 for a failed read.
    return ReadFile(h_, buffer, static_cast<DWORD>(count), &n, nullptr) ? static_cast<int32_t>(n)
                                                                        : -1;
  }

 private:
  HANDLE h_;
};

// A file on a disk, neither a folder nor a link to something else.
bool IsRegularFile(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileType(h) == FILE_TYPE_DISK && GetFileInformationByHandle(h, &info) &&
         (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) == 0;
}
}  // namespace

ImportBridgeState& ImportBridge() {
  static ImportBridgeState state;
  return state;
}

void SetImportResultRoot() {
  std::wstring& root = ImportBridge().root;
  root.clear();
  std::vector<wchar_t> buf(kMaxImportCommandLine + 1);
  const DWORD n = GetTempPathW(static_cast<DWORD>(buf.size()), buf.data());
  // When the buffer is too small, GetTempPathW returns the size it needs, so only a smaller value
  // means that a path was written.
  if (n > 0 && n < buf.size()) root.assign(buf.data(), n);
}

void RunImportProgram() {
  ImportBridgeState& bridge = ImportBridge();
  if (bridge.root.empty()) return;
  const std::wstring module = ModulePath();
  wchar_t name[64] = {};
  const int nameLength = LoadStringW(UiInstance(), IDS_IMPORT_PROGRAM, name, 64);
  std::u16string program;
  if (module.empty() || nameLength <= 0 ||
      !ImportProgramPath(U16(module),
                         {reinterpret_cast<const char16_t*>(name), static_cast<size_t>(nameLength)},
                         program)) {
    return;
  }
  const std::u16string result = ImportResultPath(U16(bridge.root), Win32Time().LocalTimeOfDay());
  std::u16string line;
  if (!ImportCommandLine(program, result, line)) return;
  // Kept even if the start below fails. The earlier returns leave the path of the previous launch
  // in place.
  bridge.resultPath = Wide(result);

  std::wstring commandLine = Wide(line);  // CreateProcessW may write into it
  const std::wstring application = Wide(program);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOW;
  PROCESS_INFORMATION process = {};
  // The program is named by its full path as well, so nothing is searched for it.
  if (CreateProcessW(application.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                     nullptr, &startup, &process)) {
    // Closing the handles does not end the program; it only gives up this process's hold on it.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
  }
}

ImportConsumed ConsumeImportResult(const ImportResultRules& rules, ImportRecordSink& sink) {
  ImportConsumed consumed;
  const std::wstring& path = ImportBridge().resultPath;
  if (path.empty()) return consumed;
  // Share mode 0 makes the open fail while another handle is reading or writing the file.
  // FILE_FLAG_OPEN_REPARSE_POINT opens a link itself, so IsRegularFile can see the attribute and
  // refuse it.
  ResultHandle file(CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  // Nothing is deleted on this way out, and `opened` stays false.
  if (!file.IsOpen() || !IsRegularFile(file.Get())) return consumed;
  LARGE_INTEGER size;
  const int64_t bytes = GetFileSizeEx(file.Get(), &size) ? size.QuadPart : -1;
  HandleSource in(file.Get());
  consumed.opened = true;
  consumed.outcome = ReadImportResult(in, bytes, rules, sink);
  // Must come before the deletion, which this handle's share mode 0 would otherwise block.
  file.Close();
  DeleteFileW(path.c_str());
  return consumed;
}
