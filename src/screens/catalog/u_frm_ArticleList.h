// TfrmArticleList ("Materiálové karty"): the document window of the material catalog with each article's
// detail and its stock in every tool crib.
#pragma once

#include "reports/framework/u_ReportLaunch.h"
#include "screens/kit/u_DocumentWindow.h"
#include "screens/presenters/catalog/u_prs_ArticleList.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace tulma {

class TDBGrid;

class TfrmArticleList : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmArticleList(QWidget* parent = nullptr);
    TprsArticleList& Presenter() { return presenter_; }
    void FormActivate() override;
    // What "&Tisk" offers, with the presets of this window (which must outlive it).
    TReportLaunchPoint PrintLaunchPoint();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The parts of the window: the filter, search, order and action row with its actions; the detail and
    // stock pages below the grid.
    void BuildToolbar(QWidget* group, QVBoxLayout* groupLayout);
    void BuildDetailPages(QWidget* group, QVBoxLayout* groupLayout);
    void EditFilter();
    void ClearFilter();
    void FindNumber();
    void Print();
    void ShowFilter();
    void UpdateButtons();

    TprsArticleList presenter_;
    QPlainTextEdit* mmArticlesFilter_;
    QLineEdit* edFindNumber_;
    TDBGrid* dbgArticles_;
    TDBGrid* dbgStav_;
    QTabWidget* pages_;
    QWidget* detail_;
    QPushButton* btArticleAdd_;
    QPushButton* btArticleUpdate_;
    QPushButton* btArticleDelete_;
};

}  // namespace tulma
