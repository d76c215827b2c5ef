// The one registration point of the program's screens: every document window and modal management
// screen the main window's menu opens is registered here.
#pragma once

#include "screens/kit/u_ScreenDialogs.h"

namespace tulma {

class TScreenRegistry;

// Registers every screen the program has in registry (one line per screen), and installs the dialogs the
// windows borrow from each other.
void RegisterScreens(TScreenRegistry& registry);
// The program's borrowed dialogs: the catalog's and the workers' selection dialogs and the article filter;
// the return dialogs stay the stock card screen's own (empty).
TScreenDialogs ProgramScreenDialogs();

}  // namespace tulma
