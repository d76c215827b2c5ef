#include "managers/u_mgr_Department.h"

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

void WriteNames(TMemTable& table, const TModel_Department& department) {
    table.FieldByName("dept_nm").SetAsString(department.Name);
    table.FieldByName("dept_abbr").SetAsString(department.Abbreviation);
}

// Positions mdDepartment on the department's row; a department that is not stored raises before any change,
// so an edit or delete can never land on another row.
TMemTable& LocateStored(const TModel_Department& department) {
    TMemTable& table = GetDatabase().mdDepartment();
    if (!LocateInteger(table, "dept_id", department.Id)) throw EVELDException("Chyba integrity dat!");
    return table;
}

}  // namespace

void TmgrDepartment::Insert(TModel_Department& department) {
    ChangeAndCommit([&] {
        if (department.Id == -1) NewId(department);
        AppendRow(GetDatabase().mdDepartment(), [&](TMemTable& table) {
            table.FieldByName("dept_id").SetAsInteger(department.Id);
            WriteNames(table, department);
        });
    });
}

void TmgrDepartment::Update(const TModel_Department& department) {
    TMemTable& table = LocateStored(department);
    ChangeAndCommit([&] { EditCurrentRow(table, [&](TMemTable& row) { WriteNames(row, department); }); });
}

void TmgrDepartment::Delete(const TModel_Department& department) {
    TFilter_Worker filter;
    filter.DepartmentId = department.Id;
    if (!TmgrWorker::Instance().List(filter, -1)->IsEmpty())
        throw EVELDException("Nelze zrušit org. jednotku, která je přiřazena pracovníkům!");
    TMemTable& table = LocateStored(department);
    ChangeAndCommit([&] { table.Delete(); });
}

std::unique_ptr<TModel_Department> TmgrDepartment::GetById(int32_t id) {
    TMemTable& table = GetDatabase().mdDepartment();
    if (!LocateInteger(table, "dept_id", id)) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_Department> TmgrDepartment::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto department = std::make_unique<TModel_Department>();
    department->Id = table.FieldByName("dept_id").AsInteger();
    if (const TField* name = table.FindField("dept_nm")) department->Name = name->AsString();
    if (const TField* abbreviation = table.FindField("dept_abbr")) department->Abbreviation = abbreviation->AsString();
    return department;
}

std::unique_ptr<TMemTable> TmgrDepartment::List() {
    const TMemTable& source = GetDatabase().mdDepartment();
    auto result = std::make_unique<TMemTable>(source.TableName());
    result->CopyStructure(source);
    result->CopyRecords(source);
    if (!result->IsEmpty()) result->SortOn("dept_abbr", true);
    result->First();
    return result;
}

void TmgrDepartment::NewId(TModel_Department& department) {
    department.Id = NextIntegerValue(GetDatabase().mdDepartment(), "dept_id");
}

}  // namespace tulma
