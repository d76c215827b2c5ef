// "Úložná místa" (TUL-300-ulm): the storage places of a filter with their descriptions; its options (the
// storage place filter), its options dialog (the storage place name condition) and its report object.
#pragma once

#include <memory>

#include "managers/u_mgr_StoragePlace.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

namespace tulma {

class TStoragePlaceNameControls;

class TqrpOptionsUloznaMista : public TVELDReportOptions {
public:
    TqrpOptionsUloznaMista() : StoragePlaceFilter(std::make_unique<TFilter_StoragePlace>()) {}
    std::unique_ptr<TFilter_StoragePlace> StoragePlaceFilter;
};

// Caption "Sestava - Úložná místa": the storage place name condition and chbCountPages.
class TdlgReportOptionsUloznaMista : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsUloznaMista(QWidget* parent = nullptr);
    TStoragePlaceNameControls& NameControls() const { return *name_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TStoragePlaceNameControls* name_;
};

std::unique_ptr<TVELDReport> CreateUloznaMistaReport();

}  // namespace tulma
