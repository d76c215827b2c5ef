// The stock card filter dialog.
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/kit/u_FilterRowWidgets.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// The row widgets are tied to parts of the presenter (Material, Total, Available), not to filter
// itself. Show runs once all three groups exist and puts the presenter's values into their fields.
// filter_ is a reference to the caller's object, so that object must outlive the dialog.
TfrmArticleRecordFilter::TfrmArticleRecordFilter(QWidget* parent, TFilter_ArticleRecord& filter)
    : QDialog(parent), filter_(filter), presenter_(filter) {
    setObjectName(QStringLiteral("frmArticleRecordFilter"));
    setWindowTitle(QStringLiteral("Nastavení filtru"));
    auto* layout = new QVBoxLayout(this);
    auto* material = new QGroupBox(QStringLiteral("Filtr skladových karet - materiál"), this);
    layout->addWidget(material);
    material_ = std::make_unique<TArticleFilterRowsWidgets>(material, presenter_.Material, "Druh evidence");
    auto* amounts = new QGroupBox(QStringLiteral("Filter skladových karet - množství"), this);
    auto* grid = new QGridLayout(amounts);
    layout->addWidget(amounts);
    total_ = std::make_unique<TFilterRowWidgets>(amounts, grid, 0, "TotalQuantity", "Celkové množství", presenter_.Total,
                                                 DecimalEdit(amounts, "edTotalQuantityParam1", 15),
                                                 DecimalEdit(amounts, "edTotalQuantityParam2", 15));
    available_ = std::make_unique<TFilterRowWidgets>(amounts, grid, 1, "AvailableQuantity", "Množství k dispozici",
                                                     presenter_.Available,
                                                     DecimalEdit(amounts, "edAvailableQuantityParam1", 15),
                                                     DecimalEdit(amounts, "edAvailableQuantityParam2", 15));
    AddFilterButtons(*this, *layout);
    material_->Show();
    total_->Show();
    available_->Show();
}

// Defined here and not in the header, because the header only forward declares the row widget
// classes and unique_ptr needs the complete types to delete them.
TfrmArticleRecordFilter::~TfrmArticleRecordFilter() = default;

// Reads the three groups back into the presenter before Apply writes to the caller's filter.
// QDialog::accept, which closes the dialog, runs only when ApplyFilterOrShowError returns true;
// otherwise the dialog stays open with the texts as typed.
void TfrmArticleRecordFilter::accept() {
    material_->Read();
    total_->Read();
    available_->Read();
    if (ApplyFilterOrShowError([this] { presenter_.Apply(filter_); })) QDialog::accept();
}

bool TfrmArticleRecordFilter::Execute(QWidget* parent, TFilter_ArticleRecord& filter) {
    TfrmArticleRecordFilter dialog(parent, filter);
    return ExecuteDialog(dialog);
}

}  // namespace tulma
