// "Karta pracovníka" (TUL-110-kpr): what a worker holds and has drawn — the worker, the short-term and
// long-term loans and the issues to consumption as parts of one composite report; options, dialog, report.
#pragma once

#include <memory>

#include "foundation/u_DateTime.h"
#include "model/u_model_Worker.h"
#include "reports/data/u_rd_VoucherSets.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace tulma {

class TDateEntry;

// What a worker card is asked, printed or as a spreadsheet: Worker (owned, none); OnlyNotReturned: only
// loans not yet back (else also those back within the last year); IncludeUsages since UsagesSince (the
// first day of this month).
class TqrpOptionsWorkerCard : public TVELDReportOptions {
public:
    TqrpOptionsWorkerCard();
    std::unique_ptr<TModel_Worker> Worker;
    bool OnlyNotReturned = true;
    bool IncludeUsages = true;
    TDateTime UsagesSince;

    // The worker card data sets' selection as of now; the worker must be set.
    TWorkerCardSelection Selection() const;
};

// The printed card also knows its launching screen, Owner (not owned).
class TqrpOptionsKartaPracovnika : public TqrpOptionsWorkerCard {
public:
    QWidget* Owner = nullptr;
};

// Caption "Sestava - Karta pracovníka": gbWorker with edWorkerNumber and btSelectWorker, pnWorkerDetail,
// chbNotReturned, chbUsages with "od:" edUsagesSince (shown while ticked), chbCountPages; "Zobrazit" only
// with a worker. A number without worker turns the field the warning colour and clears the worker.
class TdlgReportOptionsKartaPracovnika : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsKartaPracovnika(QWidget* parent = nullptr);

    QLineEdit* edWorkerNumber() const { return edWorkerNumber_; }
    QLabel* pnWorkerDetail() const { return pnWorkerDetail_; }
    QCheckBox* chbUsages() const { return chbUsages_; }
    TDateEntry* edUsagesSince() const { return edUsagesSince_; }
    // Looks the typed number up and makes the result (worker or none) the options' worker.
    void WorkerNumberEntered();

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TestButtons();
    void ShowWorker();
    void SetWarning(bool warning);

    TqrpOptionsKartaPracovnika* options_ = nullptr;
    QLineEdit* edWorkerNumber_;
    QLabel* pnWorkerDetail_;
    QCheckBox* chbNotReturned_;
    QCheckBox* chbUsages_;
    QLabel* lblUsagesSince_;
    TDateEntry* edUsagesSince_;
};

// Execute raises EVELDException "Není vybrán pracovník" without a worker.
std::unique_ptr<TVELDReport> CreateKartaPracovnikaReport();

}  // namespace tulma
