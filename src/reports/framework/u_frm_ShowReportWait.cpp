#include "reports/framework/u_frm_ShowReportWait.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_VELDReport.h"

namespace tulma {

TfrmShowReportWait::TfrmShowReportWait(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Probíhá příprava tisku"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    lbWait_ = new QLabel(QStringLiteral("Čekejte prosím..."), this);
    lbWait_->setObjectName(QStringLiteral("lbWait"));
    lbWait_->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbWait_);
    resize(300, 80);

    tmClose_ = new QTimer(this);
    tmClose_->setObjectName(QStringLiteral("tmClose"));
    tmClose_->setInterval(100);
    tmClose_->setSingleShot(true);
    connect(tmClose_, &QTimer::timeout, this, [this] {
        tmClose_->stop();
        accept();
    });
}

TfrmShowReportWait::~TfrmShowReportWait() = default;

void TfrmShowReportWait::SetReport(TVELDReport* report, TVELDReportOptions* options) {
    report_ = report;
    options_ = options;
}

void TfrmShowReportWait::ShowAndExecute() {
    error_ = nullptr;
    RunModalDialog(*this);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void TfrmShowReportWait::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Activation does not reach every platform (the offscreen one in particular); a queued call once the
    // window is shown stands in for it. The run-once flag keeps the two from running the report twice.
    QTimer::singleShot(0, this, [this] { Activated(); });
}

void TfrmShowReportWait::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Activated();
}

void TfrmShowReportWait::Activated() {
    if (running_ || !isVisible()) return;
    if (report_ != nullptr && options_ != nullptr && !hasRun_) {
        hasRun_ = true;
        running_ = true;
        try {
            report_->Execute(*options_);
        } catch (...) {
            // An error cannot travel through the event loop; it is handed to ShowAndExecute's caller.
            error_ = std::current_exception();
            running_ = false;
            reject();
            return;
        }
        running_ = false;
    }
    tmClose_->start();
}

}  // namespace tulma
