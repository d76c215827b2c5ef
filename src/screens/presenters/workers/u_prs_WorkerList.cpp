// The worker list window.
#include "screens/presenters/workers/u_prs_WorkerList.h"

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "screens/presenters/common/u_WindowsSyncer.h"

namespace tulma {

namespace {

// The order modes in the order of OrderNames.
constexpr int kOrderModes[] = {1, 0, 2};

// Stores a new worker; a refused one gets back the Id -1 and the number it had (0 lets the system number it),
// so the card opens again as the user left it.
void InsertNewWorker(TModel_Worker& worker) {
    const int32_t number = worker.Number;
    try {
        TmgrWorker::Instance().Insert(worker);
    } catch (...) {
        worker.Id = -1;
        worker.Number = number;
        throw;
    }
}

}  // namespace

TprsWorkerList::TprsWorkerList() : lastSeenWorkers_(dmCommon().CurrentDateTime()) {}

const std::vector<std::string>& TprsWorkerList::OrderNames() {
    static const std::vector<std::string> names = {"Příjmení a jméno", "Číslo pracovníka", "Organizační jednotka"};
    return names;
}

int TprsWorkerList::OrderMode() const { return kOrderModes[orderIndex_]; }

void TprsWorkerList::Listed() { lastSeenWorkers_ = dmCommon().CurrentDateTime(); }

void TprsWorkerList::ChooseOrder(int index) {
    orderIndex_ = index >= 0 && index < 3 ? index : 0;
    List().ReloadKeepingSelection();
}

bool TprsWorkerList::Add(const TOpenWorkerCard& openCard) {
    TModel_Worker worker;
    TCardSteps steps;
    steps.Prepare = [&worker] { worker.Id = -1; };
    steps.OpenCard = [&] { return openCard(worker); };
    steps.Store = [&worker] { InsertNewWorker(worker); };
    steps.Reload = [this, &worker] { List().Reload(worker.Id); };
    return AddOrChangeWithRetry(steps);
}

bool TprsWorkerList::Change(const TOpenWorkerCard& openCard) {
    if (Current() == nullptr) return false;
    std::unique_ptr<TModel_Worker> worker = CopyOwned(Current());
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(*worker); };
    steps.Store = [&worker] { TmgrWorker::Instance().Update(*worker); };
    steps.OnSuccess = [this] {
        GetWindowsSyncer().Touch(TSyncCategory::Workers);
        lastSeenWorkers_ = dmCommon().CurrentDateTime();
    };
    steps.Reload = [this, &worker] { List().Reload(worker->Id); };
    return AddOrChangeWithRetry(steps);
}

std::string TprsWorkerList::DeleteQuestion() const {
    if (Current() == nullptr) return {};
    return "Opravdu chcete zrušit pracovníka č.: " + FormatWorkerNo(Current()->Number) + " - \"" +
           Current()->CombinedName() + "\" ?";
}

bool TprsWorkerList::Delete() {
    if (Current() == nullptr) return false;
    std::unique_ptr<TModel_Worker> worker = CopyOwned(Current());
    return DeleteAfterQuestion(
        DeleteQuestion(), [&worker] { TmgrWorker::Instance().Delete(*worker); }, [this] { List().Reload(-1); });
}

void TprsWorkerList::Activate() {
    if (GetWindowsSyncer().HasChanged(TSyncCategory::Workers, lastSeenWorkers_)) List().ReloadKeepingSelection();
}

std::unique_ptr<TFilter_Worker> TprsWorkerList::PrintFilter() const {
    // The window narrows its list by department only; the copy carries that and the validity.
    auto copy = std::make_unique<TFilter_Worker>();
    copy->Validity = Filter().Validity;
    copy->DepartmentId = Filter().DepartmentId;
    return copy;
}

}  // namespace tulma
