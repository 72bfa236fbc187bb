// The rules of the held-job dialogs that the host driver's pages run: what a secure or
// sample print job needs before its settings are taken, which message tells the user what
// is missing, and how the values are cut into their fields of FaxDS and the device block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/fax_records.h"

namespace held_jobs {

// Characters each edit takes: the field widths minus their terminators.
inline constexpr int kUserIdLimit = 24;
inline constexpr int kDocumentNameLimit = 24;
inline constexpr int kPasswordLimit = 4;
inline constexpr int kOwnerLimit = 31;

enum class Problem {
  kNone,
  kMissingUserId,        // secure and sample print need a user id
  kMissingConfirmation,  // a password must be typed twice
  kMismatch,             // ... the same both times
};

// The first problem of an entry, in the order the user reads the dialog. The password and
// its confirmation count only for secure print, the one mode that uses them.
Problem CheckEntry(int32_t jobMode, std::u16string_view userId, std::u16string_view password,
                   std::u16string_view confirmation);

// Removes every character but the digits 0-9 from a password field's text, as its edit does
// for typed characters but not for pasted ones. True when something was removed.
bool KeepDigitsOnly(std::u16string& text);

// String ids of the message box that reports a problem (caption and text).
struct MessageIds {
  int caption;
  int text;
};
MessageIds MessageFor(Problem problem);

// Takes an accepted entry (8-bit texts) into FaxDS, each cut to its field: the user id and
// document name always, the password for secure print only.
void StoreEntry(int32_t jobMode, const char* userId, const char* documentName, const char* password,
                FaxDS& ds);
// Takes the job owner into the host's 32-byte field, cut to 31 characters.
void StoreOwner(const char* owner, char* jobOwner);

}  // namespace held_jobs
