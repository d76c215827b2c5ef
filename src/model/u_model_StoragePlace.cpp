/*
 * Copies and lists a storage place together with the tool crib it owns, which may be null. The
 * place stands for its name in texts, so the stock and move descriptions that call ToString show
 * that name.
 */
#include "model/u_model_StoragePlace.h"

namespace tulma {

void TModel_StoragePlace::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_StoragePlace*>(&source);
    if (s == nullptr) return;
    toolCrib_ = CopyOwned(s->toolCrib_.get());
    Name = s->Name;
    Description = s->Description;
}

std::string TModel_StoragePlace::ToString() const { return Name; }

TValueList TModel_StoragePlace::GetProperties() const { return GetProperties(""); }

TValueList TModel_StoragePlace::GetProperties(std::string_view prefix) const {
    std::string p(prefix);
    TValueList list;
    list.AddText(p + "PlaceName", Name);
    list.AddText(p + "PlaceDescription", Description);
    // The tool crib's entries do not take the prefix given to this place.
    list.Append(PropertiesOf(toolCrib_.get()));
    return list;
}

void TModel_StoragePlace::SetToolCrib(std::unique_ptr<TModel_ToolCrib> toolCrib) { toolCrib_ = std::move(toolCrib); }

std::unique_ptr<TModel> TModel_StoragePlace::NewInstance() const { return std::make_unique<TModel_StoragePlace>(); }

}  // namespace tulma
