// The modal management windows of the small catalogs and their cards: departments ("Seznam organizačních
// jednotek", "Karta org. jednotky"), units of measure ("Správa měrných jednotek", "Měrná jednotka") and tool
// cribs ("Správa výdejen", "Karta výdejny"). Each list changes its catalog through the card once.
#pragma once

#include <functional>
#include <string>

#include "model/u_model_Department.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_UnitOfMeasure.h"
#include "screens/presenters/u_ListPresenter.h"

namespace tulma {

template <class T>
using TOpenCatalogCard = std::function<bool(T&)>;

class TprsDepartmentList {
public:
    static constexpr const char* NoneSelectedWarning = "Není vybrána žádná org. jednotka";
    TprsDepartmentList();
    TListPresenter<TModel_Department>& List() { return list_; }
    void Show() { list_.Reload(-1); }
    // "Nová (F5)": once; then the list selects the new department (the current one when it was not stored).
    bool Add(const TOpenCatalogCard<TModel_Department>& openCard);
    // "Změnit (F6)": once with a copy of the current department; nothing without one.
    bool Change(const TOpenCatalogCard<TModel_Department>& openCard);
    // "Zrušit (F8)": the question (No as default), Delete, reload without selection; without a current
    // department the warning "Není vybrána žádná org. jednotka".
    bool Delete();
    std::string DeleteQuestion() const;

private:
    TListPresenter<TModel_Department> list_;
};

class TprsDepartmentForm {
public:
    explicit TprsDepartmentForm(const TModel_Department& department)
        : Abbreviation(department.Abbreviation), Name(department.Name) {}
    std::string Abbreviation;  // at most 5
    std::string Name;          // at most 50
    bool ConfirmEnabled() const;
    void Store(TModel_Department& department) const;
};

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

class TprsUnitOfMeasureForm {
public:
    // The caption of the piece box.
    static constexpr const char* PiecesCaption = "Materiál s touto jednotkou může být \"kusově evidovaný\"";
    explicit TprsUnitOfMeasureForm(const TModel_UnitOfMeasure& unit)
        : Name(unit.Name), Abbreviation(unit.Abbreviation), CountsPieces(unit.CountsPieces) {}
    std::string Name;          // at most 20
    std::string Abbreviation;  // at most 5
    bool CountsPieces;
    bool ConfirmEnabled() const;
    // Abbreviation, name and piece counting; the default flag is not touched.
    void Store(TModel_UnitOfMeasure& unit) const;
};

class TprsToolCribList {
public:
    static constexpr const char* NoneSelectedWarning = "Není vybrána žádná výdejna";
    TprsToolCribList();
    TListPresenter<TModel_ToolCrib>& List() { return list_; }
    void Show() { list_.Reload(-1); }
    // "Změnit": once with a copy of the current crib, then reload keeping the selection; without a current
    // crib the warning "Není vybrána žádná výdejna".
    bool Change(const TOpenCatalogCard<TModel_ToolCrib>& openCard);

private:
    TListPresenter<TModel_ToolCrib> list_;
};

class TprsToolCribForm {
public:
    explicit TprsToolCribForm(const TModel_ToolCrib& crib);
    std::string NumberText;
    bool GenerateNumber = false;
    bool GenerateEnabled() const { return generateEnabled_; }
    std::string Description;  // at most 200
    // "Přidělí systém" ticked or a number other than 0.
    bool ConfirmEnabled() const;
    void Store(TModel_ToolCrib& crib) const;

private:
    bool generateEnabled_ = false;
};

}  // namespace tulma
