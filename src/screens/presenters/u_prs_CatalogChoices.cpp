// Choice lists of catalog objects for the catalog screens.
#include "screens/presenters/u_prs_CatalogChoices.h"

#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"

namespace tulma {

void TChoiceList::Add(std::string text, std::unique_ptr<TPersistentModel> object) {
    entries_.push_back(TEntry{std::move(text), std::move(object)});
}

std::string TChoiceList::TextAt(int index) const {
    if (index < 0 || index >= Count()) return {};
    return entries_[static_cast<size_t>(index)].Text;
}

// Position i here is entry i of the list, so an index picked in a control filled with these texts
// can go straight to ObjectAt or IdAt.
std::vector<std::string> TChoiceList::Texts() const {
    std::vector<std::string> texts;
    texts.reserve(entries_.size());
    for (const auto& entry : entries_) texts.push_back(entry.Text);
    return texts;
}

const TPersistentModel* TChoiceList::ObjectAt(int index) const {
    // Null stands for both an index outside the list and an entry without object. At, IdAt and the
    // searches build on this and need no range check of their own.
    if (index < 0 || index >= Count()) return nullptr;
    return entries_[static_cast<size_t>(index)].Object.get();
}

int TChoiceList::IndexOfEqual(const TObjectEx* object) const {
    // A null object gives -1; it does not match the entry without object.
    if (object == nullptr) return -1;
    for (int i = 0; i < Count(); ++i) {
        const TPersistentModel* candidate = ObjectAt(i);
        if (candidate != nullptr && candidate->Equals(object)) return i;
    }
    return -1;
}

int TChoiceList::IndexOfId(int32_t id) const {
    for (int i = 0; i < Count(); ++i) {
        const TPersistentModel* candidate = ObjectAt(i);
        // Entries without object are skipped, so searching for -1 does not find the "none" entry,
        // although IdAt reports -1 for it.
        if (candidate != nullptr && candidate->Id == id) return i;
    }
    return -1;
}

int32_t TChoiceList::IdAt(int index) const {
    const TPersistentModel* object = ObjectAt(index);
    return object != nullptr ? object->Id : -1;
}

namespace {

// One entry per row of a manager's listing, read with its ReadRow, under the object's display text.
template <class TManager>
TChoiceList ChoicesOf(TManager& manager, std::unique_ptr<TMemTable> table, bool withNone, const char* noneText) {
    TChoiceList list;
    if (withNone) list.Add(noneText, nullptr);
    for (int row = 1; row <= table->RecordCount(); ++row) {
        table->SetRecNo(row);
        auto object = manager.ReadRow(*table);
        // A row that yields no object gets no entry, so a list index cannot be worked out from a
        // row number. With withNone and three rows of which the second is skipped, index 0 is the
        // "none" entry, 1 is row 1 and 2 is row 3.
        if (!object) continue;
        // The text is taken in its own statement because argument evaluation order is not fixed:
        // within the Add call, object could already be moved from when ToString runs.
        std::string text = object->ToString();
        list.Add(std::move(text), std::move(object));
    }
    return list;
}

}  // namespace

TChoiceList DepartmentChoices(bool withNone) {
    auto& manager = TmgrDepartment::Instance();
    return ChoicesOf(manager, manager.List(), withNone, NoneChoiceText);
}

TChoiceList UnitOfMeasureChoices(bool withNone) {
    auto& manager = TmgrUnitOfMeasure::Instance();
    return ChoicesOf(manager, manager.List(), withNone, NoneChoiceText);
}

TChoiceList ToolCribChoices(bool withNone) {
    auto& manager = TmgrToolCrib::Instance();
    return ChoicesOf(manager, manager.List(), withNone, NoToolCribChoiceText);
}

}  // namespace tulma
