// The modal progress dialog long operations (loading, backup, exports) run under: it starts its action
// once it is painted, shows what the action reports through the progress broker and offers a Stop button.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace tulma {

class TProgressDialog : public QDialog {
    Q_OBJECT
public:
    explicit TProgressDialog(QWidget* parent = nullptr);
    ~TProgressDialog() override;

    void SetCaption(const std::string& text);
    void SetText(const std::string& text);
    void SetMax(int max);
    void SetPosition(int position);
    // The work to run, once, 250 ms after the dialog has been activated.
    void SetAction(std::function<void()> action);
    // Called by "Stop"; the dialog never stops its action by itself.
    std::function<void()> OnStop;

    // Shows the dialog modally and returns after the action: Accepted when it returned normally; when it
    // raised, the dialog closes with Rejected and the error is raised again here.
    int ExecuteAction();

    QTimer* tmAkce() const { return tmAkce_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void RunAction();

    QLabel* lbText_;
    QProgressBar* pbProgress_;
    QPushButton* btStop_;
    QTimer* tmAkce_;
    std::function<void()> action_;
    bool started_ = false;
    std::exception_ptr error_;
};

// Runs action under a new progress dialog with caption and text, its progress taken from whatever the
// broker hears from source, and stop as the Stop handler. Registers the dialog with the progress broker,
// installs the broker's pending-messages hook so the dialog repaints during the action, and unregisters
// afterwards in every case. An error of the action is raised again after the dialog has closed.
void RunWithProgress(const void* source, const std::string& caption, const std::string& text,
                     std::function<void()> action, std::function<void()> stop = {});

// Lets the broker process pending window messages after each notification (QCoreApplication::processEvents).
void InstallProgressMessagePump();

}  // namespace tulma
