// The new stock card dialog.
#include "screens/stockcard/u_frm_ArticleRecordForm.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/catalog/u_frm_ArticleDetail.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/catalog/u_frm_ArticleSelection.h"
#include "screens/kit/u_Widgets.h"
#include "screens/kit/u_ScanCodeField.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"

namespace tulma {

// Builds the fields first, then fills them from the presenter, then connects them, and last shows
// the article and the place. The final ShowArticle also runs UpdateEnabling, which uses btOk_ and
// the place controls, so it must come after all of them are created.
TfrmArticleRecordForm::TfrmArticleRecordForm(QWidget* parent, const TModel_ToolCrib* toolCrib)
    : QDialog(parent), presenter_(toolCrib) {
    setObjectName(QStringLiteral("frmArticleRecordForm"));
    setWindowTitle(QStringLiteral("Nová skladová karta"));
    auto* layout = new QVBoxLayout(this);
    auto* material = new QGroupBox(QStringLiteral("Materiál"), this);
    auto* grid = new QGridLayout(material);
    layout->addWidget(material);
    cbToolCrib_ = new QComboBox(material);
    cbToolCrib_->setObjectName(QStringLiteral("cbToolCrib"));
    edArticleNumber_ = WholeNumberEdit(material, "edArticleNumber", 10);
    AcceptScanCodes(edArticleNumber_);
    auto* btChooseArticle = new QPushButton(QStringLiteral("..."), material);
    btChooseArticle->setObjectName(QStringLiteral("btChooseArticle"));
    btChooseArticle->setToolTip(QStringLiteral("Vybrat materiál ze seznamu"));
    // Push buttons in a QDialog are auto default unless told otherwise, so Enter in a field could
    // press this one. Enter in the number field has its own meaning here, the lookup.
    btChooseArticle->setAutoDefault(false);
    auto* btArticleAdd = new QPushButton(QStringLiteral("&Nový materiál"), material);
    btArticleAdd->setObjectName(QStringLiteral("btArticleAdd"));
    btArticleAdd->setAutoDefault(false);
    pnArticleDetail_ = NewArticleDetail(material, "pnArticleDetail", {false, true});
    grid->addWidget(Caption(material, "Výdejna:"), 0, 0);
    grid->addWidget(cbToolCrib_, 0, 1, 1, 3);
    grid->addWidget(Caption(material, "Číslo materiálu:"), 1, 0);
    grid->addWidget(edArticleNumber_, 1, 1);
    grid->addWidget(btChooseArticle, 1, 2);
    grid->addWidget(btArticleAdd, 1, 3);
    grid->addWidget(pnArticleDetail_, 2, 0, 1, 4);

    auto* initial = new QGroupBox(QStringLiteral("Počáteční stav"), this);
    auto* initialGrid = new QGridLayout(initial);
    layout->addWidget(initial);
    edArticleRecordTotalQuantity_ = DecimalEdit(initial, "edArticleRecordTotalQuantity", 15);
    lblStoragePlace_ = new QLabel(QStringLiteral("Uložit na místo:"), initial);
    lblStoragePlace_->setObjectName(QStringLiteral("lblStoragePlace"));
    edStoragePlace_ = NamedEdit(initial, "edStoragePlace", 20);
    btStoragePlaceChoose_ = new QPushButton(QStringLiteral("..."), initial);
    btStoragePlaceChoose_->setObjectName(QStringLiteral("btStoragePlaceChoose"));
    btStoragePlaceChoose_->setAutoDefault(false);
    initialGrid->addWidget(Caption(initial, "Počáteční celkové množství:"), 0, 0);
    initialGrid->addWidget(edArticleRecordTotalQuantity_, 0, 1);
    initialGrid->addWidget(lblStoragePlace_, 1, 0);
    initialGrid->addWidget(edStoragePlace_, 1, 1);
    initialGrid->addWidget(btStoragePlaceChoose_, 1, 2);
    auto* minimum = new QGroupBox(QStringLiteral("Minimální stav (prázdné: bez minima)"), this);
    auto* minimumGrid = new QGridLayout(minimum);
    layout->addWidget(minimum);
    edMinimum_ = DecimalEdit(minimum, "edMinimum", 15);
    edOrderAmount_ = DecimalEdit(minimum, "edOrderAmount", 15);
    minimumGrid->addWidget(Caption(minimum, "Minimální množství:"), 0, 0);
    minimumGrid->addWidget(edMinimum_, 0, 1);
    minimumGrid->addWidget(Caption(minimum, "Objednávat množství:"), 1, 0);
    minimumGrid->addWidget(edOrderAmount_, 1, 1);
    btOk_ = AddCardButtons(*this, *layout, "Uložení změn").Ok;

    // Filled before the connections below, so these first values do not come back to the presenter
    // as if the user had entered them.
    for (const auto& item : presenter_.ToolCribs()) cbToolCrib_->addItem(QStr(item.Text));
    cbToolCrib_->setCurrentIndex(presenter_.ToolCribIndex());
    cbToolCrib_->setEnabled(presenter_.ToolCribEnabled());
    edArticleRecordTotalQuantity_->setText(QStr(presenter_.QuantityText()));
    edStoragePlace_->setText(QStr(presenter_.PlaceText()));

    // activated comes only from a choice by the user, not from setCurrentIndex. Another crib can
    // mean another storage place, so the place is shown again before the controls are enabled.
    connect(cbToolCrib_, &QComboBox::activated, this, [this](int index) {
        presenter_.ChooseToolCrib(index);
        ShowPlace();
        UpdateEnabling();
    });
    // textEdited reports typing only. With textChanged, the setText in ShowArticle would count as
    // typing and the presenter would take a number just looked up for an edited one.
    connect(edArticleNumber_, &QLineEdit::textEdited, this, [this] {
        presenter_.ArticleNumberTyped();
        SetBackgroundColour(edArticleNumber_, ColourOf(presenter_.ArticleNumberColour()));
    });
    OnEnter(edArticleNumber_, [this] {
        presenter_.LookUpArticleNumber(StdStr(edArticleNumber_->text()));
        ShowArticle();
    });
    edArticleNumber_->installEventFilter(this);
    connect(btChooseArticle, &QPushButton::clicked, this, [this] {
        if (auto article = TfrmArticleSelection::Execute(this)) {
            presenter_.SetArticle(std::move(article));
            ShowArticle();
        }
    });
    connect(btArticleAdd, &QPushButton::clicked, this, [this] {
        // The form wants a create cards flag and a crib list, but this dialog opens one card
        // itself: both are local to the callback and dropped when it returns.
        const bool added = presenter_.AddNewArticle([this](TModel_Article& article) {
            bool createCards = false;
            std::vector<std::unique_ptr<TModel_ToolCrib>> none;
            return TfrmArticleForm::ExecuteNew(this, article, false, createCards, none);
        });
        if (added) ShowArticle();
    });
    connect(edArticleRecordTotalQuantity_, &QLineEdit::textChanged, this, [this](const QString& text) {
        presenter_.SetQuantityText(StdStr(text));
        UpdateEnabling();
    });
    connect(edStoragePlace_, &QLineEdit::textEdited, this, [this](const QString& text) {
        presenter_.PlaceEdited(StdStr(text));
        SetBackgroundColour(edStoragePlace_, ColourOf(presenter_.PlaceColour()));
        UpdateEnabling();
    });
    connect(btStoragePlaceChoose_, &QPushButton::clicked, this, [this] { ChoosePlace(); });
    // A change in either field sends both texts, so the presenter always judges minimum and order
    // amount as a pair.
    for (QLineEdit* field : {edMinimum_, edOrderAmount_}) {
        connect(field, &QLineEdit::textChanged, this, [this] {
            presenter_.SetMinimumTexts({StdStr(edMinimum_->text()), StdStr(edOrderAmount_->text())});
            UpdateEnabling();
        });
    }
    ShowArticle();
    ShowPlace();
}

// Shows the presenter's article in the number field, its colour and the detail panel. Call it
// after each step that may change the article, including a lookup that found nothing, so the old
// details do not stay on screen.
void TfrmArticleRecordForm::ShowArticle() {
    edArticleNumber_->setText(QStr(presenter_.ArticleNumberText()));
    SetBackgroundColour(edArticleNumber_, ColourOf(presenter_.ArticleNumberColour()));
    ClearAndFillControls(pnArticleDetail_, presenter_.ArticleProperties());
    UpdateEnabling();
}

void TfrmArticleRecordForm::ShowPlace() {
    edStoragePlace_->setText(QStr(presenter_.PlaceText()));
    SetBackgroundColour(edStoragePlace_, ColourOf(presenter_.PlaceColour()));
}

// Asks the presenter again what is allowed and passes it to the controls. The place text is
// rewritten only when its enabling flips: this also runs on each keystroke in the place field,
// where a setText would move the cursor. placeWasEnabled_ starts true, so a place disabled from
// the start counts as a flip.
void TfrmArticleRecordForm::UpdateEnabling() {
    const bool placeEnabled = presenter_.PlaceEnabled();
    edStoragePlace_->setEnabled(placeEnabled);
    btStoragePlaceChoose_->setEnabled(placeEnabled);
    lblStoragePlace_->setEnabled(placeEnabled);
    QPalette palette = lblStoragePlace_->palette();
    // setColor without a colour group sets the role for all groups, the disabled one too, so the
    // red must be replaced by the dialog's own colour when the place is disabled.
    palette.setColor(QPalette::WindowText, placeEnabled ? QColor(Qt::red) : this->palette().color(QPalette::WindowText));
    lblStoragePlace_->setPalette(palette);
    if (placeEnabled != placeWasEnabled_) ShowPlace();
    placeWasEnabled_ = placeEnabled;
    btOk_->setEnabled(presenter_.ConfirmEnabled());
}

// No dialog opens when the presenter has no arguments for it. The result goes to PlaceChosen
// unchecked, a cancelled selection included, so the presenter decides what that means.
void TfrmArticleRecordForm::ChoosePlace() {
    int32_t toolCribId = -1;
    int32_t preselectId = -1;
    if (!presenter_.PlaceSelectionArguments(toolCribId, preselectId)) return;
    presenter_.PlaceChosen(TfrmStoragePlaceSelection::Execute(this, toolCribId, preselectId));
    ShowPlace();
    UpdateEnabling();
}

// Leaving the number field looks the number up just as Enter does, so a typed number need not be
// confirmed first. The event is passed on to the base class, since the field still needs its own
// focus handling.
bool TfrmArticleRecordForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edArticleNumber_ && event->type() == QEvent::FocusOut) {
        presenter_.LookUpArticleNumber(StdStr(edArticleNumber_->text()));
        ShowArticle();
    }
    return QDialog::eventFilter(watched, event);
}

// Cancelling returns a default result, whose Card is none. The result is taken from the presenter
// while the dialog still exists, as the presenter is a member of it.
TNewArticleRecord TfrmArticleRecordForm::Execute(QWidget* parent, const TModel_ToolCrib* toolCrib) {
    TfrmArticleRecordForm dialog(parent, toolCrib);
    if (!ExecuteDialog(dialog)) return {};
    return dialog.presenter_.Result();
}

}  // namespace tulma
