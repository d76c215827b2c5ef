/*
 * Builds the common frame of the report options dialogs and runs the exchange between options and
 * controls. Execute is the fixed sequence load, show, store; descendants supply the two copying
 * steps and put their controls into the parameter group.
 */
#include "reports/framework/u_VELDReportOptionsDialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/u_ModalRunner.h"

namespace tulma {

TVELDReportOptionsDialog::TVELDReportOptionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Sestava"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    gbReportParams_ = new QGroupBox(QStringLiteral("Parametry sestavy"), this);
    gbReportParams_->setObjectName(QStringLiteral("gbReportParams"));

    pn_B_ = new QWidget(this);
    pn_B_->setObjectName(QStringLiteral("pn_B"));
    btOk_ = new QPushButton(QStringLiteral("&Zobrazit"), pn_B_);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    btCancel_ = new QPushButton(QStringLiteral("&Storno"), pn_B_);
    btCancel_->setObjectName(QStringLiteral("btCancel"));
    auto* buttons = new QHBoxLayout(pn_B_);
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives spare height to the parameter group, so the button panel keeps its own
    // height.
    layout->addWidget(gbReportParams_, 1);
    layout->addWidget(pn_B_);

    connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

TVELDReportOptionsDialog::~TVELDReportOptionsDialog() = default;

// StoreOptions runs only after acceptance, so Storno, Escape or closing the window skips the
// copying back and the caller gets false.
bool TVELDReportOptionsDialog::Execute(TVELDReportOptions& options) {
    LoadOptions(options);
    if (RunModalDialog(*this) != QDialog::Accepted) return false;
    StoreOptions(options);
    return true;
}

}  // namespace tulma
