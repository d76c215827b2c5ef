/*
 * Filters, lists, reads and changes the stored workers. Single reads end in ReadStoredWorker,
 * which completes the worker with its stored department, while List first picks the matching rows
 * of mdWorker and then builds a joined, sorted table from them. Insert, Update and Delete make
 * their checks before ChangeAndCommit, so a refused call changes no row. A row of a built listing
 * can be turned back into a worker by ReadRow, which takes the department from the row itself.
 */
#include "managers/u_mgr_Worker.h"

#include <iterator>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_TableReferences.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_Worker

std::unique_ptr<TObjectEx> TFilter_Worker::Clone() const { return CreateCopyOf(*this); }

// Validity vfAll adds no section, as it restricts nothing. The department criterion, which
// RowMatches does apply, is not part of this text.
std::string TFilter_Worker::GetDescription() const {
    TFilterDescription description;
    if (Validity == vfValidOnly) description.AddSection("Pracovník je platný");
    if (Validity == vfInvalidOnly) description.AddSection("Pracovník je neplatný");
    description.Add("Číslo ", NumberCriterion(), IntegerOperandText);
    description.Add("Jméno ", FirstNameCriterion(), QuotedTextOperand);
    description.Add("Příjmení ", LastNameCriterion(), QuotedTextOperand);
    return description.Text();
}

// Entry by entry these names describe the sort keys in kOrderFields, so a change to one list needs
// the same change in the other.
const std::vector<std::string>& WorkerListOrderNames() {
    static const std::vector<std::string> names = {"Číslo pracovníka", "Příjmení a jméno", "Organizační jednotka"};
    return names;
}

// ---------------------------------------------------------------------------------------------------------
// Worker listing

namespace {

// List uses orderMode as the index here: 0 sorts by number, 1 by last and then first name, 2 by
// department abbreviation and then by name.
const char* const kOrderFields[] = {"wrkr_no", "wrkr_last_nm;wrkr_first_nm", "dept_abbr;wrkr_last_nm;wrkr_first_nm"};

// A flag column shown as "Ano" exactly for the text "T".
void ComputeYesNo(TListing& listing, std::string name, const char* flag) {
    listing.Compute(std::move(name), TFieldType::String, 3, {{TListing::kBase, flag}},
                    [](const TListingInputs& in, TField& f) { f.SetAsString(in.Text(0) == "T" ? "Ano" : "Ne"); });
}

// The mdWorker columns, the department's names and the display columns.
TListing WorkerListing() {
    TListing listing(TTableId::Worker, "mdWorker");
    // The join's answer identifies the department as a source for the columns taken below, just as
    // kBase identifies the worker's own row.
    const int department = listing.Join(TTableId::Department, "dept_id");
    listing.Take(department, {"dept_abbr"});
    listing.TakeAs(department, "dept_nm", TFieldType::String, 50);
    listing.Compute("_workerno", TFieldType::String, 4, {{TListing::kBase, "wrkr_no"}},
                    [](const TListingInputs& in, TField& f) { f.SetAsString(FormatWorkerNo(static_cast<int>(in.Integer(0)))); });
    listing.Compute("_combined_nm", TFieldType::String, 41, {{TListing::kBase, "wrkr_first_nm"}, {TListing::kBase, "wrkr_last_nm"}},
                    [](const TListingInputs& in, TField& f) {
                        // A temporary worker is filled with the two names so that the listing
                        // joins them by the same rule as CombinedName does elsewhere.
                        TModel_Worker names;
                        names.FirstName = in.Text(0);
                        names.LastName = in.Text(1);
                        f.SetAsString(names.CombinedName());
                    });
    ComputeYesNo(listing, "_foreman", "wrkr_foreman_ind");
    ComputeYesNo(listing, "_external", "wrkr_external_ind");
    ComputeYesNo(listing, "_valid", "wrkr_valid");
    return listing;
}

// The worker with the department of its row: the stored department, or one holding only the row's dept_id
// when that department is not stored.
std::unique_ptr<TModel_Worker> ReadStoredWorker(int recNo) {
    std::unique_ptr<TModel_Worker> worker = ReadStored(WorkerCodec(), recNo);
    if (worker && worker->Department() != nullptr) {
        if (auto department = TmgrDepartment::Instance().GetById(worker->Department()->Id))
            worker->SetDepartment(std::move(department));
    }
    return worker;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TmgrWorker

void TmgrWorker::Insert(TModel_Worker& worker) {
    // Id -1 and a number of 0 or less mean "not assigned yet". Both are filled in before the row
    // is appended, and they are set on the caller's object, which therefore knows its id and
    // number afterwards.
    ChangeAndCommit([&] {
        if (worker.Id == -1) NewId(worker);
        if (worker.Number <= 0) NewNumber(worker);
        AppendStored(WorkerCodec(), worker);
    });
}

void TmgrWorker::Update(const TModel_Worker& worker) {
    std::unique_ptr<TModel_Worker> stored = GetById(worker.Id);
    if (!stored) throw EVELDException("Chyba integrity dat!");
    // Insert treats 0 or less as "not yet numbered", so no stored worker may carry such a number.
    if (worker.Number <= 0) throw EVELDException("Pracovník musí mít zadáno platné číslo !");
    // The lookup runs only for a changed number, since an unchanged one would find the worker's
    // own row. A worker moving from 12 to 15 is refused if some row already has 15; one keeping 12
    // is not looked up.
    if (worker.Number != stored->Number && GetByNumber(worker.Number))
        throw EVELDException("Pracovník se zadaným číslem již existuje !");
    ChangeAndCommit([&] { UpdateStored(WorkerCodec(), worker, *stored); });
}

// Vouchers refer to their worker by id, so a worker with even one voucher must stay. Both checks
// come before the change.
void TmgrWorker::Delete(const TModel_Worker& worker) {
    if (CountReferencing(TTableId::Worker, worker.Id, TTableId::Voucher) != 0)
        throw EVELDException("Nelze zrušit pracovníka, ke kterému jsou vystaveny výpůjčky/výdejky!");
    if (StoredRecordOf(TTableId::Worker, worker.Id) == 0) throw EVELDException("Chyba integrity dat!");
    ChangeAndCommit([&] { DeleteStored(TTableId::Worker, worker.Id); });
}

// An unknown id gives record 0 and from that a null worker, which Update relies on to detect a row
// that is gone.
std::unique_ptr<TModel_Worker> TmgrWorker::GetById(int32_t id) {
    return ReadStoredWorker(StoredRecordOf(TTableId::Worker, id));
}

std::unique_ptr<TModel_Worker> TmgrWorker::GetByNumber(int32_t number) {
    return ReadStoredWorker(FindRecord(GetDatabase().mdWorker(), "wrkr_no", number));
}

// The row's own dept_nm column decides where the department comes from. With it, no lookup in the
// department table is needed; without it, as in plain mdWorker, the worker keeps the department
// the codec gave it.
std::unique_ptr<TModel_Worker> TmgrWorker::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_Worker> worker = ReadCurrent(WorkerCodec(), table);
    // A worker listing carries the department's names beside its id.
    if (worker && worker->Department() != nullptr && table.FindField("dept_nm") != nullptr)
        worker->SetDepartment(TmgrDepartment::Instance().ReadRow(table));
    return worker;
}

// The row is zero-based, and every criterion must hold for it to pass.
bool TmgrWorker::RowMatches(const TMemTable& workers, int row, const TFilter_Worker& filter) const {
    auto cell = [&](const char* field) { return TCell{workers, row, workers.FieldByName(field).Index()}; };
    // Both sides are reduced to true or false: for vfInvalidOnly the right side is false, so a row
    // with "T" is rejected and a row with any other text, blank included, passes.
    if (filter.Validity != TFilter_Worker::vfAll &&
        (cell("wrkr_valid").Text() == "T") != (filter.Validity == TFilter_Worker::vfValidOnly))
        return false;
    if (filter.DepartmentId != -1) {
        // A worker without a department fails a department filter; the null test comes first so
        // that an empty cell is never compared as a number.
        const TCell department = cell("dept_id");
        if (department.IsNull() || department.Integer() != filter.DepartmentId) return false;
    }
    return MatchesInteger(filter.NumberCriterion(), cell("wrkr_no").Integer()) &&
           MatchesText(filter.LastNameCriterion(), cell("wrkr_last_nm").Text()) &&
           MatchesText(filter.FirstNameCriterion(), cell("wrkr_first_nm").Text());
}

std::unique_ptr<TMemTable> TmgrWorker::List(const TFilter_Worker& filter, int orderMode) {
    // RowMatches would treat an unknown value as vfInvalidOnly, so it is refused here. The range
    // test needs vfValidOnly to stay the lowest and vfAll the highest enumerator.
    if (filter.Validity < TFilter_Worker::vfValidOnly || filter.Validity > TFilter_Worker::vfAll)
        throw Exception("Neočekávaná hodnota");
    const TMemTable& workers = GetDatabase().mdWorker();
    std::vector<int> passing;
    for (int row = 0; row < workers.RecordCount(); ++row)
        if (RowMatches(workers, row, filter)) passing.push_back(row + 1);
    TListing listing = WorkerListing();
    // An orderMode outside 0 to 2 is not an error: no sort is set, and the records go to Build in
    // table order.
    if (orderMode >= 0 && orderMode < static_cast<int>(std::size(kOrderFields))) listing.SortBy(kOrderFields[orderMode]);
    return listing.Build(passing);
}

// A prefix is enough and case is ignored, so "nov" finds "Novotny". An empty table answers false
// without a search.
bool TmgrWorker::LocateLastName(TMemTable& table, std::string_view text) const {
    if (table.IsEmpty()) return false;
    return table.Locate("wrkr_last_nm", TLocateValue{std::string(text)}, TLocateOptions::CaseInsensitivePrefix);
}

bool TmgrWorker::LocateNumber(TMemTable& table, int32_t number) const {
    return table.Locate("wrkr_no", TLocateValue{int64_t{number}});
}

void TmgrWorker::NewId(TModel_Worker& worker) { worker.Id = NextIntegerValue(GetDatabase().mdWorker(), "wrkr_id"); }

// Sets the number on the object only; it is taken up in the table when Insert appends the row.
void TmgrWorker::NewNumber(TModel_Worker& worker) {
    worker.Number = NextIntegerValue(GetDatabase().mdWorker(), "wrkr_no");
}

}  // namespace tulma
