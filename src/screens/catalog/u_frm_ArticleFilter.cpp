// The article filter dialog and its material rows.
#include "screens/catalog/u_frm_ArticleFilter.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

#include "screens/kit/u_FilterRowWidgets.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Fills the group with grid rows 0 to 7 and ties each to its presenter row, through which Show and
// Read later work. The sort caption is a parameter so that the caller can word it.
TArticleFilterRowsWidgets::TArticleFilterRowsWidgets(QGroupBox* group, TArticleFilterRows& rows, const char* sortCaption) {
    auto* grid = new QGridLayout(group);
    // Text rows have a single edit with a length limit, unlike Number and Price, which pass two.
    auto text = [&](int row, const char* stem, const char* caption, TFilterRow& presenterRow, const char* edit, int length) {
        rows_.push_back(std::make_unique<TFilterRowWidgets>(group, grid, row, stem, caption, presenterRow,
                                                            NamedEdit(group, edit, length)));
    };
    rows_.push_back(std::make_unique<TFilterRowWidgets>(group, grid, 0, "Number", "Číslo", rows.Number,
                                                        WholeNumberEdit(group, "edNumberParam1", 10),
                                                        WholeNumberEdit(group, "edNumberParam2", 10)));
    text(1, "Name", "Název", rows.Name, "edNameParam1", 50);
    text(2, "Manufacturer", "Výrobce", rows.Manufacturer, "edManufacturerParam1", 30);
    text(3, "Model", "Model", rows.Model, "edModelParam1", 30);
    text(4, "TypeSpec", "Typ", rows.TypeSpec, "edTypeSpecParam1", 200);
    auto* cbType = new QComboBox(group);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems(QStrList(TArticleFilterRows::RegistrationNames()));
    // The two choice rows have a different type from those in rows_, so they are kept apart, and
    // Show and Read must each handle them separately.
    registration_ = std::make_unique<TChoiceRowWidgets>(group, grid, 5, "Type", "Druh", rows.Registration, cbType);
    auto* cbSort = new QComboBox(group);
    cbSort->setObjectName(QStringLiteral("cbArticleSortcd"));
    cbSort->addItems(QStrList(TArticleFilterRows::SortNames()));
    sort_ = std::make_unique<TChoiceRowWidgets>(group, grid, 6, "ArticleSortcd", sortCaption, rows.Sort, cbSort);
    rows_.push_back(std::make_unique<TFilterRowWidgets>(group, grid, 7, "Price", "Cena", rows.Price,
                                                        DecimalEdit(group, "edPriceParam1", 14),
                                                        DecimalEdit(group, "edPriceParam2", 14)));
}

TArticleFilterRowsWidgets::~TArticleFilterRowsWidgets() = default;

void TArticleFilterRowsWidgets::Show() {
    for (const auto& row : rows_) row->Show();
    registration_->Show();
    sort_->Show();
}

// Moves what the widgets hold into the presenter rows; the filter itself is untouched until the
// dialog applies it.
void TArticleFilterRowsWidgets::Read() const {
    for (const auto& row : rows_) row->Read();
    registration_->Read();
    sort_->Read();
}

// The presenter is set up from the filter and the widgets work on the presenter's rows, so edits
// reach the filter only through accept.
TfrmArticleFilter::TfrmArticleFilter(QWidget* parent, TFilter_Article& filter)
    : QDialog(parent), filter_(filter), presenter_(filter) {
    setObjectName(QStringLiteral("frmArticleFilter"));
    setWindowTitle(QStringLiteral("Nastavení filtru"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Filtr materiálových karet"), this);
    layout->addWidget(group);
    rows_ = std::make_unique<TArticleFilterRowsWidgets>(group, presenter_.Rows, "Evidence");
    AddFilterButtons(*this, *layout);
    // Runs once all row widgets exist, so the dialog opens with the presenter's current state.
    rows_->Show();
}

TfrmArticleFilter::~TfrmArticleFilter() = default;

// Read must come first, because Apply works from the presenter and would otherwise miss the latest
// entries. When applying fails, the base accept is skipped and the dialog stays open for
// correction.
void TfrmArticleFilter::accept() {
    rows_->Read();
    if (ApplyFilterOrShowError([this] { presenter_.Apply(filter_); })) QDialog::accept();
}

// The dialog lives on the stack, so it is destroyed on return and detaches itself from its parent.
bool TfrmArticleFilter::Execute(QWidget* parent, TFilter_Article& filter) {
    TfrmArticleFilter dialog(parent, filter);
    return ExecuteDialog(dialog);
}

}  // namespace tulma
