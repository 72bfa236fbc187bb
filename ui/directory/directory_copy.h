// Saving a copy of a directory file under another name ("Salvar Diretório Como...").
#pragma once

#include "common/ports.h"

// Copies `source` to `target` through a fresh file beside the target (the target's name with
// ".NEW" appended), which then takes the target's place in one step. An existing target is
// replaced only by a complete copy: after any failure it is exactly as it was, the fresh
// file is gone and false is returned. The source is only read.
bool CopyDirectoryFile(FilePort& files, const char16_t* source, const char16_t* target);
