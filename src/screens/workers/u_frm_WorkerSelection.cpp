// The worker selection dialog.
#include "screens/workers/u_frm_WorkerSelection.h"

#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/workers/u_frm_WorkerBrowserPanel.h"

namespace tulma {

TfrmWorkerSelection::TfrmWorkerSelection(QWidget* parent, int32_t startNumber) : QDialog(parent) {
    setObjectName(QStringLiteral("frmWorkerSelection"));
    setWindowTitle(QStringLiteral("Výběr pracovníka"));
    resize(720, 520);
    auto* layout = new QVBoxLayout(this);
    panel_ = new TWorkerBrowserPanel(presenter_, false, this);
    layout->addWidget(panel_, 1);
    TDialogButtons buttons = AddDialogButtons(*this, *layout, "&Vybrat", "Použít vybraného pracovníka");
    btOk_ = buttons.Ok;
    panel_->OnCurrentChanged = [this] { btOk_->setEnabled(presenter_.OkEnabled()); };
    // A double click goes through the OK button, so it takes the same path as pressing it and does
    // nothing while no choice is allowed.
    panel_->Grid()->OnDoubleClick = [this] {
        if (btOk_->isEnabled()) btOk_->click();
    };
    panel_->Show();
    if (startNumber > 0) panel_->StartAt(startNumber);
    // Set once more by hand, so that the button is right even if opening the list reported no
    // change of the current row.
    btOk_->setEnabled(presenter_.OkEnabled());
}

// The dialog and its presenter end with this call, so the chosen worker is handed out as an object
// the caller owns.
std::unique_ptr<TModel_Worker> TfrmWorkerSelection::Execute(QWidget* parent, int32_t startNumber) {
    TfrmWorkerSelection dialog(parent, startNumber);
    if (!ExecuteDialog(dialog)) return nullptr;
    return dialog.presenter_.Chosen();
}

}  // namespace tulma
