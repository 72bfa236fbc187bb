#include "ui/fax/directory_import.h"

#include <cstring>

#include "ui/directory/directory_record.h"
#include "ui/fax/directory_add_messages.h"
#include "ui/fax/display_strings.h"

namespace {
bool SameKeyField(const char* imported, const char* listed) {
  return FieldMatches(reinterpret_cast<const uint8_t*>(imported), std::strlen(imported), listed);
}
}  // namespace

int ReplaceMode(CodePagePort& cp, const FaxRecipient& imported, std::u16string_view listed) {
  IndividualKey key;
  if (!IndividualKeyFromDisplay(cp, listed, key)) return 2;
  return SameKeyField(imported.name, key.name) && SameKeyField(imported.faxNumber, key.fax) ? 1 : 2;
}

bool DirectoryImport::Take(const FaxRecipient& recipient) {
  CodePagePort& cp = store_.CodePage();
  working_ = recipient;
  details_ = FaxRecipientInfo{};
  cp.ToUtf16(working_.name, -1, details_.name, 31);
  cp.ToUtf16(working_.faxNumber, -1, details_.faxNumber, 31);
  const std::u16string_view name(details_.name);
  const std::u16string_view number(details_.faxNumber);
  const std::u16string display = IndividualDisplay(name, number);

  std::u16string listed;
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
