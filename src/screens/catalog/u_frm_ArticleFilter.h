// TfrmArticleFilter ("Nastavení filtru", group "Filtr materiálových karet"): the article filter dialog, and
// TArticleFilterRowsWidgets, its eight material rows, which the stock card filter dialog shows too.
//
// Use: bool confirmed = TfrmArticleFilter::Execute(parent, filter);
// Edits filter in place only when the user confirmed ("&Filtrovat"); a value that is not a number is
// reported and the dialog stays open.
#pragma once

#include <QDialog>
#include <memory>
#include <vector>

#include "screens/presenters/catalog/u_prs_ArticleFilter.h"

class QGroupBox;

namespace tulma {

class TFilterRowWidgets;
class TChoiceRowWidgets;

class TArticleFilterRowsWidgets {
public:
    // The rows inside group; sortCaption "Evidence" (article filter) or "Druh evidence" (stock card filter).
    TArticleFilterRowsWidgets(QGroupBox* group, TArticleFilterRows& rows, const char* sortCaption);
    ~TArticleFilterRowsWidgets();
    void Show();
    void Read() const;

private:
    std::vector<std::unique_ptr<TFilterRowWidgets>> rows_;
    std::unique_ptr<TChoiceRowWidgets> registration_, sort_;
};

class TfrmArticleFilter : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TFilter_Article& filter);

    TfrmArticleFilter(QWidget* parent, TFilter_Article& filter);
    ~TfrmArticleFilter() override;
    void accept() override;

private:
    TFilter_Article& filter_;
    TprsArticleFilter presenter_;
    std::unique_ptr<TArticleFilterRowsWidgets> rows_;
};

}  // namespace tulma
