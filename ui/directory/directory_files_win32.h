// The directory dialog's file commands: a new directory file, opening another one and
// saving a copy under another name that then becomes current.
#pragma once

#include <windows.h>

void OnNewDirectoryFile(HWND dialog);
void OnOpenDirectoryFile(HWND dialog);
void OnSaveDirectoryAs(HWND dialog);
