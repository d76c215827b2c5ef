// TmgrWorker and TFilter_Worker: the workers who draw material from the tool crib (mdWorker), their list with
// its filter and orders, numbering, and the checks that keep numbers unique and loans attached to workers.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_Worker.h"

namespace tulma {

// The conditions of the worker list. A copy (Clone/Assign) carries only the base flags, never the
// conditions.
class TFilter_Worker : public TFiltr_Base {
public:
    enum TValidity : int { vfValidOnly = 0, vfInvalidOnly = 1, vfAll = 2 };

    std::unique_ptr<TObjectEx> Clone() const override;
    // Sections in this order: validity, number, first name, last name; the department is not described.
    std::string GetDescription() const override;

    // 0 valid workers only, 1 workers who are not valid only, 2 all; any other value makes the list raise.
    int Validity = vfAll;
    // Only workers of this department; -1 = any.
    int32_t DepartmentId = -1;

    // Conditions on wrkr_no (integer expression), wrkr_first_nm and wrkr_last_nm (text expressions); none =
    // any. Each setter frees the expression held before and takes the new one.
    const TExpression* NumberCriterion() const { return numberCriterion_.get(); }
    const TExpression* FirstNameCriterion() const { return firstNameCriterion_.get(); }
    const TExpression* LastNameCriterion() const { return lastNameCriterion_.get(); }
    void SetNumberCriterion(std::unique_ptr<TExpression> criterion) { numberCriterion_ = std::move(criterion); }
    void SetFirstNameCriterion(std::unique_ptr<TExpression> criterion) { firstNameCriterion_ = std::move(criterion); }
    void SetLastNameCriterion(std::unique_ptr<TExpression> criterion) { lastNameCriterion_ = std::move(criterion); }

private:
    std::unique_ptr<TExpression> numberCriterion_;
    std::unique_ptr<TExpression> firstNameCriterion_;
    std::unique_ptr<TExpression> lastNameCriterion_;
};

// The list orders: 0 "Číslo pracovníka", 1 "Příjmení a jméno", 2 "Organizační jednotka".
const std::vector<std::string>& WorkerListOrderNames();

class TmgrWorker : public TmgrParent {
public:
    static TmgrWorker& Instance() { return SingleInstance<TmgrWorker>(); }

    // Stores a new worker and commits: a new id when Id is -1, the next free number when Number is 0 or less
    // (a number given is stored as it is). The object's Id and Number are filled in.
    void Insert(TModel_Worker& worker);
    // Writes the columns that differ from the stored worker and commits. Raises EVELDException and changes
    // nothing when the worker is not stored, has no valid number, or takes another worker's number.
    void Update(const TModel_Worker& worker);
    // Removes the worker and commits. Refused with EVELDException while any voucher names the worker, or when
    // the worker is not stored.
    void Delete(const TModel_Worker& worker);

    // A new worker with its department, or none when no row has the id / the number.
    std::unique_ptr<TModel_Worker> GetById(int32_t id);
    std::unique_ptr<TModel_Worker> GetByNumber(int32_t number);
    // A new worker from the current row of a worker table (the three flags true only for the exact text "T";
    // a department built from dept_id, dept_nm, dept_abbr when dept_id is not null), or none when empty.
    std::unique_ptr<TModel_Worker> ReadRow(const TMemTable& table) const;

    // A new table of the workers passing the filter: the mdWorker columns, dept_abbr, dept_nm and the display
    // columns _workerno, _combined_nm, _foreman, _external, _valid; sorted by the order mode, names in Czech
    // alphabetical order (an unknown mode keeps table order), and on its first row. A filter Validity
    // outside 0..2 raises "Neočekávaná hodnota".
    std::unique_ptr<TMemTable> List(const TFilter_Worker& filter, int orderMode);
    // Moves a worker table to the first row whose last name begins with text, ignoring letter case; false
    // (row kept) when there is none or the table is empty.
    bool LocateLastName(TMemTable& table, std::string_view text) const;
    // Moves a worker table to the row with this worker number; false (row kept) when there is none.
    bool LocateNumber(TMemTable& table, int32_t number) const;

    // Id := highest stored id + 1; Number := highest stored number + 1 (1 for an empty table).
    void NewId(TModel_Worker& worker);
    void NewNumber(TModel_Worker& worker);

private:
    friend TmgrWorker& SingleInstance<TmgrWorker>();
    TmgrWorker() = default;

    // Whether row (0-based) of mdWorker passes the filter.
    bool RowMatches(const TMemTable& workers, int row, const TFilter_Worker& filter) const;
};

}  // namespace tulma
