// The card conventions the small catalogs' management windows share: a card opened on an object, once.
#pragma once

#include <functional>

#include "screens/presenters/u_CardConventions.h"

namespace tulma {

// Opens a catalog object's card; true when the user confirmed (the card then wrote its fields).
template <class T>
using TOpenCatalogCard = std::function<bool(T&)>;

// The card once on object, stored by store; then reload (its errors ignored). True when stored.
template <class T>
bool OnceThenReload(const TOpenCatalogCard<T>& openCard, T& object, std::function<void()> store,
                    std::function<void()> reload) {
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(object); };
    steps.Store = std::move(store);
    steps.Reload = std::move(reload);
    return ChangeOnce(steps);
}

}  // namespace tulma
