// The document event handler, slot 19 of the add-on table: the host calls it for the
// printer-driver document events of the job's device context. 1 = success, -1 = the host
// fails the job.
#pragma once

#include <windows.h>

extern "C" LONG WINAPI UiDocumentEvent(void* hostContext, HANDLE printer, HDC dc, int event,
                                       ULONG inSize, void* in, ULONG outSize, void* out);
