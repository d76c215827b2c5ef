// The unit of measure management window ("Správa měrných jednotek").
#include "screens/presenters/catalog/u_prs_UnitOfMeasureList.h"

#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_UnitOfMeasure.h"

namespace tulma {

TprsUnitOfMeasureList::TprsUnitOfMeasureList()
    : list_("uom_id", [] { return TmgrUnitOfMeasure::Instance().List(); },
            [](const TMemTable& table) { return TmgrUnitOfMeasure::Instance().ReadRow(table); }) {}

bool TprsUnitOfMeasureList::SetDefaultEnabled() const {
    // The field is read from the current row, so an empty list has to be ruled out first.
    if (list_.IsEmpty()) return false;
    return !StrEquals(list_.Table()->FieldByName("uom_default").AsString(), "T");
}

bool TprsUnitOfMeasureList::Add(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard) {
    TModel_UnitOfMeasure unit;
    return OnceThenReload<TModel_UnitOfMeasure>(
        openCard, unit, [&unit] { TmgrUnitOfMeasure::Instance().Insert(unit); },
        [this, &unit] { list_.Reload(unit.Id); });
}

bool TprsUnitOfMeasureList::Change(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard) {
    auto& manager = TmgrUnitOfMeasure::Instance();
    // The row is read into an object of its own, which the card may edit freely. With no table or
    // no rows it stays null and the card never opens.
    std::unique_ptr<TModel_UnitOfMeasure> unit =
        list_.Table() != nullptr && !list_.IsEmpty() ? manager.ReadRow(*list_.Table()) : nullptr;
    bool stored = false;
    // A refused change opens the card again on the unit as stored, not on the values entered.
    while (unit && openCard(*unit)) {
        stored = RunShowingChangeError([&] { manager.Update(*unit); });
        if (stored) break;
        // If the unit can no longer be read, the null result ends the loop and the method returns
        // false.
        unit = manager.GetById(unit->Id);
    }
    // Runs after a cancelled card too, since an earlier refused attempt may have shown that the
    // listed row is out of date.
    RunIgnoringErrors([this] { list_.ReloadKeepingSelection(); });
    return stored;
}

std::string TprsUnitOfMeasureList::DeleteQuestion() const {
    if (list_.Current() == nullptr) return {};
    return "Chcete opravdu smazat měrnou jednotku \"" + list_.Current()->Name + "\" ?";
}

std::string TprsUnitOfMeasureList::SetDefaultQuestion() const {
    if (list_.Current() == nullptr) return {};
    return "Opravdu chcete nastavit \"" + list_.Current()->Name +
           "\" jako implictní měrnou j. pro nové materiálové karty ?";
}

bool TprsUnitOfMeasureList::Delete() {
    if (list_.Current() == nullptr) return false;
    // The copy is taken before the question, so the unit deleted is the one the question named,
    // whatever happens to the current row meanwhile.
    auto unit = CopyOwned(list_.Current());
    if (!Confirm(DeleteQuestion(), true)) return false;
    const bool removed = RunShowingChangeError([&unit] { TmgrUnitOfMeasure::Instance().Delete(*unit); });
    // The list is reloaded after a refused delete as well, but not after the answer No.
    RunIgnoringErrors([this] { list_.ReloadKeepingSelection(); });
    return removed;
}

bool TprsUnitOfMeasureList::SetDefault() {
    if (list_.Current() == nullptr) return false;
    // The id is fixed before the question opens, so the answer applies to the unit that was
    // current when it was asked.
    const int32_t id = list_.CurrentId();
    if (!Confirm(SetDefaultQuestion(), true)) return false;
    const bool set = RunShowingChangeError([id] { TmgrUnitOfMeasure::Instance().SetDefault(id); });
    RunIgnoringErrors([this] { list_.ReloadKeepingSelection(); });
    return set;
}

}  // namespace tulma
