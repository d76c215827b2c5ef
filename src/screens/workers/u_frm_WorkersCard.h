// TfrmWorkersCard ("Karta vybavení pracovníka"): the document window showing what one worker holds and has
// drawn (short-term loans, long-term loans, issues to consumption), from which material is returned.
#pragma once

#include "screens/kit/u_DocumentWindow.h"
#include <array>
#include <memory>

#include "screens/presenters/workers/u_prs_WorkersCard.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace tulma {

class TBusyCursor;
class TDBGrid;

class TfrmWorkersCard : public TDocumentWindow, private TWorkersCardActions {
    Q_OBJECT
public:
    explicit TfrmWorkersCard(QWidget* parent = nullptr);
    ~TfrmWorkersCard() override;

    TWorkersCardPresenter& Presenter() { return *presenter_; }
    TDBGrid* Grid(TWorkersCardPage page) const { return pages_.at(page).Grid; }

    // Reload when vouchers or workers changed elsewhere since the window last looked.
    void FormActivate() override;
    // The worker lookup of edWorkerNumber (Enter or leaving it).
    void edWorkerNumberExit();
    void btSelectWorkerClick();
    void btReturnClick(TWorkersCardPage page);
    void btPrintClick();
    void SelectPage(TWorkersCardPage page);
    // The page made current with the row of the voucher with that number selected (when the page lists it).
    void ShowVoucher(TWorkersCardPage page, int32_t number);
    // The worker with that number looked up as if typed into edWorkerNumber, then ShowVoucher.
    void ShowWorkerVoucher(const std::string& workerNumber, TWorkersCardPage page, int32_t number);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TPageWidgets {
        TDBGrid* Grid = nullptr;
        QComboBox* LoanState = nullptr;
        QWidget* Article = nullptr;
        QWidget* Piece = nullptr;
        QWidget* Voucher = nullptr;
        QWidget* Note = nullptr;
        unsigned BoundGeneration = 0;  // the presenter's filling the grid shows
    };
    void BuildPage(TWorkersCardPage page);
    void ShowWorker();
    void Refresh();
    void RefreshPage(TWorkersCardPage page);
    void ShowDetail(TWorkersCardPage page);

    // TWorkersCardActions
    bool ExecuteLoanReturn(TModel_ReturnVoucher& returnVoucher, const TModel_LoanVoucher& loan, bool& discard,
                           int32_t& discardSubtypeId, std::string& discardReason,
                           const std::function<void()>& post) override;
    bool ExecuteUsageReturn(TModel_ReturnVoucher& returnVoucher, const TModel_UsageVoucher& usage,
                            const std::function<void()>& post) override;
    void SetBusy(bool busy) override;

    std::unique_ptr<TWorkersCardPresenter> presenter_;
    QLineEdit* edWorkerNumber_;
    QWidget* pnWorkerDetail_;
    QTabWidget* pcVouchers_;
    std::array<TPageWidgets, kWorkersCardPageCount> pages_;
    std::unique_ptr<TBusyCursor> busy_;
    bool shown_ = false;
    bool changingPage_ = false;
};

}  // namespace tulma
