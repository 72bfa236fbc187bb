// How the recipient and directory dialogs start the import program: the result file's name
// from the time of day, the program beside the UI add-on, and the command line that names
// both. The paths go on the command line whole and quoted, so that a blank in a folder
// name (a driver under "Program Files", a user's profile) can neither cut the path nor
// make Windows start another program.
#pragma once

#include <string>
#include <string_view>

#include "common/ports.h"

// The longest command line a process can be started with, without its terminator.
inline constexpr size_t kMaxImportCommandLine = 32766;

// "DB", the time of day as six digits (hours, minutes, seconds) and ".TMP": two launches
// within one second use the same name.
std::u16string ImportResultFileName(const TimeOfDay& time);

// The result file in `folder` (a folder path, with or without its closing backslash).
std::u16string ImportResultPath(std::u16string_view folder, const TimeOfDay& time);

// The add-on's own path with everything behind its last backslash replaced by the
// program's file name. False when the path has no backslash or either part is empty.
bool ImportProgramPath(std::u16string_view modulePath, std::u16string_view programName,
                       std::u16string& out);

// "\"program\" \"result\"". False, with `out` empty, when a path is empty or holds a
// double quote (it could not be quoted) or the line would be longer than a process can be
// started with: never a line with a cut path.
bool ImportCommandLine(std::u16string_view program, std::u16string_view result,
                       std::u16string& out);
