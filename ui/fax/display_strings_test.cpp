/*
 * Pins the exact Portuguese texts for recipients and for directory failures, including blanks and
 * line breaks, so a change in a shared piece shows up in the texts built from it.
 */
#include "ui/fax/display_strings.h"

#include <gtest/gtest.h>

#include "ui/fax/directory_add_messages.h"

namespace {
TEST(DisplayStrings, IndividualSpeedDialAndEmptyName) {
  EXPECT_EQ(RecipientDisplayString(u"Vendas", u"123", false), u"Vendas <123>");
  EXPECT_EQ(RecipientDisplayString(u"Vendas", u"005", true), u"Vendas <'005'>");
  // An empty name still leaves the blank before the bracket.
  EXPECT_EQ(RecipientDisplayString(u"", u"123", false), u" <123>");
  EXPECT_EQ(CommDialogTitle(u"José", u"55", false), u"Configuração da Comunicação - José <55>");
  EXPECT_EQ(CommDialogTitle(u"Ana", u"12*", true), u"Configuração da Comunicação - Ana <'12*'>");
}

TEST(DisplayStrings, Questions) {
  EXPECT_EQ(DuplicateRecipientQuestion(u"Ana", u"12"),
            u"Nome : Ana\nNúm. Fax : 12\n\nO destinatário já existe na lista.\n"
            u"Ainda deseja adicioná-lo?");
  EXPECT_EQ(ReplaceDirectoryEntryQuestion(u"Ana", u"12"),
            u"Nome : Ana\nNúm. Fax : 12\n\nO nome do destinatário já existe no Diretório de "
            u"Fax atual.\nDeseja substituí-lo?");
}

// The texts for statuses 1 and 5 name the directory file, those for 2 and 3 do not. Statuses 4 and
// 0 give an empty text, on which the import shows no message.
TEST(DirectoryAddMessages, TextByStatus) {
  EXPECT_EQ(DirectoryAddFailureText(1, u"C:\\X.RFD"),
            u"Falha ao acessar Diretório de Fax - C:\\X.RFD");
  EXPECT_EQ(DirectoryAddFailureText(2, u"C:\\X.RFD"), u"Não há memória suficiente para continuar.");
  EXPECT_EQ(DirectoryAddFailureText(3, u"C:\\X.RFD"),
            u"Não há espaço em disco suficiente para continuar.");
  EXPECT_EQ(DirectoryAddFailureText(5, u"C:\\X.RFD"),
            u"Formato inválido do arquivo de dados do Diretório de Fax (.RFD) - C:\\X.RFD");
  EXPECT_EQ(DirectoryAddFailureText(4, u"C:\\X.RFD"), u"");
  EXPECT_EQ(DirectoryAddFailureText(0, u"C:\\X.RFD"), u"");
}
}  // namespace
