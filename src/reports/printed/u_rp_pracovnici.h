// "Seznam pracovníků" (TUL-400-pra): the workers of a filter in a chosen order; its options (the worker
// filter and order), its options dialog and its report object.
#pragma once

#include <memory>

#include "managers/u_mgr_Worker.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

namespace tulma {

class TqrpOptionsPracovnici : public TVELDReportOptions {
public:
    TqrpOptionsPracovnici() : WorkerFilter(std::make_unique<TFilter_Worker>()) {}
    std::unique_ptr<TFilter_Worker> WorkerFilter;
    int OrderBy = 0;
};

// Caption "Sestava - Seznam pracovníků": btFilter (worker filter dialog), mmFilter, cbOrderBy offering the
// orders 1, 0, 2, chbCountPages.
class TdlgReportOptionsPracovnici : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsPracovnici(QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TqrpOptionsPracovnici* options_ = nullptr;
};

std::unique_ptr<TVELDReport> CreatePracovniciReport();

}  // namespace tulma
