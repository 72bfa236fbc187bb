/*
 * Picks the user's message for a failed directory store by its status number; statuses 1 and 5
 * append the path, while 2 and 3 ignore it.
 */
#include "ui/fax/directory_add_messages.h"

std::u16string DirectoryAddFailureText(int status, std::u16string_view path) {
  switch (status) {
    case 1:
      return u"Falha ao acessar Diretório de Fax - " + std::u16string(path);
    case 2:
      return u"Não há memória suficiente para continuar.";
    case 3:
      return u"Não há espaço em disco suficiente para continuar.";
    case 5:
      return u"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - " +
             std::u16string(path);
    default:
      return u"";
  }
}
