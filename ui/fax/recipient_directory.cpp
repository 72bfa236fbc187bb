#include "ui/fax/recipient_directory.h"

namespace {
bool NoDirectory(HWND) { return false; }
const wchar_t* NoPath() { return L""; }
bool NoEntries(HWND, HWND) { return false; }
int NoWrite(const wchar_t*, const FaxRecipient&, const RecipientDetails&) { return 1; }

const RecipientDirectoryOps kNone = {&NoDirectory, &NoPath, &NoEntries, &NoWrite};
const RecipientDirectoryOps* g_ops = &kNone;
}  // namespace

const RecipientDirectoryOps& RecipientDirectory() { return *g_ops; }

void SetRecipientDirectory(const RecipientDirectoryOps* ops) { g_ops = ops ? ops : &kNone; }
