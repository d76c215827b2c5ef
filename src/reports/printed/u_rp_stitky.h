// "Štítky s čárovým kódem" (TUL-500-stk): barcode label sheets for the pieces of a stock card (or one piece),
// for articles and for storage places; its options, its options dialog (symbol and sheet layout, remembered
// for the user) and its report object.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_StoragePlace.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_LabelSheet.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace tulma {

enum class TLabelSubject { Pieces = 0, Articles = 1, StoragePlaces = 2 };

class TqrpOptionsStitky : public TVELDReportOptions {
public:
    // The layout the user confirmed last.
    TqrpOptionsStitky();

    TLabelSubject Subject = TLabelSubject::Pieces;
    // Pieces: the stock card's crib and article, and one piece (-1: every piece not discarded).
    int32_t ToolCribId = -1;
    int32_t ArticleId = -1;
    int32_t PieceId = -1;
    // Articles: the articles of this filter.
    std::unique_ptr<TFilter_Article> ArticleFilter;
    // Storage places: the places of this filter.
    std::unique_ptr<TFilter_StoragePlace> StoragePlaceFilter;
    TLabelSheetLayout Layout;
};

// What the options' labels carry, in print order.
std::vector<TLabelText> LabelsOf(const TqrpOptionsStitky& options);

// Caption "Sestava - Štítky s čárovým kódem": what is printed (lblSubject), the symbol (cbSymbology "Code
// 128" / "QR kód"), the paper (cbSheet "Arch A4" / "Tiskárna štítků (jeden štítek)"), columns and rows,
// margins and gaps of the sheet or the label's size, the size of one label (lblLabelSize); "Zobrazit" is
// disabled, with the reason in lblProblem, while the labels do not fit. On "Zobrazit" the layout is
// remembered.
class TdlgReportOptionsStitky : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsStitky(QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TLabelSheetLayout ReadLayout() const;
    void UpdateState();

    QLabel* subject_;
    QComboBox* symbology_;
    QComboBox* sheet_;
    QSpinBox* columns_;
    QSpinBox* rows_;
    QDoubleSpinBox* marginLeft_;
    QDoubleSpinBox* marginTop_;
    QDoubleSpinBox* marginRight_;
    QDoubleSpinBox* marginBottom_;
    QDoubleSpinBox* gapX_;
    QDoubleSpinBox* gapY_;
    QDoubleSpinBox* labelWidth_;
    QDoubleSpinBox* labelHeight_;
    QLabel* labelSize_;
    QLabel* problem_;
    bool loading_ = false;
};

std::unique_ptr<TVELDReport> CreateStitkyReport();

}  // namespace tulma
