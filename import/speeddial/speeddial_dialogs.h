// The speed-dial selection dialog 118 and the detail dialog 119 (Win32).
#pragma once

#include <windows.h>

#include <cstddef>

#include "import/speeddial/speeddial_reader.h"

namespace speeddial {

// Dialog 118 over the accepted records (their number in list.count). OK leaves the picked
// entry texts in list.entries, their record indexes in list.speedDialNumbers and their
// number in list.count; Cancel leaves count 0 and no entries. True on OK.
bool SpeedDialSelectDialog(SpeedDialRecords& records, ImportList& list, const char* path);
// Dialog 119 for record `index` (while selecting: speedDialNumbers holds the numbers).
void SpeedDialDetailDialog(const SpeedDialRecords& records, const ImportList& list, size_t index,
                           HWND owner);

// The reader's selection step in the program.
bool SelectWithDialog(SpeedDialRecords& records, ImportList& list, const char* path, void*);

}  // namespace speeddial
