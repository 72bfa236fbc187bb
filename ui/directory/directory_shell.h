// The fax directory's Win32 shell: the module-wide store on the Win32 ports, the working
// records the dialogs exchange with it, and the operations with their messages, file
// dialogs and list boxes. Status codes are those of directory_store.h.
#pragma once

#include <windows.h>

#include <string>

#include "ui/directory/directory_store.h"

struct DirectoryModuleState {
  DirectoryStore store;
  FaxRecipient recipient;    // the individual being read, edited or written
  FaxRecipientInfo details;  // its details
  GroupRecordBuffer group;   // the group record being written
  std::u16string groupName;  // the group being edited (at most 30 characters; empty: a new one)
  int noDirectory = 0;       // 1 when no usable current directory exists (set by the dialogs)
  DirectoryModuleState();
};
DirectoryModuleState& DirectoryModule();

// Shows an error box: the text for code 1, 4 or 5 followed by the path.
void ReportDirectoryError(HWND owner, const wchar_t* path, const wchar_t* caption, int code);
// The open dialog (purpose 1) or save dialog (0 new, 2 save as, 3 save conversion);
// `fileName` holds at least kMaxPath + 1 characters, in and out. 1 when a name was chosen.
int AskDirectoryFileName(HWND owner, wchar_t* fileName, int purpose);

int HasDirectoryExtension(const wchar_t* name);
int CheckDirectoryFile(const wchar_t* path);
void WriteLineFile(const wchar_t* path, const char* text);

// 1 when a current directory was chosen (converting an old one with the user's consent).
int LocateCurrentDirectory(HWND owner);
// 1 when the current file is a usable directory; else 0 after its message.
int VerifyCurrentDirectory(HWND owner);
void SelectDirectoryFile(const wchar_t* path);

// Fills the list box with every entry (item data 1 individual, 2 group); 0 after a message.
int ListDirectoryEntries(HWND owner, HWND list);
// Adds the group's members to the list box. Selection mode 1 also fills `working` and asks
// about members already listed; 0 when stopped (list full, or after a message).
int ListGroupMembers(HWND owner, HWND list, const wchar_t* groupName, int selectionMode,
                     WorkingSelection* working = nullptr);

// These work on the module's working records.
int ReadIndividualEntry(const wchar_t* display);
int WriteIndividualEntry(const wchar_t* oldDisplay, int mode);
int WriteGroupEntry(const wchar_t* oldDisplay, int mode);
int DeleteDirectoryEntry(const wchar_t* display, int kind);

// Asks whether to convert an old file (status 6 or 7) and where to; 1 with `path` (at least
// kMaxPath + 1 characters) naming the new file, else 0.
int OfferConversion(HWND owner, wchar_t* path, int status);
// Converts with the owner's scratch list (list box 1023). Status 0, 1, 2 or 3.
int ConvertOldDirectory(HWND owner, const wchar_t* source, const wchar_t* destination, int status);
