// What one run of the import program holds, and the operations its sources share.
//
// A source in a folder of its own (import/speeddial for code 6) plugs in like this:
// - its Win32 library links import_app and adds itself to the program with
//   set_property(GLOBAL APPEND PROPERTY KV_IMPORT_LIBS <lib>) (linked whole);
// - its dialogs are an .rci fragment in its folder (LANGUAGE 1046, ids in its own *_ids.h),
//   which import/CMakeLists.txt includes into the program's resources;
// - a namespace-scope static of that library calls RegisterFileSource with its code. The
//   driver then chooses the file (ChooseImportFile), calls `read`, shows the message of a
//   negative result (-1 to -7), asks `records` for the records of the result file after
//   the confirmation, and calls `release` at the end of every run;
// - its dialogs derive from ModalDialog (DeletableListBox for the Delete key), take the
//   limit from ImportRun().list.limit, and may use ProgressNotice, ShowHelp, SetPathCaption
//   and, from the core, FileLines, SplitCsvLine, the text rules and FindTypeAhead.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/fax_records.h"
#include "import/core/import_list.h"

struct ImportRunState {
  HWND startingWindow = nullptr;  // foreground window at start; null when there was none
  std::string resultPath;         // from the command line, at most 272 characters
  std::string helpPath;
  std::string wabLibraryPath;  // full path of the address-book library the source dialog found
  ImportStats stats;
  ImportList list;
  int source = kSourceNone;
};
ImportRunState& ImportRun();

// A file source: the dispatch chooses the file and then calls `read`. Sources register
// themselves with a static object of their library (the program links every part whole):
//   static const bool registered = RegisterFileSource({6, &Read, &Records, &Release});
struct FileSource {
  int code;
  // Returns the number of entries selected, 0 when the user cancelled, or -1 to -7. On
  // success the entries are in list.entries and their number in list.count.
  int (*read)(const char* path, ImportList& list, int32_t* rejected);
  // Sources that deliver whole records (code 6): the completed records for the result
  // file, in result-file order; false when they cannot be had. Null for entry sources.
  bool (*records)(const ImportList& list, std::vector<FaxRecipient>* out);
  // The end step: releases what `read` kept; may be null.
  void (*release)();
};
bool RegisterFileSource(const FileSource& source);
const FileSource* FindFileSource(int code);
void ReleaseFileSources();

// The address-book sources (codes 1 to 3) register one function the same way:
//   static const bool registered = RegisterAddressBookSource(&Run);
// The dispatch chooses the file for code 2 and then calls it with the code and the path
// (empty for codes 1 and 3); it adds to ImportRun().list and counts in ImportRun().stats
// itself, and shows its own messages.
using AddressBookSource = void (*)(int code, const std::string& path);
bool RegisterAddressBookSource(AddressBookSource source);
AddressBookSource FindAddressBookSource();

// The open-file dialog for a source (2, 4, 5 or 6), owned by the starting window. True with
// the full path (ANSI) on OK.
bool ChooseImportFile(int source, std::string* path);

// Dialog 117, shown without owner during a long evaluation.
class ProgressNotice {
 public:
  ProgressNotice();
  ~ProgressNotice();
  ProgressNotice(const ProgressNotice&) = delete;
  ProgressNotice& operator=(const ProgressNotice&) = delete;

 private:
  HWND window_ = nullptr;
};

// Opens the help file at a context (15510 source dialog, 15511 CSV selection, 15514
// speed-dial selection).
void ShowHelp(HWND dialog, DWORD context);

// A message box owned by the starting window; `text` may hold one "%s", filled with `arg`
// (ANSI, a path). Returns the button pressed.
int ImportMessage(const wchar_t* text, const wchar_t* caption, UINT flags,
                  const std::string& arg = std::string());

// Disables the starting window again after a window it owned has closed.
void KeepStartingWindowDisabled();

// The caption "%s - %s" of the source dialogs: a title and the file's path.
void SetPathCaption(HWND dialog, const wchar_t* title, const char* path);

// ANSI (the system code page) <-> UTF-16 at the window boundary.
std::wstring Widen(const std::string& ansi);
std::string Narrow(const std::wstring& wide);
