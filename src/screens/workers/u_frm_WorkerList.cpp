// The worker list window.
#include "screens/workers/u_frm_WorkerList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "reports/framework/u_ReportLaunch.h"
#include "reports/printed/u_rp_pracovnici.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Widgets.h"
#include "screens/workers/u_frm_WorkerBrowserPanel.h"
#include "screens/workers/u_frm_WorkerForm.h"

namespace tulma {

// The presenter is a member while every widget is a child of the window, and the button handlers
// pass their work to the presenter.
TfrmWorkerList::TfrmWorkerList(QWidget* parent) : TDocumentWindow(parent) {
    setObjectName(QStringLiteral("frmWorkerList"));
    setWindowTitle(QStringLiteral("Seznam pracovníků"));
    resize(820, 560);
    auto* layout = new QVBoxLayout(this);
    panel_ = new TWorkerBrowserPanel(presenter_, true, this);
    layout->addWidget(panel_, 1);
    auto* cbOrderBy = new QComboBox(panel_);
    cbOrderBy->setObjectName(QStringLiteral("cbOrderBy"));
    cbOrderBy->addItems(QStrList(TprsWorkerList::OrderNames()));
    // Both inserts count from the end, so the caption and the list land side by side before the
    // last two items: with 5 items the caption goes to index 3, the count becomes 6, and the list
    // goes to index 4.
    panel_->TopRow()->insertWidget(panel_->TopRow()->count() - 2, Caption(panel_, "Řadit podle:"));
    panel_->TopRow()->insertWidget(panel_->TopRow()->count() - 2, cbOrderBy);

    auto* buttons = new QHBoxLayout;
    btWorkerAdd_ = NamedButton(this, "btWorkerAdd", "Nový (F&5)");
    btWorkerUpdate_ = NamedButton(this, "btWorkerUpdate", "Změnit (F&6)");
    btWorkerDelete_ = NamedButton(this, "btWorkerDelete", "Zrušit (F&8)");
    auto* btPrint = NamedButton(this, "btPrint", "&Tisk");
    auto* btClose = NamedButton(this, "btClose", "&Zavřít okno");
    for (auto* button : {btWorkerAdd_, btWorkerUpdate_, btWorkerDelete_}) buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(btPrint);
    buttons->addWidget(btClose);
    layout->addLayout(buttons);

    panel_->OnCurrentChanged = [this] { UpdateButtons(); };
    // activated fires only for a choice by the user, not for one set in code; the index must match
    // the order of OrderNames().
    connect(cbOrderBy, &QComboBox::activated, this, [this](int index) { presenter_.ChooseOrder(index); });
    // The presenter runs the card through this callback; false means the user cancelled and the
    // worker was left unchanged.
    connect(btWorkerAdd_, &QPushButton::clicked, this,
            [this] { presenter_.Add([this](TModel_Worker& worker) { return TfrmWorkerForm::Execute(this, worker); }); });
    connect(btWorkerUpdate_, &QPushButton::clicked, this, [this] {
        presenter_.Change([this](TModel_Worker& worker) { return TfrmWorkerForm::Execute(this, worker); });
    });
    connect(btWorkerDelete_, &QPushButton::clicked, this, [this] { presenter_.Delete(); });
    connect(btPrint, &QPushButton::clicked, this, [this] { Print(); });
    connect(btClose, &QPushButton::clicked, this, [this] { CloseWindow(); });
    panel_->Show();
}

// Changing and deleting need a current worker, so both buttons are off while Current() is null;
// adding does not depend on a row.
void TfrmWorkerList::UpdateButtons() {
    const bool current = presenter_.Current() != nullptr;
    btWorkerUpdate_->setEnabled(current);
    btWorkerDelete_->setEnabled(current);
}

void TfrmWorkerList::FormActivate() { presenter_.Activate(); }

// A key taken by the list buttons is accepted and stops here; the rest goes on to the base window.
void TfrmWorkerList::keyPressEvent(QKeyEvent* event) {
    if (PressListKey(*event, btWorkerAdd_, btWorkerUpdate_, btWorkerDelete_)) {
        event->accept();
        return;
    }
    TDocumentWindow::keyPressEvent(event);
}

TReportLaunchPoint TfrmWorkerList::PrintLaunchPoint() {
    TReportLaunchPoint point;
    point.OfferedIds = {"TUL-400-pra"};
    // The preset reads the filter when it is run, not when the launch point is built, so it
    // follows the list as it stands then.
    point.Presets.On<TqrpOptionsPracovnici>(
        [this](TqrpOptionsPracovnici& options) { options.WorkerFilter = presenter_.PrintFilter(); });
    return point;
}

void TfrmWorkerList::Print() { PrintLaunchPoint().Launch(); }

}  // namespace tulma
