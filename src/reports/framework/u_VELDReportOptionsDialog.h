// The base of every report's options dialog: caption "Sestava", the buttons "Zobrazit" and "Storno" on a
// bottom panel and the group "Parametry sestavy" in which each descendant places its own controls.
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "reports/framework/u_VELDReportOptions.h"

class QGroupBox;
class QPushButton;
class QWidget;

namespace tulma {

class TVELDReportOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TVELDReportOptionsDialog(QWidget* parent = nullptr);
    ~TVELDReportOptionsDialog() override;

    // Copies options into the controls, shows the dialog modally and, on "Zobrazit", copies the controls
    // back and returns true; on "Storno" returns false and leaves options as they were.
    virtual bool Execute(TVELDReportOptions& options);

    QPushButton* btOk() const { return btOk_; }
    QPushButton* btCancel() const { return btCancel_; }
    QGroupBox* gbReportParams() const { return gbReportParams_; }

protected:
    // Fill the controls from options (kept by the dialog until it closes) ...
    virtual void LoadOptions(TVELDReportOptions& options) = 0;
    // ... and copy the controls into options after "Zobrazit".
    virtual void StoreOptions(TVELDReportOptions& options) = 0;

private:
    QWidget* pn_B_;
    QPushButton* btOk_;
    QPushButton* btCancel_;
    QGroupBox* gbReportParams_;
};

// The class of a report's options dialog: creates a new dialog for one use.
using TReportDialogClass = std::function<std::unique_ptr<TVELDReportOptionsDialog>()>;

template <class T>
TReportDialogClass DialogClassOf() {
    return [] { return std::unique_ptr<TVELDReportOptionsDialog>(std::make_unique<T>()); };
}

}  // namespace tulma
