// The storage place card ("Úložné místo"): the place's tool crib shown, name and description, the rule
// that a name is given, and what confirming writes.
#pragma once

#include <string>

#include "model/u_model_StoragePlace.h"

namespace tulma {

class TprsStoragePlaceForm {
public:
    static constexpr int NameLength = 20;
    static constexpr int DescriptionLength = 200;

    // A place without a tool crib raises the plain Exception "Neočekávaná hodnota".
    explicit TprsStoragePlaceForm(const TModel_StoragePlace& place);

    // edToolCrib: the number of the place's crib read again, "" when it no longer exists.
    const std::string& ToolCribText() const { return toolCribText_; }
    std::string Name;
    std::string Description;
    bool ConfirmEnabled() const;
    void Store(TModel_StoragePlace& place) const;

private:
    std::string toolCribText_;
};

}  // namespace tulma
