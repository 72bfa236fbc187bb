// The job records the add-on hands the document monitor, and the rules for the texts of a
// job's destination. Texts are 8-bit (ANSI), NUL-terminated within their fields; integers
// 32-bit little-endian; the "pointer" fields are 32-bit addresses of the monitor's process.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/fax_records.h"

namespace vlo {

struct JobHeader {
  int32_t headerSize;  // 600
  int32_t destinationCount;
  int32_t constant3;
  int32_t constant11;
  char portName[260];
  char printerName[256];
  char userName[64];
  uint32_t firstDestination;  // address of the first destination
};

struct JobDestination {
  int32_t destinationSize;  // 812
  int32_t kind;             // 1 fax, 0 print
  int32_t jobTime;          // seconds since 1 January 1970
  char portName[260];
  char jobId[64];
  char documentName[260];
  char recipientName[32];  // fax only
  char numberText[32];     // fax only
  int32_t optionFlag;      // print: 1 when hostCountA is above 0
  uint8_t zero[68];
  char trayName[80];  // print only
};

// One header and one destination in one block, as the extended data call takes it.
struct JobRecord {
  JobHeader header;
  JobDestination destination;
};

struct LegacyHeader {
  int32_t destinationCount;
  int32_t style;  // 2 when the job record's constant3 is 3, else 0
  int32_t constant11;
  char portName[260];
  char printerName[256];
  uint32_t firstDestination;  // the record's start + 532
};

struct LegacyDestination {
  int32_t destinationSize;  // 660
  int32_t kind;             // 1 when the job record's kind is 6, else 0
  int32_t jobTime;
  char portName[260];
  char jobId[64];
  char documentName[260];
  char recipientName[32];
  char numberText[32];
};

inline constexpr int32_t kKindPrint = 0;
inline constexpr int32_t kKindFax = 1;
inline constexpr size_t kTextChars = 31;  // name and number texts

// Where a destination's texts are cut and the suffixes go.
inline constexpr size_t kNumberSuffixFrom = 27;

// The fixed texts when the first recipient has no name.
inline constexpr char kUnknownName[] = "NomeDesconhecido";
inline constexpr char kUnknownFirstName[] = "1o. NomeDesconhecido";

// Output tray names, Windows-1252 bytes as the monitor shows them; nullptr for a tray
// without a name.
const char* TrayName(int32_t outputTray);

// The number text of a fax destination: the first number mapped to keypad digits, cut at
// 31 characters, with " ..." at the end when there are further recipients.
void FaxNumberText(const char* firstNumber, int32_t recipientCount, char out[32]);
// The name text: the first name (or the unknown-name texts), with " and N others".
void FaxNameText(const char* firstName, int32_t recipientCount, char out[32]);

// Destination of a fax job (kind 1) and of a print job (kind 0). The job id, set when the
// monitor was opened, is left as it is.
void FillFaxDestination(JobDestination& d, const FaxRecipient& first, int32_t recipientCount);
void FillPrintDestination(JobDestination& d, int32_t hostCountA, int32_t outputTray);

// The rest of the record once the destination is filled: the sizes and constants, the
// captured names, the user, the time and the address of the destination.
struct JobContext {
  const char* portName;
  const char* printerName;
  const char* documentName;
  const char* userName;
  int32_t jobTime;
  uint32_t destinationAddress;
};
void CompleteJobRecord(JobRecord& r, const JobContext& c);

// The legacy record: a 532-byte header and `header.destinationCount` 660-byte destinations.
size_t LegacyRecordSize(int32_t destinationCount);
// Fills `out` (LegacyRecordSize bytes, zeroed) from the header and its destinations;
// `outAddress` is the address the monitor will see the block at.
void FillLegacyRecord(const JobHeader& header, const JobDestination* destinations, uint8_t* out,
                      uint32_t outAddress);

}  // namespace vlo

static_assert(sizeof(vlo::JobHeader) == 600);
static_assert(offsetof(vlo::JobHeader, destinationCount) == 4);
static_assert(offsetof(vlo::JobHeader, constant3) == 8);
static_assert(offsetof(vlo::JobHeader, constant11) == 12);
static_assert(offsetof(vlo::JobHeader, portName) == 16);
static_assert(offsetof(vlo::JobHeader, printerName) == 276);
static_assert(offsetof(vlo::JobHeader, userName) == 532);
static_assert(offsetof(vlo::JobHeader, firstDestination) == 596);

static_assert(sizeof(vlo::JobDestination) == 812);
static_assert(offsetof(vlo::JobDestination, kind) == 4);
static_assert(offsetof(vlo::JobDestination, jobTime) == 8);
static_assert(offsetof(vlo::JobDestination, portName) == 12);
static_assert(offsetof(vlo::JobDestination, jobId) == 272);
static_assert(offsetof(vlo::JobDestination, documentName) == 336);
static_assert(offsetof(vlo::JobDestination, recipientName) == 596);
static_assert(offsetof(vlo::JobDestination, numberText) == 628);
static_assert(offsetof(vlo::JobDestination, optionFlag) == 660);
static_assert(offsetof(vlo::JobDestination, zero) == 664);
static_assert(offsetof(vlo::JobDestination, trayName) == 732);

static_assert(sizeof(vlo::JobRecord) == 1412);
static_assert(offsetof(vlo::JobRecord, destination) == 600);

static_assert(sizeof(vlo::LegacyHeader) == 532);
static_assert(offsetof(vlo::LegacyHeader, style) == 4);
static_assert(offsetof(vlo::LegacyHeader, constant11) == 8);
static_assert(offsetof(vlo::LegacyHeader, portName) == 12);
static_assert(offsetof(vlo::LegacyHeader, printerName) == 272);
static_assert(offsetof(vlo::LegacyHeader, firstDestination) == 528);

static_assert(sizeof(vlo::LegacyDestination) == 660);
static_assert(offsetof(vlo::LegacyDestination, kind) == 4);
static_assert(offsetof(vlo::LegacyDestination, jobTime) == 8);
static_assert(offsetof(vlo::LegacyDestination, portName) == 12);
static_assert(offsetof(vlo::LegacyDestination, jobId) == 272);
static_assert(offsetof(vlo::LegacyDestination, documentName) == 336);
static_assert(offsetof(vlo::LegacyDestination, recipientName) == 596);
static_assert(offsetof(vlo::LegacyDestination, numberText) == 628);
