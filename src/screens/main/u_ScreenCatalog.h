// The one registration point of the program's screens: every document window and modal management
// screen the main window's menu opens is registered here.
#pragma once

namespace tulma {

class TScreenRegistry;

// Registers every screen the program has in registry (one line per screen).
void RegisterScreens(TScreenRegistry& registry);

}  // namespace tulma
