/*
 * Lets the user pick one report from a registry and hands back its row number. The list is filled
 * from the registry's titles, and the selected row then serves as the index for fetching that
 * report's details, so both calls must use the same order. Selecting a row refreshes the details
 * through a signal; accepting or rejecting ends the modal run, after which the row is read.
 */
#include "reports/framework/u_frm_SestavyModal.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_VELDReport.h"

namespace tulma {

// Keeps only a reference to the registry, which must therefore outlive the window.
TfrmSestavyModal::TfrmSestavyModal(const TVELDReportManager& reports, QWidget* parent)
    : QDialog(parent), reports_(reports) {
    setWindowTitle(QStringLiteral("Sestavy "));
    setFixedSize(450, 450);

    lbReports_ = new QListWidget(this);
    lbReports_->setObjectName(QStringLiteral("lbReports"));
    Label2_ = new QLabel(QStringLiteral("Sestava číslo:"), this);
    Label2_->setObjectName(QStringLiteral("Label2"));
    edReportNumber_ = new QLineEdit(this);
    edReportNumber_->setObjectName(QStringLiteral("edReportNumber"));
    edReportNumber_->setReadOnly(true);
    mmReportDescription_ = new QPlainTextEdit(this);
    mmReportDescription_->setObjectName(QStringLiteral("mmReportDescription"));
    mmReportDescription_->setReadOnly(true);
    btPreview_ = new QPushButton(QStringLiteral("&Náhled"), this);
    btPreview_->setObjectName(QStringLiteral("btPreview"));
    btPreview_->setDefault(true);
    btClose_ = new QPushButton(QStringLiteral("&Storno"), this);
    btClose_->setObjectName(QStringLiteral("btClose"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lbReports_, 0, 0, 1, 2);
    layout->addWidget(Label2_, 1, 0);
    layout->addWidget(edReportNumber_, 1, 1);
    layout->addWidget(mmReportDescription_, 2, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btPreview_);
    buttons->addWidget(btClose_);
    layout->addLayout(buttons, 3, 0, 1, 2);
    layout->setRowStretch(0, 3);
    layout->setRowStretch(2, 1);

    connect(lbReports_, &QListWidget::currentRowChanged, this, [this] { RefreshDetails(); });
    // Activating a row in the list ends the dialog with the same result as the preview button.
    connect(lbReports_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(btPreview_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btClose_, &QPushButton::clicked, this, &QDialog::reject);
    // Comes last because filling writes to the detail fields and relies on the row signal being
    // connected.
    FillList();
}

TfrmSestavyModal::~TfrmSestavyModal() = default;

void TfrmSestavyModal::FillList() {
    lbReports_->clear();
    std::vector<std::string> titles;
    reports_.GetTitles(titles);
    for (const auto& title : titles) lbReports_->addItem(QString::fromStdString(title));
    if (lbReports_->count() > 0) lbReports_->setCurrentRow(0);
    // Needed for an empty list, where no row gets selected and so no signal would refresh the
    // details.
    RefreshDetails();
}

void TfrmSestavyModal::RefreshDetails() {
    edReportNumber_->clear();
    mmReportDescription_->clear();
    // With nothing selected the row is -1; a null report leaves both fields blank, as they were
    // cleared first.
    const TVELDReport* report = reports_.GetReport(lbReports_->currentRow());
    if (report == nullptr) return;
    edReportNumber_->setText(QString::fromStdString(report->ReportId));
    QStringList lines;
    for (const auto& line : report->Description) lines << QString::fromStdString(line);
    // Joining puts breaks only between lines: "a" and "b" become two lines with no empty third.
    mmReportDescription_->setPlainText(lines.join(QLatin1Char('\n')));
}

int TfrmSestavyModal::ChooseReport(const TVELDReportManager& reports) {
    TfrmSestavyModal chooser(reports);
    if (RunModalDialog(chooser) != QDialog::Accepted) return -1;
    // Accepting an empty list also yields -1, since it has no current row.
    return chooser.lbReports_->currentRow();
}

int ChooseReport(const TVELDReportManager& reports) { return TfrmSestavyModal::ChooseReport(reports); }

}  // namespace tulma
