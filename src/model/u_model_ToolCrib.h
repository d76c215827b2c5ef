// TModel_ToolCrib: a tool crib, the storeroom whose stock the records keep (mdToolcrib).
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_ToolCrib : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies Number and Description.
    void Assign(const TObjectEx& source) override;
    // Number as decimal text.
    std::string ToString() const override;
    // Number in the tool crib number display form, " - ", Description.
    virtual std::string LongText() const;

    int32_t Number = 0;
    std::string Description;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
