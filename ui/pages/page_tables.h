// The fax options page and About page as the host sees them: page lists, page
// descriptors, help id tables, control descriptors, and the radio lists of the fax page.
#pragma once

#include <cstdint>

#include "ui/pagekit/page_descriptor.h"

// Three pages with a fax module (fax options, About, About), two without (About, About).
const PageList& PageListFor(bool faxInstalled);

const HelpIdPair* FaxPageHelpIds();
const HelpIdPair* AboutPageHelpIds();

// Control ids in field order (the position is the field's value), ending with -1.
extern const int kResolutionRadios[];
extern const int kReportRadios[];
