// Module-wide state of the page support layer, shared by its source files.
#pragma once

#include "ui/pagekit/page_kit.h"

struct PageKitState {
  const PageKitHooks* hooks = nullptr;
};

PageKitState& PageKit();

// The hooks' answers; empty or null when the add-on gave no hooks.
const HelpIdPair* CurrentHelpIds();
const wchar_t* PageDataProperty();
