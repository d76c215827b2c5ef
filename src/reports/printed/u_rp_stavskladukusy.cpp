/*
 * Prints the stock card report with a list of pieces under the cards that have them. The options
 * dialog carries one extra flag, IncludeDiscarded, between its check box and the options object.
 * Execute lets BuildStockCardReport make the whole card report, then AddPieceSubList hangs a child
 * band on its detail band, and only then is the preview opened. During printing that band fetches
 * the pieces of the current card through PiecesOfCard and refills one row of labels for each line.
 */
#include "reports/printed/u_rp_stavskladukusy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>

#include "managers/u_mgr_Piece.h"
#include "model/u_model_Piece.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

// The check box is initialised after the base class, so gbReportParams() and Params() can already
// be used here. The group box is its Qt parent and deletes it.
TdlgReportOptionsStavSkladuKusy::TdlgReportOptionsStavSkladuKusy(QWidget* parent)
    : TdlgReportOptionsStockCards("Sestava - Aktuální stav skladu - kusový materiál", parent),
      chbPrintDiscarded_(new QCheckBox(QStringLiteral("Zahrnout i vyřazené kusy"), gbReportParams())) {
    chbPrintDiscarded_->setObjectName(QStringLiteral("chbPrintDiscarded"));
    Params()->addRow(chbPrintDiscarded_);
}

void TdlgReportOptionsStavSkladuKusy::LoadOptions(TVELDReportOptions& options) {
    TdlgReportOptionsStockCards::LoadOptions(options);
    // The cast is to a reference, so options of another class raise std::bad_cast instead of being
    // passed over.
    chbPrintDiscarded_->setChecked(dynamic_cast<TqrpOptionsStavSkladuKusy&>(options).IncludeDiscarded);
}

void TdlgReportOptionsStavSkladuKusy::StoreOptions(TVELDReportOptions& options) {
    TdlgReportOptionsStockCards::StoreOptions(options);
    dynamic_cast<TqrpOptionsStavSkladuKusy&>(options).IncludeDiscarded = chbPrintDiscarded_->isChecked();
}

namespace {

// The pieces of the card on the current row of cards, when its article is piece-tracked: the card's
// article in the card's crib, without the discarded ones unless includeDiscarded.
std::unique_ptr<TMemTable> PiecesOfCard(const TMemTable& cards, bool includeDiscarded) {
    // IsEmpty is tested first because an empty set has no current row to read. Null means that the
    // card gets no sub-list.
    if (cards.IsEmpty() || cards.FieldByName("artc_type_cd").AsInteger() != 1) return nullptr;
    TFilter_Piece filter;
    filter.ArticleId = cards.FieldByName("artc_id").AsInteger();
    filter.ToolCribId = cards.FieldByName("tocr_id").AsInteger();
    if (!includeDiscarded) {
        // StateEquals = false turns the condition round, so the filter asks for every state except
        // Discarded.
        filter.State = TPieceState::Discarded;
        filter.StateEquals = false;
    }
    return TmgrPiece::Instance().List(filter);
}

// The sub-list under a card: its caption line, then one line per piece.
void AddPieceSubList(TBandReport& report, double width, bool includeDiscarded) {
    // The columns are fitted to 20 less than the width, which leaves room for the 20 passed to
    // AddDetailLine below.
    const auto columns = FitColumns({FieldColumn("Kus", "_pieceno", 10, TTextAlign::Center),
                                     FieldColumn("Inventární číslo", "pice_asset_no", 30),
                                     FieldColumn("Výrobní číslo", "pice_serial_no", 30),
                                     FieldColumn("Poznámka", "pice_note", 60), FieldColumn("Stav", "_piecestate", 25)},
                                    width - 20);
    TBand& detail = *report.FindBand(TBandKind::Detail);
    TBand& pieces = detail.AddChild(0);
    // The piece fields are not in the report's own data set, so the cells are Computed and
    // BeforePrint fills them. Each label is named after its field, as lblPiecepice_note for
    // pice_note, and is looked up by that name below.
    std::vector<TColumnLayout> cellColumns;
    for (const auto& column : columns)
        cellColumns.push_back(ElementColumn(column.Caption, TColumnKind::Computed, "lblPiece" + column.FieldName,
                                            column.WidthMm, column.Align));
    pieces.Height = AddDetailLine(pieces, cellColumns, 0.2, 20) + 0.3;
    std::vector<TReportLabel*> cells;
    for (const auto& cell : cellColumns) cells.push_back(&pieces.Get<TReportLabel>(cell.Name));
    // The piece table of the current card, fetched before its first line prints.
    auto current = std::make_shared<std::unique_ptr<TMemTable>>();
    // The lambda keeps this plain pointer, so the report must have its data set before this
    // function is called and keep it while printing.
    const TMemTable* cards = report.DataSet();
    // One repetition more than there are pieces, for the caption line: 3 pieces give 4. No pieces
    // give 0, so a caption does not print alone. The shared_ptr lets both lambdas use one table
    // after this function has returned.
    pieces.Repetitions = [cards, current, includeDiscarded] {
        *current = PiecesOfCard(*cards, includeDiscarded);
        return *current && !(*current)->IsEmpty() ? (*current)->RecordCount() + 1 : 0;
    };
    // Repeat 0 prints the captions and repeat n prints record n, so with 3 pieces the repeats 1 to
    // 3 select records 1 to 3.
    pieces.BeforePrint = [current, cells, columns](TBand& band, bool&) {
        const bool captions = band.RepeatIndex == 0;
        if (!captions) (*current)->SetRecNo(band.RepeatIndex);
        for (size_t i = 0; i < cells.size(); ++i) {
            // The same labels print captions and pieces, so the font is set on every repeat;
            // otherwise the caption font would stay on the piece lines.
            cells[i]->Font = captions ? ColumnCaptionFont() : ColumnFont();
            cells[i]->Caption = captions ? columns[i].Caption : (*current)->FieldByName(columns[i].FieldName).DisplayText();
        }
    };
}

class TReportStavSkladuKusy : public TPrintedReport {
public:
    TReportStavSkladuKusy()
        : TPrintedReport("TUL-130-stk", "Aktuální stav skladu s přehledem kusů", TReportOptionsClass::Of<TqrpOptionsStavSkladuKusy>(), DialogClassOf<TdlgReportOptionsStavSkladuKusy>()) {}
    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsStavSkladuKusy&>(baseOptions);
        auto framed = BuildStockCardReport(ReportId, Title, options);
        // The sub-list needs the finished detail band and data set of the card report, and has to
        // be in place before the preview.
        AddPieceSubList(framed->Report(), framed->Width(), options.IncludeDiscarded);
        framed->Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateStavSkladuKusyReport() { return std::make_unique<TReportStavSkladuKusy>(); }

}  // namespace tulma
