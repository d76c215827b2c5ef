/*
 * Builds and runs the dialog that edits a voucher filter: a grid row for each condition, with a
 * check box, an operator and its values, then two ways to narrow the articles. The presenter holds
 * the edited state. The constructor fills the controls from it while loading_ is set; after that,
 * toggles and operator changes run ReadControls, which copies the controls back and recomputes
 * what is enabled. Date texts also reach the presenter as they are typed, an article number only
 * through a lookup or a choice. Execute stores the result in the caller's filter only after the
 * dialog was accepted.
 */
#include "screens/vouchers/u_frm_VoucherFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "model/u_model_VoucherTypes.h"
#include "widgets/u_DateEntry.h"
#include "reports/framework/u_FilterDialogs.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/vouchers/u_VoucherDialogParts.h"
#include "screens/kit/u_ScreenDialogs.h"

namespace tulma {

namespace {

// Indexed by TVoucherFilterRow, so the order must follow that enum. BuildRow makes object names
// from these: "Number" gives chbNumberFilter, cbNumberExp and edNumberParam1. A name left out
// would still compile and leave a null pointer at the end of the array.
constexpr std::array<const char*, kVoucherFilterRowCount> kRowNames{
    "Number", "Year", "Month", "Date", "Expires", "AmountIn", "AmountOut", "AmountReturned", "Note"};
// The position is the voucher type less one: type 1 is chbMaterialEntry, type 6 chbDiscard.
// typeBoxes_ and the presenter's Types use the same index.
constexpr std::array<const char*, 6> kTypeBoxNames{"chbMaterialEntry", "chbShortTermLoan", "chbLongTermLoan",
                                                   "chbUsage",         "chbReturn",        "chbDiscard"};

// Whole, Month and Text go through ShowValue and ReadValue; Date and Amount travel as typed text
// in ShowRow and ReadRow.
enum class TValueWidget { Whole, Month, Date, Amount, Text };

// Rows without a case of their own count as amounts, so a new enum row becomes an amount field
// unless it is added here. The date cases must agree with IsDateRow, because the casts in
// TypedEdit depend on both.
TValueWidget WidgetOf(TVoucherFilterRow row) {
    switch (row) {
        case vfrNumber:
        case vfrYear: return TValueWidget::Whole;
        case vfrMonth: return TValueWidget::Month;
        case vfrDate:
        case vfrExpires: return TValueWidget::Date;
        case vfrNote: return TValueWidget::Text;
        default: return TValueWidget::Amount;
    }
}

QWidget* MakeValueWidget(TVoucherFilterRow row, const QString& name, QWidget* parent) {
    QWidget* widget = nullptr;
    switch (WidgetOf(row)) {
        case TValueWidget::Whole: {
            auto* edit = new QLineEdit(parent);
            const int digits = row == vfrNumber ? 8 : 4;
            edit->setMaxLength(digits);
            // The upper limit matches the length limit: 99999999 for 8 digits, 9999 for 4. The
            // field can still be left empty; ReadValue then passes 0 as the default.
            edit->setValidator(new QIntValidator(0, row == vfrNumber ? 99999999 : 9999, edit));
            widget = edit;
            break;
        }
        case TValueWidget::Month: {
            auto* list = new QComboBox(parent);
            for (const std::string& month : TVoucherFilterPresenter::MonthNames()) list->addItem(QString::fromStdString(month));
            widget = list;
            break;
        }
        // TDateEntry gets the name through its constructor, so this case returns before the common
        // setObjectName.
        case TValueWidget::Date: return new TDateEntry(name, parent);
        case TValueWidget::Amount: {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(13);
            widget = edit;
            break;
        }
        case TValueWidget::Text: {
            auto* edit = new QLineEdit(parent);
            edit->setMaxLength(200);
            widget = edit;
            break;
        }
    }
    widget->setObjectName(name);
    return widget;
}

void ShowValue(QWidget* widget, TVoucherFilterRow row, double value, const std::string& text) {
    if (widget == nullptr) return;
    switch (WidgetOf(row)) {
        case TValueWidget::Whole:
            static_cast<QLineEdit*>(widget)->setText(QString::number(static_cast<long long>(value)));
            break;
        // Month 3 selects index 2. A value of 0 gives index -1, which leaves the list without a
        // selection, and ReadValue turns that back into 0.
        case TValueWidget::Month: static_cast<QComboBox*>(widget)->setCurrentIndex(static_cast<int>(value) - 1); break;
        case TValueWidget::Date: break;  // shown from the typed texts (ShowRow)
        case TValueWidget::Amount: break;  // shown from the typed texts (ShowRow)
        case TValueWidget::Text: static_cast<QLineEdit*>(widget)->setText(QString::fromStdString(text)); break;
    }
}

double ReadValue(QWidget* widget, TVoucherFilterRow row) {
    if (widget == nullptr) return 0;
    switch (WidgetOf(row)) {
        case TValueWidget::Whole: return StrToIntDefault(Trim(static_cast<QLineEdit*>(widget)->text().toStdString()), 0);
        case TValueWidget::Month: return static_cast<QComboBox*>(widget)->currentIndex() + 1;
        case TValueWidget::Date: return 0;  // read as typed texts (ReadRow)
        case TValueWidget::Amount: return 0;  // read as typed texts (ReadRow)
        case TValueWidget::Text: return 0;
    }
    return 0;
}

// The line edit of a date value widget.
QLineEdit* DateEdit(QWidget* widget) { return static_cast<TDateEntry*>(widget)->Edit(); }

// The line edit of a date or amount value widget.
QLineEdit* TypedEdit(TVoucherFilterRow row, QWidget* widget) {
    // A date widget wraps its edit, an amount widget is the edit itself. The casts are unchecked,
    // so a call for a month row would treat a combo box as a line edit.
    return TVoucherFilterPresenter::IsDateRow(row) ? DateEdit(widget) : static_cast<QLineEdit*>(widget);
}

}  // namespace

TfrmVoucherFilter::TfrmVoucherFilter(const TFilter_Voucher& filter, TVoucherFilterMode mode, QWidget* parent)
    : QDialog(parent), presenter_(std::make_unique<TVoucherFilterPresenter>(filter, mode)) {
    setWindowTitle("Filtr dokladů");
    auto* layout = new QVBoxLayout(this);

    auto* types = new QGroupBox("Typy dokladů", this);
    types->setObjectName("gbVoucherTypes");
    auto* typeLayout = new QGridLayout(types);
    for (int type = 1; type <= 6; ++type) {
        auto* box = new QCheckBox(QString::fromStdString(TDefineTables_Voucher::VoucherTypeName(type)), types);
        box->setObjectName(kTypeBoxNames[static_cast<size_t>(type - 1)]);
        box->setChecked(presenter_->Types[static_cast<size_t>(type - 1)]);
        typeLayout->addWidget(box, (type - 1) / 3, (type - 1) % 3);
        typeBoxes_[static_cast<size_t>(type - 1)] = box;
    }
    // When the group is hidden, ReadControls leaves the presenter's Types alone, so the dialog
    // does not change them.
    types->setVisible(presenter_->TypesVisible());
    layout->addWidget(types);

    auto* top = new QFormLayout;
    cbToolCrib_ = new QComboBox(this);
    cbToolCrib_->setObjectName("cbToolCrib");
    cbToolCrib_->addItem(QString::fromStdString(presenter_->ToolCribText));
    cbToolCrib_->setEnabled(presenter_->ToolCribEditable());
    top->addRow("Výdejna:", cbToolCrib_);
    cbLoanState_ = new QComboBox(this);
    cbLoanState_->setObjectName("cbLoanState");
    for (const std::string& name : TVoucherFilterPresenter::LoanStateNames()) cbLoanState_->addItem(QString::fromStdString(name));
    cbLoanState_->setCurrentIndex(presenter_->LoanState);
    top->addRow("Stav výpůjčky:", cbLoanState_);
    layout->addLayout(top);

    auto* conditions = new QGroupBox("Podmínky", this);
    auto* grid = new QGridLayout(conditions);
    for (int row = 0; row < kVoucherFilterRowCount; ++row) BuildRow(grid, row);

    const int articleRow = kVoucherFilterRowCount;
    chbFilterArticleByID_ = new QCheckBox("Konkrétní materiál", conditions);
    chbFilterArticleByID_->setObjectName("chbFilterArticleByID");
    chbFilterArticleByID_->setChecked(presenter_->ArticleById);
    edArticleNumber_ = new QLineEdit(conditions);
    edArticleNumber_->setObjectName("edArticleNumber");
    edArticleNumber_->setMaxLength(10);
    // eventFilter sees this field's keys and focus changes before the field does, which lets Enter
    // start the lookup instead of pressing the default button.
    edArticleNumber_->installEventFilter(this);
    btArticleChoose_ = new QPushButton("...", conditions);
    btArticleChoose_->setObjectName("btArticleChoose");
    // Push buttons in a QDialog are autoDefault, and a focused one would take Enter over from
    // btOk; switching that off keeps btOk the default.
    btArticleChoose_->setAutoDefault(false);
    grid->addWidget(chbFilterArticleByID_, articleRow, 0);
    grid->addWidget(edArticleNumber_, articleRow, 1);
    grid->addWidget(btArticleChoose_, articleRow, 2);
    chbArticleFilter_ = new QCheckBox("Materiál dle filtru", conditions);
    chbArticleFilter_->setObjectName("chbArticleFilter");
    chbArticleFilter_->setChecked(presenter_->ArticleByFilter);
    mmArticleFilter_ = new QPlainTextEdit(conditions);
    mmArticleFilter_->setObjectName("mmArticleFilter");
    ShowAsReadOnly(mmArticleFilter_);
    mmArticleFilter_->setFixedHeight(40);
    btSetArticleFilter_ = new QPushButton("F&iltr", conditions);
    btSetArticleFilter_->setObjectName("btSetArticleFilter");
    btSetArticleFilter_->setAutoDefault(false);
    grid->addWidget(chbArticleFilter_, articleRow + 1, 0);
    grid->addWidget(mmArticleFilter_, articleRow + 1, 1, 1, 2);
    grid->addWidget(btSetArticleFilter_, articleRow + 1, 3);
    layout->addWidget(conditions);

    auto* buttons = new QHBoxLayout;
    auto* btOk = new QPushButton("&Filtrovat", this);
    btOk->setObjectName("btOk");
    btOk->setToolTip("Použít nastavený filtr");
    btOk->setDefault(true);
    auto* btCancel = new QPushButton("&Storno", this);
    btCancel->setObjectName("btCancel");
    btCancel->setToolTip("Návrat beze změn");
    btCancel->setAutoDefault(false);
    buttons->addStretch(1);
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);

    connect(btOk, &QPushButton::clicked, this, [this] {
        // Typing a number, year, amount or note, or picking a month, does not run ReadControls, so
        // those values are still only in the controls until this call; a check without it would
        // use old ones.
        ReadControls();
        if (ApplyFilterOrShowError([this] { presenter_->CheckValues(); })) accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    for (QCheckBox* box : {chbFilterArticleByID_, chbArticleFilter_})
        connect(box, &QCheckBox::toggled, this, &TfrmVoucherFilter::ReadControls);
    connect(cbLoanState_, &QComboBox::currentIndexChanged, this, &TfrmVoucherFilter::ReadControls);
    ResetLookupStateOnEdit(edArticleNumber_);
    connect(btArticleChoose_, &QPushButton::clicked, this, [this] {
        // The chooser may be unset, and the click then does nothing. When it answers null, the
        // current article stays. The article is owned here and freed when the inner block ends.
        const auto& select = ScreenDialogs().SelectArticle;
        if (!select) return;
        if (std::unique_ptr<TModel_Article> article = select(this)) {
            presenter_->ChooseArticle(article.get());
            ShowArticle();
        }
    });
    connect(btSetArticleFilter_, &QPushButton::clicked, this, [this] {
        const auto& edit = ScreenDialogs().EditArticleFilter;
        if (!edit) return;
        // The editor works on a copy, so cancelling it leaves the presenter's article filter as it
        // was; only a confirmed edit is assigned back.
        TFilter_Article copy;
        copy.Assign(presenter_->EditableArticleFilter());
        if (edit(this, copy)) presenter_->EditableArticleFilter().Assign(copy);
        ShowArticle();
    });

    // The rows are already connected, so filling them fires toggled and currentIndexChanged;
    // loading_ makes ReadControls ignore that. Otherwise the first box to be checked would copy
    // controls that are not filled yet over the presenter's remaining rows.
    for (int row = 0; row < kVoucherFilterRowCount; ++row) ShowRow(static_cast<TVoucherFilterRow>(row));
    ShowArticle();
    loading_ = false;
    UpdateEnabling();
}

TfrmVoucherFilter::~TfrmVoucherFilter() = default;

bool TfrmVoucherFilter::Execute(TFilter_Voucher& filter, TVoucherFilterMode mode, QWidget* parent) {
    TfrmVoucherFilter dialog(filter, mode, parent);
    if (RunModalDialog(dialog) != QDialog::Accepted) return false;
    dialog.Presenter().Store(filter);
    return true;
}

void TfrmVoucherFilter::InstallForReports() {
    // The registered set is taken as a copy, changed in this one entry and installed again as a
    // whole; starting from an empty TFilterDialogs would drop the other editors.
    TFilterDialogs dialogs = FilterDialogs();
    dialogs.VoucherFilter = [](QWidget* parent, TFilter_Voucher& filter, TVoucherTypeGroup group) {
        return Execute(filter,
                       group == TVoucherTypeGroup::Shown ? TVoucherFilterMode::ReportWithTypes
                                                         : TVoucherFilterMode::ReportWithoutTypes,
                       parent);
    };
    InstallFilterDialogs(std::move(dialogs));
}

// Creates one condition line at the grid line of the same number: box, operator and values in
// columns 0 to 3. The note has no second value, so its Value2 stays null and must be checked
// before use.
void TfrmVoucherFilter::BuildRow(QGridLayout* grid, int rowIndex) {
    const auto row = static_cast<TVoucherFilterRow>(rowIndex);
    const QString name = kRowNames[static_cast<size_t>(rowIndex)];
    QWidget* parent = grid->parentWidget();
    TRowWidgets& widgets = rows_.at(static_cast<size_t>(rowIndex));
    widgets.Box = new QCheckBox(QString::fromStdString(TVoucherFilterPresenter::RowCaption(row)), parent);
    widgets.Box->setObjectName("chb" + name + "Filter");
    widgets.Operator = new QComboBox(parent);
    widgets.Operator->setObjectName("cb" + name + "Exp");
    // OperatorIndex in the row state is a position in this list, so the items must keep the order
    // OperatorsOf gives.
    for (const TExpressionOperator* op : TVoucherFilterPresenter::OperatorsOf(row))
        widgets.Operator->addItem(QString::fromStdString(op->Name()));
    const QString valueName = row == vfrMonth ? "cbMonthParam" : "ed" + name + "Param";
    widgets.Value1 = MakeValueWidget(row, valueName + "1", parent);
    if (row != vfrNote) widgets.Value2 = MakeValueWidget(row, valueName + "2", parent);
    grid->addWidget(widgets.Box, rowIndex, 0);
    grid->addWidget(widgets.Operator, rowIndex, 1);
    grid->addWidget(widgets.Value1, rowIndex, 2);
    if (widgets.Value2) grid->addWidget(widgets.Value2, rowIndex, 3);
    if (TVoucherFilterPresenter::IsDateRow(row)) {
        for (int value = 1; value <= 2; ++value) {
            QLineEdit* edit = DateEdit(value == 1 ? widgets.Value1 : widgets.Value2);
            // Runs on each text change, also when ShowRow sets the text, since loading_ is not
            // checked here. The field is coloured at once, without waiting for ReadControls.
            connect(edit, &QLineEdit::textChanged, this, [this, row, value, edit](const QString& text) {
                presenter_->SetDateText(row, value, text.toStdString());
                ShowEntryColour(edit, presenter_->DateColour(row, value));
            });
        }
    }
    connect(widgets.Box, &QCheckBox::toggled, this, &TfrmVoucherFilter::ReadControls);
    connect(widgets.Operator, &QComboBox::currentIndexChanged, this, &TfrmVoucherFilter::ReadControls);
}

void TfrmVoucherFilter::ShowRow(TVoucherFilterRow row) {
    const TVoucherFilterRowState& state = presenter_->Rows.at(static_cast<size_t>(row));
    TRowWidgets& widgets = rows_.at(static_cast<size_t>(row));
    widgets.Box->setChecked(state.Checked);
    widgets.Operator->setCurrentIndex(state.OperatorIndex);
    if (TVoucherFilterPresenter::IsDateRow(row) || TVoucherFilterPresenter::IsAmountRow(row)) {
        for (int value = 1; value <= 2; ++value)
            TypedEdit(row, value == 1 ? widgets.Value1 : widgets.Value2)
                ->setText(QString::fromStdString(state.Typed.at(static_cast<size_t>(value - 1))));
        return;
    }
    ShowValue(widgets.Value1, row, state.Value1, state.Text1);
    ShowValue(widgets.Value2, row, state.Value2, {});
}

void TfrmVoucherFilter::ReadRow(TVoucherFilterRow row) {
    TVoucherFilterRowState& state = presenter_->Rows.at(static_cast<size_t>(row));
    const TRowWidgets& widgets = rows_.at(static_cast<size_t>(row));
    state.Checked = widgets.Box->isChecked();
    state.OperatorIndex = widgets.Operator->currentIndex();
    for (int value = 1; value <= 2; ++value) {
        // A lambda, so that the widget is touched only for date and amount rows. For a month row
        // the cast in TypedEdit would be wrong, and for the note the second widget is null.
        const auto text = [&] { return TypedEdit(row, value == 1 ? widgets.Value1 : widgets.Value2)->text().toStdString(); };
        if (TVoucherFilterPresenter::IsDateRow(row)) presenter_->SetDateText(row, value, text());
        if (TVoucherFilterPresenter::IsAmountRow(row)) presenter_->SetAmountText(row, value, text());
    }
    // ReadValue answers 0 for these rows, so going on would put 0 into Value1 and Value2 after the
    // typed texts were handed over.
    if (TVoucherFilterPresenter::IsDateRow(row) || TVoucherFilterPresenter::IsAmountRow(row)) return;
    state.Value1 = ReadValue(widgets.Value1, row);
    state.Value2 = ReadValue(widgets.Value2, row);
    if (row == vfrNote) state.Text1 = static_cast<QLineEdit*>(widgets.Value1)->text().toStdString();
}

// Copies the conditions whichever control changed, so that UpdateEnabling asks a presenter that
// agrees with the screen. The article number is left out: it changes only through LookUpArticle or
// the chooser.
void TfrmVoucherFilter::ReadControls() {
    if (loading_) return;
    if (presenter_->TypesVisible())
        for (size_t index = 0; index < typeBoxes_.size(); ++index) presenter_->Types[index] = typeBoxes_[index]->isChecked();
    presenter_->LoanState = cbLoanState_->currentIndex();
    for (int row = 0; row < kVoucherFilterRowCount; ++row) ReadRow(static_cast<TVoucherFilterRow>(row));
    presenter_->ArticleById = chbFilterArticleByID_->isChecked();
    presenter_->ArticleByFilter = chbArticleFilter_->isChecked();
    UpdateEnabling();
}

void TfrmVoucherFilter::UpdateEnabling() {
    for (int index = 0; index < kVoucherFilterRowCount; ++index) {
        const auto row = static_cast<TVoucherFilterRow>(index);
        TRowWidgets& widgets = rows_.at(static_cast<size_t>(index));
        if (row == vfrYear) widgets.Box->setEnabled(presenter_->YearEditable());
        const bool enabled = presenter_->OperatorEnabled(row);
        SetControlEnabled(widgets.Operator, enabled, kLightYellow);
        widgets.Value1->setEnabled(presenter_->Value1Enabled(row));
        if (widgets.Value2) widgets.Value2->setEnabled(presenter_->Value2Enabled(row));
    }
    edArticleNumber_->setEnabled(presenter_->ArticleById);
    ShowArticleNumberColour();
    btArticleChoose_->setEnabled(presenter_->ArticleById && ScreenDialogs().SelectArticle != nullptr);
    mmArticleFilter_->setEnabled(presenter_->ArticleByFilter);
    btSetArticleFilter_->setEnabled(presenter_->ArticleByFilter && ScreenDialogs().EditArticleFilter != nullptr);
}

void TfrmVoucherFilter::ShowArticle() {
    // Article number 0 stands for no article and is shown as an empty field.
    edArticleNumber_->setText(presenter_->ArticleNumber() != 0 ? QString::number(presenter_->ArticleNumber()) : QString());
    // eventFilter compares with this text when the field is left, so each refill has to renew it,
    // or a number filled in by the program would count as typed.
    articleNumberOnEntry_ = edArticleNumber_->text();
    ShowArticleNumberColour();
    mmArticleFilter_->setPlainText(QString::fromStdString(presenter_->ArticleFilterDescription()));
}

// The lookup colour while "Konkrétní materiál" is checked; unchecked, the field looks as disabled as it is.
void TfrmVoucherFilter::ShowArticleNumberColour() {
    SetBackgroundColour(edArticleNumber_,
                        presenter_->ArticleById ? ColourOf(presenter_->ArticleLookup()) : ButtonFaceColour());
}

void TfrmVoucherFilter::LookUpArticle() {
    presenter_->LookUpArticleNumber(edArticleNumber_->text().toStdString());
    ShowArticle();
    // ShowArticle has just rewritten the field from the presenter, so the 0 for a number not found
    // has to be set after it.
    if (presenter_->ArticleLookup() == TFieldColour::NotFound) edArticleNumber_->setText("0");
}

bool TfrmVoucherFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edArticleNumber_) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                LookUpArticle();
                // The key stops here. Passed on, Enter would reach the dialog and press btOk,
                // which could close it before the user sees the article found.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && edArticleNumber_->text() != articleNumberOnEntry_) {
            // Only a text that differs from the last one ShowArticle put in is looked up, so
            // tabbing through does not repeat the lookup. The event still goes on to the field.
            LookUpArticle();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tulma
