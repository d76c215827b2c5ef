/*
 * Copies a unit of measure, with both its flags, and joins its two names into the display text.
 */
#include "model/u_model_UnitOfMeasure.h"

namespace tulma {

void TModel_UnitOfMeasure::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_UnitOfMeasure*>(&source);
    // Any other class stops here, so names and flags stay as they were.
    if (s == nullptr) return;
    Name = s->Name;
    Abbreviation = s->Abbreviation;
    IsDefault = s->IsDefault;
    CountsPieces = s->CountsPieces;
}

std::string TModel_UnitOfMeasure::ToString() const { return Name + " [" + Abbreviation + "]"; }

std::unique_ptr<TModel> TModel_UnitOfMeasure::NewInstance() const { return std::make_unique<TModel_UnitOfMeasure>(); }

}  // namespace tulma
