// The import program: one run from the starting window to the command posted back to it.
#pragma once

#include <string>

#include "import/app/dialog_framework.h"

class ImportApp final : public Application {
 public:
  // `resultPath`: the result file named on the command line (may be empty).
  ImportApp(const std::string& resultPath, const std::string& programPath, char variant)
      : resultPath_(resultPath), programPath_(programPath), variant_(variant) {}
  int InitInstance() override;

 private:
  void Start();
  void Dispatch();
  void RunFileSource(int code);
  void FinalCheck();
  void WriteResult();
  void End();

  std::string resultPath_;
  std::string programPath_;
  char variant_;
};
