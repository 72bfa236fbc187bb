// The fax options page's rules for its three fields, apart from the controls that show them.
#pragma once

#include "common/fax_records.h"

// What the page's buttons show: the resolution radios, the report radios, the header box.
struct FaxChoices {
  bool resolution[4];
  bool report[3];
  bool header;
};

// A click on control `controlId` (202 to 210): takes the field it belongs to from `shown`
// and stores it when it differs. True when FaxDS changed.
bool TakeFaxChoice(FaxDS& ds, int controlId, const FaxChoices& shown);

// The defaults of resolution, report and header (the rest of the block is kept).
void RestoreFaxDefaults(FaxDS& ds);

// The position of the first ticked button, else the last position (none ticked counts as
// the last one).
int32_t PositionOfChoice(const bool* ticked, int count);
