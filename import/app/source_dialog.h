// Dialog 116: the choice of the source. Ends with the source code (0 on Cancel).
#pragma once

#include "import/app/dialog_framework.h"

class SourceDialog final : public ModalDialog {
 public:
  SourceDialog();

 private:
  void OnInit() override;
  void OnCommand(int id, int code) override;
  void OnOK() override;
  void OnCancel() override { End(0); }
  void AddSource(const wchar_t* text, int code);
  void ShowOptions();

  int code_ = 0;
};
