// The stock card's minimum dialog.
#include "screens/stockcard/u_frm_StockMinimumForm.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Copies the texts into the fields and keeps no reference to card or texts, so a result gets out
// only through Texts().
TfrmStockMinimumForm::TfrmStockMinimumForm(QWidget* parent, const TModel_ArticleRecord& card,
                                           const TStockMinimumTexts& texts)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmStockMinimumForm"));
    setWindowTitle(QStringLiteral("Minimální stav"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    auto* article = NamedEdit(this, "edArticle");
    // A card without an article leaves the field empty. Otherwise number and name are joined by a
    // space: 1205 and "Vrták 8" give "1205 Vrták 8".
    article->setText(card.Article() != nullptr ? QStr(std::to_string(card.Article()->Number) + " " +
                                                      card.Article()->CombinedName())
                                               : QString());
    ShowAsReadOnly(article);
    article->setFocusPolicy(Qt::NoFocus);
    // setText leaves the cursor at the end, which would scroll a long name to its tail; position 0
    // shows the number first.
    article->setCursorPosition(0);
    edMinimum_ = DecimalEdit(this, "edMinimum", 15);
    edMinimum_->setText(QStr(texts.Minimum));
    edOrderAmount_ = DecimalEdit(this, "edOrderAmount", 15);
    edOrderAmount_->setText(QStr(texts.OrderAmount));
    form->addRow(QStringLiteral("Materiál:"), article);
    form->addRow(QStringLiteral("&Minimální množství:"), edMinimum_);
    form->addRow(QStringLiteral("&Objednávat množství:"), edOrderAmount_);
    auto* note = new QLabel(QStringLiteral("Prázdné pole: bez minima, objedná se, co chybí do minima."), this);
    note->setObjectName(QStringLiteral("lblMinimumNote"));
    layout->addWidget(note);
    AddCardButtons(*this, *layout, "Uložit minimální stav");
    edMinimum_->setFocus();
}

// Returns the fields as typed, without parsing; an emptied field gives an empty string.
TStockMinimumTexts TfrmStockMinimumForm::Texts() const {
    return {StdStr(edMinimum_->text()), StdStr(edOrderAmount_->text())};
}

bool TfrmStockMinimumForm::Execute(QWidget* parent, const TModel_ArticleRecord& card, TStockMinimumTexts& texts) {
    TfrmStockMinimumForm dialog(parent, card, texts);
    if (!ExecuteDialog(dialog)) return false;
    // Reached only after confirming. The dialog object still lives here, so its fields can be read
    // although its window has closed.
    texts = dialog.Texts();
    return true;
}

}  // namespace tulma
