// TfrmArticleSelection ("Výběr materiálu"): the dialog through which other screens pick an article, with its
// own article filter and number search.
//
// Use: std::unique_ptr<TModel_Article> article = TfrmArticleSelection::Execute(parent);
// Returns a new copy of the chosen article (owned by the caller), or none when the user cancelled or the
// list was empty.
#pragma once

#include <QDialog>
#include <memory>

#include "screens/presenters/catalog/u_prs_ArticleSelection.h"

class QLineEdit;
class QPlainTextEdit;

namespace tulma {

class TDBGrid;

class TfrmArticleSelection : public QDialog {
    Q_OBJECT
public:
    static std::unique_ptr<TModel_Article> Execute(QWidget* parent = nullptr);

    explicit TfrmArticleSelection(QWidget* parent = nullptr);
    TprsArticleSelection& Presenter() { return presenter_; }

private:
    void EditFilter();
    void FindNumber();

    TprsArticleSelection presenter_;
    QPlainTextEdit* mmArticlesFilter_;
    QLineEdit* edFindNumber_;
    TDBGrid* grid_;
    QWidget* detail_;
};

}  // namespace tulma
