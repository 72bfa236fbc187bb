// `kvdir import` and `kvdir export`: the directory's individuals to and from CSV files read
// by the import program's reader and its text rules.
#pragma once

#include <cstdint>
#include <string>

#include "common/ports.h"

struct ImportOptions {
  // Columns by mapping (--map): a heading of the first line or a column number from 1; an
  // empty name column maps no name. Without mapping the columns are found by their headings.
  bool mapped = false;
  std::string mapName;
  std::string mapFax;
  bool replace = false;  // --on-duplicate replace
};

struct ImportCounts {
  int64_t added = 0;
  int64_t replaced = 0;
  int64_t skipped = 0;
  int64_t rejected = 0;
  int64_t groupsCreated = 0;
  int64_t groupsExtended = 0;
};

// What a failed operation says: the exit code (1 the content, 2 usage or access) and one line.
struct ToolError {
  int code = 0;
  std::u16string text;
};

// The headings the export writes and the import finds beside the name and fax columns.
inline constexpr char kExportHeader[] = "Nome,Fax,Empresa,Telefone,E-mail,Memorando,Grupos";

// Adds the CSV's recipients to the directory (created when missing) through one complete
// temporary copy that replaces the file at the end; on any failure the file stays as it was.
bool ImportCsv(FilePort& files, CodePagePort& cp, const std::u16string& directory,
               const std::u16string& csv, const ImportOptions& options, ImportCounts& counts,
               ToolError& error);

// The CSV of every individual (name, fax number, company, telephone, e-mail, memo, groups),
// and one row per group without members, as ANSI text or UTF-8 with its byte order mark.
bool ExportCsv(FilePort& files, CodePagePort& cp, const std::u16string& directory, bool utf8,
               std::string& out, ToolError& error);

// The CSV text as the reader takes it: UTF-8 or UTF-16 (by their byte order marks) become
// ANSI text; anything else is ANSI already.
std::string CsvToAnsi(CodePagePort& cp, const uint8_t* data, size_t size);
