/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, folds letter case, indexes folded
 * keys in a hash table and loads whole files. KeySet builds a key in its scratch buffer, hashes it
 * and probes slots that refer to one shared text buffer by offset, so that buffer can move as it
 * grows. A key view must be used before the next key is built, because both builders clear the
 * same scratch buffer.
 */
#include "tools/kvdir/kvdir_text.h"

#include <algorithm>

#include "common/utf8.h"
#include "ui/directory/directory_record.h"

std::string Utf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    // The next unit is read only when there is one. A surrogate without its partner falls to the
    // branch below and becomes one U+FFFD.
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = FromSurrogates(c, text[i + 1]);
      ++i;
    } else if (IsSurrogate(c)) {
      c = 0xFFFD;
    }
    char bytes[4];
    out.append(bytes, EncodeUtf8(c, bytes));
  }
  return out;
}

std::u16string FromUtf8(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = s + text.size();
  while (s < end) {
    char32_t c = 0xFFFD;
    size_t length = DecodeUtf8(s, end, &c);
    // A length of zero would leave s where it is and the loop would not end, so one byte is
    // consumed and replaced.
    if (length == 0) length = 1, c = 0xFFFD;
    char16_t units[2];
    out.append(units, EncodeUtf16(c, units));
    s += length;
  }
  return out;
}

std::u16string AnsiToUtf16(CodePagePort& cp, std::string_view ansi) {
  if (ansi.empty()) return {};
  std::u16string out(ansi.size() + 1, u'\0');
  const int n = cp.ToUtf16(ansi.data(), static_cast<int>(ansi.size()), out.data(),
                           static_cast<int>(out.size()));
  // A result of zero or less from the port gives an empty string.
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::string Utf16ToAnsi(CodePagePort& cp, std::u16string_view text) {
  if (text.empty()) return {};
  // Two bytes for each UTF-16 unit leave room for double-byte characters.
  std::string out(2 * text.size() + 1, '\0');
  const int n = cp.ToAnsi(text.data(), static_cast<int>(text.size()), out.data(),
                          static_cast<int>(out.size()));
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::u16string Folded(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    // Small letters sit 32 above their capitals in both ranges: 0xE9 becomes 0xC9. 0xF7 is the
    // division sign, and 0xFF stays as it is because its capital lies outside Latin-1.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      c = static_cast<char16_t>(c - 32);
    }
  }
  return out;
}

std::u16string IndividualKeyText(CodePagePort& cp, std::string_view name, std::string_view fax) {
  return Folded(IndividualDisplay(AnsiToUtf16(cp, name), AnsiToUtf16(cp, fax)));
}

std::u16string GroupKeyText(CodePagePort& cp, std::string_view name) {
  return Folded(AnsiToUtf16(cp, name));
}

// Converts straight into the tail of the string, so that KeySet needs no temporary per key. The
// tail is sized for one unit per byte plus one, then cut to what the port wrote; text before `at`
// is left alone.
void AppendFoldedAnsi(CodePagePort& cp, std::string_view ansi, std::u16string& out) {
  const size_t at = out.size();
  out.resize(at + ansi.size() + 1);
  const int n = ansi.empty() ? 0
                             : cp.ToUtf16(ansi.data(), static_cast<int>(ansi.size()),
                                          out.data() + at, static_cast<int>(ansi.size() + 1));
  out.resize(at + static_cast<size_t>(n > 0 ? n : 0));
  for (size_t i = at; i < out.size(); ++i) {
    char16_t& c = out[i];
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7)) {
      c = static_cast<char16_t>(c - 32);
    }
  }
}

void KeySet::AppendFolded(std::string_view ansi) { AppendFoldedAnsi(cp_, ansi, scratch_); }

std::u16string_view KeySet::IndividualKey(std::string_view name, std::string_view fax) {
  scratch_.clear();
  AppendFolded(name);
  scratch_ += u" <";
  AppendFolded(fax);
  scratch_ += u'>';
  return scratch_;
}

std::u16string_view KeySet::GroupKey(std::string_view name) {
  scratch_.clear();
  AppendFolded(name);
  return scratch_;
}

uint64_t KeyHash(std::u16string_view key) {
  uint64_t h = 14695981039346656037ull;
  for (char16_t c : key) h = (h ^ c) * 1099511628211ull;
  h ^= h >> 33;  // spreads the high bits into the low ones the table indexes by
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}

// Linear probing: returns the slot of an equal key, or the first empty slot. The mask needs a
// power-of-two table, and the loop ends only because Insert keeps at least half of the slots
// empty.
size_t KeySet::Locate(std::u16string_view key, uint32_t hash) const {
  const size_t mask = slots_.size() - 1;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    const Slot& s = slots_[i];
    if (s.value < 0) return i;
    if (s.hash == hash && s.length == key.size() &&
        std::u16string_view(text_).substr(s.offset, s.length) == key) {
      return i;
    }
  }
}

void KeySet::Rehash(size_t slots) {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(slots, Slot{});
  const size_t mask = slots_.size() - 1;
  // The old keys are known to differ, so the stored hash is enough to place them and no text is
  // compared.
  for (const Slot& s : old) {
    if (s.value < 0) continue;
    size_t i = s.hash & mask;
    while (slots_[i].value >= 0) i = (i + 1) & mask;
    slots_[i] = s;
  }
}

void KeySet::Reserve(size_t count) {
  // Doubles until the keys fill at most half the table: 3000 keys need 6000 slots and get 8192.
  size_t slots = 1024;
  while (slots < 2 * count) slots *= 2;
  if (slots > slots_.size()) Rehash(slots);
}

int64_t KeySet::Insert(std::u16string_view key, int64_t value) {
  // Growing comes first, since it would invalidate the slot reference taken below. 512 keys fit in
  // 1024 slots; the next insertion doubles the table.
  if (2 * (count_ + 1) > slots_.size()) Rehash(slots_.empty() ? 1024 : 2 * slots_.size());
  const uint32_t hash = static_cast<uint32_t>(KeyHash(key));
  Slot& s = slots_[Locate(key, hash)];
  if (s.value >= 0) return s.value;
  // A negative value would mark the slot as empty, so it is stored as 0.
  s = {hash, static_cast<uint32_t>(text_.size()), static_cast<uint32_t>(key.size()),
       static_cast<int32_t>(value < 0 ? 0 : value)};
  text_.append(key);
  ++count_;
  return -1;
}

int64_t KeySet::Find(std::u16string_view key) const {
  if (slots_.empty()) return -1;
  return slots_[Locate(key, static_cast<uint32_t>(KeyHash(key)))].value;
}

std::u16string Decimal(int64_t value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

std::string_view CutAnsi(CodePagePort& cp, std::string_view text, size_t max) {
  if (text.size() <= max) return text;
  // Walks from the start, because lead bytes can only be told from trail bytes in sequence. With
  // one single-byte and two double-byte characters and a max of 4, the cut falls at 3.
  size_t i = 0;
  while (i < max) {
    const size_t step = cp.IsLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    if (i + step > max) break;
    i += step;
  }
  return text.substr(0, i);
}

FileBytes::Result FileBytes::Load(FilePort& files, const char16_t* path) {
  File file(files, files.OpenForReading(path));
  if (!file.IsOpen()) return kOpenFailed;
  const int64_t size = file.Size();
  if (size < 0) return kReadFailed;
  if (static_cast<uint64_t>(size) >= SIZE_MAX / 2 || size > INT32_MAX) return kNoMemory;
  // The earlier contents are released only here, so a failed open or size query leaves them in
  // place.
  std::free(data_);
  // The extra byte holds the closing zero and keeps the request for an empty file from being
  // malloc(0), which may return null.
  data_ = static_cast<uint8_t*>(std::malloc(static_cast<size_t>(size) + 1));
  if (data_ == nullptr) return kNoMemory;
  size_ = static_cast<size_t>(size);
  if (size > 0 && file.ReadFull(data_, static_cast<int32_t>(size)) != static_cast<int32_t>(size)) {
    return kReadFailed;
  }
  data_[size_] = 0;
  return kOk;
}
