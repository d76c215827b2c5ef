// TModel_StoragePlace: a named place in a tool crib where stock lies (mdStoragePlace).
#pragma once

#include "model/u_model_ToolCrib.h"

namespace tulma {

class TModel_StoragePlace : public TPersistentModel {
public:
    // Copies Name and Description and replaces ToolCrib by a copy of the source's tool crib (or none).
    void Assign(const TObjectEx& source) override;
    // Name.
    std::string ToString() const override;
    // GetProperties("").
    TValueList GetProperties() const override;
    // prefix + "PlaceName", prefix + "PlaceDescription" (texts), then the tool crib's own list.
    TValueList GetProperties(std::string_view prefix) const override;

    const TModel_ToolCrib* ToolCrib() const { return toolCrib_.get(); }
    TModel_ToolCrib* ToolCrib() { return toolCrib_.get(); }
    // Frees the tool crib held before and takes toolCrib (which may be none).
    void SetToolCrib(std::unique_ptr<TModel_ToolCrib> toolCrib);

    // The name of the system place every tool crib has.
    static constexpr const char* UnplacedName = "Neumístěno";

    // Unique across all tool cribs.
    std::string Name;
    std::string Description;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_ToolCrib> toolCrib_;
};

}  // namespace tulma
