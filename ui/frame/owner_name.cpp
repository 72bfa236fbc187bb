/*
 * Joins logon name, backslash and computer name in a fixed buffer, each step taking only the room
 * the one before left.
 */
#include "ui/frame/owner_name.h"

#include <cstring>

namespace {
// Appends at most `room` characters of `text` to `owner`, which holds `len` characters.
size_t AppendCut(char* owner, size_t len, const char* text, size_t room) {
  size_t n = std::strlen(text);
  if (n > room) n = room;
  std::memcpy(owner + len, text, n);
  owner[len + n] = '\0';
  return len + n;
}
}  // namespace

void BuildJobOwner(const char* user, const char* computer, char owner[kJobOwnerChars + 1]) {
  std::memset(owner, 0, kJobOwnerChars + 1);
  const char* name = (user != nullptr && user[0] != '\0') ? user : "UnknownUser";
  size_t len = AppendCut(owner, 0, name, kJobOwnerChars);
  // A name of 31 characters or more has filled the field, so the backslash and computer name are
  // skipped.
  if (len < kJobOwnerChars) len = AppendCut(owner, len, "\\", 1);
  if (len < kJobOwnerChars) {
    const char* host = (computer != nullptr && computer[0] != '\0') ? computer : "UnknownHost";
    AppendCut(owner, len, host, kJobOwnerChars - len);
  }
}
