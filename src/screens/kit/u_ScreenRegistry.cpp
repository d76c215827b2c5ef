/*
 * Keeps document factories and modal actions in two separate maps keyed by screen id, so one id
 * may stand in both; registering an id again replaces its earlier entry.
 */
#include "screens/kit/u_ScreenRegistry.h"

namespace tulma {

void TScreenRegistry::AddDocument(const std::string& id, TDocumentFactory factory, bool maximized) {
    documents_[id] = TDocumentEntry{std::move(factory), maximized};
}

void TScreenRegistry::AddModal(const std::string& id, TModalAction action) { modals_[id] = std::move(action); }

const TScreenRegistry::TDocumentEntry* TScreenRegistry::FindDocument(const std::string& id) const {
    const auto found = documents_.find(id);
    // The pointer leads into the map itself, so a later registration of the same id changes what
    // it shows.
    return found == documents_.end() ? nullptr : &found->second;
}

const TScreenRegistry::TModalAction* TScreenRegistry::FindModal(const std::string& id) const {
    const auto found = modals_.find(id);
    return found == modals_.end() ? nullptr : &found->second;
}

TScreenRegistry& ScreenRegistry() {
    static TScreenRegistry registry;
    return registry;
}

}  // namespace tulma
