/*
 * Fills the confirmation dialog once, in OnInit, from a list and statistics that belong to the
 * caller. Each stored entry is split back into name and number for a two-column list box. OK is
 * left to the base class and keeps the list; Cancel empties it, and because the list is held by
 * reference the caller sees that after the dialog has ended.
 */
#include "import/app/confirm_dialog.h"

#include <cstdio>

#include "import/app/import_ids.h"
#include "import/app/import_run.h"
#include "import/core/entry_text.h"

namespace {
void SetUnsigned(HWND dlg, int id, int32_t value) {
  wchar_t text[16];
  std::swprintf(text, 16, L"%u", static_cast<unsigned>(value));
  SetDlgItemTextW(dlg, id, text);
}
}  // namespace

void ConfirmDialog::OnInit() {
  wchar_t heading[80];
  std::swprintf(heading, 80, L"%d entradas de fax serão importadas:",
                static_cast<int>(list_.count));
  SetDlgItemTextW(hwnd(), IDC_CONFIRM_HEADING, heading);
  HWND list = Item(IDC_CONFIRM_LIST);
  // Measured in dialog units; the address of a local is enough because SendMessageW returns only
  // after the list box has handled it.
  const int tabStop = 148;
  SendMessageW(list, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  for (const std::string& entry : list_.entries) {
    char name[31], number[31];
    SplitEntryText(entry, name, number);
    const std::wstring line = Widen(name) + L"\t" + Widen(number);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
  }
  SetUnsigned(hwnd(), IDC_EVALUATED, stats_.evaluated);
  SetUnsigned(hwnd(), IDC_REJECTED, stats_.rejected);
  SetUnsigned(hwnd(), IDC_VALID, stats_.valid);
  const bool addressBook = source_ >= kSourceMapi && source_ <= kSourceWabDefault;
  SetDlgItemTextW(hwnd(), IDC_REJECTED_LABEL,
                  addressBook ? L"Rejeitado na seleção:" : L"Rejeitado no banco de dados:");
  // A limit of 0 means none. With a limit of 50, 50 valid entries leave the note empty and 51 show
  // it.
  const bool beyondLimit = list_.limit > 0 && stats_.valid > list_.limit;
  SetDlgItemTextW(hwnd(), IDC_LIMIT_NOTE,
                  beyondLimit ? L"*Apenas as primeiras 50 entradas de fax serão importadas." : L"");
}

void ConfirmDialog::OnCancel() {
  list_.count = 0;
  list_.entries.clear();
  End(IDCANCEL);
}
