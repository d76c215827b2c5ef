/*
 * Builds the option controls of a report dialog on request and moves the common values to and from
 * the options. Each Add method creates its controls as new rows of params_ and keeps pointers that
 * are null until then, so the rows stand in the order of the calls. The load, store, refresh and
 * order methods test those pointers and pass over a control the dialog lacks, while the tool crib
 * pair needs AddToolCribChoice to have run. The filter descriptions come from the callback in
 * filterTexts_, which is asked again at each refresh.
 */
#include "reports/printed/u_dlg_ReportOptionsKit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

#include "managers/u_mgr_ToolCrib.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "store/u_MemTable.h"

namespace tulma {

namespace {

QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    return memo;
}

}  // namespace

TdlgReportOptionsKit::TdlgReportOptionsKit(const std::string& caption, QWidget* parent)
    : TVELDReportOptionsDialog(parent), params_(new QFormLayout(gbReportParams())) {
    setWindowTitle(QString::fromStdString(caption));
    setMinimumWidth(460);
}

void TdlgReportOptionsKit::AddFilterControls(bool withMainFilter, bool withArticleFilter, std::function<bool()> edit,
                                             std::function<std::pair<std::string, std::string>()> texts) {
    filterTexts_ = std::move(texts);
    btFilter_ = new QPushButton(QStringLiteral("&Filtr"), gbReportParams());
    btFilter_->setObjectName(QStringLiteral("btFilter"));
    btFilter_->setToolTip(QStringLiteral("Nastavit filtr zobrazení"));
    btFilter_->setEnabled(static_cast<bool>(edit));
    params_->addRow(btFilter_);
    if (withMainFilter) {
        mmFilter_ = ReadOnlyMemo(gbReportParams(), "mmFilter");
        params_->addRow(QStringLiteral("Filtr:"), mmFilter_);
    }
    if (withArticleFilter) {
        mmArticleFilter_ = ReadOnlyMemo(gbReportParams(), "mmArticleFilter");
        params_->addRow(QStringLiteral("Materiál:"), mmArticleFilter_);
    }
    // The button's enabled state is set above while edit still holds its function, because the
    // capture here moves it out. When edit answers false, the descriptions shown stay as they are.
    if (edit)
        connect(btFilter_, &QPushButton::clicked, this, [this, edit = std::move(edit)] {
            if (edit()) RefreshFilterTexts();
        });
}

void TdlgReportOptionsKit::RefreshFilterTexts() {
    if (!filterTexts_) return;
    const auto [main, article] = filterTexts_();
    if (mmFilter_ != nullptr) mmFilter_->setPlainText(QString::fromStdString(main));
    if (mmArticleFilter_ != nullptr) mmArticleFilter_->setPlainText(QString::fromStdString(article));
}

void TdlgReportOptionsKit::AddOrderBy(const std::vector<std::pair<int, std::string>>& entries) {
    cbOrderBy_ = new QComboBox(gbReportParams());
    cbOrderBy_->setObjectName(QStringLiteral("cbOrderBy"));
    // The code is stored as item data, so selecting and reading an order does not depend on its
    // position in the box.
    for (const auto& [code, name] : entries) cbOrderBy_->addItem(QString::fromStdString(name), code);
    cbOrderBy_->setCurrentIndex(entries.empty() ? -1 : 0);
    params_->addRow(QStringLiteral("Řadit podle:"), cbOrderBy_);
}

void TdlgReportOptionsKit::SelectOrder(int code) {
    if (cbOrderBy_ == nullptr) return;
    const int index = cbOrderBy_->findData(code);
    if (index >= 0) cbOrderBy_->setCurrentIndex(index);
}

// Answers -1 both without an order box and for a box with no entries.
int TdlgReportOptionsKit::SelectedOrder() const {
    return cbOrderBy_ != nullptr && cbOrderBy_->currentIndex() >= 0 ? cbOrderBy_->currentData().toInt() : -1;
}

void TdlgReportOptionsKit::AddPrintNotes() {
    chbPrintNotes_ = new QCheckBox(QStringLiteral("Tisknout poznámky"), gbReportParams());
    chbPrintNotes_->setObjectName(QStringLiteral("chbPrintNotes"));
    params_->addRow(chbPrintNotes_);
}

void TdlgReportOptionsKit::AddCountPages() {
    chbCountPages_ = new QCheckBox(QStringLiteral("Zobrazovat celkový počet stran"), gbReportParams());
    chbCountPages_->setObjectName(QStringLiteral("chbCountPages"));
    params_->addRow(chbCountPages_);
}

void TdlgReportOptionsKit::AddToolCribChoice() {
    cbToolCrib_ = new QComboBox(gbReportParams());
    cbToolCrib_->setObjectName(QStringLiteral("cbToolCrib"));
    // This entry has to come first: SelectToolCrib falls back to index 0 for an id it does not
    // find, and SelectedToolCrib then answers the -1 stored here.
    cbToolCrib_->addItem(QStringLiteral("* vše *"), -1);
    std::unique_ptr<TMemTable> cribs = TmgrToolCrib::Instance().List();
    for (cribs->First(); !cribs->Eof(); cribs->Next()) {
        const int32_t id = cribs->FieldByName("tocr_id").AsInteger();
        cbToolCrib_->addItem(QString::fromStdString(ToolCribText(id)), id);
    }
    params_->addRow(QStringLiteral("Výdejna:"), cbToolCrib_);
}

void TdlgReportOptionsKit::SelectToolCrib(int32_t cribId) {
    const int index = cbToolCrib_->findData(cribId);
    cbToolCrib_->setCurrentIndex(index < 0 ? 0 : index);
}

int32_t TdlgReportOptionsKit::SelectedToolCrib() const { return cbToolCrib_->currentData().toInt(); }

// Only the page-count box and the filter descriptions are handled here; the order, notes and tool
// crib boxes are left to the caller.
void TdlgReportOptionsKit::LoadCommon(const TVELDReportOptions& options) {
    if (chbCountPages_ != nullptr) chbCountPages_->setChecked(options.PageCount);
    RefreshFilterTexts();
}

void TdlgReportOptionsKit::StoreCommon(TVELDReportOptions& options) const {
    // Without the box, options keeps the PageCount it came with.
    if (chbCountPages_ != nullptr) options.PageCount = chbCountPages_->isChecked();
}

std::vector<std::pair<int, std::string>> VoucherOrderEntries() {
    std::vector<std::pair<int, std::string>> entries;
    // The sequence matters, not just the set: AddOrderBy selects the first entry, so a box filled
    // from this list starts with code 3, and SelectOrder(1) picks index 2.
    for (int code : {3, 2, 1, 4}) entries.emplace_back(code, VoucherOrderName(code));
    return entries;
}

}  // namespace tulma
