// TfrmArticleRecordFilter ("Nastavení filtru"): the stock card filter dialog, with the material rows of the
// article filter and the total and available amount rows.
//
// Use: bool confirmed = TfrmArticleRecordFilter::Execute(parent, filter);
// Edits filter in place only when the user confirmed ("&Filtrovat"); ArticleId and ToolCribId are never
// touched.
#pragma once

#include <QDialog>
#include <memory>

#include "screens/presenters/stockcard/u_prs_ArticleRecordFilter.h"

namespace tulma {

class TArticleFilterRowsWidgets;
class TFilterRowWidgets;

class TfrmArticleRecordFilter : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TFilter_ArticleRecord& filter);

    TfrmArticleRecordFilter(QWidget* parent, TFilter_ArticleRecord& filter);
    ~TfrmArticleRecordFilter() override;
    void accept() override;

private:
    TFilter_ArticleRecord& filter_;
    TprsArticleRecordFilter presenter_;
    std::unique_ptr<TArticleFilterRowsWidgets> material_;
    std::unique_ptr<TFilterRowWidgets> total_, available_;
};

}  // namespace tulma
