// TmgrUnitOfMeasure: the units of measure of the material catalog (mdUom), with the one default unit the
// article form preselects and the checks that keep articles' units sound.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_UnitOfMeasure.h"

namespace tulma {

class TmgrUnitOfMeasure : public TmgrParent {
public:
    static TmgrUnitOfMeasure& Instance() { return SingleInstance<TmgrUnitOfMeasure>(); }

    // Stores a new unit (a new id when Id is -1) and commits; it never becomes the default, whatever its
    // IsDefault says.
    void Insert(TModel_UnitOfMeasure& unit);
    // Writes the name, abbreviation and piece counting where they differ from the stored unit and commits;
    // the default flag is never written here. Clearing CountsPieces while piece-tracked articles use the
    // unit raises an ECompositeException naming up to ten of them; a unit that is not stored raises
    // EVELDException "Chyba integrity dat!". Nothing changes then.
    void Update(const TModel_UnitOfMeasure& unit);
    // Removes the unit and commits. While articles use it, raises an ECompositeException naming up to ten of
    // them (then "a další..."); the default unit (GetDefaultId) raises EVELDException "Implicitní měrnou
    // jednotku nelze zrušit; nejprve nastavte jinou."; a unit that is not stored raises "Chyba integrity
    // dat!". Nothing changes then.
    void Delete(const TModel_UnitOfMeasure& unit);

    // A new unit read from its row, or none when no row has the id.
    std::unique_ptr<TModel_UnitOfMeasure> GetById(int32_t id);
    // A new unit from the current row (flags through the table's boolean reading), or none when empty.
    std::unique_ptr<TModel_UnitOfMeasure> ReadRow(const TMemTable& table) const;
    // A new table with every unit, sorted by uom_abbr in Czech alphabetical order, on its first row.
    std::unique_ptr<TMemTable> List();
    // The id of the first unit whose uom_default is "T", or -1.
    int32_t GetDefaultId() const;
    // Makes the unit with this id the only default and commits; nothing happens when it already is.
    void SetDefault(int32_t id);
    // Sets the unit's Id to the highest stored id + 1 (1 for none).
    void NewId(TModel_UnitOfMeasure& unit);

private:
    friend TmgrUnitOfMeasure& SingleInstance<TmgrUnitOfMeasure>();
    TmgrUnitOfMeasure() = default;
};

}  // namespace tulma
