// The directory dialog's selected-recipients list as a working list: its slots and details
// records follow list box 605 one to one. The rules here keep them in step.
#pragma once

#include <string_view>
#include <vector>

#include "common/ports.h"
#include "ui/directory/directory_store.h"

// Appends a slot for an entry taken from the directory: a copy of the new-recipient
// template, its details cleared with `state` 1 (read from the directory when the dialog
// ends with OK). False when the list holds kMaxRecipients already.
bool AppendDirectorySlot(WorkingSelection& working);

// True for a slot added during this opening: its details are still to be read.
bool IsPendingSlot(const WorkingSelection& working, int slot);

// Removes the slots at the given indexes (any order, each once, all below the count),
// moving the slots and details behind each one down. Returns the index to select
// afterwards: the lowest removed index, or the last slot when that is past the end; -1 when
// the list is empty.
int RemoveWorkingSlots(WorkingSelection& working, std::vector<int> indexes);

// A pending slot whose entry can no longer be read keeps the name and fax number of its
// display string: UTF-16 in the details record, ANSI (at most 30 bytes each) in the slot,
// whose other fields stay as they are.
void KeepDisplayedKey(CodePagePort& cp, std::u16string_view display, FaxRecipient& slot,
                      FaxRecipientInfo& details);

// The name chosen in a file dialog with ".RFD" appended when it lacks the extension (and
// the result still fits kMaxPath characters).
std::u16string WithDirectoryExtension(std::u16string_view name);
