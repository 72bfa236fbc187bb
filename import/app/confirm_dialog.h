// Dialog 101: the entries that will be imported and the statistics of the run. OK makes the
// driver write the result file; Cancel empties the list.
#pragma once

#include "import/app/dialog_framework.h"
#include "import/app/import_ids.h"
#include "import/core/import_list.h"

class ConfirmDialog final : public ModalDialog {
 public:
  ConfirmDialog(ImportList& list, const ImportStats& stats, int source)
      : ModalDialog(kDlgConfirm), list_(list), stats_(stats), source_(source) {}

 private:
  void OnInit() override;
  void OnCancel() override;

  ImportList& list_;
  const ImportStats& stats_;
  int source_;
};
