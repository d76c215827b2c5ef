// The unit of measure management window ("Správa měrných jednotek"): the units, the default unit, adding,
// changing (the card reopened on the stored unit after a refusal) and deleting after a question.
#pragma once

#include <string>

#include "model/u_model_UnitOfMeasure.h"
#include "screens/presenters/common/u_prs_List.h"
#include "screens/presenters/common/u_CardConventions.h"

namespace tulma {

class TprsUnitOfMeasureList {
public:
    TprsUnitOfMeasureList();
    TListPresenter<TModel_UnitOfMeasure>& List() { return list_; }
    void Show() { list_.Reload(-1); }
    // Add always; change and delete on a non-empty list; set-default there unless the current row is
    // already the default (uom_default exactly "T").
    bool ChangeEnabled() const { return !list_.IsEmpty(); }
    bool DeleteEnabled() const { return !list_.IsEmpty(); }
    bool SetDefaultEnabled() const;
    // "&Nová jednotka (F5)": once; then the list selects the new unit.
    bool Add(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard);
    // "&Změnit jednotku (F6)": the current unit read from its row; after a refusal the stored unit is read
    // again and the card opens on it; then the list reloads keeping the selection.
    bool Change(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard);
    // "Z&rušit jednotku (F8)" and "Nastavit jako &implicitní": the question (No as default), the manager,
    // reload keeping the selection.
    bool Delete();
    bool SetDefault();
    std::string DeleteQuestion() const;
    std::string SetDefaultQuestion() const;

private:
    TListPresenter<TModel_UnitOfMeasure> list_;
};

}  // namespace tulma
