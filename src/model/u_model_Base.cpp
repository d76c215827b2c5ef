/*
 * Implements cloning, identity comparison and the helpers shared by the entities.
 */
#include "model/u_model_Base.h"

#include <charconv>
#include <typeinfo>

namespace tulma {

std::unique_ptr<TObjectEx> TModel::Clone() const { return CloneModel(); }

// NewInstance picks the class and Assign fills it, both virtually. A descendant that does not
// override NewInstance would be cloned as its base class.
std::unique_ptr<TModel> TModel::CloneModel() const {
    std::unique_ptr<TModel> copy = NewInstance();
    copy->Assign(*this);
    return copy;
}

TValueList TModel::GetProperties() const { return {}; }

TValueList TModel::GetProperties(std::string_view) const { return {}; }

std::unique_ptr<TModel> TModel::NewInstance() const { return std::make_unique<TModel>(); }

void TPersistentModel::Assign(const TObjectEx& source) {
    TModel::Assign(source);
    if (auto* s = dynamic_cast<const TPersistentModel*>(&source)) Id = s->Id;
}

// Matching typeid is what permits the static_cast, so it must stay first.
bool TPersistentModel::Equals(const TObjectEx* other) const {
    if (other == nullptr) return false;
    if (typeid(*this) != typeid(*other)) return false;
    return static_cast<const TPersistentModel*>(other)->Id == Id;
}

std::unique_ptr<TModel> TPersistentModel::NewInstance() const { return std::make_unique<TPersistentModel>(); }

TValueList PropertiesOf(const TModel* model) { return model ? model->GetProperties() : TValueList(); }

TValueList PropertiesOf(const TModel* model, std::string_view prefix) {
    return model ? model->GetProperties(prefix) : TValueList();
}

std::string FixedText(double value, int decimals) {
    // The largest double needs 309 integer digits, leaving room for sign, point and 89 decimals; a
    // longer result gives an empty text.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc()) return {};
    return std::string(buffer, result.ptr);
}

}  // namespace tulma
