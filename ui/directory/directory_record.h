// The fax directory's records: the in-memory details of a recipient, the display strings
// that stand for entries in list boxes (and the keys recovered from them), and the
// version-2000 individual and group records of the directory file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "common/fax_records.h"
#include "common/ports.h"

// A recipient's directory details, UTF-16, each field terminated within its width.
struct FaxRecipientInfo {
  char16_t name[31];
  char16_t faxNumber[31];
  char16_t company[60];
  char16_t phone[47];
  char16_t eMail[60];
  char16_t memo[255];
  int32_t state;  // meaning set by the holder (recipient list, individual entry dialog)
};
static_assert(sizeof(FaxRecipientInfo) == 972);
static_assert(offsetof(FaxRecipientInfo, name) == 0);
static_assert(offsetof(FaxRecipientInfo, faxNumber) == 62);
static_assert(offsetof(FaxRecipientInfo, company) == 124);
static_assert(offsetof(FaxRecipientInfo, phone) == 244);
static_assert(offsetof(FaxRecipientInfo, eMail) == 338);
static_assert(offsetof(FaxRecipientInfo, memo) == 458);
static_assert(offsetof(FaxRecipientInfo, state) == 968);

// Framing bytes of the version-2000 file; they never occur in field text.
inline constexpr uint8_t kIndividualMark = 0x01;
inline constexpr uint8_t kGroupMark = 0x02;
inline constexpr uint8_t kFieldEnd = 0x03;
inline constexpr uint8_t kRecordEnd = 0x04;

inline constexpr int kTagLength = 34;
inline constexpr char kTag2000[] = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2000";
inline constexpr char kTag1000[] = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_1000";
inline constexpr char kTag0000[] = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_0000";
static_assert(sizeof(kTag2000) == kTagLength + 1);
// A new, empty directory file: the tag and one line feed.
inline constexpr char kEmptyDirectory[] = "KOTA_TRAVO_RUNE_FAX_DATA_FILE_2000\n";
inline constexpr int32_t kEmptyDirectoryLength = kTagLength + 1;

// The longest individual record the writer can produce, with every field at its limit.
inline constexpr int kMaxIndividualRecord = 1024;
// Name and fax number as keys: at most 30 bytes of ANSI text each.
inline constexpr int kKeyBytes = 31;

// "name <fax>", "[group]", and the speed-dial form "name <'fax'>".
std::u16string IndividualDisplay(std::u16string_view name, std::u16string_view fax);
std::u16string GroupDisplay(std::u16string_view name);
std::u16string SpeedDialDisplay(std::u16string_view name, std::u16string_view number);

// A display string built from ANSI key fields straight into a fixed buffer (each part at
// most 30 characters), for listing files with many entries without allocating.
struct DisplayText {
  char16_t text[72];
  int length = 0;
  std::u16string_view View() const { return {text, static_cast<size_t>(length)}; }
};
void MakeIndividualDisplay(CodePagePort& cp, const uint8_t* name, size_t nameLength,
                           const uint8_t* fax, size_t faxLength, DisplayText& out);
void MakeGroupDisplay(CodePagePort& cp, const uint8_t* name, size_t nameLength, DisplayText& out);

// The key of an individual from its display string: the fax number lies between the last
// blank (and the '<' after it) and the final character, the name is everything before that
// blank. False when the string has no blank.
bool SplitIndividualDisplay(std::u16string_view display, std::u16string& name, std::u16string& fax);
// A group's name: from the second character up to the first ']'.
std::u16string GroupNameFromDisplay(std::u16string_view display);

// ANSI keys as the file compares them.
struct IndividualKey {
  char name[kKeyBytes];
  char fax[kKeyBytes];
};
IndividualKey MakeIndividualKey(CodePagePort& cp, std::u16string_view name,
                                std::u16string_view fax);
bool IndividualKeyFromDisplay(CodePagePort& cp, std::u16string_view display, IndividualKey& key);
void GroupKeyFromDisplay(CodePagePort& cp, std::u16string_view display, char (&key)[kKeyBytes]);

// True when the field text (not terminated) matches the key by the directory's rule
// (ASCIIstrcmpi: ASCII letters in either case, other bytes exactly).
bool FieldMatches(const uint8_t* field, size_t length, const char* key);

inline unsigned char FoldAsciiLetter(unsigned char c) {
  return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - ('a' - 'A')) : c;
}

// A key field with its length, measured once for a whole scan.
struct KeyText {
  const char* text;
  size_t length;
};
inline KeyText KeyTextOf(const char* key) { return {key, std::strlen(key)}; }

// A quick test for the field that starts at `field` (its record ending before `end`): false
// when it cannot match the key, because it does not end right after as many bytes as the key
// has, or its first or last byte differs from the key's with ASCII letters folded (the
// full comparison holds every byte at least to that). Most records of a directory are passed
// over by this alone, without isolating their fields.
inline bool FieldMayMatch(const uint8_t* field, const uint8_t* end, KeyText key) {
  if (static_cast<size_t>(end - field) <= key.length) return false;
  const uint8_t after = field[key.length];
  if (after != kFieldEnd && after != kRecordEnd) return false;
  if (key.length == 0) return true;
  const auto* k = reinterpret_cast<const unsigned char*>(key.text);
  return FoldAsciiLetter(field[0]) == FoldAsciiLetter(k[0]) &&
         FoldAsciiLetter(field[key.length - 1]) == FoldAsciiLetter(k[key.length - 1]);
}

// Writes the individual record (0x01 ... 0x04) into `out`, which holds at least
// kMaxIndividualRecord bytes; returns its length.
int BuildIndividualRecord(CodePagePort& cp, const FaxRecipient& recipient,
                          const FaxRecipientInfo& info, uint8_t* out);

// Reads an individual record; `record` starts at its 0x01 and `length` ends after its 0x04.
// Fields longer than their place are cut, a relay count above 20 is cut to 20, and nothing
// beyond the record is read. `speedDial` and `state` keep their values.
void ParseIndividualRecord(CodePagePort& cp, const uint8_t* record, size_t length,
                           FaxRecipient& recipient, FaxRecipientInfo& info);

// A record's first field (name) and, for an individual, its second (fax number). The record
// is one that the window scan found: from its first byte to its 0x04, the only 0x04 in it.
struct RecordKeyFields {
  const uint8_t* name;
  size_t nameLength;
  const uint8_t* fax;
  size_t faxLength;
};
RecordKeyFields KeyFieldsOf(const uint8_t* record, size_t length);

// A group record being built: owns its bytes (checked allocation).
class GroupRecordBuffer {
 public:
  GroupRecordBuffer() = default;
  GroupRecordBuffer(const GroupRecordBuffer&) = delete;
  GroupRecordBuffer& operator=(const GroupRecordBuffer&) = delete;
  ~GroupRecordBuffer() { Release(); }
  void Release();
  const uint8_t* Data() const { return data_; }
  int Length() const { return length_; }
  // Builds 0x02, name, 0x03, then name 0x03 fax 0x03 for every member display string, and
  // 0x04. False when the memory cannot be had (the buffer is then empty).
  bool Build(CodePagePort& cp, std::u16string_view name, const std::u16string* members,
             int memberCount);

 private:
  uint8_t* data_ = nullptr;
  int length_ = 0;
};

// Calls visit(name, nameLength, fax, faxLength) for each member pair of a group record
// (`record` at its 0x02, `length` after its 0x04); a pair cut short by the record's end is
// not visited.
template <typename Visit>
void ForEachGroupMember(const uint8_t* record, size_t length, Visit visit);

// ---- implementation of the template ----
size_t FieldLength(const uint8_t* p, const uint8_t* end);  // bytes up to 0x03/0x04 or end

template <typename Visit>
void ForEachGroupMember(const uint8_t* record, size_t length, Visit visit) {
  const uint8_t* end = record + length;
  const uint8_t* p = record + 1;
  p += FieldLength(p, end);
  if (p >= end || *p != kFieldEnd) return;
  ++p;
  while (p < end && *p != kRecordEnd) {
    const uint8_t* name = p;
    const size_t nameLength = FieldLength(p, end);
    p += nameLength;
    if (p >= end || *p != kFieldEnd) return;
    ++p;
    const uint8_t* fax = p;
    const size_t faxLength = FieldLength(p, end);
    p += faxLength;
    if (p >= end || *p != kFieldEnd) return;
    ++p;
    visit(name, nameLength, fax, faxLength);
  }
}
