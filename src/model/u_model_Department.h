// TModel_Department: an organisational unit of the plant that workers belong to (mdDepartment).
#pragma once

#include "model/u_model_Base.h"

namespace tulma {

class TModel_Department : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies Abbreviation and Name.
    void Assign(const TObjectEx& source) override;
    // "abbreviation: name".
    std::string ToString() const override;
    // "DepartmentAbbr", "DepartmentName" (texts). The prefixed list stays empty.
    TValueList GetProperties() const override;

    std::string Abbreviation;
    std::string Name;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
