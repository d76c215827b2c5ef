/*
 * Stores, edits, deletes and lists departments in mdDepartment. Update and Delete first move the
 * table to the department's record and then change the current row inside ChangeAndCommit, so the
 * positioning has to come first. Reading goes through DepartmentCodec, as writing does.
 */
#include "managers/u_mgr_Department.h"

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Listing.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_TableReferences.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// The department's record; a department that is not stored raises before any change, so an edit or delete
// can never land on another row.
int StoredRecord(const TModel_Department& department) {
    const int recNo = StoredRecordOf(TTableId::Department, department.Id);
    if (recNo == 0) throw EVELDException("Chyba integrity dat!");
    return recNo;
}

}  // namespace

void TmgrDepartment::Insert(TModel_Department& department) {
    ChangeAndCommit([&] {
        // An Id other than -1 is stored as the caller set it.
        if (department.Id == -1) NewId(department);
        AppendStored(DepartmentCodec(), department);
    });
}

void TmgrDepartment::Update(const TModel_Department& department) {
    TMemTable& table = GetDatabase().mdDepartment();
    // StoredRecord raises before the table is moved, so a missing department leaves the current
    // record where it was.
    table.SetRecNo(StoredRecord(department));
    ChangeAndCommit([&] { EditCurrentRow(table, [&](TMemTable& row) { DepartmentCodec().Write(department, row); }); });
}

void TmgrDepartment::Delete(const TModel_Department& department) {
    // Workers refer to departments by Id; deleting one still in use would leave those references
    // without a row.
    if (CountReferencing(TTableId::Department, department.Id, TTableId::Worker) != 0)
        throw EVELDException("Nelze zrušit org. jednotku, která je přiřazena pracovníkům!");
    TMemTable& table = GetDatabase().mdDepartment();
    table.SetRecNo(StoredRecord(department));
    ChangeAndCommit([&] { table.Delete(); });
}

std::unique_ptr<TModel_Department> TmgrDepartment::GetById(int32_t id) {
    return ReadStored(DepartmentCodec(), StoredRecordOf(TTableId::Department, id));
}

std::unique_ptr<TModel_Department> TmgrDepartment::ReadRow(const TMemTable& table) const {
    return ReadCurrent(DepartmentCodec(), table);
}

std::unique_ptr<TMemTable> TmgrDepartment::List() {
    // Sorted by abbreviation, whatever order the rows were added in.
    return TListing(TTableId::Department, "mdDepartment").SortBy("dept_abbr").BuildAll();
}

void TmgrDepartment::NewId(TModel_Department& department) {
    department.Id = NextIntegerValue(GetDatabase().mdDepartment(), "dept_id");
}

}  // namespace tulma
