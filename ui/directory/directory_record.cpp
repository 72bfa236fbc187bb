#include "ui/directory/directory_record.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/text_utils.h"

std::u16string IndividualDisplay(std::u16string_view name, std::u16string_view fax) {
  std::u16string s;
  s.reserve(name.size() + fax.size() + 3);
  s.append(name).append(u" <").append(fax).push_back(u'>');
  return s;
}

std::u16string GroupDisplay(std::u16string_view name) {
  std::u16string s(u"[");
  s.append(name).push_back(u']');
  return s;
}

std::u16string SpeedDialDisplay(std::u16string_view name, std::u16string_view number) {
  std::u16string s;
  s.append(name).append(u" <'").append(number).append(u"'>");
  return s;
}

namespace {
// At most 30 characters of the text, in UTF-16. Every ANSI code page keeps the ASCII bytes
// as they are, so names and numbers in plain ASCII (nearly all of them) are widened here
// byte for byte instead of going through the conversion; the result is the same.
int AppendAnsi(CodePagePort& cp, const uint8_t* text, size_t length, char16_t* out) {
  const size_t n = length < kKeyBytes - 1 ? length : kKeyBytes - 1;
  for (size_t i = 0; i < n; ++i) {
    if (text[i] >= 0x80) {
      return cp.ToUtf16(reinterpret_cast<const char*>(text), static_cast<int>(length), out,
                        kKeyBytes);
    }
    out[i] = text[i];
  }
  out[n] = 0;
  return static_cast<int>(n);
}
}  // namespace

void MakeIndividualDisplay(CodePagePort& cp, const uint8_t* name, size_t nameLength,
                           const uint8_t* fax, size_t faxLength, DisplayText& out) {
  int n = AppendAnsi(cp, name, nameLength, out.text);
  out.text[n++] = u' ';
  out.text[n++] = u'<';
  n += AppendAnsi(cp, fax, faxLength, out.text + n);
  out.text[n++] = u'>';
  out.text[n] = 0;
  out.length = n;
}

void MakeGroupDisplay(CodePagePort& cp, const uint8_t* name, size_t nameLength, DisplayText& out) {
  int n = 0;
  out.text[n++] = u'[';
  n += AppendAnsi(cp, name, nameLength, out.text + n);
  out.text[n++] = u']';
  out.text[n] = 0;
  out.length = n;
}

bool SplitIndividualDisplay(std::u16string_view display, std::u16string& name,
                            std::u16string& fax) {
  const size_t blank = display.rfind(u' ');
  if (blank == std::u16string_view::npos) return false;
  name.assign(display.substr(0, blank));
  // Skip the blank and the '<'; drop the final character, the '>'.
  const size_t first = blank + 2;
  fax.assign(first + 1 <= display.size() ? display.substr(first, display.size() - first - 1)
                                         : std::u16string_view());
  return true;
}

std::u16string GroupNameFromDisplay(std::u16string_view display) {
  if (display.empty()) return {};
  const std::u16string_view rest = display.substr(1);
  return std::u16string(rest.substr(0, rest.find(u']')));
}

IndividualKey MakeIndividualKey(CodePagePort& cp, std::u16string_view name,
                                std::u16string_view fax) {
  IndividualKey key;
  cp.ToAnsi(name.data(), static_cast<int>(name.size()), key.name, kKeyBytes);
  cp.ToAnsi(fax.data(), static_cast<int>(fax.size()), key.fax, kKeyBytes);
  return key;
}

bool IndividualKeyFromDisplay(CodePagePort& cp, std::u16string_view display, IndividualKey& key) {
  std::u16string name, fax;
  if (!SplitIndividualDisplay(display, name, fax)) return false;
  key = MakeIndividualKey(cp, name, fax);
  return true;
}

void GroupKeyFromDisplay(CodePagePort& cp, std::u16string_view display, char (&key)[kKeyBytes]) {
  const std::u16string name = GroupNameFromDisplay(display);
  cp.ToAnsi(name.data(), static_cast<int>(name.size()), key, kKeyBytes);
}

bool FieldMatches(const uint8_t* field, size_t length, const char* key) {
  // Equal texts have equal lengths; most fields are passed over by that alone.
  if (std::strlen(key) != length) return false;
  // The last bytes, ASCII letters folded, must agree: a quick test that the full comparison
  // below can only confirm.
  if (length > 0 && FoldAsciiLetter(field[length - 1]) !=
                        FoldAsciiLetter(static_cast<unsigned char>(key[length - 1]))) {
    return false;
  }
  char text[64];
  if (length >= sizeof(text)) return false;  // longer than any key
  std::memcpy(text, field, length);
  text[length] = '\0';
  return ASCIIstrcmpi(text, key) == 0;
}

size_t FieldLength(const uint8_t* p, const uint8_t* end) {
  // A field ends at 0x03, or at 0x04 in a record cut short: 0x03 is looked for first.
  const size_t left = static_cast<size_t>(end - p);
  const void* field = std::memchr(p, kFieldEnd, left);
  const size_t n =
      field != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(field) - p) : left;
  const void* record = std::memchr(p, kRecordEnd, n);
  return record != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(record) - p) : n;
}

namespace {

// Length of a terminated field, never beyond its width.
template <typename Char, size_t N>
int BoundedLength(const Char (&field)[N]) {
  int n = 0;
  while (n < static_cast<int>(N) && field[n] != 0) ++n;
  return n;
}

class RecordWriter {
 public:
  explicit RecordWriter(uint8_t* out) : out_(out) {}
  void Byte(uint8_t b) { out_[n_++] = b; }
  void Bytes(const char* text, int length) {
    std::memcpy(out_ + n_, text, static_cast<size_t>(length));
    n_ += length;
  }
  // Text up to its terminator (at most `limit` bytes), then the field end.
  void Text(const char* text, int limit) {
    int length = 0;
    while (length < limit && text[length] != '\0') ++length;
    Bytes(text, length);
    Byte(kFieldEnd);
  }
  template <size_t N>
  void Wide(CodePagePort& cp, const char16_t (&field)[N]) {
    char ansi[N];
    const int length = cp.ToAnsi(field, BoundedLength(field), ansi, static_cast<int>(N));
    Bytes(ansi, length);
    Byte(kFieldEnd);
  }
  void Number(int32_t value) {
    char digits[16];
    const auto r = std::to_chars(digits, digits + sizeof(digits), value);
    Bytes(digits, static_cast<int>(r.ptr - digits));
    Byte(kFieldEnd);
  }
  int Length() const { return n_; }

 private:
  uint8_t* out_;
  int n_ = 0;
};

}  // namespace

int BuildIndividualRecord(CodePagePort& cp, const FaxRecipient& r, const FaxRecipientInfo& info,
                          uint8_t* out) {
  RecordWriter w(out);
  w.Byte(kIndividualMark);
  w.Text(r.name, 30);
  w.Text(r.faxNumber, 30);
  w.Wide(cp, info.company);
  w.Wide(cp, info.phone);
  w.Wide(cp, info.eMail);
  w.Wide(cp, info.memo);
  w.Bytes(&r.sendKind, 1);
  w.Byte(kFieldEnd);
  w.Bytes(&r.printAtRelay, 1);
  w.Byte(kFieldEnd);
  w.Text(r.relayStationId, 2);
  // The destinations live in a 100-byte field: never more than 20 of them.
  const int32_t count = r.relayDestCount < 0 ? 0 : (r.relayDestCount > 20 ? 20 : r.relayDestCount);
  w.Number(count);
  for (int i = 0; i < count; ++i) {
    w.Bytes(r.relayDests + i * kRelayDestWidth, kRelayDestWidth);
    w.Byte(kFieldEnd);
  }
  w.Number(r.commMode);
  w.Text(r.mailboxId, 3);
  w.Text(r.mailboxPassword, 6);
  w.Text(r.fCode, 20);
  w.Text(r.fCodePassword, 20);
  w.Byte(kRecordEnd);
  return w.Length();
}

namespace {

// Reads fields of one record; never moves beyond its end.
class RecordReader {
 public:
  RecordReader(const uint8_t* p, const uint8_t* end) : p_(p), end_(end) {}
  // The next field's bytes; the cursor moves past its 0x03 (but stays on a 0x04).
  std::string_view Field() {
    const size_t n = FieldLength(p_, end_);
    const std::string_view f(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    if (p_ < end_ && *p_ == kFieldEnd) ++p_;
    return f;
  }
  // The byte `offset` positions ahead, or 0 beyond the record.
  char At(size_t offset) const {
    return offset < static_cast<size_t>(end_ - p_) ? static_cast<char>(p_[offset]) : '\0';
  }
  void Skip(size_t n) {
    p_ += n < static_cast<size_t>(end_ - p_) ? n : static_cast<size_t>(end_ - p_);
  }
  size_t Left() const { return static_cast<size_t>(end_ - p_); }
  bool AtRecordEnd() const { return p_ >= end_ || *p_ == kRecordEnd; }

 private:
  const uint8_t* p_;
  const uint8_t* end_;
};

template <size_t N>
void CopyCut(char (&dst)[N], std::string_view src, size_t limit = N - 1) {
  std::memset(dst, 0, N);
  std::memcpy(dst, src.data(), src.size() < limit ? src.size() : limit);
}

template <size_t N>
void ToWide(CodePagePort& cp, char16_t (&dst)[N], std::string_view src) {
  cp.ToUtf16(src.data(), static_cast<int>(src.size()), dst, static_cast<int>(N));
}

// A decimal field by myatoi; more than 8 characters cannot be a value of this file and are
// cut so that the sum cannot overflow.
int32_t Decimal(std::string_view field) {
  char digits[9];
  CopyCut(digits, field);
  return myatoi(digits);
}

}  // namespace

void ParseIndividualRecord(CodePagePort& cp, const uint8_t* record, size_t length, FaxRecipient& r,
                           FaxRecipientInfo& info) {
  const int32_t speedDial = r.speedDial;
  char reserved[2];
  std::memcpy(reserved, r.reserved, sizeof(reserved));
  r = FaxRecipient{};
  r.speedDial = speedDial;
  std::memcpy(r.reserved, reserved, sizeof(reserved));
  const int32_t state = info.state;
  info = FaxRecipientInfo{};
  info.state = state;

  RecordReader in(record + 1, record + length);
  const std::string_view name = in.Field();
  const std::string_view fax = in.Field();
  CopyCut(r.name, name, 30);
  CopyCut(r.faxNumber, fax, 30);
  ToWide(cp, info.name, std::string_view(r.name));
  ToWide(cp, info.faxNumber, std::string_view(r.faxNumber));
  ToWide(cp, info.company, in.Field());
  ToWide(cp, info.phone, in.Field());
  ToWide(cp, info.eMail, in.Field());
  ToWide(cp, info.memo, in.Field());
  // Send kind and print-at-relay are single bytes at fixed places after the memo.
  r.sendKind = in.At(0);
  r.printAtRelay = in.At(2);
  in.Skip(4);
  CopyCut(r.relayStationId, in.Field());
  // Every destination the count announces is passed over, but only 20 fit in the record.
  const int32_t count = Decimal(in.Field());
  int32_t kept = 0;
  for (int32_t i = 0; i < count && in.Left() > kRelayDestWidth; ++i) {
    if (kept < kMaxRelayDests) {
      for (int k = 0; k < kRelayDestWidth; ++k) r.relayDests[kept * kRelayDestWidth + k] = in.At(k);
      ++kept;
    }
    in.Skip(kRelayDestWidth + 1);
  }
  r.relayDestCount = kept;
  r.commMode = Decimal(in.Field());
  CopyCut(r.mailboxId, in.Field());
  CopyCut(r.mailboxPassword, in.Field());
  if (in.AtRecordEnd()) return;  // the short form, without the F-code fields
  CopyCut(r.fCode, in.Field());
  CopyCut(r.fCodePassword, in.Field());
}

namespace {
// The length of the field at `p` in a record whose only 0x04 is its last byte, `last`: the
// field ends at the next 0x03 or at that 0x04, so one search does.
size_t KeyFieldLength(const uint8_t* p, const uint8_t* last) {
  if (p >= last) return 0;
  const void* field = std::memchr(p, kFieldEnd, static_cast<size_t>(last - p));
  return static_cast<size_t>((field != nullptr ? static_cast<const uint8_t*>(field) : last) - p);
}
}  // namespace

RecordKeyFields KeyFieldsOf(const uint8_t* record, size_t length) {
  const uint8_t* end = record + length;
  const uint8_t* last = length > 0 ? end - 1 : end;
  RecordKeyFields k{record + 1, KeyFieldLength(record + 1, last), nullptr, 0};
  const uint8_t* p = k.name + k.nameLength;
  if (p < end && *p == kFieldEnd) {
    k.fax = p + 1;
    k.faxLength = KeyFieldLength(k.fax, last);
  } else {
    k.fax = p;
  }
  return k;
}

void GroupRecordBuffer::Release() {
  std::free(data_);
  data_ = nullptr;
  length_ = 0;
}

bool GroupRecordBuffer::Build(CodePagePort& cp, std::u16string_view name,
                              const std::u16string* members, int memberCount) {
  Release();
  const size_t reserve = 33 + 62 * static_cast<size_t>(memberCount < 0 ? 0 : memberCount);
  data_ = static_cast<uint8_t*>(std::malloc(reserve));
  if (data_ == nullptr) return false;
  int n = 0;
  data_[n++] = kGroupMark;
  char text[65];
  int length = cp.ToAnsi(name.data(), static_cast<int>(name.size()), text, kKeyBytes);
  std::memcpy(data_ + n, text, static_cast<size_t>(length));
  n += length;
  data_[n++] = kFieldEnd;
  for (int i = 0; i < memberCount; ++i) {
    const std::u16string& display = members[i];
    length = cp.ToAnsi(display.data(), static_cast<int>(display.size()), text, sizeof(text));
    const std::string_view s(text, static_cast<size_t>(length));
    const size_t blank = s.rfind(' ');
    if (blank == std::string_view::npos) continue;  // not an individual's display string
    std::string_view memberName = s.substr(0, blank);
    std::string_view memberFax =
        blank + 3 <= s.size() ? s.substr(blank + 2, s.size() - blank - 3) : std::string_view();
    // Each part keeps to 30 bytes, so a member never needs more than its 62 reserved bytes.
    memberName = memberName.substr(0, 30);
    memberFax = memberFax.substr(0, 30);
    std::memcpy(data_ + n, memberName.data(), memberName.size());
    n += static_cast<int>(memberName.size());
    data_[n++] = kFieldEnd;
    std::memcpy(data_ + n, memberFax.data(), memberFax.size());
    n += static_cast<int>(memberFax.size());
    data_[n++] = kFieldEnd;
  }
  data_[n++] = kRecordEnd;
  length_ = n;
  return true;
}
