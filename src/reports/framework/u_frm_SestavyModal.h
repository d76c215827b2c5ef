// The report chooser "Sestavy ": lists the titles of a registry, shows the selected report's identifier
// and description, and answers which entry the user chose.
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TVELDReportManager;

class TfrmSestavyModal : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSestavyModal(const TVELDReportManager& reports, QWidget* parent = nullptr);
    ~TfrmSestavyModal() override;

    // Shows the chooser over reports and returns the index of the chosen entry on "Náhled", -1 on "Storno"
    // (and -1 when the list is empty).
    static int ChooseReport(const TVELDReportManager& reports);

    // Clears the list, fills it with the titles, selects the first entry and refreshes the details.
    void FillList();
    // Clears the identifier and the description and fills them for the selected entry when it is valid.
    void RefreshDetails();

private:
    const TVELDReportManager& reports_;
    QListWidget* lbReports_;
    QLabel* Label2_;
    QLineEdit* edReportNumber_;
    QPlainTextEdit* mmReportDescription_;
    QPushButton* btPreview_;
    QPushButton* btClose_;
};

// TfrmSestavyModal::ChooseReport.
int ChooseReport(const TVELDReportManager& reports);

}  // namespace tulma
