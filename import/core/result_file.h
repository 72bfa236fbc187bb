// The import result file that the recipient and directory dialogs read: a 32-bit count and
// then the records, 62-byte entry records (codes 1 to 5) or 236-byte FaxRecipient records
// (code 6). Little-endian, no header besides the count.
#pragma once

#include <cstdint>
#include <vector>

#include "common/fax_records.h"
#include "import/core/import_files.h"
#include "import/core/import_list.h"

// Codes 1 to 5: one entry record per entry text, in list order.
std::vector<uint8_t> BuildEntryResult(const ImportList& list);
// Code 6: the completed records, in the order of the selection.
std::vector<uint8_t> BuildRecordResult(const std::vector<FaxRecipient>& records);

// Creates (or replaces) the file and writes the bytes. On failure the part written is
// removed, so that the receiver never reads a cut file, and false is returned.
bool WriteResultFile(ImportFiles& files, const char* path, const std::vector<uint8_t>& bytes);
