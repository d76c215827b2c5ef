// The article card.
#include "screens/catalog/u_frm_ArticleForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_TextUtils.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Edits one article through a presenter that holds the field values and decides what is enabled,
// while the widgets only show them and feed them back. The constructor creates the widgets, loads
// the presenter's values into them and only then connects the signals, so loading sets off none of
// these handlers. Later edits go to the presenter through ReadFields, and its answers come back in
// UpdateEnabling and NameEdited. Execute and ExecuteNew run a local dialog and write to the
// caller's objects only after it was confirmed.
TfrmArticleForm::TfrmArticleForm(QWidget* parent, const TModel_Article& article, bool offerCards, bool createCards,
                                 const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs)
    : QDialog(parent), presenter_(article, offerCards, createCards, toolCribs) {
    setObjectName(QStringLiteral("frmArticleForm"));
    setWindowTitle(QStringLiteral("Karta materiálu"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Materiál"), this);
    auto* grid = new QGridLayout(group);
    layout->addWidget(group);

    edNumber_ = WholeNumberEdit(group, "edNumber", 10);
    chbGenerateNumber_ = new QCheckBox(QStringLiteral("Přidělí systém"), group);
    chbGenerateNumber_->setObjectName(QStringLiteral("chbGenerateNumber"));
    cbName_ = new QComboBox(group);
    cbName_->setObjectName(QStringLiteral("cbName"));
    cbName_->setEditable(true);
    // Enter in an editable list would otherwise add the typed text as an entry; the entries here
    // are only the presenter's suggestions.
    cbName_->setInsertPolicy(QComboBox::NoInsert);
    // setEditable gives the list a completer of its own, so it is removed after that call.
    // NameEdited does the completing, and two completers would both rewrite the text being typed.
    cbName_->setCompleter(nullptr);
    cbName_->lineEdit()->setMaxLength(TprsArticleForm::NameLength);
    edManufacturer_ = NamedEdit(group, "edManufacturer", TprsArticleForm::ManufacturerLength);
    edModel_ = NamedEdit(group, "edModel", TprsArticleForm::ModelLength);
    edTypeSpec_ = NamedEdit(group, "edTypeSpec", TprsArticleForm::TypeSpecLength);
    edNote_ = NamedEdit(group, "edNote", TprsArticleForm::NoteLength);
    cbUOM_ = new QComboBox(group);
    cbUOM_->setObjectName(QStringLiteral("cbUOM"));
    edPrice_ = DecimalEdit(group, "edPrice", 14);
    cbSort_ = new QComboBox(group);
    cbSort_->setObjectName(QStringLiteral("cbSort"));
    edLifeSpan_ = WholeNumberEdit(group, "edLifeSpan", 3);
    chbPieceRegistered_ = new QCheckBox(QStringLiteral("Evidovat jednotlivé kusy"), group);
    chbPieceRegistered_->setObjectName(QStringLiteral("chbPieceRegistered"));

    int row = 0;
    // Only the last widget of a line raises row, so the number, its caption and its check box
    // share row 0 and the first call of line() starts at row 1.
    grid->addWidget(Caption(group, "Číslo:"), row, 0);
    grid->addWidget(edNumber_, row, 1);
    grid->addWidget(chbGenerateNumber_, row++, 2);
    auto line = [&](const char* caption, QWidget* field) {
        grid->addWidget(Caption(group, caption), row, 0);
        grid->addWidget(field, row++, 1, 1, 3);
    };
    line("Název:", cbName_);
    line("Výrobce:", edManufacturer_);
    line("Model:", edModel_);
    line("Typ:", edTypeSpec_);
    line("Poznámka:", edNote_);
    line("Měrná j.:", cbUOM_);
    line("Cena za MJ:", edPrice_);
    line("Druh evidence:", cbSort_);
    // Laid out without line() because the unit stands beside the field. The eight calls above used
    // rows 1 to 8, so this is row 9 and the check box below gets row 10.
    grid->addWidget(Caption(group, "Životnost:"), row, 0);
    grid->addWidget(edLifeSpan_, row, 1);
    grid->addWidget(Caption(group, "(týdny)"), row++, 2);
    grid->addWidget(chbPieceRegistered_, row++, 1, 1, 3);

    // When no cards are offered, chbCreateRecords_ and chlbToolcribs_ keep the null from the
    // header, and ReadFields tests for that.
    if (presenter_.CardsOffered()) {
        auto* cards = new QGroupBox(QStringLiteral("Skladové karty"), this);
        auto* cardsLayout = new QVBoxLayout(cards);
        chbCreateRecords_ = new QCheckBox(QStringLiteral("Založit také skladovou kartu materiálu v těchto výdejnách:"), cards);
        chbCreateRecords_->setObjectName(QStringLiteral("chbCreateRecords"));
        chlbToolcribs_ = new QListWidget(cards);
        chlbToolcribs_->setObjectName(QStringLiteral("chlbToolcribs"));
        chlbToolcribs_->setMaximumHeight(90);
        // The position in the list is the crib's index in the presenter. ReadFields writes the
        // ticks back by the same index, so the list must not be sorted or filtered.
        for (int i = 0; i < presenter_.CribCount(); ++i) {
            auto* item = new QListWidgetItem(QStr(presenter_.CribText(i)), chlbToolcribs_);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // An item shows its box only once it has a check state, so cribs without a tick get
            // theirs set as well.
            item->setCheckState(presenter_.CribTicked(i) ? Qt::Checked : Qt::Unchecked);
        }
        cardsLayout->addWidget(chbCreateRecords_);
        cardsLayout->addWidget(chlbToolcribs_);
        layout->addWidget(cards);
        chbCreateRecords_->setChecked(presenter_.CreateCards);
        connect(chbCreateRecords_, &QCheckBox::toggled, this, [this](bool ticked) {
            presenter_.CreateCards = ticked;
            ShowCribEnabling();
        });
        // The box was set before its signal was connected, so the handler did not run and the
        // list's first state has to be shown here.
        ShowCribEnabling();
    }
    // UpdateEnabling uses this button, so it must exist before the enabling rule is created below.
    btOk_ = AddCardButtons(*this, *layout, "Uložení změn").Ok;

    // Loading the article.
    edNumber_->setText(QStr(presenter_.NumberText));
    chbGenerateNumber_->setChecked(presenter_.GenerateNumber);
    chbGenerateNumber_->setEnabled(presenter_.GenerateEnabled());
    // The list has no entries yet, they come with the first edit in NameEdited, so the name is set
    // as text and not by index.
    cbName_->setEditText(QStr(presenter_.Name));
    edManufacturer_->setText(QStr(presenter_.Manufacturer));
    edModel_->setText(QStr(presenter_.Model));
    edTypeSpec_->setText(QStr(presenter_.TypeSpec));
    edNote_->setText(QStr(presenter_.Note));
    for (const auto& item : presenter_.Units()) cbUOM_->addItem(QStr(item.Text));
    // Set after the entries, because filling an empty list selects its first one. An index of -1
    // then leaves the unit unchosen.
    cbUOM_->setCurrentIndex(presenter_.UnitIndex);
    edPrice_->setText(QStr(presenter_.PriceText));
    cbSort_->addItems(QStrList(TprsArticleForm::SortNames()));
    cbSort_->setCurrentIndex(presenter_.SortIndex);
    edLifeSpan_->setText(QStr(presenter_.LifespanText));
    chbPieceRegistered_->setChecked(presenter_.PieceRegistered);

    // The keyboard focus of an editable list is the list itself, which hands keys and focus changes to its
    // line edit directly; the list is watched for what the user does, the line edit for what is sent to it.
    cbName_->installEventFilter(this);
    cbName_->lineEdit()->installEventFilter(this);
    // textEdited reports the user's edits only, so the setText inside NameEdited does not call it
    // again.
    connect(cbName_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) { NameEdited(text); });
    connect(cbSort_, &QComboBox::activated, this, [this](int index) {
        presenter_.ChooseSort(index);
        chbPieceRegistered_->setChecked(presenter_.PieceRegistered);
    });
    // On clicked, not toggled: the setChecked calls here and in UpdateEnabling would otherwise
    // come back as user input. The value is read back because the presenter has the last word on
    // it.
    connect(chbPieceRegistered_, &QCheckBox::clicked, this, [this](bool ticked) {
        presenter_.SetPieceRegistered(ticked);
        chbPieceRegistered_->setChecked(presenter_.PieceRegistered);
    });
    // Manufacturer, model, type and note are not watched; they reach the presenter with the next
    // ReadFields, at the latest in StoreInto.
    new TEnablingRule(this, [this] { UpdateEnabling(); },
                      {edNumber_, chbGenerateNumber_, edLifeSpan_, cbUOM_, cbName_, edPrice_});
    // Every article card opens in the name: a new one's number is assigned by the system, and a clerk
    // changing an article changes its texts, so typing at once must not overwrite its number.
    cbName_->setFocus();
}

// Only the list's state changes. The ticks stay, so clearing and setting the box again brings back
// the same choice of cribs.
void TfrmArticleForm::ShowCribEnabling() {
    SetControlEnabled(chlbToolcribs_, presenter_.CribsEnabled(), kLightYellow);
}

// Copies every field as it stands: number, price and lifespan stay text, and a list with nothing
// chosen gives -1.
void TfrmArticleForm::ReadFields() {
    presenter_.NumberText = StdStr(edNumber_->text());
    presenter_.GenerateNumber = chbGenerateNumber_->isChecked();
    presenter_.Name = StdStr(cbName_->currentText());
    presenter_.Manufacturer = StdStr(edManufacturer_->text());
    presenter_.Model = StdStr(edModel_->text());
    presenter_.TypeSpec = StdStr(edTypeSpec_->text());
    presenter_.Note = StdStr(edNote_->text());
    presenter_.UnitIndex = cbUOM_->currentIndex();
    presenter_.PriceText = StdStr(edPrice_->text());
    presenter_.SortIndex = cbSort_->currentIndex();
    presenter_.LifespanText = StdStr(edLifeSpan_->text());
    presenter_.PieceRegistered = chbPieceRegistered_->isChecked();
    if (chbCreateRecords_ != nullptr) {
        presenter_.CreateCards = chbCreateRecords_->isChecked();
        for (int i = 0; i < chlbToolcribs_->count(); ++i)
            presenter_.SetCribTicked(i, chlbToolcribs_->item(i)->checkState() == Qt::Checked);
    }
}

// The order matters: the presenter must have the current fields before it evaluates them, and only
// then can its answers be shown. The piece box is written back because its value, read a moment
// ago, may have been changed by the evaluation.
void TfrmArticleForm::UpdateEnabling() {
    ReadFields();
    presenter_.Evaluate();
    edNumber_->setEnabled(presenter_.NumberEnabled());
    chbPieceRegistered_->setEnabled(presenter_.PieceRegisteredEnabled());
    chbPieceRegistered_->setChecked(presenter_.PieceRegistered);
    btOk_->setEnabled(presenter_.ConfirmEnabled());
}

// Shows the presenter's completion of what was typed. The backspace flag is already up to date,
// since eventFilter sees the key before the line edit changes its text.
void TfrmArticleForm::NameEdited(const QString& text) {
    const TNameCompletion shown = presenter_.NameEdited(StdStr(text), lastKeyBackspace_);
    QLineEdit* edit = cbName_->lineEdit();
    {
        // Refilling the suggestions must not disturb the text being typed.
        const QSignalBlocker blocker(cbName_);
        cbName_->clear();
        for (const auto& name : presenter_.Suggestions()) cbName_->addItem(QStr(name));
        // The first entry added to an empty list becomes the current one and puts its text in the
        // line edit. The choice is dropped here, and the text is written last because clear() and
        // this call change it too.
        cbName_->setCurrentIndex(-1);
        edit->setText(QStr(shown.Text));
    }
    if (shown.Completed) {
        // Positions are taken from converted strings, because the line edit counts UTF-16 units
        // and not UTF-8 bytes. If "Vr" is completed to "Vrták" with the selection starting after
        // "Vr", length is 5 and from is 2. setSelection(5, -3) then marks "ták" and leaves the
        // cursor after "Vr", so the next key replaces the suggested part.
        const int length = static_cast<int>(QStr(shown.Text).size());
        const int from = static_cast<int>(QStr(Utf8Left(shown.Text, shown.SelectFrom)).size());
        edit->setSelection(length, from - length);
    }
    // Called directly, because the blocker held back the list's own signals while its text
    // changed.
    UpdateEnabling();
}

// Only observes: every event is passed on, so typing and focus changes work as usual.
bool TfrmArticleForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == cbName_ || watched == cbName_->lineEdit()) {
        if (event->type() == QEvent::KeyPress) {
            lastKeyBackspace_ = static_cast<QKeyEvent*>(event)->key() == Qt::Key_Backspace;
        } else if (event->type() == QEvent::FocusOut) {
            // The name goes to the presenter first, since NameIsNew judges the presenter's copy.
            // The red background only marks a new name and blocks nothing here.
            presenter_.Name = StdStr(cbName_->currentText());
            SetBackgroundColour(cbName_, presenter_.NameIsNew() ? kLightRed : WindowColour());
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmArticleForm::StoreInto(TModel_Article& article) {
    ReadFields();
    presenter_.Store(article);
}

bool TfrmArticleForm::Execute(QWidget* parent, TModel_Article& article) {
    TfrmArticleForm dialog(parent, article);
    if (!ExecuteDialog(dialog)) return false;
    dialog.StoreInto(article);
    return true;
}

// StoreInto must come before StoreCards: its ReadFields brings the box and the ticks into the
// presenter, from where StoreCards hands them to the caller.
bool TfrmArticleForm::ExecuteNew(QWidget* parent, TModel_Article& article, bool offerCards, bool& createCards,
                                 std::vector<std::unique_ptr<TModel_ToolCrib>>& toolCribs) {
    TfrmArticleForm dialog(parent, article, offerCards, createCards, &toolCribs);
    if (!ExecuteDialog(dialog)) return false;
    dialog.StoreInto(article);
    dialog.presenter_.StoreCards(createCards, toolCribs);
    return true;
}

}  // namespace tulma
