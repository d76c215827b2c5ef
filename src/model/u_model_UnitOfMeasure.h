// TModel_UnitOfMeasure: a unit of measure of the material catalog (mdUom).
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_UnitOfMeasure : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies Name, Abbreviation, IsDefault and CountsPieces.
    void Assign(const TObjectEx& source) override;
    // "name [abbreviation]", for instance "kus [ks]".
    std::string ToString() const override;

    std::string Name;
    std::string Abbreviation;
    // The unit offered first for new articles.
    bool IsDefault = false;
    // The unit counts whole pieces; only articles in such a unit may be piece-tracked.
    bool CountsPieces = false;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
