// The small catalogs' management windows and cards.
#include "screens/presenters/u_prs_SmallCatalogs.h"

#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/u_CardConventions.h"

namespace tulma {

namespace {

// The card once on object, stored by store; then reload (also its errors are ignored).
template <class T>
bool OnceThenReload(const TOpenCatalogCard<T>& openCard, T& object, std::function<void()> store,
                    std::function<void()> reload) {
    // The card function and the object are captured by reference, so both must live until
    // ChangeOnce returns.
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(object); };
    steps.Store = std::move(store);
    steps.Reload = std::move(reload);
    return ChangeOnce(steps);
}

}  // namespace

// The list gets its key column, a function that loads the table and one that turns the current row
// into an object. Both functions look up the manager when they are called, not when the presenter
// is built.
TprsDepartmentList::TprsDepartmentList()
    : list_("dept_id", [] { return TmgrDepartment::Instance().List(); },
            [](const TMemTable& table) { return TmgrDepartment::Instance().ReadRow(table); }) {}

bool TprsDepartmentList::Add(const TOpenCatalogCard<TModel_Department>& openCard) {
    TModel_Department department;
    // The department is captured by reference because its Id is read only when the reload runs,
    // after the store. A copy made here would still hold the Id from before Insert.
    return OnceThenReload<TModel_Department>(
        openCard, department, [&department] { TmgrDepartment::Instance().Insert(department); },
        [this, &department] { list_.Reload(department.Id != -1 ? department.Id : list_.CurrentId()); });
}

bool TprsDepartmentList::Change(const TOpenCatalogCard<TModel_Department>& openCard) {
    if (list_.Current() == nullptr) return false;
    // The card edits a copy, so a cancelled or refused change leaves the list's own object as it
    // was.
    auto department = CopyOwned(list_.Current());
    return OnceThenReload<TModel_Department>(
        openCard, *department, [&department] { TmgrDepartment::Instance().Update(*department); },
        [this] { list_.ReloadKeepingSelection(); });
}

std::string TprsDepartmentList::DeleteQuestion() const {
    if (list_.Current() == nullptr) return {};
    return "Opravdu chcete zrušit org. jednotku [" + list_.Current()->ToString() + "] ?";
}

bool TprsDepartmentList::Delete() {
    if (list_.Current() == nullptr) {
        ShowWarning(NoneSelectedWarning);
        return false;
    }
    // Both the question and the deletion concern the department current at this point; the copy
    // keeps it available apart from the list's own object.
    auto department = CopyOwned(list_.Current());
    return DeleteAfterQuestion(
        DeleteQuestion(), [&department] { TmgrDepartment::Instance().Delete(*department); },
        [this] { list_.Reload(-1); });
}

bool TprsDepartmentForm::ConfirmEnabled() const { return !IsBlank(Abbreviation); }

void TprsDepartmentForm::Store(TModel_Department& department) const {
    // Trimming comes before cutting, so leading blanks do not use up the five places: "  ABCDEF"
    // gives "ABCDE", while cutting first would leave only "ABC".
    department.Abbreviation = Utf8Left(Trim(Abbreviation), 5);
    department.Name = Utf8Left(Trim(Name), 50);
}

TprsUnitOfMeasureList::TprsUnitOfMeasureList()
    : list_("uom_id", [] { return TmgrUnitOfMeasure::Instance().List(); },
            [](const TMemTable& table) { return TmgrUnitOfMeasure::Instance().ReadRow(table); }) {}

bool TprsUnitOfMeasureList::SetDefaultEnabled() const {
    // This check must stay first: the field below is read from the table's current row, which an
    // empty list does not have.
    if (list_.IsEmpty()) return false;
    return !StrEquals(list_.Table()->FieldByName("uom_default").AsString(), "T");
}

bool TprsUnitOfMeasureList::Add(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard) {
    TModel_UnitOfMeasure unit;
    // Unlike the department list, the reload gets the unit's Id as it is, also when the unit was
    // not stored; there is no fallback to the current row.
    return OnceThenReload<TModel_UnitOfMeasure>(
        openCard, unit, [&unit] { TmgrUnitOfMeasure::Instance().Insert(unit); },
        [this, &unit] { list_.Reload(unit.Id); });
}

bool TprsUnitOfMeasureList::Change(const TOpenCatalogCard<TModel_UnitOfMeasure>& openCard) {
    auto& manager = TmgrUnitOfMeasure::Instance();
    // Read from the table row, not copied from Current(). Without a table or a row the unit is
    // null, the loop below is skipped, and the method reloads and returns false.
    std::unique_ptr<TModel_UnitOfMeasure> unit =
        list_.Table() != nullptr && !list_.IsEmpty() ? manager.ReadRow(*list_.Table()) : nullptr;
    bool stored = false;
    // A refused change opens the card again on the unit as stored, not on the values entered.
    while (unit && openCard(*unit)) {
        // False here means the store was refused and its error shown, which leads to another
        // round; a cancelled card ends the loop with stored still false.
        stored = RunShowingChangeError([&] { manager.Update(*unit); });
        if (stored) break;
        // Null when the unit can no longer be read, which ends the loop through its condition.
        unit = manager.GetById(unit->Id);
    }
    // Runs after success, cancel and refusal alike, and a failing reload does not alter the result
    // returned.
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
    // Copied before the question, so the unit deleted is the one the question names, even if the
    // selection moves while it is open.
    auto unit = CopyOwned(list_.Current());
    if (!Confirm(DeleteQuestion(), true)) return false;
    // A refused deletion is shown and gives false, yet the list is still reloaded, so it shows the
    // stored state.
    const bool removed = RunShowingChangeError([&unit] { TmgrUnitOfMeasure::Instance().Delete(*unit); });
    RunIgnoringErrors([this] { list_.ReloadKeepingSelection(); });
    return removed;
}

bool TprsUnitOfMeasureList::SetDefault() {
    if (list_.Current() == nullptr) return false;
    // Taken before the question for the same reason as the copy in Delete: the answer applies to
    // the unit that was named.
    const int32_t id = list_.CurrentId();
    if (!Confirm(SetDefaultQuestion(), true)) return false;
    const bool set = RunShowingChangeError([id] { TmgrUnitOfMeasure::Instance().SetDefault(id); });
    RunIgnoringErrors([this] { list_.ReloadKeepingSelection(); });
    return set;
}

bool TprsUnitOfMeasureForm::ConfirmEnabled() const { return !IsBlank(Name) && !IsBlank(Abbreviation); }

void TprsUnitOfMeasureForm::Store(TModel_UnitOfMeasure& unit) const {
    unit.Abbreviation = Utf8Left(Trim(Abbreviation), 5);
    unit.Name = Utf8Left(Trim(Name), 20);
    unit.CountsPieces = CountsPieces;
}

TprsToolCribList::TprsToolCribList()
    : list_("tocr_id", [] { return TmgrToolCrib::Instance().List(); },
            [](const TMemTable& table) { return TmgrToolCrib::Instance().ReadRow(table); }) {}

bool TprsToolCribList::Change(const TOpenCatalogCard<TModel_ToolCrib>& openCard) {
    if (list_.Current() == nullptr) {
        ShowWarning(NoneSelectedWarning);
        return false;
    }
    // As with departments, the card and Update work on a copy, not on the list's object.
    auto crib = CopyOwned(list_.Current());
    return OnceThenReload<TModel_ToolCrib>(
        openCard, *crib, [&crib] { TmgrToolCrib::Instance().Update(*crib); },
        [this] { list_.ReloadKeepingSelection(); });
}

// A crib numbered 0 starts with the box ticked and free to change; one numbered 12 starts with
// "12", the box unticked and locked.
TprsToolCribForm::TprsToolCribForm(const TModel_ToolCrib& crib)
    : NumberText(std::to_string(crib.Number)), GenerateNumber(crib.Number == 0), Description(crib.Description),
      generateEnabled_(crib.Number == 0) {}

// Text that is no number falls back to 0 and so blocks confirming, just like a typed 0, unless the
// box is ticked.
bool TprsToolCribForm::ConfirmEnabled() const { return GenerateNumber || TrimStrToIntDefault(NumberText, 0) != 0; }

void TprsToolCribForm::Store(TModel_ToolCrib& crib) const {
    // 0 stands for a number still to be assigned, the same reading the constructor gives it. A
    // ticked box wins over whatever is left in NumberText.
    crib.Number = GenerateNumber ? 0 : TrimStrToIntDefault(NumberText, 0);
    crib.Description = Utf8Left(Trim(Description), 200);
}

}  // namespace tulma
