// Resource and control ids of the fax directory's Win32 shell.
#pragma once

// "Dados de Fax Rune (*.RFD)|*.rfd|": the file dialogs' filter; its last character
// separates the parts.
#define IDS_DIRECTORY_FILTER 1040
// The hidden list box of the directory and recipient dialogs that the conversion uses as
// its scratch list.
#define IDC_DIRECTORY_SCRATCH 1023
