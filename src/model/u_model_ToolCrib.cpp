/*
 * Copies a tool crib and turns its number and description into text, plain for ToString and
 * formatted for LongText.
 */
#include "model/u_model_ToolCrib.h"

#include "foundation/u_NumberFormats.h"

namespace tulma {

void TModel_ToolCrib::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_ToolCrib*>(&source);
    // A source of another class supplies only the base part; Number and Description keep their
    // values.
    if (s == nullptr) return;
    Number = s->Number;
    Description = s->Description;
}

std::string TModel_ToolCrib::ToString() const { return std::to_string(Number); }

std::string TModel_ToolCrib::LongText() const { return FormatToolCribNo(Number) + " - " + Description; }

std::unique_ptr<TModel> TModel_ToolCrib::NewInstance() const { return std::make_unique<TModel_ToolCrib>(); }

}  // namespace tulma
