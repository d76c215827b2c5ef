#include "screens/u_ScreenCatalog.h"

#include "screens/kit/u_ScreenRegistry.h"
#include "screens/u_frm_CatalogScreens.h"
#include "screens/u_frm_ChangeLog.h"

namespace tulma {

void RegisterScreens(TScreenRegistry& registry) {
    // Document windows (open or show, at most one each).
    registry.AddDocument(ScreenId::ChangeLog, [] { return new TfrmChangeLog; });
    // Modal management screens (the main window closes the document windows first).
    // Workers, articles, storage places and the small catalogs (with their filter dialogs).
    RegisterCatalogScreens(registry);
}

}  // namespace tulma
