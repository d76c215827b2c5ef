// The worker selection dialog ("Výběr pracovníka") through which other screens pick a worker: the worker
// list in surname order narrowed by department, the two searches, and the chosen worker handed back.
//
// Use: TprsWorkerSelection selection; selection.Show(); bind the grid to selection.List(); on "&Vybrat"
// take selection.Chosen().
#pragma once

#include <memory>

#include "screens/presenters/workers/u_prs_WorkerBrowser.h"

namespace tulma {

class TprsWorkerSelection : public TprsWorkerBrowser {
public:
    // "&Vybrat" is enabled only while the list is not empty.
    bool OkEnabled() { return !List().IsEmpty(); }
    // Confirmed: a new copy of the current worker (owned by the caller), or none without one.
    std::unique_ptr<TModel_Worker> Chosen() const { return CopyOwned(Current()); }
};

}  // namespace tulma
