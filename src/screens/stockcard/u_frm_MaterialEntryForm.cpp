/*
 * Builds the receipt dialog and ties it to a presenter that holds the entered values and decides
 * whether they can be confirmed. Text fields pass their content on as it changes, while the
 * article number waits for Enter, the search button or leaving the field. A lookup or a choice of
 * article ends in ShowArticle, which redraws whatever depends on the article. Confirm posts while
 * the dialog is still open and leaves either a result or a stored exception, which Execute picks
 * up once the dialog has closed.
 */
#include "screens/stockcard/u_frm_MaterialEntryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "managers/u_ScanCode.h"
#include "widgets/u_DateEntry.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_Widgets.h"
#include "screens/stockcard/u_StoragePlaceEntry.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

// A failed posting rejects the dialog just as a cancel does, so error_ is tested before the result
// code; the other way round the failure would pass for a cancel. The exception is raised again
// only here, after the modal loop has ended, because Qt does not support exceptions thrown through
// its event handling.
std::optional<TMaterialEntryResult> TfrmMaterialEntryForm::Execute(QWidget* parent, double unitPrice,
                                                                   int32_t toolCribId, int32_t articleId,
                                                                   std::function<bool(TMaterialEntryResult&)> post) {
    TfrmMaterialEntryForm dialog(unitPrice, toolCribId, articleId, parent);
    dialog.SetPosting(std::move(post));
    const int result = RunModalDialog(dialog);
    if (dialog.error_) std::rethrow_exception(dialog.error_);
    if (result != QDialog::Accepted) return std::nullopt;
    return dialog.TakeResult();
}

TfrmMaterialEntryForm::TfrmMaterialEntryForm(double unitPrice, int32_t toolCribId, int32_t articleId,
                                             QWidget* parent)
    : QDialog(parent), presenter_(unitPrice, toolCribId, articleId) {
    setObjectName("frmMaterialEntryForm");
    setWindowTitle(QString::fromStdString(presenter_.Caption()));
    // Build has to come first: ShowArticle writes into the widgets it creates, down to the confirm
    // button.
    Build();
    ShowArticle();
}

void TfrmMaterialEntryForm::Build() {
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QString::fromStdString(presenter_.GroupCaption()), this);
    auto* form = new QFormLayout(group);
    // The order of these calls is the order of the rows on screen.
    BuildArticleRows(group, form);
    BuildAmountRows(group, form);
    BuildPlaceRows(group, form);
    BuildPieceGroup(group);
    form->addRow(piece_);
    auto* note = MakeEdit("edVoucherNote", kVoucherNoteLength, group);
    connect(note, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetNote(t.toStdString()); });
    form->addRow("Poznámka:", note);
    layout->addWidget(group);
    // ok_ is null until this line, and UpdateState uses it without a test. The builders above
    // therefore set the starting values of the crib list and the check box before connecting their
    // handlers; a setter moved below its connect would reach UpdateState too early.
    ok_ = AddConfirmButtons(*this, *layout, "&Uložit");
    ok_->setToolTip("Provést příjem se zadanými parametry");
    connect(ok_, &QPushButton::clicked, this, &TfrmMaterialEntryForm::Confirm);
}

void TfrmMaterialEntryForm::BuildArticleRows(QWidget* group, QFormLayout* form) {
    auto* numberRow = new QHBoxLayout;
    number_ = MakeEdit("edArticleNumber", kScanCodeMaxLength, group);
    number_->installEventFilter(this);
    auto* find = new QToolButton(group);
    find->setObjectName("btFindArticle");
    find->setText("&Hledat");
    // The button takes no focus, so a click does not first make the number field report that it
    // was left, which would look the same number up twice.
    connect(find, &QToolButton::clicked, this, [this] {
        presenter_.FindArticle(number_->text().toStdString());
        ShowArticle();
    });
    auto* choose = new QToolButton(group);
    choose->setObjectName("btArticleChoose");
    choose->setText("...");
    // The chooser is a hook that may be unset. The button is then disabled, since its handler
    // calls the hook without testing it.
    choose->setEnabled(static_cast<bool>(ScreenDialogs().SelectArticle));
    connect(choose, &QToolButton::clicked, this, [this] {
        presenter_.ChooseArticle(ScreenDialogs().SelectArticle(this));
        ShowArticle();
    });
    // Enter or leaving the field looks the number up: the search button is for the mouse only.
    find->setFocusPolicy(Qt::NoFocus);
    choose->setToolTip("Vybrat materiál");
    AttachChooserButton(choose, {number_});
    numberRow->addWidget(number_);
    numberRow->addWidget(find);
    numberRow->addWidget(choose);
    numberRow->addStretch(1);
    form->addRow("Číslo materiálu:", numberRow);
    article_ = PropertyGroup("pnArticleDetail", "", ArticlePanelKeys(), group);
    form->addRow(article_);
}

void TfrmMaterialEntryForm::BuildAmountRows(QWidget* group, QFormLayout* form) {
    auto* amountRow = new QHBoxLayout;
    amount_ = AmountEdit(group, "edMaterialEntryAmountIn", 13);
    unit_ = new QLabel(group);
    unit_->setObjectName("lblArticleUnitOfMeasure2");
    amountRow->addWidget(amount_);
    amountRow->addWidget(unit_);
    amountRow->addStretch(1);
    form->addRow("Přijaté množství:", amountRow);
    // Also runs when ShowArticle sets a different text, so the presenter then receives its own
    // amount text back.
    connect(amount_, &QLineEdit::textChanged, this, [this](const QString& t) {
        presenter_.SetAmountText(t.toStdString());
        UpdateState();
    });
    form->addRow("Typ dokladu:", MakeSubtypeList(presenter_.Subtypes(), "cbVoucherSubtype", group));
    auto* priceRow = new QHBoxLayout;
    newPrice_ = new QCheckBox("Nová cena:", group);
    newPrice_->setObjectName("chbArticlePriceNew");
    price_ = DecimalEdit(group, "edNewPrice", 14);
    priceRow->addWidget(newPrice_);
    priceRow->addWidget(price_);
    priceRow->addStretch(1);
    form->addRow(priceRow);
    // The presenter is told first, so that PriceText is read in the new state. The text set here
    // passes through the price handler below if it differs from the old one.
    connect(newPrice_, &QCheckBox::toggled, this, [this](bool checked) {
        presenter_.SetNewPrice(checked);
        price_->setText(QString::fromStdString(presenter_.PriceText()));
        price_->setEnabled(checked);
        UpdateState();
    });
    connect(price_, &QLineEdit::textChanged, this, [this](const QString& t) {
        presenter_.SetPriceText(t.toStdString());
        UpdateState();
    });
}

void TfrmMaterialEntryForm::BuildPlaceRows(QWidget* group, QFormLayout* form) {
    auto* crib = new QComboBox(group);
    crib->setObjectName("cbToolcrib");
    for (const std::string& name : presenter_.ToolCribNames()) crib->addItem(QString::fromStdString(name));
    // Chosen before the handler is connected: the handler reloads place_, which is created only
    // further down and is still null here.
    crib->setCurrentIndex(presenter_.ToolCribIndex());
    crib->setEnabled(!presenter_.ToolCribGreyed());
    // The place entry works on the presenter's Place(), so it is reloaded after the presenter has
    // switched cribs, and the button is judged last.
    connect(crib, &QComboBox::currentIndexChanged, this, [this](int index) {
        presenter_.SelectToolCrib(index);
        place_->Reload();
        UpdateState();
    });
    form->addRow("Výdejna:", crib);
    place_ = new TStoragePlaceEntry(presenter_.Place(), "cbStoragePlace", "btStoragePlaceChoose", group);
    connect(place_, &TStoragePlaceEntry::PlaceChanged, this, &TfrmMaterialEntryForm::UpdateState);
    form->addRow("Místo uložení:", place_);
}

void TfrmMaterialEntryForm::BuildPieceGroup(QWidget* group) {
    piece_ = new QGroupBox("Kus materiálu", group);
    piece_->setObjectName("gbPiece");
    auto* pieceForm = new QFormLayout(piece_);
    auto* pieceNumberRow = new QHBoxLayout;
    pieceNumber_ = WholeNumberEdit(piece_, "edPieceNumber", 3);
    generate_ = new QCheckBox("Přidělí systém", piece_);
    generate_->setObjectName("chbGeneratePieceNumber");
    // The starting state is ticked with the number locked. The handler is connected only below, so
    // the presenter is not told of it, and its own default has to agree.
    generate_->setChecked(true);
    pieceNumber_->setEnabled(false);
    pieceNumberRow->addWidget(pieceNumber_);
    pieceNumberRow->addWidget(generate_);
    pieceForm->addRow("Číslo:", pieceNumberRow);
    connect(generate_, &QCheckBox::toggled, this, [this](bool checked) {
        presenter_.SetGeneratePieceNumber(checked);
        // The presenter decides whether a number may be typed; the tick is not used directly.
        pieceNumber_->setEnabled(presenter_.PieceNumberEditable());
        UpdateState();
    });
    connect(pieceNumber_, &QLineEdit::textChanged, this, [this](const QString& t) {
        presenter_.SetPieceNumberText(t.toStdString());
        UpdateState();
    });
    auto* asset = MakeEdit("edPieceAssetNumber", TprsMaterialEntry::kCodeLength, piece_);
    // The asset number, the serial number and both notes only store their text. If CanConfirm came
    // to depend on one of them, its handler would need a call to UpdateState like the piece number
    // and expiry handlers have.
    connect(asset, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetPieceAssetNumber(t.toStdString()); });
    pieceForm->addRow("Inventární číslo:", asset);
    auto* serial = MakeEdit("edPieceSerialNumber", TprsMaterialEntry::kCodeLength, piece_);
    connect(serial, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetPieceSerialNumber(t.toStdString()); });
    pieceForm->addRow("Výrobní číslo:", serial);
    auto* pieceNote = MakeEdit("edPieceNote", kVoucherNoteLength, piece_);
    connect(pieceNote, &QLineEdit::textChanged, this, [this](const QString& t) { presenter_.SetPieceNote(t.toStdString()); });
    pieceForm->addRow("Poznámka:", pieceNote);
    auto* expiry = new TDateEntry("edPieceExpiration", piece_);
    auto* expiryLabel = new QLabel("Datum expirace/revize:", piece_);
    connect(expiry->Edit(), &QLineEdit::textChanged, this, [this](const QString& t) {
        presenter_.SetPieceExpiryText(t.toStdString());
        UpdateState();
    });
    pieceForm->addRow(expiryLabel, expiry);
    auto* days = WholeNumberEdit(piece_, "edPieceDayToExpiration", 5);
    auto* daysLabel = new QLabel("Upozornění před expirací/revizí:", piece_);
    connect(days, &QLineEdit::textChanged, this, [this](const QString& t) {
        presenter_.SetPieceWarningDaysText(t.toStdString());
        UpdateState();
    });
    pieceForm->addRow(daysLabel, days);
    // The labels are kept together with their fields because ShowArticle hides the rows widget by
    // widget; hiding a field alone would leave its label standing. That loop tests no pointer, so
    // all four places must be filled.
    expiryRows_[0] = expiryLabel;
    expiryRows_[1] = expiry;
    expiryRows_[2] = daysLabel;
    expiryRows_[3] = days;
}

// Watches the article number field without holding back its events, with one exception: Enter is
// consumed after the lookup. Passed on, it would reach the dialog and could press its default
// button while the user is only searching. Enter leaves the focus where it is, so leaving the
// field later still calls ArticleFieldLeft and redraws once more.
bool TfrmMaterialEntryForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_) {
        if (EntersField(event)) {
            presenter_.ArticleFieldEntered(number_->text().toStdString());
        } else if (LeavesField(watched, event)) {
            presenter_.ArticleFieldLeft(number_->text().toStdString());
            ShowArticle();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                presenter_.FindArticle(number_->text().toStdString());
                ShowArticle();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Brings the form in line with the presenter's article, at the start and after each lookup or
// choice.
void TfrmMaterialEntryForm::ShowArticle() {
    // With no article the typed text stays, so that it can be corrected; the colour shows how the
    // lookup went.
    if (presenter_.Article() != nullptr) number_->setText(QString::fromStdString(presenter_.ArticleNumberText()));
    ShowEntryColour(number_, presenter_.ArticleColour());
    ClearControls(article_);
    FillControls(article_, presenter_.ArticleProperties());
    unit_->setText(QString::fromStdString(presenter_.UnitText()));
    amount_->setText(QString::fromStdString(presenter_.AmountText()));
    ShowAmountFixed(amount_, !presenter_.AmountEditable());
    price_->setText(QString::fromStdString(presenter_.PriceText()));
    price_->setEnabled(presenter_.NewPrice());
    piece_->setVisible(presenter_.PieceGroupVisible());
    // These rows lie inside the piece group, so they stay out of sight while the group is hidden,
    // whatever is set here.
    for (QWidget* widget : expiryRows_) widget->setVisible(presenter_.ExpiryFieldsVisible());
    place_->Reload();
    // The setText calls above may have run UpdateState with the form half refreshed, or not at all
    // where the text was the same. This last call settles the button in both cases.
    UpdateState();
}

void TfrmMaterialEntryForm::UpdateState() { ok_->setEnabled(presenter_.CanConfirm()); }

// Only a posted entry leaves result_ filled when the dialog closes. The other outcomes empty it,
// so TakeResult cannot hand over an entry that was not posted.
void TfrmMaterialEntryForm::Confirm() {
    if (!presenter_.CanConfirm()) return;
    result_ = presenter_.Confirm();
    // No result from the presenter means nothing to post; the dialog stays open with its entries.
    if (!result_) return;
    TprsMaterialEntry::TPostOutcome outcome;
    try {
        outcome = presenter_.Post(*result_);
    } catch (...) {
        // Kept for Execute to raise; reject ends the modal loop so that it gets there.
        result_.reset();
        error_ = std::current_exception();
        reject();
        return;
    }
    switch (outcome) {
        case TprsMaterialEntry::TPostOutcome::Posted: accept(); break;
        case TprsMaterialEntry::TPostOutcome::Declined:
            result_.reset();
            reject();
            break;
        // Neither accept nor reject: the fields keep their content, and the next press builds a
        // fresh result and posts again.
        case TprsMaterialEntry::TPostOutcome::KeptOpen: result_.reset(); break;
    }
}

}  // namespace tulma
