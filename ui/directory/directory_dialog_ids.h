// Templates and control ids of the fax directory dialog: 106 (browse mode, from the fax
// options page) and 600 (selection mode, from the recipient dialog).
#pragma once

#define IDD_DIRECTORY_BROWSE 106
#define IDD_DIRECTORY_SELECT 600

#define IDC_DIR_ENTRIES 601     // the directory's entries, sorted
#define IDC_DIR_NEW_ENTRY 602   // "&Nova..."
#define IDC_DIR_PROPERTIES 603  // "&Propriedades"
#define IDC_DIR_SELECTED_LABEL 604
#define IDC_DIR_SELECTED 605  // the selected recipients (template 600 only)
#define IDC_DIR_TYPE_AHEAD 606
#define IDC_DIR_HELP 607
#define IDC_DIR_ADD 608              // "P&ara->" (template 600 only)
#define IDC_DIR_DELETE 609           // "&Excluir do Diretório"
#define IDC_DIR_NEW_FILE 1012        // "Novo &Diretório..."
#define IDC_DIR_OPEN_FILE 1013       // "A&brir Diretório..."
#define IDC_DIR_SAVE_AS 1014         // "&Salvar Diretório Como..."
#define IDC_DIR_IMPORT 1018          // "I&mportar para Diretório"
#define IDC_DIR_IMPORT_NAMES 1022    // hidden: the import's result (names)
#define IDC_DIR_IMPORT_RECORDS 1028  // hidden, template 600 only: the import's result (records)
#define IDC_DIR_REMOVE 1024          // "Excluir da &Lista" (template 600 only)
// 1023, the hidden scratch list of the conversion, is IDC_DIRECTORY_SCRATCH.
