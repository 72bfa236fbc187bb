#include "ui/pagekit/help_ids.h"

uint32_t HelpIdFor(const HelpIdPair* table, uint32_t controlId) {
  if (table == nullptr) return 0;
  const uint32_t pageHelpId = table[0].helpId;
  // The first pair names the page itself; the list ends with a zero pair.
  for (const HelpIdPair* p = table + 1; p->controlId != 0 || p->helpId != 0; ++p) {
    if (p->controlId == controlId) return p->helpId;
  }
  return pageHelpId;
}
