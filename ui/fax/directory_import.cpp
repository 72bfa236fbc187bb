/*
 * Turns imported recipients one by one into directory entries. Take copies the record into the
 * working recipient, strips the bytes the directory format reserves, converts name and number to
 * UTF-16 and looks the resulting display string up in the dialog's list. A match is put to the
 * user, and after a Yes ReplaceMode picks how the store rewrites the old entry. The store is
 * written before the view is told, so the list does not show an entry whose write failed.
 */
#include "ui/fax/directory_import.h"

#include <cstring>

#include "ui/directory/directory_record.h"
#include "ui/fax/directory_add_messages.h"
#include "ui/fax/display_strings.h"

namespace {
bool SameKeyField(const char* imported, const char* listed) {
  return FieldMatches(reinterpret_cast<const uint8_t*>(imported), std::strlen(imported), listed);
}

bool IsFramingByte(char c) { return c >= kIndividualMark && c <= kRecordEnd; }

// Keeps the terminated text's bytes for which `keep` holds, in their order.
template <size_t N, typename Keep>
void KeepOnly(char (&field)[N], Keep keep) {
  size_t out = 0;
  // Stops at N as well as at the zero, so a field without a terminator is not read past its end.
  // The tail is cleared afterwards: "Bi\x04a" becomes "Bia" with zeros behind it.
  for (size_t i = 0; i < N && field[i] != 0; ++i) {
    if (keep(field[i])) field[out++] = field[i];
  }
  std::memset(field + out, 0, N - out);
}
}  // namespace

void CleanImportedRecipient(FaxRecipient& r) {
  const auto noFraming = [](char c) { return !IsFramingByte(c); };
  KeepOnly(r.name, noFraming);
  // A fax number holds what the number fields admit (codes 33 to 122): no blank, which
  // would cut the key out of the entry's display string at the wrong place.
  KeepOnly(r.faxNumber, [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 33 && u <= 122;
  });
  KeepOnly(r.mailboxId, noFraming);
  KeepOnly(r.mailboxPassword, noFraming);
  KeepOnly(r.relayStationId, noFraming);
  KeepOnly(r.fCode, noFraming);
  KeepOnly(r.fCodePassword, noFraming);
  if (IsFramingByte(r.sendKind)) r.sendKind = '0';
  if (IsFramingByte(r.printAtRelay)) r.printAtRelay = '0';
  // Three characters per destination, so a count of 2 covers 6 bytes; the size check holds when
  // the count exceeds the array. Bytes are replaced, not removed, to keep the groups of three
  // aligned.
  for (int i = 0; i < 3 * r.relayDestCount && i < static_cast<int>(sizeof r.relayDests); ++i) {
    if (IsFramingByte(r.relayDests[i])) r.relayDests[i] = '0';
  }
}

int ReplaceMode(CodePagePort& cp, const FaxRecipient& imported, std::u16string_view listed) {
  IndividualKey key;
  if (!IndividualKeyFromDisplay(cp, listed, key)) return 2;
  return SameKeyField(imported.name, key.name) && SameKeyField(imported.faxNumber, key.fax) ? 1 : 2;
}

bool DirectoryImport::Take(const FaxRecipient& recipient) {
  CodePagePort& cp = store_.CodePage();
  working_ = recipient;
  CleanImportedRecipient(working_);
  details_ = FaxRecipientInfo{};
  cp.ToUtf16(working_.name, -1, details_.name, 31);
  cp.ToUtf16(working_.faxNumber, -1, details_.faxNumber, 31);
  const std::u16string_view name(details_.name);
  const std::u16string_view number(details_.faxNumber);
  const std::u16string display = IndividualDisplay(name, number);

  std::u16string listed;
  // The match ignores case, so `listed` may be spelled differently from `display`; ReplaceMode and
  // the store need the old spelling.
  const bool isListed = view_.FindListed(display, &listed);
  int mode = 0;
  if (isListed) {
    switch (view_.AskReplace(ReplaceDirectoryEntryQuestion(name, number))) {
      case ReplaceAnswer::kNo:
        ++skipped;
        return true;
      case ReplaceAnswer::kCancel:
        cancelled = true;
        return false;
      case ReplaceAnswer::kYes:
        mode = ReplaceMode(cp, working_, listed);
        break;
    }
  }
  const int status =
      store_.WriteIndividualEntry(isListed ? listed.c_str() : nullptr, working_, details_, mode);
  if (status != DIR_OK) {
    failure = status;
    const std::u16string text = DirectoryAddFailureText(status, store_.CurrentPath());
    // A status without a text still stops the import, with `failure` set.
    if (!text.empty()) view_.Failed(text);
    return false;
  }
  if (isListed) {
    ++replaced;
    if (listed != display) view_.Relisted(listed, display);
  } else {
    ++added;
    view_.Listed(display);
  }
  return true;
}
