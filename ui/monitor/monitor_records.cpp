/*
 * Builds the fixed-size record that describes one print or fax job to the document monitor, and
 * converts such a record to a shorter legacy layout. A destination filler sets the kind with its
 * own texts and clears those of the other kind; CompleteJobRecord adds sizes, names, time and
 * address. The two steps write different fields, so neither undoes the other. No state is kept
 * between calls.
 */
#include "ui/monitor/monitor_records.h"

#include <cstdio>
#include <cstring>

#include "common/text_utils.h"

namespace vlo {
namespace {

// Copies a text into a field of `size` bytes, cut so that its terminator fits.
template <size_t N>
void SetText(char (&field)[N], const char* text) {
  CopyStringA(field, text != nullptr ? text : "", static_cast<int>(N));
}

}  // namespace

const char* TrayName(int32_t outputTray) {
  switch (outputTray) {
    case 0:
      // The literals are split after the escape because a hex escape takes in every hex digit that
      // follows: unsplit, \xEDda would be one escape.
      return "Bandeja Sa\xED"
             "da Central";
    case 1:
      return "Bandeja Sa\xED"
             "da Lateral";
    case 2:
      return "Band. Superior M\xF3"
             "d. Acabamento";
    case 3:
      return "Band. Inferior M\xF3"
             "d. Acabamento";
    default:
      return nullptr;
  }
}

void FaxNumberText(const char* firstNumber, int32_t recipientCount, char out[32]) {
  char number[sizeof(FaxRecipient::faxNumber)];
  CopyStringA(number, firstNumber, sizeof number);
  char decoded[sizeof number];
  DecodeFaxNum(number, decoded);
  CopyStringA(out, decoded, kTextChars + 1);
  if (recipientCount <= 1) return;
  const size_t len = std::strlen(out);
  // The suffix starts at 27 at the latest, as 27 + 4 = 31 leaves the last byte for the terminator.
  // A 28-digit number loses its last digit.
  const size_t at = len <= kNumberSuffixFrom ? len : kNumberSuffixFrom;
  std::memcpy(out + at, " ...", 5);
}

void FaxNameText(const char* firstName, int32_t recipientCount, char out[32]) {
  char name[sizeof(FaxRecipient::name)];
  CopyStringA(name, firstName, sizeof name);
  const char* text = name;
  if (name[0] == '\0') text = recipientCount > 1 ? kUnknownFirstName : kUnknownName;
  CopyStringA(out, text, kTextChars + 1);
  if (recipientCount <= 1) return;
  char suffix[kTextChars + 1];
  // The first recipient is already named, so 3 recipients give " and 2 others". Even the largest
  // count makes 22 characters, so the suffix is not cut and kTextChars - suffixLen stays positive.
  const int n = std::snprintf(suffix, sizeof suffix, " and %d others", recipientCount - 1);
  const size_t suffixLen = static_cast<size_t>(n);
  const size_t len = std::strlen(out);
  // Appended when it fits, otherwise over the end of the name so the whole ends at 31.
  const size_t at = len + suffixLen <= kTextChars ? len : kTextChars - suffixLen;
  // For the 20-character unknown name and a 13-character suffix, 33 is over 31, so the suffix
  // starts at 18 and covers the last two letters.
  std::memcpy(out + at, suffix, suffixLen + 1);
}

void FillFaxDestination(JobDestination& d, const FaxRecipient& first, int32_t recipientCount) {
  d.kind = kKindFax;
  d.optionFlag = 0;
  std::memset(d.trayName, 0, sizeof d.trayName);
  FaxNumberText(first.faxNumber, recipientCount, d.numberText);
  FaxNameText(first.name, recipientCount, d.recipientName);
}

void FillPrintDestination(JobDestination& d, int32_t hostCountA, int32_t outputTray) {
  d.kind = kKindPrint;
  std::memset(d.recipientName, 0, sizeof d.recipientName);
  std::memset(d.numberText, 0, sizeof d.numberText);
  d.optionFlag = hostCountA > 0 ? 1 : 0;
  SetText(d.trayName, TrayName(outputTray));
}

void CompleteJobRecord(JobRecord& r, const JobContext& c) {
  JobHeader& h = r.header;
  h.headerSize = sizeof(JobHeader);
  h.destinationCount = 1;
  h.constant3 = 3;
  h.constant11 = 11;
  SetText(h.portName, c.portName);
  SetText(h.printerName, c.printerName);
  SetText(h.userName, c.userName);
  h.firstDestination = c.destinationAddress;
  JobDestination& d = r.destination;
  d.destinationSize = sizeof(JobDestination);
  d.jobTime = c.jobTime;
  SetText(d.portName, c.portName);
  SetText(d.documentName, c.documentName);
}

size_t LegacyRecordSize(int32_t destinationCount) {
  // A negative count is taken as 0, in step with FillLegacyRecord, whose loop then writes no
  // destination.
  if (destinationCount < 0) destinationCount = 0;
  return sizeof(LegacyHeader) + sizeof(LegacyDestination) * static_cast<size_t>(destinationCount);
}

void FillLegacyRecord(const JobHeader& header, const JobDestination* destinations, uint8_t* out,
                      uint32_t outAddress) {
  // Each part is built in a zeroed local and copied as bytes, so `out` needs no alignment.
  // userName, optionFlag and trayName have no place in this layout and are dropped.
  LegacyHeader h{};
  h.destinationCount = header.destinationCount;
  h.style = header.constant3 == 3 ? 2 : 0;
  h.constant11 = header.constant11;
  std::memcpy(h.portName, header.portName, sizeof h.portName);
  std::memcpy(h.printerName, header.printerName, sizeof h.printerName);
  h.firstDestination = outAddress + sizeof(LegacyHeader);
  std::memcpy(out, &h, sizeof h);
  for (int32_t i = 0; i < header.destinationCount; ++i) {
    const JobDestination& s = destinations[i];
    LegacyDestination d{};
    d.destinationSize = sizeof(LegacyDestination);
    d.kind = s.kind == 6 ? 1 : 0;
    d.jobTime = s.jobTime;
    std::memcpy(d.portName, s.portName, sizeof d.portName);
    std::memcpy(d.jobId, s.jobId, sizeof d.jobId);
    std::memcpy(d.documentName, s.documentName, sizeof d.documentName);
    std::memcpy(d.recipientName, s.recipientName, sizeof d.recipientName);
    std::memcpy(d.numberText, s.numberText, sizeof d.numberText);
    std::memcpy(out + sizeof(LegacyHeader) + sizeof(LegacyDestination) * i, &d, sizeof d);
  }
}

}  // namespace vlo
