// TmgrDepartment: the departments (organisational units) workers belong to, read from and written to
// mdDepartment.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Parent.h"
#include "model/u_model_Department.h"

namespace tulma {

class TmgrDepartment : public TmgrParent {
public:
    static TmgrDepartment& Instance() { return SingleInstance<TmgrDepartment>(); }

    // Stores a new department (a new id when its Id is -1, else under that id) and commits.
    void Insert(TModel_Department& department);
    // Writes the name and abbreviation of the stored department with this Id and commits; a department
    // that is not stored raises EVELDException "Chyba integrity dat!" and changes nothing.
    void Update(const TModel_Department& department);
    // Removes the department with this Id and commits. Refused with EVELDException while any worker
    // belongs to it, or when it is not stored; nothing changes then.
    void Delete(const TModel_Department& department);

    // A new department read from its row, or none when no row has the id.
    std::unique_ptr<TModel_Department> GetById(int32_t id);
    // A new department from the current row of a table with dept_id, dept_nm and dept_abbr, or none for an
    // empty table.
    std::unique_ptr<TModel_Department> ReadRow(const TMemTable& table) const;
    // A new table with every department, sorted by dept_abbr in Czech alphabetical order, on its first row.
    std::unique_ptr<TMemTable> List();
    // Sets the department's Id to the highest stored id + 1 (1 for none).
    void NewId(TModel_Department& department);

private:
    friend TmgrDepartment& SingleInstance<TmgrDepartment>();
    TmgrDepartment() = default;
};

}  // namespace tulma
