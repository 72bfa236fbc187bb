// The texts that stand for a recipient in the fax dialogs' lists and titles.
#pragma once

#include <string>
#include <string_view>

// A recipient's display string: "name <number>", or "name <'number'>" for a speed-dial
// recipient (the directory's forms).
std::u16string RecipientDisplayString(std::u16string_view name, std::u16string_view number,
                                      bool speedDial);

// Title of the communication settings: the recipient's display string after
// "Configuração da Comunicação - ".
std::u16string CommDialogTitle(std::u16string_view name, std::u16string_view number,
                               bool speedDial);

// The question asked before a recipient that is already listed is added again.
std::u16string DuplicateRecipientQuestion(std::u16string_view name, std::u16string_view number);

// The question asked before a directory entry of the same name and number is replaced.
std::u16string ReplaceDirectoryEntryQuestion(std::u16string_view name, std::u16string_view number);
