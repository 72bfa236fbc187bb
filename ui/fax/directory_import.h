// The directory dialog's import: each record of the result file, in file order, is added to
// the current fax directory, or replaces the entry listed under the same display string
// when the user says so. The Win32 shell answers the questions with message boxes and keeps
// the dialog's entry list (list box 601); the rules are here.
#pragma once

#include <string>
#include <string_view>

#include "common/ports.h"
#include "ui/directory/directory_store.h"
#include "ui/fax/import_result.h"

enum class ReplaceAnswer { kYes, kNo, kCancel };

// What the import asks and shows.
class DirectoryImportView {
 public:
  virtual ~DirectoryImportView() = default;
  // The listed display string equal to `display` (exact, letter case ignored), if any.
  virtual bool FindListed(std::u16string_view display, std::u16string* listed) = 0;
  // Yes, No and Cancel, question icon.
  virtual ReplaceAnswer AskReplace(std::u16string_view question) = 0;
  // A new individual entry: listed with item data 1.
  virtual void Listed(std::u16string_view display) = 0;
  // The entry listed as `listed` was replaced: it is shown as `display` from now on.
  virtual void Relisted(std::u16string_view listed, std::u16string_view display) = 0;
  // An error message; the import stops after it.
  virtual void Failed(std::u16string_view text) = 0;
};

// How Yes replaces a listed entry under the imported spelling of its key: 1 (in place) when
// the store's own key comparison (ASCII letters in either case) finds the imported name and
// number equal to the listed ones, otherwise 2 (under the new key, its group memberships
// renamed), for instance when only an accented letter changed its case.
int ReplaceMode(CodePagePort& cp, const FaxRecipient& imported, std::u16string_view listed);

// Makes a record from a result file fit the directory: the bytes that frame the directory
// file's records (0x01 to 0x04) leave every text field and the single-byte fields become
// '0'; the fax number keeps only the characters a fax number field admits (codes 33 to
// 122). A result file comes from another process, and a framing byte written into the
// directory would cut the file's records in other places.
void CleanImportedRecipient(FaxRecipient& recipient);

// The reader's sink: one record at a time into the directory. `working` and `details` are
// the directory's working recipient and current-entry details records.
class DirectoryImport final : public ImportRecordSink {
 public:
  DirectoryImport(DirectoryStore& store, FaxRecipient& working, FaxRecipientInfo& details,
                  DirectoryImportView& view)
      : store_(store), working_(working), details_(details), view_(view) {}
  bool Take(const FaxRecipient& recipient) override;

  int added = 0;
  int replaced = 0;
  int skipped = 0;
  bool cancelled = false;
  int failure = DIR_OK;  // the status that stopped the import

 private:
  DirectoryStore& store_;
  FaxRecipient& working_;
  FaxRecipientInfo& details_;
  DirectoryImportView& view_;
};
