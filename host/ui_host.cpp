/*
 * Runs a UI add-on outside a real print system by redirecting six of its imported functions to
 * replacements that answer from one UiHost. Load finds the event handler and patches the imports,
 * Attach then names the job and the answers, and after that Event and StartDoc call the handler.
 * The replacements are static functions without an object argument, so they reach the host through
 * `current`, which must be set whenever one of them is called.
 */
#include "host/ui_host.h"

#include <winspool.h>

#include <cstring>

#include "common/addon_table.h"
#include "testing/iat_hook.h"

namespace {
UiHost* current = nullptr;

using DocEventFunction = LONG(WINAPI*)(void*, HANDLE, HDC, int, ULONG, void*, ULONG, void*);
// The job's printer and device context as the handler receives them; only the host's own
// answers ever look at them.
HANDLE const kPrinter = reinterpret_cast<HANDLE>(0x5A5A);
HDC const kJobDc = reinterpret_cast<HDC>(0x7E57);

// A name answered the way the system does: false with the needed size when it does not fit.
BOOL AnswerName(const std::optional<std::string>& name, LPSTR out, LPDWORD size, bool countNul) {
  // Three outcomes: no name at all, a buffer too small, and a copy. "maria" needs 6 bytes and is
  // reported as 6, terminator counted; "PC-FAX" needs 7 and is reported as 6, without it.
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
    UiHost& h = *current;
    h.escapes.push_back(code);
    // The code is recorded before this test, so an escape made with no job attached still shows in
    // `escapes` until Attach clears it.
    if (h.job_ == nullptr) return 0;
    auto* settings = static_cast<uint8_t*>(h.job_->settings());
    const int size = static_cast<int>(h.job_->settingsSize());
    switch (code) {
      case 15002:
        return size;
      case 15000:
        // A read accepts a buffer larger than the record; the write-back below needs exactly its
        // size, and a refused one is neither kept nor applied.
        if (outSize < size || out == nullptr) return -1;
        std::memcpy(out, settings, static_cast<size_t>(size));
        return 1;
      case 15001:
        if (inSize != size || in == nullptr) return -1;
        h.writeBacks.emplace_back(in, in + inSize);
        std::memcpy(settings, in, static_cast<size_t>(size));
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
    const UiEventOptions& o = current->options_;
    // Both texts follow the structure in the same buffer, each with its terminator, so one size
    // covers everything.
    const size_t names = (o.printerName.size() + 1 + o.portName.size() + 1) * sizeof(wchar_t);
    *needed = static_cast<DWORD>(sizeof(PRINTER_INFO_2W) + names);
    if (level != 2) {
      SetLastError(ERROR_INVALID_LEVEL);
      return FALSE;
    }
    // Serves the usual pair of calls: the first, without a buffer, learns the size from `needed`,
    // the second gets the data.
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

UiHost::UiHost() { current = this; }

UiHost::~UiHost() {
  // A later host may have taken over `current`; its pointer must survive this one.
  if (current == this) current = nullptr;
}

bool UiHost::Load(const std::string& path, std::string* error) {
  if (!module_.Load(path, error)) return false;
  docEvent_ = reinterpret_cast<void*>(static_cast<uintptr_t>(module_.Slot(kSlotDocEvent)));
  if (docEvent_ == nullptr) {
    *error = "'" + path + "' has no document event handler";
    return false;
  }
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
  // A missing import fails the load, because a call that is not redirected would go to the real
  // system.
  for (const Patch& p : patches) {
    if (PatchImport(module_.module(), p.dll, p.function, p.hook) == nullptr) {
      *error = "'" + path + "' does not import " + p.function;
      return false;
    }
  }
  return true;
}

void UiHost::Attach(HostJob* job, const UiEventOptions& options) {
  current = this;
  job_ = job;
  options_ = options;
  writeBacks.clear();
  escapes.clear();
  abortDocs = 0;
  beeps = 0;
}

LONG UiHost::Event(int event, ULONG inSize, void* in) {
  // The closing 0 and null give the handler no output buffer. `job_` must be set, so Attach comes
  // first.
  auto handler = reinterpret_cast<DocEventFunction>(docEvent_);
  return handler(job_->context(), kPrinter, kJobDc, event, inSize, in, 0, nullptr);
}

LONG UiHost::StartDoc(const wchar_t* documentName) {
  DOCINFOW info = {};
  info.cbSize = sizeof info;
  info.lpszDocName = documentName;
  // The event's input is the address of a DOCINFO pointer, so the size passed is that of a
  // pointer, not of the structure.
  DOCINFOW* input = &info;
  return Event(kDocEventStartDoc, sizeof input, &input);
}

std::string UiAddonPath(const std::string& dir, char variant) {
  return dir + "\\KV" + std::string(1, variant) + "UI.DLL";
}
