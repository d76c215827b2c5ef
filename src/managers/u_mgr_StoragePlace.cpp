#include "managers/u_mgr_StoragePlace.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_StoragePlace::Clone() const {
    auto copy = std::make_unique<TFilter_StoragePlace>();
    copy->TFiltr_Base::Assign(*this);
    return copy;
}

std::string TFilter_StoragePlace::GetDescription() const {
    TFilterDescription description;
    description.Add("Název ", name_.get(), QuotedTextOperand);
    return description.Text();
}

namespace {

bool IsSystemPlace(std::string_view name) { return name == TModel_StoragePlace::UnplacedName; }

}  // namespace

void TmgrStoragePlace::NewId(TModel_StoragePlace& place) {
    place.Id = NextIntegerValue(GetDatabase().mdStoragePlace(), "stpl_id");
}

void TmgrStoragePlace::ValidateInsert(const TModel_StoragePlace& place) {
    if (Trim(place.Name).empty()) throw Exception("Místo musí mít zadán název !");
    TFilter_StoragePlace sameName;
    sameName.SetNameCriterion(TextExpression(TExpressionOperator::Equal(), place.Name));
    if (!List(sameName)->IsEmpty()) throw Exception("Místo se zadaným názvem již existuje !");
}

void TmgrStoragePlace::Insert(TModel_StoragePlace& place) {
    ValidateInsert(place);
    ChangeAndCommit([&] {
        if (place.Id == -1) NewId(place);
        AppendRow(GetDatabase().mdStoragePlace(), [&](TMemTable& t) {
            t.FieldByName("stpl_id").SetAsInteger(place.Id);
            t.FieldByName("stpl_nm").SetAsString(place.Name);
            t.FieldByName("stpl_desc").SetAsString(place.Description);
            if (place.ToolCrib() != nullptr) t.FieldByName("tocr_id").SetAsInteger(place.ToolCrib()->Id);
        });
    });
}

void TmgrStoragePlace::ValidateUpdate(const TModel_StoragePlace& place, const TModel_StoragePlace& stored) {
    if (IsSystemPlace(stored.Name) && place.Name != stored.Name)
        throw EVELDException("Toto místo je vyžadováno sytémem a jeho název nelze měnit!");
}

void TmgrStoragePlace::Update(const TModel_StoragePlace& place) {
    std::unique_ptr<TModel_StoragePlace> stored = GetById(place.Id);
    if (!stored) return;
    ValidateUpdate(place, *stored);
    ChangeAndCommit([&] {
        TMemTable& table = GetDatabase().mdStoragePlace();
        if (!LocateInteger(table, "stpl_id", place.Id)) return;
        EditCurrentRow(table, [&](TMemTable& t) {
            if (place.Name != stored->Name) t.FieldByName("stpl_nm").SetAsString(place.Name);
            if (place.Description != stored->Description) t.FieldByName("stpl_desc").SetAsString(place.Description);
        });
    });
}

void TmgrStoragePlace::ValidateDelete(const TModel_StoragePlace& stored) {
    if (IsSystemPlace(stored.Name)) throw EVELDException("Toto místo je vyžadováno sytémem a nelze jej zrušit!");
    if (TmgrStorage::Instance().PlaceHasRows(stored.Id))
        throw EVELDException("Nelze zrušit místo, na kterém je uložen materiál");
}

void TmgrStoragePlace::Delete(const TModel_StoragePlace& place) {
    // The stored row decides, so a caller's stale or altered object cannot remove the system place.
    std::unique_ptr<TModel_StoragePlace> stored = GetById(place.Id);
    if (IsSystemPlace(place.Name)) throw EVELDException("Toto místo je vyžadováno sytémem a nelze jej zrušit!");
    if (!stored) return;
    ValidateDelete(*stored);
    ChangeAndCommit([&] {
        TMemTable& table = GetDatabase().mdStoragePlace();
        if (LocateInteger(table, "stpl_id", place.Id)) table.Delete();
    });
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::GetById(int32_t placeId) {
    TMemTable& table = GetDatabase().mdStoragePlace();
    if (!MoveToRecord(table, FindRecord(table, "stpl_id", placeId))) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::GetByName(int32_t toolCribId, std::string_view name) {
    TMemTable& table = GetDatabase().mdStoragePlace();
    if (table.IsEmpty() ||
        !table.Locate("tocr_id;stpl_nm", {TLocateValue{int64_t{toolCribId}}, TLocateValue{std::string(name)}}))
        return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_StoragePlace> TmgrStoragePlace::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto place = std::make_unique<TModel_StoragePlace>();
    place->Id = table.FieldByName("stpl_id").AsInteger();
    place->Name = table.FieldByName("stpl_nm").AsString();
    place->Description = table.FieldByName("stpl_desc").AsString();
    const TField& crib = table.FieldByName("tocr_id");
    if (!crib.IsNull()) place->SetToolCrib(TmgrToolCrib::Instance().GetById(crib.AsInteger()));
    return place;
}

bool TmgrStoragePlace::RowMatchesAt(const TMemTable& table, int row, const TFilter_StoragePlace& filter) const {
    if (filter.ToolCribId != -1) {
        const int crib = table.FieldByName("tocr_id").Index();
        if (table.CellIsNull(row, crib) || table.CellInteger(row, crib) != filter.ToolCribId) return false;
    }
    return MatchesText(filter.NameCriterion(), table.CellText(row, table.FieldByName("stpl_nm").Index()));
}

bool TmgrStoragePlace::RowMatches(const TFilter_StoragePlace& filter) {
    const TMemTable& table = GetDatabase().mdStoragePlace();
    return !table.IsEmpty() && RowMatchesAt(table, table.RecNo() - 1, filter);
}

std::unique_ptr<TMemTable> TmgrStoragePlace::List(const TFilter_StoragePlace& filter) {
    TMemTable& places = GetDatabase().mdStoragePlace();
    auto result = std::make_unique<TMemTable>();
    result->CopyStructure(places);
    for (int recNo = 1; recNo <= places.RecordCount(); ++recNo) {
        if (!RowMatchesAt(places, recNo - 1, filter)) continue;
        places.SetRecNo(recNo);
        result->CopyCurrentRecord(places);
    }
    if (!result->IsEmpty()) result->SortOn("stpl_nm", true);
    result->First();
    return result;
}

}  // namespace tulma
