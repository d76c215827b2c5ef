// The unit of measure card ("Měrná jednotka"): name, abbreviation and piece counting, the rule that both
// texts are given, and what confirming writes.
#pragma once

#include <string>

#include "model/u_model_UnitOfMeasure.h"

namespace tulma {

class TprsUnitOfMeasureForm {
public:
    // The caption of the piece box.
    static constexpr const char* PiecesCaption = "Materiál s touto jednotkou může být \"kusově evidovaný\"";
    explicit TprsUnitOfMeasureForm(const TModel_UnitOfMeasure& unit)
        : Name(unit.Name), Abbreviation(unit.Abbreviation), CountsPieces(unit.CountsPieces) {}
    std::string Name;          // at most 20
    std::string Abbreviation;  // at most 5
    bool CountsPieces;
    bool ConfirmEnabled() const;
    // Abbreviation, name and piece counting; the default flag is not touched.
    void Store(TModel_UnitOfMeasure& unit) const;
};

}  // namespace tulma
