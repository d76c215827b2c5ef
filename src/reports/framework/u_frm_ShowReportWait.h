// The wait window "Probíhá příprava tisku": shown while a report prepares its data; it runs the report
// once, as soon as it is up, and closes itself 100 ms after the report has returned.
#pragma once

#include <QDialog>
#include <exception>

class QLabel;
class QTimer;

namespace tulma {

class TVELDReport;
class TVELDReportOptions;

class TfrmShowReportWait : public QDialog {
    Q_OBJECT
public:
    explicit TfrmShowReportWait(QWidget* parent = nullptr);
    ~TfrmShowReportWait() override;

    // The report to run and its options (neither owned).
    void SetReport(TVELDReport* report, TVELDReportOptions* options);
    // Shows the window modally; the report runs once when the window is up. When the report raised, the
    // window closes at once and the error is raised again here.
    void ShowAndExecute();

    bool HasRun() const { return hasRun_; }
    QTimer* tmClose() const { return tmClose_; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Runs the report the first time the window is activated; later activations only close it.
    void Activated();

    QLabel* lbWait_;
    QTimer* tmClose_;
    TVELDReport* report_ = nullptr;
    TVELDReportOptions* options_ = nullptr;
    bool hasRun_ = false;
    bool running_ = false;
    std::exception_ptr error_;
};

}  // namespace tulma
