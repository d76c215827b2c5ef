// TfrmArticleForm ("Karta materiálu"): the card of a new or a changed article, with name completion from the
// catalog and, for a new article from the article list, the tool cribs to open stock cards in.
//
// Use: bool confirmed = TfrmArticleForm::Execute(parent, article);
//      bool confirmed = TfrmArticleForm::ExecuteNew(parent, article, offerCards, createCards, toolCribs);
// Both write the fields into article only when the user confirmed ("&Uložit"). ExecuteNew with offerCards
// shows the group "Skladové karty": createCards and toolCribs go in (what to tick) and, when confirmed,
// come back (the box, and copies of the ticked cribs).
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "screens/presenters/catalog/u_prs_ArticleForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tulma {

class TfrmArticleForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_Article& article);
    static bool ExecuteNew(QWidget* parent, TModel_Article& article, bool offerCards, bool& createCards,
                           std::vector<std::unique_ptr<TModel_ToolCrib>>& toolCribs);

    TfrmArticleForm(QWidget* parent, const TModel_Article& article, bool offerCards = false, bool createCards = false,
                    const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs = nullptr);
    TprsArticleForm& Presenter() { return presenter_; }
    // The fields into the presenter (it raises for a price or lifespan that is not a number).
    void StoreInto(TModel_Article& article);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadFields();
    void UpdateEnabling();
    void NameEdited(const QString& text);
    void ShowCribEnabling();

    TprsArticleForm presenter_;
    bool lastKeyBackspace_ = false;
    QLineEdit* edNumber_;
    QCheckBox* chbGenerateNumber_;
    QComboBox* cbName_;
    QLineEdit* edManufacturer_;
    QLineEdit* edModel_;
    QLineEdit* edTypeSpec_;
    QLineEdit* edNote_;
    QComboBox* cbUOM_;
    QLineEdit* edPrice_;
    QComboBox* cbSort_;
    QLineEdit* edLifeSpan_;
    QCheckBox* chbPieceRegistered_;
    QCheckBox* chbCreateRecords_ = nullptr;
    QListWidget* chlbToolcribs_ = nullptr;
    QPushButton* btOk_;
};

}  // namespace tulma
