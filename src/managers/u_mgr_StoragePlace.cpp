/*
 * Reads, filters and changes the storage place rows, and refuses changes that would break the
 * system place or orphan stored material. Insert, Update and Delete run their checks first and
 * enter ChangeAndCommit only afterwards, so a refused request leaves the table untouched. Reads by
 * id, by name or from the current row pass through CompleteCrib, which swaps the crib's bare id
 * for the stored crib. List and RowMatches share one row test, so both judge a filter alike.
 */
#include "managers/u_mgr_StoragePlace.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include <vector>

#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_ToolCrib.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_TableReferences.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_StoragePlace::Clone() const { return CloneBaseFlags(*this); }

std::string TFilter_StoragePlace::GetDescription() const {
    TFilterDescription description;
    description.Add("Název ", name_.get(), QuotedTextOperand);
    return description.Text();
}

namespace {

// The comparison is exact: a name differing only in case or surrounding spaces does not count as
// the system place.
bool IsSystemPlace(std::string_view name) { return name == TModel_StoragePlace::UnplacedName; }

}  // namespace

void TmgrStoragePlace::NewId(TModel_StoragePlace& place) {
    place.Id = NextIntegerValue(GetDatabase().mdStoragePlace(), "stpl_id");
}

void TmgrStoragePlace::ValidateInsert(const TModel_StoragePlace& place) {
    if (Trim(place.Name).empty()) throw Exception("Místo musí mít zadán název !");
    // ToolCribId stays at -1 here, so RowMatchesAt skips its crib test and the name is compared
    // with the places of every crib.
    TFilter_StoragePlace sameName;
    sameName.SetNameCriterion(TextExpression(TExpressionOperator::Equal(), place.Name));
    if (!List(sameName)->IsEmpty()) throw Exception("Místo se zadaným názvem již existuje !");
}

void TmgrStoragePlace::Insert(TModel_StoragePlace& place) {
    ValidateInsert(place);
    ChangeAndCommit([&] {
        // An Id set by the caller is kept; only -1 draws a new one, just before the row is
        // appended.
        if (place.Id == -1) NewId(place);
        AppendStored(StoragePlaceCodec(), place);
    });
}

void TmgrStoragePlace::ValidateUpdate(const TModel_StoragePlace& place, const TModel_StoragePlace& stored) {
    if (IsSystemPlace(stored.Name) && place.Name != stored.Name)
        throw EVELDException("Toto místo je vyžadováno sytémem a jeho název nelze měnit!");
}

void TmgrStoragePlace::Update(const TModel_StoragePlace& place) {
    // The stored copy serves twice: ValidateUpdate compares names against it, and UpdateStored
    // takes it as the earlier state.
    std::unique_ptr<TModel_StoragePlace> stored = GetById(place.Id);
    if (!stored) return;
    ValidateUpdate(place, *stored);
    ChangeAndCommit([&] { UpdateStored(StoragePlaceCodec(), place, *stored); });
}

void TmgrStoragePlace::ValidateDelete(const TModel_StoragePlace& stored) {
    if (IsSystemPlace(stored.Name)) throw EVELDException("Toto místo je vyžadováno sytémem a nelze jej zrušit!");
    // This counts referencing storage rows, not their amounts, so a row holding 0 also blocks the
    // deletion.
    if (CountReferencing(TTableId::StoragePlace, stored.Id, TTableId::Storage) != 0)
        throw EVELDException("Nelze zrušit místo, na kterém je uložen materiál");
}

void TmgrStoragePlace::Delete(const TModel_StoragePlace& place) {
    // The stored row decides, so a caller's stale or altered object cannot remove the system place.
    std::unique_ptr<TModel_StoragePlace> stored = GetById(place.Id);
    if (IsSystemPlace(place.Name)) throw EVELDException("Toto místo je vyžadováno sytémem a nelze jej zrušit!");
    if (!stored) return;
    ValidateDelete(*stored);
    ChangeAndCommit([&] { DeleteStored(TTableId::StoragePlace, place.Id); });
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::GetById(int32_t placeId) {
    std::unique_ptr<TModel_StoragePlace> place =
        ReadStored(StoragePlaceCodec(), StoredRecordOf(TTableId::StoragePlace, placeId));
    if (place) CompleteCrib(*place);
    return place;
}

void TmgrStoragePlace::CompleteCrib(TModel_StoragePlace& place) {
    if (const TModel_ToolCrib* crib = place.ToolCrib()) place.SetToolCrib(TmgrToolCrib::Instance().GetById(crib->Id));
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::GetByName(int32_t toolCribId, std::string_view name) {
    TMemTable& table = GetDatabase().mdStoragePlace();
    // Locate leaves the table on the row it found and ReadRow reads that current row, so nothing
    // may move the table in between.
    if (table.IsEmpty() ||
        !table.Locate("tocr_id;stpl_nm", {TLocateValue{int64_t{toolCribId}}, TLocateValue{std::string(name)}}))
        return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_StoragePlace> place = ReadCurrent(StoragePlaceCodec(), table);
    if (place) CompleteCrib(*place);
    return place;
}

// row counts from 0 while the codec takes record numbers from 1: row 0 is record 1. The crib is
// left as a bare id, since only its Id is compared. A place without a crib passes only when the
// filter's ToolCribId is -1.
bool TmgrStoragePlace::RowMatchesAt(const TMemTable& table, int row, const TFilter_StoragePlace& filter) const {
    TModel_StoragePlace place;
    StoragePlaceCodec().Read(table, row + 1, place);
    if (filter.ToolCribId != -1 && (!place.ToolCrib() || place.ToolCrib()->Id != filter.ToolCribId)) return false;
    return MatchesText(filter.NameCriterion(), place.Name);
}

bool TmgrStoragePlace::RowMatches(const TFilter_StoragePlace& filter) {
    const TMemTable& table = GetDatabase().mdStoragePlace();
    // An empty table has no current row to test, so the answer is false before RecNo is used.
    return !table.IsEmpty() && RowMatchesAt(table, table.RecNo() - 1, filter);
}

std::unique_ptr<TMemTable> TmgrStoragePlace::List(const TFilter_StoragePlace& filter) {
    const TMemTable& places = GetDatabase().mdStoragePlace();
    std::vector<int> passing;
    // Rows are read by number, so the table's current row plays no part; passing holds record
    // numbers, hence row + 1.
    for (int row = 0; row < places.RecordCount(); ++row)
        if (RowMatchesAt(places, row, filter)) passing.push_back(row + 1);
    return TListing(TTableId::StoragePlace).SortBy("stpl_nm").Build(passing);
}

}  // namespace tulma
