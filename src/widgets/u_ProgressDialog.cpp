/*
 * Runs one long action inside the modal loop of a dialog. RunWithProgress ties the dialog to the
 * progress broker under a source pointer and calls ExecuteAction; showing or activating the dialog
 * starts a single-shot timer, whose timeout runs the action in the dialog's own thread. Reports
 * reach the label and bar through the broker's callbacks, and the events pumped between them let
 * the dialog repaint and take a click on Stop. The end of the action closes the dialog, while an
 * exception waits in error_ until the modal loop has returned.
 */
#include "widgets/u_ProgressDialog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/u_ProgressBroker.h"
#include "widgets/u_ModalRunner.h"

namespace tulma {

TProgressDialog::TProgressDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Titulek dialogu"));
    // CustomizeWindowHint with the title hint alone leaves the close button and system menu out of
    // the title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    lbText_ = new QLabel(QStringLiteral("Zvolený komentář průběhu ..."), this);
    lbText_->setObjectName(QStringLiteral("lbText"));
    pbProgress_ = new QProgressBar(this);
    pbProgress_->setObjectName(QStringLiteral("pbProgress"));
    pbProgress_->setRange(0, 100);
    pbProgress_->setValue(0);
    pbProgress_->setTextVisible(false);
    btStop_ = new QPushButton(QStringLiteral("Stop"), this);
    btStop_->setObjectName(QStringLiteral("btStop"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbText_);
    layout->addWidget(pbProgress_);
    layout->addWidget(btStop_, 0, Qt::AlignHCenter);
    resize(400, 120);

    tmAkce_ = new QTimer(this);
    tmAkce_->setObjectName(QStringLiteral("tmAkce"));
    tmAkce_->setInterval(250);
    tmAkce_->setSingleShot(true);
    connect(tmAkce_, &QTimer::timeout, this, [this] { RunAction(); });
    connect(btStop_, &QPushButton::clicked, this, [this] {
        if (OnStop) OnStop();
    });
}

TProgressDialog::~TProgressDialog() = default;

void TProgressDialog::SetCaption(const std::string& text) { setWindowTitle(QString::fromStdString(text)); }
void TProgressDialog::SetText(const std::string& text) { lbText_->setText(QString::fromStdString(text)); }
void TProgressDialog::SetMax(int max) { pbProgress_->setMaximum(max); }
void TProgressDialog::SetPosition(int position) { pbProgress_->setValue(position); }
void TProgressDialog::SetAction(std::function<void()> action) { action_ = std::move(action); }

int TProgressDialog::ExecuteAction() {
    error_ = nullptr;
    const int result = RunModalDialog(*this);
    // The exchange empties error_ before the throw, so the dialog does not hold on to the
    // exception after handing it over.
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return result;
}

void TProgressDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // As the wait window: the platform may not report activation, so being shown counts as activated.
    if (!started_) tmAkce_->start();
}

void TProgressDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The timer is usually running from showEvent by now; without the isActive test an activation
    // would restart its 250 ms.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !started_ && !tmAkce_->isActive())
        tmAkce_->start();
}

void TProgressDialog::RunAction() {
    tmAkce_->stop();
    // The action pumps window messages while it reports progress; a re-activation then must not run it again.
    if (started_) return;
    // Set before the action and never reset: one dialog runs its action once, even if it is
    // executed again.
    started_ = true;
    try {
        if (action_) action_();
    } catch (...) {
        // Kept rather than let through, because Qt's event loop does not support exceptions
        // leaving a slot.
        error_ = std::current_exception();
        reject();
        return;
    }
    accept();
}

void InstallProgressMessagePump() {
    GetProgressBroker().SetProcessMessages([] { QCoreApplication::processEvents(); });
}

void RunWithProgress(const void* source, const std::string& caption, const std::string& text,
                     std::function<void()> action, std::function<void()> stop) {
    InstallProgressMessagePump();
    TProgressDialog dialog;
    auto& broker = GetProgressBroker();
    broker.Register(
        source, [&dialog](const std::string& t) { dialog.SetText(t); }, [&dialog](int p) { dialog.SetPosition(p); },
        [&dialog](int m) { dialog.SetMax(m); });
    // Declared after dialog and so destroyed before it: the broker drops the callbacks, which
    // refer to dialog, while it still exists, also when ExecuteAction throws.
    struct TUnregister {
        const void* Source;
        ~TUnregister() { GetProgressBroker().Unregister(Source); }
    } unregister{source};
    dialog.SetCaption(caption);
    dialog.SetText(text);
    dialog.OnStop = std::move(stop);
    dialog.SetAction(std::move(action));
    dialog.ExecuteAction();
}

}  // namespace tulma
