// The fax options page: its controls show and change resolution, report and header of the
// FaxDS block being edited.
#include <cstdint>

#include "common/fax_records.h"
#include "ui/directory/directory_dialog.h"
#include "ui/directory/directory_dialog_ids.h"
#include "ui/frame/ui_module.h"
#include "ui/frame/ui_utils.h"
#include "ui/pagekit/page_kit.h"
#include "ui/pages/fax_options.h"
#include "ui/pages/page_tables.h"
#include "ui/pages/pages_ids.h"
#include "ui/pages/pages_state.h"

namespace {

constexpr uint32_t kPageAreaSize = 4;
constexpr int32_t kJobTypeFax = 3;

bool IsFaxPage(HWND page) { return GetDlgItem(page, IDC_RESOLUTION_GROUP) != nullptr; }

// Clears every radio of the list and ticks the one at `position` (none when the list is
// shorter).
void SelectRadio(HWND page, const int* radios, int32_t position) {
  int32_t i = 0;
  for (; radios[i] != -1; ++i) CheckDlgButton(page, radios[i], BST_UNCHECKED);
  if (position >= 0 && position < i) CheckDlgButton(page, radios[position], BST_CHECKED);
}

void SetControls(HWND page, const FaxDS& ds) {
  SelectRadio(page, kResolutionRadios, ds.resolution);
  CheckDlgButton(page, IDC_SEND_HEADER, ds.txHeader == 1 ? BST_CHECKED : BST_UNCHECKED);
  SelectRadio(page, kReportRadios, ds.txReport);
}

bool Ticked(HWND page, int id) { return IsDlgButtonChecked(page, id) == BST_CHECKED; }

FaxChoices ShownChoices(HWND page) {
  FaxChoices c{};
  for (int i = 0; i < 4; ++i) c.resolution[i] = Ticked(page, kResolutionRadios[i]);
  for (int i = 0; i < 3; ++i) c.report[i] = Ticked(page, kReportRadios[i]);
  c.header = Ticked(page, IDC_SEND_HEADER);
  return c;
}

// The FaxDS block of the settings being edited, with the page data locked; null without.
FaxDS* LockFaxDS(HWND page) {
  PageData* data = LockPageData(page);
  void* blocks[3];
  if (data != nullptr && GetPageBlocks(data, blocks)) return static_cast<FaxDS*>(blocks[0]);
  if (data != nullptr) UnlockPageData(page);
  return nullptr;
}

// Applies a command to the block; true when the page is to be marked changed.
bool RunCommand(HWND page, int id, FaxDS& ds) {
  switch (id) {
    case IDC_RESTORE_DEFAULTS:
      SetControls(page, DefaultFaxDS);
      RestoreFaxDefaults(ds);
      return true;
    case IDC_FAX_DIRECTORY:
      DialogBoxParamW(UiInstance(), MAKEINTRESOURCEW(IDD_DIRECTORY_BROWSE), page, PhonebookDlgProc,
                      0);
      return false;
    default:
      return TakeFaxChoice(ds, id, ShownChoices(page));
  }
}

}  // namespace

INT_PTR FaxPageInit(HWND page, const PageMessage&) {
  if (!IsFaxPage(page)) return 1;
  PageData* data = CreatePageData(page, kPageAreaSize);
  if (data == nullptr) return 1;
  void* blocks[3];
  if (GetPageBlocks(data, blocks)) SetControls(page, *static_cast<const FaxDS*>(blocks[0]));
  UnlockPageData(page);
  return 1;
}

INT_PTR FaxPageSetActive(HWND page, const PageMessage&) {
  if (!IsFaxPage(page)) return 1;
  FaxDS* ds = LockFaxDS(page);
  if (ds == nullptr) return 1;
  const bool fax = ds->faxJobType == kJobTypeFax;
  UnlockPageData(page);
  for (int id = IDC_RESOLUTION_GROUP; id <= IDC_RESTORE_DEFAULTS; ++id) {
    EnableDlgItem(page, id, fax ? TRUE : FALSE);
  }
  return 1;
}

INT_PTR FaxPageCommand(HWND page, const PageMessage& m) {
  if (!IsFaxPage(page)) return 0;
  FaxDS* ds = LockFaxDS(page);
  if (ds == nullptr) return 0;
  const bool changed = RunCommand(page, m.controlId, *ds);
  UnlockPageData(page);
  if (changed) MarkPageChanged(page);
  return 0;
}

INT_PTR FaxPageApply(HWND page, const PageMessage&) {
  if (IsFaxPage(page)) CommitPage(page);
  return 1;
}
