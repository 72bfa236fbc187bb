// Looking up a control's help id in a help id table (see page_descriptor.h).
#pragma once

#include <cstdint>

#include "ui/pagekit/page_descriptor.h"

// The help id listed for `controlId`, else the page's (the first pair). 0 for no table.
uint32_t HelpIdFor(const HelpIdPair* table, uint32_t controlId);
