// TModel_Worker: a worker who draws material from the tool crib, with the department it owns (mdWorker).
#pragma once

#include "model/u_model_Department.h"

namespace tulma {

class TModel_Worker : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies the six plain fields and replaces Department by a copy of the source's department (or none).
    void Assign(const TObjectEx& source) override;
    // "last first", preceded by "#" when the worker is not Valid.
    std::string ToString() const override;
    // "WorkerNumber" (four-digit form), "WorkerFirstname", "WorkerLastname", "WorkerCombinedName", the
    // department's keys when there is a department, then "WorkerExternal", "WorkerForeman", "WorkerValid"
    // (booleans). The prefixed list stays empty.
    TValueList GetProperties() const override;

    // "last first".
    std::string CombinedName() const;

    const TModel_Department* Department() const { return department_.get(); }
    TModel_Department* Department() { return department_.get(); }
    // Frees the department held before and takes department (which may be none).
    void SetDepartment(std::unique_ptr<TModel_Department> department);

    std::string FirstName;
    std::string LastName;
    bool External = false;
    bool Foreman = false;
    // The worker may draw from the tool crib.
    bool Valid = true;
    // Personal number; 0 or less = not yet numbered.
    int32_t Number = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_Department> department_;
};

}  // namespace tulma
