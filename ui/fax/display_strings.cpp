#include "ui/fax/display_strings.h"

std::u16string RecipientDisplayString(std::u16string_view name, std::u16string_view number,
                                      bool speedDial) {
  std::u16string s(name);
  s += speedDial ? u" <'" : u" <";
  s += number;
  s += speedDial ? u"'>" : u">";
  return s;
}

std::u16string CommDialogTitle(std::u16string_view name, std::u16string_view number,
                               bool speedDial) {
  return u"Configuração da Comunicação - " + RecipientDisplayString(name, number, speedDial);
}

namespace {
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

bool SplitDisplayString(std::u16string_view display, std::u16string* name, std::u16string* number) {
  const size_t blank = display.rfind(u' ');
  if (blank == std::u16string_view::npos || display.size() < blank + 2) return false;
  *name = std::u16string(display.substr(0, blank));
  // Skip the '<' after the blank and drop the final character.
  const size_t from = blank + 2;
  *number = display.size() > from ? std::u16string(display.substr(from, display.size() - 1 - from))
                                  : std::u16string();
  return true;
}
