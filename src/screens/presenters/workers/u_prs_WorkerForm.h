// The worker card ("Karta pracovníka"): the fields of a worker as the card shows them, its enabling rule,
// and what confirming writes into the worker.
#pragma once

#include <string>

#include "model/u_model_Worker.h"
#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

class TprsWorkerForm {
public:
    static constexpr int LastNameLength = 25;
    static constexpr int FirstNameLength = 15;

    // Loads the worker: the number padded to four digits; "Přidělí systém" ticked and enabled exactly for
    // number 0; the department entry that Equals the worker's department, else the first entry.
    explicit TprsWorkerForm(const TModel_Worker& worker);

    std::string NumberText;
    bool GenerateNumber = false;
    std::string LastName;
    std::string FirstName;
    int DepartmentIndex = 0;
    bool External = false;
    bool Foreman = false;
    bool Valid = true;

    const TChoiceItems& Departments() const { return departments_; }
    // An existing number can be edited but never handed back to the system.
    bool GenerateEnabled() const { return generateEnabled_; }
    bool NumberEnabled() const { return !GenerateNumber; }
    // A last name, a department other than the first entry, and either "Přidělí systém" or a number
    // other than 0.
    bool ConfirmEnabled() const;

    // Confirm: number (0 while "Přidělí systém" is ticked, so the manager assigns the next one; otherwise
    // the field as a whole number, 0 when it is not one), the trimmed names, the three flags and a copy of
    // the chosen department.
    void Store(TModel_Worker& worker) const;

private:
    TChoiceItems departments_;
    bool generateEnabled_ = false;
};

}  // namespace tulma
