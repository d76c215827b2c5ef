// The worker filter dialog ("Nastavení filtru", group "Filtr pracovníků"): its five condition rows shown
// from a TFilter_Worker and written back to it on confirm.
#pragma once

#include "managers/u_mgr_Worker.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

namespace tulma {

class TprsWorkerFilter {
public:
    // The entries of cbValid.
    static const std::vector<std::string>& ValidityNames();  // "Ano", "Ne"

    // Fills the department list (with its none entry) and shows the filter's conditions.
    explicit TprsWorkerFilter(const TFilter_Worker& filter);

    TFilterRow Number{NumberOperators()};        // "Číslo": whole numbers, 4 digits
    TFilterRow FirstName{WorkerTextOperators()};  // "Jméno"
    TFilterRow LastName{WorkerTextOperators()};   // "Příjmení"
    TChoiceRow Department;                              // "Org. jednotka", index into Departments()
    TChoiceRow Validity;                                // "Platný", index into ValidityNames()

    const TChoiceItems& Departments() const { return departments_; }

    // Confirm: rebuilds every condition of filter from the rows. A ticked department row without a
    // department ("--- neuvedeno ---") clears the department condition. A value that is not a number raises
    // Exception and leaves filter unchanged.
    void Apply(TFilter_Worker& filter) const;

private:
    TChoiceItems departments_;
};

}  // namespace tulma
