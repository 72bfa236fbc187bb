// Slot 14 of the add-on table: the host calls it when it builds its printing-preferences
// sheet, with its context, its sheet context and the job's settings record; result 1.
#pragma once

#include <windows.h>

extern "C" LONG WINAPI UiPageCallback(void* hostContext, void* sheetContext, void* settings);
