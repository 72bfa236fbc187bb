// The job owner the print-time handler gives a job whose owner field is empty: the logon
// name, a backslash and the computer name, within the 31 characters the field holds.
#pragma once

#include <cstddef>

inline constexpr size_t kJobOwnerChars = 31;

// Fills `owner` (32 bytes) from the two names the system gave; a null or empty name stands
// for one the system did not give ("UnknownUser", "UnknownHost").
void BuildJobOwner(const char* user, const char* computer, char owner[kJobOwnerChars + 1]);
