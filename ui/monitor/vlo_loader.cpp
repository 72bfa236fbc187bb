/*
 * Finds the monitor's library through the registry, loads it at run time and passes job records to
 * it. Open checks the installation, resolves the entry points and returns a handle, which Send,
 * Run and Close then take. Loader() holds the state they share: the module, the entry table and a
 * use count. Send and Run call through the table without a null check, so they belong between a
 * successful Open and its Close.
 */
#include "ui/monitor/vlo_loader.h"

#include <cstring>
#include <string>

#include "common/text_utils.h"
#include "ui/monitor/library_path.h"

namespace vlo {
namespace {

// Entry points in the order they are resolved; the first kRequiredEntries must exist.
constexpr const char* kEntryNames[kEntryCount] = {
    "VloSetGroupStyle",
    "VloCreateJobId",
    "VloSetJobId",
    "VloUnInitializeVigilo",
    "VloInitializeVigilo",
    "VloSetDestinationCount",
    "VloSetPortName",
    "VloSetFriendlyName",
    "VloSetParamStyle",
    "VloCreateClientId",
    "VloExecVigilo",
    "VloExecVigiloPreferences",
    "VloSetJobDestinations",
    "VloSetVloData",
    "VloExecVigiloWithStatus",
    "VloExecVigiloPreferencesWithStatus",
    "VloSetVloDataEx",
};
// Each value is an index into kEntryNames, so a name inserted or moved there changes the numbers
// here: kSetVloDataEx = 16 is the seventeenth name.
enum Entry {
  kCreateJobId = 1,
  kUnInitialize = 3,
  kInitialize = 4,
  kCreateClientId = 9,
  kExec = 10,
  kSetVloData = 13,
  kSetVloDataEx = 16,
};

using InitializeFn = MonitorHandle(WINAPI*)(LONG_PTR);
using HandleFn = LONG(WINAPI*)(MonitorHandle);
using CreateIdFn = LONG(WINAPI*)(MonitorHandle, char*);
using SetDataFn = LONG(WINAPI*)(MonitorHandle, void*);

// Nothing checks the signature: Fn must match the real function's parameters and calling
// convention.
template <typename Fn>
Fn EntryAs(int which) {
  return reinterpret_cast<Fn>(reinterpret_cast<void*>(Loader().entries[which]));
}

constexpr size_t kIdWorkArea = 104;
constexpr DWORD kPlatformNt = 3;
constexpr DWORD kPlatform95 = 2;

class RegistryKey {
 public:
  ~RegistryKey() {
    if (key_ != nullptr) RegCloseKey(key_);
  }
  HKEY* out() { return &key_; }
  HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

DWORD Platform() {
  OSVERSIONINFOA v = {};
  v.dwOSVersionInfoSize = sizeof v;
  if (!GetVersionExA(&v)) return 0;
  if (v.dwPlatformId == VER_PLATFORM_WIN32_NT) return kPlatformNt;
  if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) return kPlatform95;
  return 0;
}

// False when the value is missing, empty, not a string or too long for `out`. A stored string may
// lack its terminator, hence the zeroed buffer and the forced last byte. Variables in a
// REG_EXPAND_SZ value stay unexpanded.
bool ReadString(HKEY key, const char* name, char* out, DWORD size) {
  DWORD type = 0;
  DWORD bytes = size;
  std::memset(out, 0, size);
  if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(out), &bytes) !=
      ERROR_SUCCESS)
    return false;
  out[size - 1] = '\0';
  return (type == REG_SZ || type == REG_EXPAND_SZ) && out[0] != '\0';
}

bool FileExists(const char* path) {
  const DWORD a = GetFileAttributesA(path);
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// The installation: the monitor's program file (which must exist) and the library value.
bool ReadInstallation(char* programFile, DWORD programSize, char* library, DWORD librarySize) {
  RegistryKey key;
  // Read only: a standard user may not write the local machine's keys.
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kRegistryKey, 0, KEY_READ, key.out()) != ERROR_SUCCESS)
    return false;
  return ReadString(key.get(), nullptr, programFile, programSize) && FileExists(programFile) &&
         ReadString(key.get(), kLibraryValue, library, librarySize);
}

HMODULE LoadByFullPath(const char* value, const char* programFile) {
  char systemDir[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryA(systemDir, MAX_PATH);
  // For too small a buffer the call returns the size it needs, so MAX_PATH or more is a failure
  // too.
  if (n == 0 || n >= MAX_PATH) systemDir[0] = '\0';
  for (const std::string& path : LibraryCandidates(value, programFile, systemDir)) {
    if (!FileExists(path.c_str())) continue;
    // The flag makes Windows look for the library's dependencies in the library's own folder
    // instead of the program's. A candidate that fails to load gives way to the next.
    if (HMODULE m = LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH)) return m;
  }
  return nullptr;
}

void ClearEntries() {
  LoaderState& s = Loader();
  std::memset(s.entries, 0, sizeof s.entries);
  s.hasDataEx = false;
}

void Release() {
  LoaderState& s = Loader();
  if (s.library != nullptr) FreeLibrary(s.library);
  s.library = nullptr;
}

bool ResolveEntries() {
  LoaderState& s = Loader();
  for (int i = 0; i < kEntryCount; ++i) {
    s.entries[i] = GetProcAddress(s.library, kEntryNames[i]);
    // Optional entries may stay null. A missing required one leaves the table half filled, and the
    // caller clears it.
    if (s.entries[i] == nullptr && i < kRequiredEntries) return false;
  }
  s.hasDataEx = s.entries[kSetVloDataEx] != nullptr;
  return true;
}

MonitorHandle LoadAndInitialize() {
  Trace("\nVloLoad Entered InitializeVigilo() ");
  const DWORD platform = Platform();
  if (platform != kPlatformNt && platform != kPlatform95) return 0;
  Trace("\nVloLoad Correct OS Version ");
  char programFile[260] = {};
  char library[128] = {};
  if (!ReadInstallation(programFile, sizeof programFile, library, sizeof library)) return 0;
  Trace("\nVloLoad Vigilo Correctly Installed ");
  LoaderState& s = Loader();
  s.library = LoadByFullPath(library, programFile);
  if (s.library == nullptr) return 0;
  if (!ResolveEntries()) {
    Release();
    ClearEntries();
    return 0;
  }
  Trace("\nVloLoad Loaded VloApi Properly ");
  ++s.useCount;
  const MonitorHandle handle = EntryAs<InitializeFn>(kInitialize)(0);
  if (handle == 0) {
    Release();
    if (--s.useCount == 0) ClearEntries();
  }
  Trace("\nVloLoad Leaving InitializeVigilo() ");
  return handle;
}

}  // namespace

LoaderState& Loader() {
  static LoaderState state;
  return state;
}

// The text is ignored, so the trace calls have no effect.
void Trace(const char*) {}

MonitorHandle Open(char* clientJobId, char* jobId) {
  const MonitorHandle handle = LoadAndInitialize();
  if (handle == 0) {
    clientJobId[0] = '\0';
    return 0;
  }
  // Both ids share this buffer: client id "AB" and job id "J1" give "AB.J1", with `job` pointing
  // at "J1". Zeroing it leaves an empty string where a call writes nothing.
  char work[kIdWorkArea] = {};
  EntryAs<CreateIdFn>(kCreateClientId)(handle, work);
  work[kIdWorkArea - 1] = '\0';
  size_t len = std::strlen(work);
  char* job = work + len;
  // A client id of 103 characters leaves no room for the dot; `job` then points at the terminator
  // and the job id is empty.
  if (len + 1 < kIdWorkArea) {
    work[len] = '.';
    job = work + len + 1;
    EntryAs<CreateIdFn>(kCreateJobId)(handle, job);
    work[kIdWorkArea - 1] = '\0';
  }
  CopyStringA(clientJobId, work, sizeof(FaxDS::clientJobId));
  CopyStringA(jobId, job, sizeof(JobDestination::jobId));
  return handle;
}

int Send(MonitorHandle handle, JobRecord* record) {
  if (Loader().hasDataEx) return EntryAs<SetDataFn>(kSetVloDataEx)(handle, record);
  const JobHeader& h = record->header;
  if (h.destinationCount < 1) return 0;
  const size_t size = LegacyRecordSize(h.destinationCount);
  // GHND gives zeroed, movable memory: FillLegacyRecord expects the zeros, and GlobalLock turns
  // the handle into an address. The block is freed as soon as the call returns.
  HGLOBAL block = GlobalAlloc(GHND | GMEM_DDESHARE, size);
  if (block == nullptr) return 0;
  auto* legacy = static_cast<uint8_t*>(GlobalLock(block));
  int accepted = 0;
  if (legacy != nullptr) {
    FillLegacyRecord(h, &record->destination, legacy,
                     static_cast<uint32_t>(reinterpret_cast<uintptr_t>(legacy)));
    accepted = EntryAs<SetDataFn>(kSetVloData)(handle, legacy);
    GlobalUnlock(block);
  }
  GlobalFree(block);
  return accepted;
}

void Run(MonitorHandle handle) { EntryAs<HandleFn>(kExec)(handle); }

// The handle is ended before Release, since the function that ends it lies in the library being
// unloaded. The table is cleared once the use count gets to 0.
void Close(MonitorHandle handle) {
  LoaderState& s = Loader();
  if (s.entries[kUnInitialize] != nullptr) EntryAs<HandleFn>(kUnInitialize)(handle);
  Release();
  if (s.useCount > 0 && --s.useCount == 0) ClearEntries();
}

}  // namespace vlo
