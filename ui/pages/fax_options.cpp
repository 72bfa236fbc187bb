/*
 * Maps a clicked control to its FaxDS field by id range, stores what the buttons show and reports
 * whether the value really changed.
 */
#include "ui/pages/fax_options.h"

#include "ui/pages/pages_ids.h"

namespace {
bool Store(int32_t& field, int32_t value) {
  if (field == value) return false;
  field = value;
  return true;
}
}  // namespace

int32_t PositionOfChoice(const bool* ticked, int count) {
  // The last button is never read, as it is the answer anyway: of four, a tick on the third gives
  // 2, no tick gives 3.
  for (int i = 0; i < count - 1; ++i) {
    if (ticked[i]) return i;
  }
  return count - 1;
}

bool TakeFaxChoice(FaxDS& ds, int controlId, const FaxChoices& shown) {
  if (controlId >= IDC_RES_NORMAL && controlId <= IDC_RES_ULTRAFINE) {
    return Store(ds.resolution, PositionOfChoice(shown.resolution, 4));
  }
  if (controlId >= IDC_REPORT_ALWAYS && controlId <= IDC_REPORT_NONE) {
    return Store(ds.txReport, PositionOfChoice(shown.report, 3));
  }
  if (controlId == IDC_SEND_HEADER) return Store(ds.txHeader, shown.header ? 1 : 0);
  return false;
}

void RestoreFaxDefaults(FaxDS& ds) {
  ds.resolution = DefaultFaxDS.resolution;
  ds.txReport = DefaultFaxDS.txReport;
  ds.txHeader = DefaultFaxDS.txHeader;
}
