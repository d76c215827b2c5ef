// How the catalog, article and storage place screens join the program: their entries in the screen
// registry and their filter dialogs in the report options' filter dialog seam.
#pragma once

namespace tulma {

class TScreenRegistry;

// Registers the worker list, the article list and the storage place list (document windows) and the
// department, unit of measure and tool crib management windows (modal), then installs the filter dialogs.
void RegisterCatalogScreens(TScreenRegistry& registry);

// Installs the article filter, stock card filter, worker filter and worker selection dialogs for the report
// options dialogs, keeping every other installed editor.
void InstallCatalogFilterDialogs();

}  // namespace tulma
