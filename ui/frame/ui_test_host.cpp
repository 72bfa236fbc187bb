#include "ui/frame/ui_test_host.h"

#include <winspool.h>

#include <cstring>

#include "common/addon_entry.h"
#include "common/host_values.h"
#include "testing/iat_hook.h"

namespace {
UiTestHost* current = nullptr;

constexpr uint32_t kOtherAddonTable[22] = {1235, 88, 1, 77};

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); }

// A name answered the way the system does: false with the needed size when it does not fit.
BOOL AnswerName(const std::optional<std::string>& name, LPSTR out, LPDWORD size, bool countNul) {
  if (!name) {
    SetLastError(ERROR_NO_SUCH_USER);
    return FALSE;
  }
  const DWORD need = static_cast<DWORD>(name->size() + 1);
  if (*size < need) {
    *size = need;
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return FALSE;
  }
  std::memcpy(out, name->c_str(), need);
  *size = countNul ? need : need - 1;
  return TRUE;
}
}  // namespace

struct UiHostHooks {
  static int WINAPI ExtEscape(HDC, int code, int inSize, LPCSTR in, int outSize, LPSTR out) {
    UiTestHost& h = *current;
    h.escapes.push_back(code);
    const int size = static_cast<int>(h.settings_.size());
    switch (code) {
      case 15002:
        return size;
      case 15000:
        if (outSize < size || out == nullptr) return -1;
        std::memcpy(out, h.settings_.data(), h.settings_.size());
        return 1;
      case 15001:
        if (inSize != size || in == nullptr) return -1;
        h.writeBacks.emplace_back(in, in + inSize);
        std::memcpy(h.settings_.data(), in, h.settings_.size());
        return 1;
      case 15004:
        return h.options_.startOfJobAnswer;
      default:
        return 0;
    }
  }
  static int WINAPI AbortDoc(HDC) {
    ++current->abortDocs;
    return 1;
  }
  static BOOL WINAPI MessageBeep(UINT) {
    ++current->beeps;
    return TRUE;
  }
  static BOOL WINAPI GetPrinterW(HANDLE, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed) {
    const UiHostOptions& o = current->options_;
    const size_t names = (o.printerName.size() + 1 + o.portName.size() + 1) * sizeof(wchar_t);
    *needed = static_cast<DWORD>(sizeof(PRINTER_INFO_2W) + names);
    if (level != 2) return FALSE;
    if (buffer == nullptr || size < *needed) {
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    std::memset(buffer, 0, *needed);
    auto* info = reinterpret_cast<PRINTER_INFO_2W*>(buffer);
    auto* text = reinterpret_cast<wchar_t*>(buffer + sizeof(PRINTER_INFO_2W));
    info->pPrinterName = text;
    std::wmemcpy(text, o.printerName.c_str(), o.printerName.size() + 1);
    text += o.printerName.size() + 1;
    info->pPortName = text;
    std::wmemcpy(text, o.portName.c_str(), o.portName.size() + 1);
    return TRUE;
  }
  static BOOL WINAPI GetUserNameA(LPSTR out, LPDWORD size) {
    return AnswerName(current->options_.userName, out, size, true);
  }
  static BOOL WINAPI GetComputerNameA(LPSTR out, LPDWORD size) {
    return AnswerName(current->options_.computerName, out, size, false);
  }
};

UiTestHost::UiTestHost(const wchar_t* addonPath) {
  current = this;
  module_ = LoadLibraryW(addonPath);
  if (module_ == nullptr) return;
  using GetTable = const void*(WINAPI*)();
  auto get =
      reinterpret_cast<GetTable>(reinterpret_cast<void*>(GetProcAddress(module_, "GetFuncTable")));
  table_ = get ? get() : nullptr;
  if (table_ != nullptr) std::memcpy(&docEvent_, static_cast<const uint8_t*>(table_) + 19 * 4, 4);
  struct Patch {
    const char* dll;
    const char* function;
    void* hook;
  } patches[] = {
      {"gdi32.dll", "ExtEscape", reinterpret_cast<void*>(&UiHostHooks::ExtEscape)},
      {"gdi32.dll", "AbortDoc", reinterpret_cast<void*>(&UiHostHooks::AbortDoc)},
      {"user32.dll", "MessageBeep", reinterpret_cast<void*>(&UiHostHooks::MessageBeep)},
      {"winspool.drv", "GetPrinterW", reinterpret_cast<void*>(&UiHostHooks::GetPrinterW)},
      {"advapi32.dll", "GetUserNameA", reinterpret_cast<void*>(&UiHostHooks::GetUserNameA)},
      {"kernel32.dll", "GetComputerNameA", reinterpret_cast<void*>(&UiHostHooks::GetComputerNameA)},
  };
  for (const Patch& p : patches)
    patches_.push_back(PatchImport(module_, p.dll, p.function, p.hook));
  NewJob({});
}

UiTestHost::~UiTestHost() {
  if (module_ != nullptr) FreeLibrary(module_);
  current = nullptr;
}

void UiTestHost::NewJob(const UiHostOptions& options) {
  using namespace ui_test_layout;
  options_ = options;
  writeBacks.clear();
  escapes.clear();
  abortDocs = 0;
  beeps = 0;
  settings_.assign(kSettingsSize, 0);
  Put32(settings_, host_values::kDeviceBlockOffsetAt, kDeviceBlock);
  Put32(settings_, host_values::kPassThroughOffsetAt, kPassThrough);
  Put32(settings_, host_values::kJobMode, options.jobMode);
  Put32(settings_, host_values::kMonitorEnabled, options.monitorEnabled);
  Put32(settings_, host_values::kHostCountA, options.hostCountA);
  Put32(settings_, host_values::kOutputTray, options.outputTray);
  Put32(settings_, host_values::kCopies, 1);
  Put32(settings_, kDeviceBlock + host_values::kG4Offered, 1);
  Put32(settings_, kPassThrough + host_values::kHostBypass, options.hostBypass);
  std::strncpy(reinterpret_cast<char*>(&settings_[kDeviceBlock + host_values::kJobOwner]),
               options.jobOwner.c_str(), host_values::kJobOwnerSize - 1);
  std::memcpy(&settings_[kFaxDS], &DefaultFaxDS, sizeof(FaxDS));
  std::memcpy(&settings_[kFaxSS], &DefaultFaxSS, sizeof(FaxSS));
  std::strncpy(faxDS().clientJobId, options.clientJobId.c_str(), sizeof(FaxDS::clientJobId) - 1);

  // The add-on list: another add-on first, then this one (unless left out).
  const uint32_t count = options.addonListed ? 2 : 1;
  context_.assign(addon_list::kEntriesAt + count * addon_list::kEntrySize, 0);
  Put32(context_, addon_list::kCountAt, count);
  Put32(context_, addon_list::kEntriesAt + addon_list::kTableAt,
        static_cast<uint32_t>(reinterpret_cast<uintptr_t>(kOtherAddonTable)));
  if (options.addonListed) {
    const size_t e = addon_list::kEntriesAt + addon_list::kEntrySize;
    Put32(context_, e + addon_list::kTableAt,
          static_cast<uint32_t>(reinterpret_cast<uintptr_t>(table_)));
    Put32(context_, e + addon_list::kBlock1OffsetAt, kFaxDS);
    Put32(context_, e + addon_list::kBlock3OffsetAt, kFaxSS);
  }
}

LONG UiTestHost::Event(int event, ULONG inSize, void* in) {
  using DocEvent = LONG(WINAPI*)(void*, HANDLE, HDC, int, ULONG, void*, ULONG, void*);
  auto handler = reinterpret_cast<DocEvent>(docEvent_);
  return handler(context_.data(), reinterpret_cast<HANDLE>(0x5A5A), reinterpret_cast<HDC>(0x7E57),
                 event, inSize, in, 0, nullptr);
}

LONG UiTestHost::StartDoc(const wchar_t* documentName) {
  DOCINFOW info = {};
  info.cbSize = sizeof info;
  info.lpszDocName = documentName;
  DOCINFOW* input = &info;
  return Event(5, sizeof input, &input);
}

FaxDS& UiTestHost::faxDS() { return *reinterpret_cast<FaxDS*>(&settings_[ui_test_layout::kFaxDS]); }
FaxSS& UiTestHost::faxSS() { return *reinterpret_cast<FaxSS*>(&settings_[ui_test_layout::kFaxSS]); }
std::string UiTestHost::jobOwner() const {
  return reinterpret_cast<const char*>(
      &settings_[ui_test_layout::kDeviceBlock + host_values::kJobOwner]);
}
