// The article selection dialog.
#include "screens/catalog/u_frm_ArticleSelection.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/catalog/u_frm_ArticleDetail.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/kit/u_Widgets.h"
#include "screens/kit/u_ScanCodeField.h"

namespace tulma {

// Lets the user pick one article from a grid that can be filtered and searched. The presenter
// holds the list, the filter and the current record; the grid is bound to it before the first
// Show, and each move refreshes the detail page. Confirming closes the dialog, after which Execute
// takes the chosen article from the presenter. Cancelling gives the caller a null pointer.
TfrmArticleSelection::TfrmArticleSelection(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmArticleSelection"));
    setWindowTitle(QStringLiteral("Výběr materiálu"));
    resize(900, 680);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Materiálové karty"), this);
    auto* groupLayout = new QVBoxLayout(group);
    layout->addWidget(group, 1);

    auto* toolbar = new QHBoxLayout;
    groupLayout->addLayout(toolbar);
    auto* btFilter = new QPushButton(QStringLiteral("&Filtr"), group);
    btFilter->setObjectName(QStringLiteral("btFilter"));
    btFilter->setToolTip(QStringLiteral("Nastavení filtru zobrazení"));
    // Push buttons in a QDialog are auto-default, so Enter in the search field could press one of
    // them. All the toolbar buttons switch this off, which leaves Enter to the search.
    btFilter->setAutoDefault(false);
    mmArticlesFilter_ = new QPlainTextEdit(group);
    mmArticlesFilter_->setObjectName(QStringLiteral("mmArticlesFilter"));
    ShowAsReadOnly(mmArticlesFilter_);
    mmArticlesFilter_->setMaximumHeight(48);
    edFindNumber_ = WholeNumberEdit(group, "edFindNumber", 10);
    edFindNumber_->setMaximumWidth(110);
    AcceptScanCodes(edFindNumber_);
    auto* btFindNumber = new QPushButton(QStringLiteral("..."), group);
    btFindNumber->setObjectName(QStringLiteral("btFindNumber"));
    btFindNumber->setToolTip(QStringLiteral("Vyhledá číslo materiálu v načteném seznamu"));
    btFindNumber->setAutoDefault(false);
    btFindNumber->setMaximumWidth(28);
    auto* accelerator = new QPushButton(QStringLiteral("&hledej"), group);
    accelerator->setObjectName(QStringLiteral("btFindNumberAccelerator"));
    // Kept visible at one pixel because a hidden button's Alt+H would not work.
    accelerator->setFixedSize(1, 1);
    accelerator->setFlat(true);
    accelerator->setFocusPolicy(Qt::NoFocus);
    accelerator->setAutoDefault(false);
    toolbar->addWidget(btFilter);
    toolbar->addWidget(mmArticlesFilter_, 1);
    toolbar->addWidget(Caption(group, "Vyhledat číslo:"));
    toolbar->addWidget(edFindNumber_);
    toolbar->addWidget(btFindNumber);
    toolbar->addWidget(accelerator);

    grid_ = new TDBGrid({{"_artno", "Číslo materiálu"},
                         {"_combined_nm", "Název", true, kArticleNameCharacters},
                         {"uom_abbr", "MJ"},
                         {"artc_type_cd", "Kusy"},
                         {"artc_price", "Cena"}},
                        group);
    grid_->setObjectName(QStringLiteral("dbgArticles"));
    grid_->SetCellStyle(ArticleTypeCells());
    groupLayout->addWidget(grid_, 1);
    auto* pages = new QTabWidget(group);
    AddPageKeys(pages, this);
    detail_ = NewArticleDetail(pages, "tsArticleDetail");
    // The page must be added before the size hint is taken below; otherwise the height would be
    // limited to that of an empty tab widget.
    pages->addTab(detail_, QStringLiteral("Detail materiálu"));
    // The list to choose from gets the room; the detail page shows what it needs and no more.
    pages->setMaximumHeight(pages->sizeHint().height());
    groupLayout->addWidget(pages);

    TDialogButtons buttons =
        AddDialogButtons(*this, *layout, "&Vybrat", "Použije vybraný materiál pro probíhající operaci");
    BindGrid(grid_, presenter_.List(), [this] { ClearAndFillControls(detail_, presenter_.DetailProperties()); });
    // Clicks the button instead of accepting directly, so a double click does just what "&Vybrat"
    // does and has no effect while that button is disabled. The pointer is captured by value
    // because buttons is a local of this constructor.
    grid_->OnDoubleClick = [ok = buttons.Ok] { ok->click(); };
    connect(btFilter, &QPushButton::clicked, this, [this] { EditFilter(); });
    connect(btFindNumber, &QPushButton::clicked, this, [this] { FindNumber(); });
    OnEnter(edFindNumber_, [btFindNumber] { btFindNumber->click(); });
    ResetLookupStateOnEdit(edFindNumber_);
    connect(accelerator, &QPushButton::pressed, edFindNumber_, [this] { FocusSearchField(edFindNumber_); });

    presenter_.Show();
    mmArticlesFilter_->setPlainText(QStr(presenter_.FilterDescription()));
}

// The dialog writes into the presenter's filter, so after a confirmed change the text is refreshed
// and FilterChanged tells the presenter. After a cancel neither is needed.
void TfrmArticleSelection::EditFilter() {
    if (!TfrmArticleFilter::Execute(this, presenter_.Filter())) return;
    mmArticlesFilter_->setPlainText(QStr(presenter_.FilterDescription()));
    presenter_.FilterChanged();
}

// A refused entry is reported and ends the search before the presenter is asked. Otherwise the
// grid is moved only if the number was found, and an entry without a number is searched as 0.
void TfrmArticleSelection::FindNumber() {
    const TArticleEntry entry = ReadArticleEntry(StdStr(edFindNumber_->text()), true);
    if (!entry.Refused.empty()) {
        ShowWarning(entry.Refused);
        return;
    }
    if (presenter_.FindNumber(entry.Number.value_or(0))) grid_->ShowCurrentRecord();
}

// The article is taken while the dialog still exists, as the presenter goes away with it. The
// caller owns the result and must test it for null, which is what a cancelled dialog returns.
std::unique_ptr<TModel_Article> TfrmArticleSelection::Execute(QWidget* parent) {
    TfrmArticleSelection dialog(parent);
    if (!ExecuteDialog(dialog)) return nullptr;
    return dialog.presenter_.Chosen();
}

}  // namespace tulma
