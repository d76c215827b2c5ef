/*
 * Copies a department and renders it as text or as a property list.
 */
#include "model/u_model_Department.h"

namespace tulma {

void TModel_Department::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Department*>(&source);
    if (s == nullptr) return;
    Abbreviation = s->Abbreviation;
    Name = s->Name;
}

// The separator is added even when a part is empty, so a new department reads as a colon and a
// space.
std::string TModel_Department::ToString() const { return Abbreviation + ": " + Name; }

TValueList TModel_Department::GetProperties() const {
    TValueList list;
    list.AddText("DepartmentAbbr", Abbreviation);
    list.AddText("DepartmentName", Name);
    return list;
}

std::unique_ptr<TModel> TModel_Department::NewInstance() const { return std::make_unique<TModel_Department>(); }

}  // namespace tulma
