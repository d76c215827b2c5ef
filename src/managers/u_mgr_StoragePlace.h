// TmgrStoragePlace, the storage places of the tool cribs (mdStoragePlace), with the system place
// "Neumístěno" every crib has, which may be neither renamed nor deleted; and TFilter_StoragePlace.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_StoragePlace.h"

namespace tulma {

// A crib (-1 = any) and a name expression ("rovná se", "začíná na", "obsahuje" in search form). A copy
// carries only the base flags.
class TFilter_StoragePlace : public TFiltr_Base {
public:
    std::unique_ptr<TObjectEx> Clone() const override;
    // "Název <operator> "<text>"" for a name condition with a value, else an empty text.
    std::string GetDescription() const override;

    const TExpression* NameCriterion() const { return name_.get(); }
    void SetNameCriterion(std::unique_ptr<TExpression> e) { name_ = std::move(e); }

    int32_t ToolCribId = -1;

private:
    std::unique_ptr<TExpression> name_;
};

class TmgrStoragePlace : public TmgrParent {
public:
    static TmgrStoragePlace& Instance() { return SingleInstance<TmgrStoragePlace>(); }

    // Stores a new place after ValidateInsert; commits.
    void Insert(TModel_StoragePlace& place);
    // Writes the changed name and description of the stored place and commits; nothing happens when it no
    // longer exists. The system place keeps its name (EVELDException).
    void Update(const TModel_StoragePlace& place);
    // Removes the stored place with this Id after ValidateDelete and commits.
    void Delete(const TModel_StoragePlace& place);

    // Plain Exception for an empty name or a name that some place of any crib has in search form.
    void ValidateInsert(const TModel_StoragePlace& place);
    // EVELDException when the stored place is the system place and the name would change.
    void ValidateUpdate(const TModel_StoragePlace& place, const TModel_StoragePlace& stored);
    // EVELDException for the system place and for a place on which storage rows lie.
    void ValidateDelete(const TModel_StoragePlace& stored);

    std::unique_ptr<TModel_StoragePlace> GetById(int32_t placeId);
    // The crib's place with exactly this name (case-sensitive), or none.
    std::unique_ptr<TModel_StoragePlace> GetByName(int32_t toolCribId, std::string_view name);
    // The crib's system place "Neumístěno", or none.
    std::unique_ptr<TModel_StoragePlace> GetUnplaced(int32_t toolCribId) {
        return GetByName(toolCribId, TModel_StoragePlace::UnplacedName);
    }
    // A new place from the current place row, with its tool crib, or none for an empty table.
    std::unique_ptr<TModel_StoragePlace> ReadRow(const TMemTable& table) const;

    // A new result table of the places passing filter, sorted by stpl_nm in Czech alphabetical order.
    std::unique_ptr<TMemTable> List(const TFilter_StoragePlace& filter);
    // Whether the current row of mdStoragePlace passes filter.
    bool RowMatches(const TFilter_StoragePlace& filter);
    std::string GetDescription(const TFilter_StoragePlace& filter) const { return filter.GetDescription(); }

    void NewId(TModel_StoragePlace& place);

private:
    friend TmgrStoragePlace& SingleInstance<TmgrStoragePlace>();
    TmgrStoragePlace() = default;

    bool RowMatchesAt(const TMemTable& table, int row, const TFilter_StoragePlace& filter) const;
    // Replaces the crib read as an id by the stored crib.
    static void CompleteCrib(TModel_StoragePlace& place);
};

}  // namespace tulma
