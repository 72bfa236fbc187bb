/*
 * Composes the recipient texts from shared pieces. The display forms come from the directory's own
 * functions, so the dialogs' lists and titles spell a recipient as the directory does, and both
 * questions begin with the same two lines built by NameAndNumber.
 */
#include "ui/fax/display_strings.h"

#include "ui/directory/directory_record.h"

std::u16string RecipientDisplayString(std::u16string_view name, std::u16string_view number,
                                      bool speedDial) {
  return speedDial ? SpeedDialDisplay(name, number) : IndividualDisplay(name, number);
}

std::u16string CommDialogTitle(std::u16string_view name, std::u16string_view number,
                               bool speedDial) {
  return u"Configuração da Comunicação - " + RecipientDisplayString(name, number, speedDial);
}

namespace {
// Both arguments go in as they are; an empty name leaves "Nome : " with nothing after it.
std::u16string NameAndNumber(std::u16string_view name, std::u16string_view number) {
  std::u16string s = u"Nome : ";
  s += name;
  s += u"\nNúm. Fax : ";
  s += number;
  return s;
}
}  // namespace

std::u16string DuplicateRecipientQuestion(std::u16string_view name, std::u16string_view number) {
  return NameAndNumber(name, number) +
         u"\n\nO destinatário já existe na lista.\nAinda deseja adicioná-lo?";
}

std::u16string ReplaceDirectoryEntryQuestion(std::u16string_view name, std::u16string_view number) {
  return NameAndNumber(name, number) +
         u"\n\nO nome do destinatário já existe no Diretório de Fax atual.\nDeseja substituí-lo?";
}
