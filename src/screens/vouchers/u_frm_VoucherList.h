// TfrmVoucherList ("Seznam dokladů"): the document window in which the vouchers of one year are browsed by
// kind, filtered, searched, opened in their detail dialogs and printed.
#pragma once

#include "screens/kit/u_DocumentWindow.h"
#include <array>
#include <memory>

#include "screens/presenters/vouchers/u_prs_VoucherList.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tulma {

class TDBGrid;
class TUpDown_Rok;

class TfrmVoucherList : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmVoucherList(QWidget* parent = nullptr);
    ~TfrmVoucherList() override;

    TVoucherListPresenter& Presenter() { return *presenter_; }
    TUpDown_Rok* udFilterYear() const { return udFilterYear_; }
    TDBGrid* Grid(TVoucherListPage page) const { return pages_.at(page).Grid; }

    // What the window does when it becomes active: reload when vouchers or workers changed elsewhere.
    void FormActivate() override;
    // The buttons' handlers, also for the main window's keys and for tests.
    void btFilterClick();
    void btFilterClearClick();
    void btFindNumberClick();
    void btPrintClick();
    void OpenDetail(TVoucherListPage page);
    void SelectPage(TVoucherListPage page);

protected:
    void showEvent(QShowEvent* event) override;

private:
    struct TPageWidgets {
        TDBGrid* Grid = nullptr;
        QWidget* Detail = nullptr;
        QPushButton* DetailButton = nullptr;
    };
    void BuildPage(TVoucherListPage page);
    // Shows what the presenter holds: the filter text and every page whose listing changed.
    void Refresh();
    void RefreshPage(TVoucherListPage page);
    void ShowDetail(TVoucherListPage page);

    std::unique_ptr<TVoucherListPresenter> presenter_;
    QLineEdit* edFindNumber_;
    QComboBox* cbToolCrib_;
    QLineEdit* edFilterYear_;
    TUpDown_Rok* udFilterYear_;
    QComboBox* cbOrderBy_;
    QPlainTextEdit* mmVoucherFilter_;
    QTabWidget* pcVouchers_;
    std::array<TPageWidgets, kVoucherListPageCount> pages_;
    bool shown_ = false;
    bool changingPage_ = false;
};

}  // namespace tulma
