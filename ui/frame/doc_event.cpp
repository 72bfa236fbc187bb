// The print-time handler: at the start of a document it notes the names the document
// monitor needs; at the first page it gives the job an owner, opens the document monitor,
// runs the fax dialogs for a fax job and hands the changed settings back to the host.
#include "ui/frame/doc_event.h"

#include <winspool.h>

#include <cstdlib>
#include <cstring>

#include "common/text_utils.h"
#include "ui/fax/fax_dialogs.h"
#include "ui/fax/fax_job_state.h"
#include "ui/frame/frame_ids.h"
#include "ui/frame/job_settings.h"
#include "ui/frame/owner_name.h"
#include "ui/frame/ui_module.h"
#include "ui/frame/ui_utils.h"
#include "ui/monitor/vlo_loader.h"

namespace {

constexpr int kEventCreateDcPre = 1;
constexpr int kEventStartDoc = 5;
constexpr int kEventStartPage = 6;
constexpr LONG kSuccess = 1;
constexpr LONG kFailure = -1;

template <size_t N>
void ToAnsi(const wchar_t* text, char (&out)[N]) {
  std::memset(out, 0, N);
  if (text != nullptr && text[0] != L'\0')
    WideCharToMultiByte(CP_ACP, 0, text, -1, out, static_cast<int>(N) - 1, nullptr, nullptr);
  out[N - 1] = '\0';
}

// The printer's port and name (level 2 information) and the document's name from the
// start-document input: the address of the application's DOCINFO.
void CaptureNames(HANDLE printer, ULONG inSize, void* in) {
  UiModuleState& s = UiModule();
  ToAnsi(nullptr, s.portName);
  ToAnsi(nullptr, s.printerName);
  ToAnsi(nullptr, s.documentName);
  DWORD needed = 0;
  GetPrinterW(printer, 2, nullptr, 0, &needed);
  if (needed >= sizeof(PRINTER_INFO_2W)) {
    if (void* buffer = std::calloc(needed, 1)) {
      if (GetPrinterW(printer, 2, static_cast<BYTE*>(buffer), needed, &needed)) {
        const auto* info = static_cast<const PRINTER_INFO_2W*>(buffer);
        ToAnsi(info->pPortName, s.portName);
        ToAnsi(info->pPrinterName, s.printerName);
      }
      std::free(buffer);
    }
  }
  if (in != nullptr && inSize >= sizeof(void*)) {
    const auto* docInfo = *static_cast<const DOCINFOW* const*>(in);
    if (docInfo != nullptr) ToAnsi(docInfo->lpszDocName, s.documentName);
  }
}

LONG StartDoc(const AddonEntry& entry, HANDLE printer, HDC dc, ULONG inSize, void* in) {
  JobSettings settings;
  if (!settings.Load(dc, entry)) return kSuccess;
  const HostSettingsView v = settings.view();
  if (v.hostBypass() == 1) return kSuccess;
  if (v.monitorEnabled() == 1) CaptureNames(printer, inSize, in);
  return kSuccess;
}

// A system name in ANSI, empty when the system gives none.
void UserName(char* out, DWORD size) {
  DWORD n = size;
  if (!GetUserNameA(out, &n)) out[0] = '\0';
  out[size - 1] = '\0';
}
void ComputerName(char* out, DWORD size) {
  DWORD n = size;
  if (!GetComputerNameA(out, &n)) out[0] = '\0';
  out[size - 1] = '\0';
}

// Fills an empty owner; true when it did (the record is then written back).
bool FillOwner(const HostSettingsView& v) {
  char* owner = v.jobOwner();
  if (owner[0] != '\0') return false;
  char user[260] = {};
  char computer[260] = {};
  UserName(user, sizeof user);
  ComputerName(computer, sizeof computer);
  BuildJobOwner(user, computer, owner);
  return true;
}

int32_t SecondsSince1970() {
  FILETIME ft;
  GetSystemTimeAsFileTime(&ft);
  ULARGE_INTEGER t;
  t.LowPart = ft.dwLowDateTime;
  t.HighPart = ft.dwHighDateTime;
  return static_cast<int32_t>((t.QuadPart - 116444736000000000ULL) / 10000000ULL);
}

// The document monitor's job record: one zeroed, shareable block for one job.
class MonitorRecord {
 public:
  MonitorRecord() {
    block_ = GlobalAlloc(GHND | GMEM_DDESHARE, sizeof(vlo::JobRecord));
    if (block_ != nullptr) record_ = static_cast<vlo::JobRecord*>(GlobalLock(block_));
  }
  ~MonitorRecord() {
    if (record_ != nullptr) GlobalUnlock(block_);
    if (block_ != nullptr) GlobalFree(block_);
  }
  MonitorRecord(const MonitorRecord&) = delete;
  MonitorRecord& operator=(const MonitorRecord&) = delete;
  vlo::JobRecord* get() const { return record_; }

 private:
  HGLOBAL block_ = nullptr;
  vlo::JobRecord* record_ = nullptr;
};

// The fax dialogs; true when both were accepted. A dialog that cannot be shown counts as
// cancelled, so a fax is never sent with recipients nobody chose.
bool RunFaxDialogs(const HostSettingsView& v) {
  FaxJobState& job = FaxJob();
  job.deviceBlock = v.device();
  job.list = {};
  job.schedule = {};
  const HINSTANCE module = UiInstance();
  if (DialogBoxParamW(module, MAKEINTRESOURCEW(kRecipientDialogTemplate), GetActiveWindow(),
                      RecipientDlgProc, 0) <= 0)
    return false;
  return DialogBoxParamW(module, MAKEINTRESOURCEW(kFaxPromptDialogTemplate), GetActiveWindow(),
                         FaxPromptDlgProc, 0) > 0;
}

void ReportCancelledFax(HDC dc) {
  AbortDoc(dc);
  MessageBeep(MB_ICONWARNING);
  wchar_t text[128] = {};
  wchar_t caption[64] = {};
  LoadStringW(UiInstance(), IDS_FAX_CANCELLED_TEXT, text, 128);
  LoadStringW(UiInstance(), IDS_FAX_CANCELLED_CAPTION, caption, 64);
  MessageBoxW(nullptr, text, caption, MB_OK | MB_ICONWARNING | MB_SYSTEMMODAL);
}

void SendToMonitor(vlo::MonitorHandle handle, vlo::JobRecord* record) {
  const UiModuleState& s = UiModule();
  char user[64] = {};
  UserName(user, sizeof user);
  vlo::JobContext context = {
      s.portName,         s.printerName,
      s.documentName,     user,
      SecondsSince1970(), static_cast<uint32_t>(reinterpret_cast<uintptr_t>(&record->destination))};
  vlo::CompleteJobRecord(*record, context);
  if (vlo::Send(handle, record) != 0) vlo::Run(handle);
}

LONG StartPage(const AddonEntry& entry, HDC dc) {
  if (ExtEscape(dc, kEscapeStartOfJob, 0, nullptr, 0, nullptr) != 1) return kSuccess;
  JobSettings settings;
  if (!settings.Load(dc, entry)) return kSuccess;
  const HostSettingsView v = settings.view();
  if (v.hostBypass() == 1) return kSuccess;
  FaxDS* ds = settings.faxDS();
  if (FillOwner(v)) settings.WriteBack(dc);

  MonitorRecord record;
  vlo::MonitorHandle handle = 0;
  if (v.monitorEnabled() == 1) {
    // An id left from an earlier job must not reach this job's PJL: when no handle is
    // obtained the emptied id is handed back too.
    const bool hadId = ds->clientJobId[0] != '\0';
    if (record.get() != nullptr)
      handle = vlo::Open(ds->clientJobId, record.get()->destination.jobId);
    else
      ds->clientJobId[0] = '\0';
    if (handle == 0 && hadId) settings.WriteBack(dc);
  }

  LONG result = kSuccess;
  if (v.jobMode() == host_values::kModeFax) {
    if (RunFaxDialogs(v)) {
      FaxSS* ss = settings.faxSS();
      const FaxJobState& job = FaxJob();
      std::memcpy(&ss->recipientCount, &job.list, sizeof job.list);
      ss->delaySend = job.schedule.delaySend;
      ss->delayHour = job.schedule.delayHour;
      ss->delayMinute = job.schedule.delayMinute;
      if (handle != 0)
        vlo::FillFaxDestination(record.get()->destination, ss->recipients[0], ss->recipientCount);
      settings.WriteBack(dc);
    } else {
      ReportCancelledFax(dc);
      result = kFailure;
    }
  } else if (handle != 0) {
    vlo::FillPrintDestination(record.get()->destination, v.hostCountA(), v.outputTray());
    settings.WriteBack(dc);
  }

  if (handle != 0) {
    if (result == kSuccess) SendToMonitor(handle, record.get());
    vlo::Close(handle);
  }
  return result;
}

}  // namespace

extern "C" LONG WINAPI UiDocumentEvent(void* hostContext, HANDLE printer, HDC dc, int event,
                                       ULONG inSize, void* in, ULONG, void*) {
  AddonEntry entry;
  if (!GetFaxAddonMCB(hostContext, &entry)) return kSuccess;
  switch (event) {
    case kEventCreateDcPre:
      return kSuccess;
    case kEventStartDoc:
      return StartDoc(entry, printer, dc, inSize, in);
    case kEventStartPage:
      return StartPage(entry, dc);
    default:
      return kSuccess;
  }
}
