// What the recipient dialog says when storing a recipient into the fax directory fails.
#pragma once

#include <string>
#include <string_view>

// The text for the store's failure status (1 access, 2 memory, 3 disk, 5 format); empty
// for a status that has no message of its own.
std::u16string DirectoryAddFailureText(int status, std::u16string_view path);
