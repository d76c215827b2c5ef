// Choice lists of catalog objects (departments, units of measure, tool cribs) as the catalog screens offer
// them in combo boxes and check lists: one display text per entry and the object it carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/u_model_Base.h"

namespace tulma {

// Entries in display order; each owns its object, or carries none (the "--- neuvedeno ---" or "---"
// entry). The objects are freed with the list.
class TChoiceList {
public:
    void Add(std::string text, std::unique_ptr<TPersistentModel> object);

    int Count() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // The text of entry index; an empty text outside the list.
    std::string TextAt(int index) const;
    std::vector<std::string> Texts() const;
    // The object of entry index; none outside the list and for an entry without object.
    const TPersistentModel* ObjectAt(int index) const;
    template <class T>
    const T* At(int index) const { return dynamic_cast<const T*>(ObjectAt(index)); }
    // The first entry whose object Equals object (same class and Id); -1 when none does.
    int IndexOfEqual(const TObjectEx* object) const;
    // The first entry whose object has this Id; -1 when none does.
    int IndexOfId(int32_t id) const;
    // The Id of the object of entry index, or -1 for none.
    int32_t IdAt(int index) const;

private:
    struct TEntry {
        std::string Text;
        std::unique_ptr<TPersistentModel> Object;
    };
    std::vector<TEntry> entries_;
};

// The text of the entry without object in the department and unit lists.
inline constexpr const char* NoneChoiceText = "--- neuvedeno ---";
// The text of the entry without object in the tool crib list.
inline constexpr const char* NoToolCribChoiceText = "---";

// With withNone first the entry without object, then every department of TmgrDepartment::List (by
// abbreviation) under "abbreviation: name".
TChoiceList DepartmentChoices(bool withNone);
// The same with the units of TmgrUnitOfMeasure::List under "name [abbreviation]".
TChoiceList UnitOfMeasureChoices(bool withNone);
// The same with "---" and the tool cribs of TmgrToolCrib::List under their number.
TChoiceList ToolCribChoices(bool withNone);

}  // namespace tulma
