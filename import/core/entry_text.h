// Entry texts: one recipient as the sources hand it on, "name <number>".
#pragma once

#include <string>
#include <string_view>

// "%s <%s>" of a name and a fax number.
std::string MakeEntryText(std::string_view name, std::string_view number);

// Gives the name and the number of an entry text, each cut to 30 characters and
// NUL-terminated in its 31-byte field (the rest of the field zero).
void SplitEntryText(std::string_view entry, char name[31], char number[31]);
