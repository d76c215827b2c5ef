#include "managers/u_mgr_Worker.h"

#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Department.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_Worker

std::unique_ptr<TObjectEx> TFilter_Worker::Clone() const {
    auto copy = std::make_unique<TFilter_Worker>();
    copy->Assign(*this);
    return copy;
}

std::string TFilter_Worker::GetDescription() const {
    TFilterDescription description;
    if (Validity == vfValidOnly) description.AddSection("Pracovník je platný");
    if (Validity == vfInvalidOnly) description.AddSection("Pracovník je neplatný");
    description.Add("Číslo ", NumberCriterion(), IntegerOperandText);
    description.Add("Jméno ", FirstNameCriterion(), QuotedTextOperand);
    description.Add("Příjmení ", LastNameCriterion(), QuotedTextOperand);
    return description.Text();
}

const std::vector<std::string>& WorkerListOrderNames() {
    static const std::vector<std::string> names = {"Číslo pracovníka", "Příjmení a jméno", "Organizační jednotka"};
    return names;
}

// ---------------------------------------------------------------------------------------------------------
// Worker tables

namespace {

const char* const kOrderFields[] = {"wrkr_no", "wrkr_last_nm;wrkr_first_nm", "dept_abbr;wrkr_last_nm;wrkr_first_nm"};

struct TDepartmentNames {
    std::string Abbreviation;
    std::string Name;
};

// Every department's names by id, read once per listing instead of a look-up per worker.
std::unordered_map<int64_t, TDepartmentNames> DepartmentNamesById() {
    const TMemTable& table = GetDatabase().mdDepartment();
    const int id = table.FieldByName("dept_id").Index();
    const int abbreviation = table.FieldByName("dept_abbr").Index();
    const int name = table.FieldByName("dept_nm").Index();
    std::unordered_map<int64_t, TDepartmentNames> names;
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (table.CellIsNull(row, id)) continue;
        names.try_emplace(table.CellInteger(row, id),
                          TDepartmentNames{std::string(table.CellText(row, abbreviation)), std::string(table.CellText(row, name))});
    }
    return names;
}

// The names of the department of mdWorker's current row, or none when it has none or it is not stored.
std::optional<TDepartmentNames> LocatedWorkerDepartment() {
    const TField& departmentId = GetDatabase().mdWorker().FieldByName("dept_id");
    if (departmentId.IsNull()) return std::nullopt;
    TMemTable& departments = GetDatabase().mdDepartment();
    if (!LocateInteger(departments, "dept_id", departmentId.AsInt64())) return std::nullopt;
    return TDepartmentNames{departments.FieldByName("dept_abbr").AsString(), departments.FieldByName("dept_nm").AsString()};
}

// The mdWorker columns, the department's names and, for listings, the display columns.
std::unique_ptr<TMemTable> NewWorkerTable(bool withDisplayColumns) {
    auto table = std::make_unique<TMemTable>("mdWorker");
    table->CopyStructure(GetDatabase().mdWorker());
    AddField(*table, "dept_abbr", TFieldType::String, 5);
    AddField(*table, "dept_nm", TFieldType::String, 50);
    if (withDisplayColumns) {
        AddField(*table, "_workerno", TFieldType::String, 4);
        AddField(*table, "_combined_nm", TFieldType::String, 41);
        AddField(*table, "_foreman", TFieldType::String, 3);
        AddField(*table, "_external", TFieldType::String, 3);
        AddField(*table, "_valid", TFieldType::String, 3);
    }
    return table;
}

const char* YesNo(bool value) { return value ? "Ano" : "Ne"; }

// Appends mdWorker's current row to target with its department's names and, when worker is given, the
// display columns computed from it.
void AppendWorkerRow(TMemTable& target, const std::optional<TDepartmentNames>& department,
                     const TModel_Worker* worker) {
    AppendRow(target, [&](TMemTable& row) {
        CopyFieldValues(GetDatabase().mdWorker(), row);
        if (department) {
            row.FieldByName("dept_abbr").SetAsString(department->Abbreviation);
            row.FieldByName("dept_nm").SetAsString(department->Name);
        }
        if (worker != nullptr) {
            row.FieldByName("_workerno").SetAsString(FormatWorkerNo(worker->Number));
            row.FieldByName("_combined_nm").SetAsString(worker->CombinedName());
            row.FieldByName("_foreman").SetAsString(YesNo(worker->Foreman));
            row.FieldByName("_external").SetAsString(YesNo(worker->External));
            row.FieldByName("_valid").SetAsString(YesNo(worker->Valid));
        }
    });
}

bool IsExactlyTrue(const TMemTable& table, std::string_view field) {
    return StrEquals(table.FieldByName(field).AsString(), "T");
}

void WriteFlag(TMemTable& table, std::string_view field, bool value) { table.FieldByName(field).SetAsBoolean(value); }

void WriteDepartment(TMemTable& table, const TModel_Department* department) {
    TField& field = table.FieldByName("dept_id");
    if (department != nullptr) field.SetAsInteger(department->Id);
    else field.Clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TmgrWorker

void TmgrWorker::Insert(TModel_Worker& worker) {
    ChangeAndCommit([&] {
        if (worker.Id == -1) NewId(worker);
        if (worker.Number <= 0) NewNumber(worker);
        AppendRow(GetDatabase().mdWorker(), [&](TMemTable& row) {
            row.FieldByName("wrkr_id").SetAsInteger(worker.Id);
            row.FieldByName("wrkr_no").SetAsInteger(worker.Number);
            row.FieldByName("wrkr_first_nm").SetAsString(worker.FirstName);
            row.FieldByName("wrkr_last_nm").SetAsString(worker.LastName);
            if (worker.Department() != nullptr) WriteDepartment(row, worker.Department());
            WriteFlag(row, "wrkr_external_ind", worker.External);
            WriteFlag(row, "wrkr_foreman_ind", worker.Foreman);
            WriteFlag(row, "wrkr_valid", worker.Valid);
        });
    });
}

void TmgrWorker::Update(const TModel_Worker& worker) {
    std::unique_ptr<TModel_Worker> stored = GetById(worker.Id);
    if (!stored) throw EVELDException("Chyba integrity dat!");
    // Insert treats 0 or less as "not yet numbered", so no stored worker may carry such a number.
    if (worker.Number <= 0) throw EVELDException("Pracovník musí mít zadáno platné číslo !");
    if (worker.Number != stored->Number && GetByNumber(worker.Number))
        throw EVELDException("Pracovník se zadaným číslem již existuje !");

    const TModel_Department* oldDepartment = stored->Department();
    const TModel_Department* newDepartment = worker.Department();
    const bool departmentChanged = oldDepartment != nullptr ? !oldDepartment->Equals(newDepartment) : newDepartment != nullptr;
    TMemTable& table = GetDatabase().mdWorker();
    LocateInteger(table, "wrkr_id", worker.Id);
    ChangeAndCommit([&] {
        EditCurrentRow(table, [&](TMemTable& row) {
            if (worker.Number != stored->Number) row.FieldByName("wrkr_no").SetAsInteger(worker.Number);
            if (worker.FirstName != stored->FirstName) row.FieldByName("wrkr_first_nm").SetAsString(worker.FirstName);
            if (worker.LastName != stored->LastName) row.FieldByName("wrkr_last_nm").SetAsString(worker.LastName);
            if (departmentChanged) WriteDepartment(row, newDepartment);
            if (worker.External != stored->External) WriteFlag(row, "wrkr_external_ind", worker.External);
            if (worker.Foreman != stored->Foreman) WriteFlag(row, "wrkr_foreman_ind", worker.Foreman);
            if (worker.Valid != stored->Valid) WriteFlag(row, "wrkr_valid", worker.Valid);
        });
    });
}

void TmgrWorker::Delete(const TModel_Worker& worker) {
    // Every voucher that names a worker has an entry under the worker's id in the voucher worker index, so
    // the index answers exactly what the voucher listing restricted to this worker would, without a walk.
    if (GetDatabase().VoucherWorkerIndex().FindFirst(std::to_string(worker.Id)) != -1)
        throw EVELDException("Nelze zrušit pracovníka, ke kterému jsou vystaveny výpůjčky/výdejky!");
    TMemTable& table = GetDatabase().mdWorker();
    if (!LocateInteger(table, "wrkr_id", worker.Id)) throw EVELDException("Chyba integrity dat!");
    ChangeAndCommit([&] { table.Delete(); });
}

std::unique_ptr<TModel_Worker> TmgrWorker::GetById(int32_t id) {
    if (!LocateInteger(GetDatabase().mdWorker(), "wrkr_id", id)) return nullptr;
    return ReadLocatedRow();
}

std::unique_ptr<TModel_Worker> TmgrWorker::GetByNumber(int32_t number) {
    if (!LocateInteger(GetDatabase().mdWorker(), "wrkr_no", number)) return nullptr;
    return ReadLocatedRow();
}

std::unique_ptr<TModel_Worker> TmgrWorker::ReadLocatedRow() {
    std::unique_ptr<TMemTable> copy = NewWorkerTable(false);
    AppendWorkerRow(*copy, LocatedWorkerDepartment(), nullptr);
    return ReadRow(*copy);
}

std::unique_ptr<TModel_Worker> TmgrWorker::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto worker = std::make_unique<TModel_Worker>();
    worker->Id = table.FieldByName("wrkr_id").AsInteger();
    worker->Number = table.FieldByName("wrkr_no").AsInteger();
    worker->FirstName = table.FieldByName("wrkr_first_nm").AsString();
    worker->LastName = table.FieldByName("wrkr_last_nm").AsString();
    worker->External = IsExactlyTrue(table, "wrkr_external_ind");
    worker->Foreman = IsExactlyTrue(table, "wrkr_foreman_ind");
    worker->Valid = IsExactlyTrue(table, "wrkr_valid");
    if (!table.FieldByName("dept_id").IsNull()) worker->SetDepartment(TmgrDepartment::Instance().ReadRow(table));
    return worker;
}

bool TmgrWorker::RowMatches(const TFilter_Worker& filter) {
    const TMemTable& row = GetDatabase().mdWorker();
    if (filter.Validity != TFilter_Worker::vfAll && IsExactlyTrue(row, "wrkr_valid") != (filter.Validity == TFilter_Worker::vfValidOnly))
        return false;
    if (filter.DepartmentId != -1) {
        const TField& department = row.FieldByName("dept_id");
        if (department.IsNull() || department.AsInt64() != filter.DepartmentId) return false;
    }
    return MatchesInteger(filter.NumberCriterion(), row.FieldByName("wrkr_no").AsInt64()) &&
           MatchesText(filter.LastNameCriterion(), row.FieldByName("wrkr_last_nm").AsString()) &&
           MatchesText(filter.FirstNameCriterion(), row.FieldByName("wrkr_first_nm").AsString());
}

std::unique_ptr<TMemTable> TmgrWorker::List(const TFilter_Worker& filter, int orderMode) {
    if (filter.Validity < TFilter_Worker::vfValidOnly || filter.Validity > TFilter_Worker::vfAll)
        throw Exception("Neočekávaná hodnota");
    std::unique_ptr<TMemTable> result = NewWorkerTable(true);
    const auto departments = DepartmentNamesById();
    TMemTable& workers = GetDatabase().mdWorker();
    for (workers.First(); !workers.Eof(); workers.Next()) {
        if (!RowMatches(filter)) continue;
        std::optional<TDepartmentNames> department;
        if (!workers.FieldByName("dept_id").IsNull()) {
            auto found = departments.find(workers.FieldByName("dept_id").AsInt64());
            if (found != departments.end()) department = found->second;
        }
        std::unique_ptr<TModel_Worker> worker = ReadRow(workers);
        AppendWorkerRow(*result, department, worker.get());
    }
    if (!result->IsEmpty() && orderMode >= 0 && orderMode < static_cast<int>(std::size(kOrderFields)))
        result->SortOn(kOrderFields[orderMode], true);
    result->First();
    return result;
}

bool TmgrWorker::LocateLastName(TMemTable& table, std::string_view text) const {
    if (table.IsEmpty()) return false;
    return table.Locate("wrkr_last_nm", TLocateValue{std::string(text)}, TLocateOptions::CaseInsensitivePrefix);
}

bool TmgrWorker::LocateNumber(TMemTable& table, int32_t number) const {
    return LocateInteger(table, "wrkr_no", number);
}

void TmgrWorker::NewId(TModel_Worker& worker) { worker.Id = NextIntegerValue(GetDatabase().mdWorker(), "wrkr_id"); }

void TmgrWorker::NewNumber(TModel_Worker& worker) {
    worker.Number = NextIntegerValue(GetDatabase().mdWorker(), "wrkr_no");
}

}  // namespace tulma
