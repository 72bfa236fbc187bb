// The import program: one run from the starting window to the command posted back to it.
#pragma once

#include <string>

#include "import/app/dialog_framework.h"

class ImportApp final : public Application {
 public:
  ImportApp(const char* commandTail, const std::string& programPath, char variant)
      : tail_(commandTail), programPath_(programPath), variant_(variant) {}
  int InitInstance() override;

 private:
  void Start();
  void Dispatch();
  void RunAddressBook(int code);
  void RunFileSource(int code);
  void FinalCheck();
  void WriteResult();
  void End();

  const char* tail_;
  std::string programPath_;
  char variant_;
};
