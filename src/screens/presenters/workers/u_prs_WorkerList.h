// The worker list window ("Seznam pracovníků"): the worker browser in one of the three orders, adding and
// changing workers through their card with retry, deleting after a question, and reloading on activation
// when the workers were changed elsewhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "screens/presenters/workers/u_prs_WorkerBrowser.h"

namespace tulma {

class TprsWorkerList : public TprsWorkerBrowser {
public:
    // Opens the card on a worker; true when the user confirmed (the card then wrote its fields).
    using TOpenWorkerCard = std::function<bool(TModel_Worker&)>;

    // The window's creation: the last-seen time for workers is now.
    TprsWorkerList();

    // The entries of cbOrderBy: "Příjmení a jméno", "Číslo pracovníka", "Organizační jednotka".
    static const std::vector<std::string>& OrderNames();
    int OrderIndex() const { return orderIndex_; }
    // Another order reloads keeping the selection.
    void ChooseOrder(int index);

    // "Nový (F5)": a new worker through the card with retry, stored by TmgrWorker::Insert; after every
    // confirmed attempt the list is reloaded selecting it. True when stored.
    bool Add(const TOpenWorkerCard& openCard);
    // "Změnit (F6)": a copy of the current worker through the card with retry, TmgrWorker::Update; on
    // success the workers are touched. Nothing without a current worker. True when stored.
    bool Change(const TOpenWorkerCard& openCard);
    // "Zrušit (F8)": with a current worker, the question (No as default), TmgrWorker::Delete, then a reload
    // without selection. True when deleted.
    bool Delete();
    // The question Delete asks for the current worker.
    std::string DeleteQuestion() const;

    // The window became active: reload keeping the selection when the workers were changed since.
    void Activate();
    // The filter the worker report is launched with (a copy).
    std::unique_ptr<TFilter_Worker> PrintFilter() const;

protected:
    int OrderMode() const override;
    void Listed() override;

private:
    int orderIndex_ = 0;
    TDateTime lastSeenWorkers_;
};

}  // namespace tulma
