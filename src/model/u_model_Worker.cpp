/*
 * Keeps a worker's plain fields together with a department the worker owns, copies both on
 * assignment and lists them as named values.
 */
#include "model/u_model_Worker.h"

#include "foundation/u_NumberFormats.h"

namespace tulma {

void TModel_Worker::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Worker*>(&source);
    // For a source of another type only the base class's Assign has run, and the worker's own
    // fields and department stay as they were.
    if (s == nullptr) return;
    FirstName = s->FirstName;
    LastName = s->LastName;
    External = s->External;
    Foreman = s->Foreman;
    Valid = s->Valid;
    Number = s->Number;
    department_ = CopyOwned(s->department_.get());
}

std::string TModel_Worker::CombinedName() const { return LastName + " " + FirstName; }

std::string TModel_Worker::ToString() const { return (Valid ? "" : "#") + CombinedName(); }

TValueList TModel_Worker::GetProperties() const {
    TValueList list;
    list.AddText("WorkerNumber", FormatWorkerNo(Number));
    list.AddText("WorkerFirstname", FirstName);
    list.AddText("WorkerLastname", LastName);
    list.AddText("WorkerCombinedName", CombinedName());
    list.Append(PropertiesOf(department_.get()));
    list.AddBoolean("WorkerExternal", External);
    list.AddBoolean("WorkerForeman", Foreman);
    list.AddBoolean("WorkerValid", Valid);
    return list;
}

void TModel_Worker::SetDepartment(std::unique_ptr<TModel_Department> department) { department_ = std::move(department); }

// Returns a default worker (Valid, number 0, no department) and takes over nothing from this one.
std::unique_ptr<TModel> TModel_Worker::NewInstance() const { return std::make_unique<TModel_Worker>(); }

}  // namespace tulma
