#include "render/pjl_writer.h"

#include "common/text_utils.h"
#include "render/fax_number.h"
#include "render/pjl_texts.h"
#include "render/sprintf.h"
#include "render/time_text.h"

namespace {

// Every piece is formatted into a buffer of the call that writes it, on the stack: jobs that
// the spooler renders at once on several threads never share one, and no job data is kept
// in statics.
struct LineBuffer {
  char text[kFaxLineBufferSize];
};
static_assert(kFaxLineBufferSize >= kTimeTextSize);

void Put(const PjlOutput& out, const char* text) {
  out.write(out.context, text, ASCIIstrlen(text));
}

// A host field of `size` bytes, cut at size - 1 characters so that a field without its
// terminator never reads past it.
void PutField(const PjlOutput& out, const char* field, int size) {
  LineBuffer line;
  CopyStringA(line.text, field, size);
  Put(out, line.text);
}

// A field written between double quotes: a double quote in it becomes a single quote and
// a byte below 32 a blank, so that a value can neither end the quotes nor start a PJL line
// of its own. Other values stay as they are.
void PutQuoted(const PjlOutput& out, const char* field, int size) {
  LineBuffer line;
  CopyStringA(line.text, field, size);
  for (char* c = line.text; *c != '\0'; ++c) {
    if (*c == '"') {
      *c = '\'';
    } else if (static_cast<unsigned char>(*c) < 32) {
      *c = ' ';
    }
  }
  Put(out, line.text);
}

void PutTime(const PjlOutput& out) {
  LineBuffer line;
  out.write(out.context, line.text, out.timeText(line.text));
}

void JobStart(const PjlJob& job, const PjlOutput& out) {
  Put(out, PJL_CommentStartJob);
  PutTime(out);
  Put(out, PJL_TimeEnd);
  Put(out, PJL_JobAccount);
  PutQuoted(out, job.settings.jobOwner(), host_values::kJobOwnerSize);
  Put(out, PJL_TimeEnd);
  if (job.settings.monitorEnabled() == 1 && job.faxDS->clientJobId[0] != '\0') {
    Put(out, PJL_ClientID);
    PutField(out, job.faxDS->clientJobId, sizeof job.faxDS->clientJobId);
    Put(out, PJL_CommandEnd);
  }
}

// USERNAME and JOBNAME of a held job. The name is the held-job document name, or else the
// first 24 characters of the host's job name.
void HeldJobLines(const PjlJob& job, const PjlOutput& out) {
  const FaxDS& ds = *job.faxDS;
  Put(out, PJL_PrintUserID);
  PutQuoted(out, ds.userId, sizeof ds.userId);
  Put(out, PJL_TimeEnd);
  Put(out, PJL_PrintDocName);
  if (ds.documentName[0] != '\0') {
    PutQuoted(out, ds.documentName, sizeof ds.documentName);
  } else {
    PutQuoted(out, job.hostJobName, kJobNameChars + 1);
  }
  Put(out, PJL_TimeEnd);
}

// Out-of-range options (only a damaged record carries them) read as the default image's
// value instead of indexing past the keyword tables.
const char* Keyword(const char* const* table, int count, int32_t index, int32_t fallback) {
  return table[(index >= 0 && index < count) ? index : fallback];
}

void FaxLines(const PjlJob& job, const PjlOutput& out) {
  const FaxDS& ds = *job.faxDS;
  const FaxSS& ss = *job.faxSS;
  if (ss.recipientCount == 0) return;
  const int32_t count = ss.recipientCount > kMaxRecipients ? kMaxRecipients : ss.recipientCount;
  for (int32_t i = 0; i < count; ++i) {
    LineBuffer line;
    const int length = DoFaxNumParam(ss.recipients[i], line.text);
    Put(out, PJL_FaxNumber);
    out.write(out.context, line.text, length);
  }
  Put(out, PJL_FaxRes);
  Put(out, Keyword(ResString, kResStrings, ds.resolution, DefaultFaxDS.resolution));
  Put(out, PJL_CommandEnd);
  Put(out, PJL_TxReport);
  Put(out, Keyword(RptString, kRptStrings, ds.txReport, DefaultFaxDS.txReport));
  Put(out, PJL_CommandEnd);
  Put(out, PJL_TxHeader);
  Put(out, ds.txHeader == 1 ? PJL_HeaderOn : PJL_HeaderOff);
  if (ss.delaySend == 1) {
    Put(out, PJL_DelaySend);
    LineBuffer line;
    const int length =
        SPRINTF(line.text, sizeof line.text, "%s%d:%s%d\n", ss.delayHour < 10 ? "0" : "",
                ss.delayHour, ss.delayMinute < 10 ? "0" : "", ss.delayMinute);
    out.write(out.context, line.text, length);
  }
}

bool WantsQuantity(const HostSettingsView& s) {
  if (s.jobMode() == host_values::kModeFax || s.hostQtyGate() != 1) return false;
  return s.jobMode() == host_values::kModeSamplePrint || s.hostQtyFlag() == 1 ||
         (s.hostOptionA() == 1 && s.hostCountA() > 0 && s.copies() == 1) ||
         (s.hostOptionB() == 1 && s.outputTray() == 1 && s.copies() == 1);
}

void JobHeader(const PjlJob& job, const PjlOutput& out) {
  switch (job.settings.jobMode()) {
    case host_values::kModeSecurePrint:
      HeldJobLines(job, out);
      Put(out, PJL_PrintPassword);
      PutQuoted(out, job.faxDS->holdKey, sizeof job.faxDS->holdKey);
      Put(out, PJL_TimeEnd);
      Put(out, PJL_PrintSecure);
      break;
    case host_values::kModeSamplePrint:
      HeldJobLines(job, out);
      Put(out, PJL_PrintSample);
      break;
    case host_values::kModeFax:
      FaxLines(job, out);
      break;
    default:
      break;
  }
  if (WantsQuantity(job.settings)) {
    Put(out, PJL_CollateQty);
    LineBuffer line;
    const int length = SPRINTF(line.text, sizeof line.text, "%d\n", job.settings.copies());
    out.write(out.context, line.text, length);
  }
}

void JobEnd(const PjlOutput& out) {
  Put(out, PJL_CommentEndJob);
  PutTime(out);
  Put(out, PJL_TimeEnd);
}

}  // namespace

void WriteStage(int32_t stage, int32_t gate, const PjlJob& job, const PjlOutput& out) {
  switch (stage) {
    case 0:
      if (gate == 0) JobStart(job, out);
      break;
    case 1:
      if (gate == 0) JobHeader(job, out);
      break;
    case 2:
    case 3:
      JobEnd(out);
      break;
    default:
      break;
  }
}
