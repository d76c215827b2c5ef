// TfrmArticleRecordForm ("Nová skladová karta"): the dialog that opens a new stock card of an article in a
// tool crib with its initial stock and the storage place it lies on.
//
// Use: TNewArticleRecord result = TfrmArticleRecordForm::Execute(parent, toolCrib);
// toolCrib: the crib the card is for (the list then offers only it), or none to let the user choose.
// Confirmed: result.Card is a new card (tool crib, article and TotalAmount set; owned by the caller, which
// stores it) and result.PlaceId the chosen place (-1 = none); cancelled: result.Card is none.
#pragma once

#include <QDialog>

#include "screens/presenters/stockcard/u_prs_ArticleRecordForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TfrmArticleRecordForm : public QDialog {
    Q_OBJECT
public:
    static TNewArticleRecord Execute(QWidget* parent, const TModel_ToolCrib* toolCrib);

    TfrmArticleRecordForm(QWidget* parent, const TModel_ToolCrib* toolCrib);
    TprsArticleRecordForm& Presenter() { return presenter_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowArticle();
    void ShowPlace();
    void UpdateEnabling();
    void ChoosePlace();

    TprsArticleRecordForm presenter_;
    QComboBox* cbToolCrib_;
    QLineEdit* edArticleNumber_;
    QWidget* pnArticleDetail_;
    QLineEdit* edArticleRecordTotalQuantity_;
    QLabel* lblStoragePlace_;
    QLineEdit* edStoragePlace_;
    QPushButton* btStoragePlaceChoose_;
    QLineEdit* edMinimum_;
    QLineEdit* edOrderAmount_;
    QPushButton* btOk_;
    bool placeWasEnabled_ = true;
};

}  // namespace tulma
