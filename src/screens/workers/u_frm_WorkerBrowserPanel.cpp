// The worker group shared by the worker list and the worker selection.
#include "screens/workers/u_frm_WorkerBrowserPanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_TextUtils.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Widgets.h"
#include "screens/kit/u_ScanCodeField.h"

namespace tulma {

namespace {

// Builds the group in which workers are browsed: a department choice, two searches, a grid and a
// detail area, all working on one presenter. User actions go to the presenter, and a successful
// search makes the grid show the presenter's current record. The grid's callback refills the
// detail area and then notifies the owner through OnCurrentChanged. The constructor leaves the
// department box empty, so Show has to be called to fill it.
std::vector<TGridColumn> WorkerColumns() {
    return {{"_workerno", "Číslo"},  {"wrkr_last_nm", "Příjmení"}, {"wrkr_first_nm", "Jméno"},
            {"dept_abbr", "Org. j."}, {"_foreman", "Mistr"},       {"_external", "Ext."},
            {"_valid", "Platný"}};
}

QPushButton* SearchButton(QWidget* parent, const char* name, const char* hint) {
    auto* button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    // Push buttons inside a QDialog are auto-default, so Enter in a field could otherwise press
    // this one even where enterSearches is false.
    button->setAutoDefault(false);
    button->setMaximumWidth(28);
    return button;
}

}  // namespace

// The presenter is kept by reference and used by the handlers below, so it must outlive the panel.
TWorkerBrowserPanel::TWorkerBrowserPanel(TprsWorkerBrowser& presenter, bool enterSearches, QWidget* parent)
    : QGroupBox(QStringLiteral("Pracovníci"), parent), presenter_(presenter) {
    auto* layout = new QVBoxLayout(this);
    topRow_ = new QHBoxLayout;
    layout->addLayout(topRow_);

    cbFilterDepartment_ = new QComboBox(this);
    cbFilterDepartment_->setObjectName(QStringLiteral("cbFilterDepartment"));
    edFindNumber_ = WorkerNumberEdit(this, "edFindNumber");
    edFindNumber_->setText(QStringLiteral("0"));
    // Four digits in sight whole (a number the chooser opens at is shown there).
    edFindNumber_->setFixedWidth(edFindNumber_->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    auto* btFindNumber = SearchButton(this, "btFindNumber", "Vyhledat číslo prac. v načteném seznamu");
    edFindLastname_ = NamedEdit(this, "edFindLastname", 25);
    auto* btFindLastname = SearchButton(this, "btFindLastname", "Vyhledat příjmení prac. v načteném seznamu");
    // Too small to see: it exists for its Alt+H accelerator.
    auto* accelerator = new QPushButton(QStringLiteral("&hledej"), this);
    accelerator->setObjectName(QStringLiteral("btFindNumberAccelerator"));
    accelerator->setFixedSize(1, 1);
    accelerator->setFlat(true);
    // Keeps the tiny button out of the Tab order and leaves the focus in the search field, where
    // FocusNextSearch looks for it.
    accelerator->setFocusPolicy(Qt::NoFocus);
    accelerator->setAutoDefault(false);

    topRow_->addWidget(Caption(this, "Org. jednotka:"));
    topRow_->addWidget(cbFilterDepartment_);
    topRow_->addWidget(Caption(this, "Vyhledat číslo:"));
    topRow_->addWidget(edFindNumber_);
    topRow_->addWidget(btFindNumber);
    topRow_->addWidget(Caption(this, "Vyhledat příjmení:"));
    topRow_->addWidget(edFindLastname_);
    topRow_->addWidget(btFindLastname);
    topRow_->addWidget(accelerator);
    topRow_->addStretch();

    grid_ = new TDBGrid(WorkerColumns(), this);
    grid_->setObjectName(QStringLiteral("dbgWorkers"));
    layout->addWidget(grid_, 1);

    pnWorkerDetail_ = new QWidget(this);
    pnWorkerDetail_->setObjectName(QStringLiteral("pnWorkerDetail"));
    auto* detail = new QGridLayout(pnWorkerDetail_);
    detail->addWidget(Caption(pnWorkerDetail_, "Číslo pracovníka:"), 0, 0);
    detail->addWidget(DetailLabel(pnWorkerDetail_, "lblWorkerNumber"), 0, 1);
    detail->addWidget(Caption(pnWorkerDetail_, "Pracovník:"), 1, 0);
    detail->addWidget(DetailLabel(pnWorkerDetail_, "lblWorkerCombinedName"), 1, 1, 1, 2);
    detail->addWidget(Caption(pnWorkerDetail_, "Org. jednotka:"), 2, 0);
    detail->addWidget(DetailLabel(pnWorkerDetail_, "lblDepartmentAbbr"), 2, 1);
    detail->addWidget(DetailLabel(pnWorkerDetail_, "lblDepartmentName"), 2, 2);
    detail->addWidget(DetailCheckBox(pnWorkerDetail_, "chbWorkerForeman", "Mistr:"), 0, 3);
    detail->addWidget(DetailCheckBox(pnWorkerDetail_, "chbWorkerExternal", "Externí:"), 1, 3);
    detail->addWidget(DetailCheckBox(pnWorkerDetail_, "chbWorkerValid", "Platný:"), 2, 3);
    // The department name's column takes the spare width, which keeps the check boxes at the right
    // edge.
    detail->setColumnStretch(2, 1);
    layout->addWidget(pnWorkerDetail_);

    // The detail area is filled before OnCurrentChanged runs, so the owner finds it up to date.
    // The owner can assign that callback only after construction and may leave it empty, and
    // calling an empty std::function throws, hence the test.
    BindGrid(grid_, presenter_.List(), [this] {
        ClearAndFillControls(pnWorkerDetail_, presenter_.DetailProperties());
        if (OnCurrentChanged) OnCurrentChanged();
    });
    // The activated signal comes only from a choice by the user, so the clearing and refilling in
    // Show does not return here as a department change.
    connect(cbFilterDepartment_, &QComboBox::activated, this, [this](int index) { presenter_.ChooseDepartment(index); });
    connect(btFindNumber, &QPushButton::clicked, this, [this] { FindNumber(); });
    connect(btFindLastname, &QPushButton::clicked, this, [this] { FindLastName(); });
    // On pressed, not clicked: an accelerator's click comes 100 ms after the key, and what the user types
    // meanwhile must already land in the search field.
    connect(accelerator, &QPushButton::pressed, this, [this] { FocusNextSearch(); });
    if (enterSearches) {
        OnEnter(edFindNumber_, [btFindNumber] { btFindNumber->click(); });
        OnEnter(edFindLastname_, [btFindLastname] { btFindLastname->click(); });
    }
}

// The presenter's Show runs first because the department items and the index are read from it
// afterwards. Clearing the box keeps a second call from listing the departments twice. The index
// is set last, since the first item added to an empty box becomes current by itself.
void TWorkerBrowserPanel::Show() {
    presenter_.Show();
    cbFilterDepartment_->clear();
    for (const auto& item : presenter_.Departments()) cbFilterDepartment_->addItem(QStr(item.Text));
    cbFilterDepartment_->setCurrentIndex(presenter_.DepartmentIndex());
}

void TWorkerBrowserPanel::ShowCurrent() { grid_->ShowCurrentRecord(); }

// Takes the same path as a typed number: StartAt(42) puts "42" into the field, and FindNumber
// passes that text to the presenter.
void TWorkerBrowserPanel::StartAt(int32_t number) {
    edFindNumber_->setText(QString::number(number));
    FindNumber();
}

// The text goes to the presenter unparsed. When it answers false, the grid is left alone and the
// typed text stays in the field.
void TWorkerBrowserPanel::FindNumber() {
    if (presenter_.FindNumberText(StdStr(edFindNumber_->text()))) ShowCurrent();
}

void TWorkerBrowserPanel::FindLastName() {
    if (presenter_.FindLastName(StdStr(edFindLastname_->text()))) ShowCurrent();
}

// From the number field the focus goes to the last name, from anywhere else to the number.
// Pressing Alt+H twice from the grid thus reaches first the number, then the last name.
void TWorkerBrowserPanel::FocusNextSearch() {
    FocusSearchField(edFindNumber_->hasFocus() ? edFindLastname_ : edFindNumber_);
}

}  // namespace tulma
