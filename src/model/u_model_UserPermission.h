// TModel_UserPermission: one permission of one user with the tool cribs it holds for (mdPermdef and
// mdUserPerm); Id is the permission definition's identity.
#pragma once

#include <vector>

#include "model/u_model_Base.h"

namespace tulma {

class TModel_UserPermission : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies Code, Description and UserId and replaces ToolCribIds by the source's entries.
    void Assign(const TObjectEx& source) override;

    std::string Code;
    std::string Description;
    // User holding the permission.
    int32_t UserId = -1;
    // Ids (decimal texts) of the tool cribs for which the user holds the permission.
    std::vector<std::string> ToolCribIds;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
