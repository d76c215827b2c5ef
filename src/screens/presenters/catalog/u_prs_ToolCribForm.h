// The tool crib card ("Karta výdejny"): number with "Přidělí systém" and description, the rule, and what
// confirming writes.
#pragma once

#include <string>

#include "model/u_model_ToolCrib.h"

namespace tulma {

class TprsToolCribForm {
public:
    explicit TprsToolCribForm(const TModel_ToolCrib& crib);
    std::string NumberText;
    bool GenerateNumber = false;
    bool GenerateEnabled() const { return generateEnabled_; }
    std::string Description;  // at most 200
    // "Přidělí systém" ticked or a number other than 0.
    bool ConfirmEnabled() const;
    void Store(TModel_ToolCrib& crib) const;

private:
    bool generateEnabled_ = false;
};

}  // namespace tulma
