// The options dialog of "Excel - Karta pracovníka": the worker by number or from the worker selection,
// with its details shown, only loans not yet back, and issues to consumption since a date.
#pragma once

#include <memory>

#include "model/u_model_Worker.h"
#include "reports/framework/u_VELDReportOptionsDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tulma {

class TDateEntry;

class TdlgReportOptionsXLSKartaPracovnika : public TVELDReportOptionsDialog {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSKartaPracovnika(QWidget* parent = nullptr);
    ~TdlgReportOptionsXLSKartaPracovnika() override;

    QLineEdit* edWorkerNumber() const { return edWorkerNumber_; }
    QPushButton* btSelectWorker() const { return btSelectWorker_; }
    QWidget* pnWorkerDetail() const { return pnWorkerDetail_; }
    QCheckBox* chbNotReturned() const { return chbNotReturned_; }
    QCheckBox* chbUsages() const { return chbUsages_; }
    TDateEntry* edUsagesSince() const { return edUsagesSince_; }
    QCheckBox* chbCountPages() const { return chbCountPages_; }
    // The worker the dialog holds, or none.
    const TModel_Worker* Worker() const { return worker_.get(); }
    // Whether the number field shows the warning colour (no worker has the number typed).
    bool NumberWarned() const { return numberWarned_; }

    // Looks up the worker with the number typed (Enter, or leaving the field): none when there is none,
    // and the field turns the warning colour.
    void LookUpWorkerNumber();

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SelectWorker();
    void SetWorker(std::unique_ptr<TModel_Worker> worker);
    void ShowWorker();
    void SetNumberWarned(bool warned);
    // "Zobrazit" only with a worker; "od:" follows the usages box.
    void TestButtons();

    std::unique_ptr<TModel_Worker> worker_;
    bool numberWarned_ = false;
    QGroupBox* gbWorker_;
    QLineEdit* edWorkerNumber_;
    QPushButton* btSelectWorker_;
    QWidget* pnWorkerDetail_;
    QLabel* lblWorkerCombinedName_;
    QLabel* lblDepartmentAbbr_;
    QLabel* lblDepartmentName_;
    QCheckBox* chbWorkerForeman_;
    QCheckBox* chbWorkerExternal_;
    QCheckBox* chbNotReturned_;
    QCheckBox* chbUsages_;
    QLabel* lblUsagesSince_;
    TDateEntry* edUsagesSince_;
    QCheckBox* chbCountPages_;
};

}  // namespace tulma
