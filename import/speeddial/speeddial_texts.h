// The speed-dial source's own texts, 8-bit in Windows-1252 as the program shows them.
#pragma once

namespace speeddial {

inline constexpr char kSelectTitle[] = "Importa\xE7\xE3o CSV da Discagem R\xE1pida";
// The tab divides the heading into the same two columns as a selected line.
inline constexpr char kSelectedHeading[] =
    "N\xFAm. Discagem R\xE1pida\tDestinat\xE1rios Selecionados";
// The limit of 50 is written out in the text, so a changed limit needs a changed message.
inline constexpr char kLimitMessage[] =
    "Os destinat\xE1rios selecionados na lista atingiram o limite m\xE1ximo de entradas.\n"
    "Voc\xEA n\xE3o pode importar mais de 50 destinat\xE1rios.";
// The literal is split after \xF5 because a hex escape takes in each hex digit that follows, and
// the "e" of the next letters would become part of it.
inline constexpr char kNoMemoryMessage[] =
    "Mem\xF3ria insuficiente para adicionar v\xE1rias entradas.\n"
    "Reduza as sele\xE7\xF5"
    "es e tente novamente.";
inline constexpr char kDetailsNeedOneMessage[] =
    "Voc\xEA deve selecionar exatamente um n\xFAmero de discagem r\xE1pida na lista para exibir "
    "os detalhes.";
inline constexpr char kDetailCaptionPrefix[] = "N\xFAm. Discagem R\xE1pida ";

}  // namespace speeddial
