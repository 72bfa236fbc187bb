// How the UI driver reports a step that did not go as a user would see it. In a test program
// it is a test failure (GoogleTest's ADD_FAILURE). A demo program builds the driver with
// KV_UIDRIVER_PLAIN instead: it links no test runner, and each failure is one line on
// standard error, counted by FailureCount() so the program's exit code tells.
#pragma once

#ifdef KV_UIDRIVER_PLAIN
#include <sstream>
#include <string>

namespace ui_driver {

void ReportFailure(const std::string& what);
int FailureCount();

// Collects one failure's text and reports it when the statement ends.
class FailureLine {
 public:
  FailureLine() = default;
  FailureLine(const FailureLine&) = delete;
  FailureLine& operator=(const FailureLine&) = delete;
  ~FailureLine() { ReportFailure(text_.str()); }
  template <typename T>
  FailureLine& operator<<(const T& value) {
    text_ << value;
    return *this;
  }
  FailureLine& operator<<(std::ios_base& (*manipulator)(std::ios_base&)) {
    text_ << manipulator;
    return *this;
  }

 private:
  std::ostringstream text_;
};

}  // namespace ui_driver

#define KV_DRIVER_FAILURE() ::ui_driver::FailureLine()
#else
#include <gtest/gtest.h>
#define KV_DRIVER_FAILURE() ADD_FAILURE()
#endif
