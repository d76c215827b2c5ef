// The department card ("Karta org. jednotky"): abbreviation and name, the rule that an abbreviation is
// given, and what confirming writes.
#pragma once

#include <string>

#include "model/u_model_Department.h"

namespace tulma {

class TprsDepartmentForm {
public:
    explicit TprsDepartmentForm(const TModel_Department& department)
        : Abbreviation(department.Abbreviation), Name(department.Name) {}
    std::string Abbreviation;  // at most 5
    std::string Name;          // at most 50
    bool ConfirmEnabled() const;
    void Store(TModel_Department& department) const;
};

}  // namespace tulma
