/*
 * Prints one stock card as a composite report: a header part with the article's details, followed
 * by the lists selected in the options. The dialog shows which article is loaded and maps six
 * check boxes to the option flags. Execute rejects options without a card or article, then lets
 * TStockCardParts assemble the parts and previews them. The builder works on references to the
 * options, the card and the article, so these must stay alive until the preview call returns.
 * Whether the article is registered by pieces decides which lists and columns appear.
 */
#include "reports/printed/u_rp_skladovakarta.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_VoucherValues.h"
#include "reports/printed/u_rp_CompositeParts.h"

namespace tulma {

namespace {

// Adds one check box as a full row of the form. The parent widget owns the box, so the returned
// pointer must not be deleted by the caller.
QCheckBox* PartBox(QWidget* parent, QFormLayout& form, const char* name, const char* caption) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    form.addRow(box);
    return box;
}

// Articles with any other registration are handled as bulk: no piece list and blank piece columns,
// but with the list of issues to consumption.
bool IsPieceTracked(const TModel_Article& article) { return article.Registration == arPieces; }

}  // namespace

// The label can be created in the initializer list because the base class, which supplies
// gbReportParams(), is already constructed by then.
TdlgReportOptionsSkladovaKarta::TdlgReportOptionsSkladovaKarta(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Skladová karta", parent), pnArticle_(new QLabel(gbReportParams())) {
    pnArticle_->setObjectName(QStringLiteral("pnArticle"));
    // A label does not paint its palette's Window colour by default; without this the warning
    // colour set in LoadOptions would not show.
    pnArticle_->setAutoFillBackground(true);
    pnArticle_->setMinimumHeight(40);
    Params()->addRow(pnArticle_);
    chbPieces_ = PartBox(gbReportParams(), *Params(), "chbPieces", "Přehled kusů");
    chbEntries_ = PartBox(gbReportParams(), *Params(), "chbEntries", "Přehled příjmů");
    chbLoans_ = PartBox(gbReportParams(), *Params(), "chbLoans", "Přehled výpůjček");
    chbUsages_ = PartBox(gbReportParams(), *Params(), "chbUsages", "Přehled výdejů do spotřeby");
    chbDiscards_ = PartBox(gbReportParams(), *Params(), "chbDiscards", "Přehled likvidací");
    chbStorage_ = PartBox(gbReportParams(), *Params(), "chbStorage", "Uložení materiálu");
    AddCountPages();
    // Confirming stays blocked until LoadOptions has found an article.
    btOk()->setEnabled(false);
}

void TdlgReportOptionsSkladovaKarta::LoadOptions(TVELDReportOptions& baseOptions) {
    auto& options = dynamic_cast<TqrpOptionsSkladovaKarta&>(baseOptions);
    LoadCommon(options);
    // A missing card and a card without an article are treated alike: both lead to the warning and
    // a disabled button.
    const TModel_Article* article = options.StockCard != nullptr ? options.StockCard->Article() : nullptr;
    QPalette palette = pnArticle_->palette();
    if (article != nullptr) {
        pnArticle_->setText(QString::fromStdString(FormatArticleNo(article->Number) + "\n" + article->CombinedName()));
        // Takes the parent's background again, so that the warning colour does not remain from an
        // earlier load without a card.
        palette.setColor(QPalette::Window, pnArticle_->parentWidget()->palette().color(QPalette::Window));
    } else {
        pnArticle_->setText(QStringLiteral("Není vybrána skladová karta"));
        palette.setColor(QPalette::Window, QColor(255, 200, 200));
    }
    // The palette above is a copy, so the new colour takes effect only when it is set back on the
    // label.
    pnArticle_->setPalette(palette);
    chbPieces_->setChecked(options.ShowPieces);
    chbEntries_->setChecked(options.ShowEntries);
    chbLoans_->setChecked(options.ShowLoans);
    chbUsages_->setChecked(options.ShowUsages);
    chbDiscards_->setChecked(options.ShowDiscards);
    chbStorage_->setChecked(options.ShowStorage);
    btOk()->setEnabled(article != nullptr);
}

// Writes the six flags and the common settings only; the card itself is chosen by whoever fills
// the options.
void TdlgReportOptionsSkladovaKarta::StoreOptions(TVELDReportOptions& baseOptions) {
    auto& options = dynamic_cast<TqrpOptionsSkladovaKarta&>(baseOptions);
    StoreCommon(options);
    options.ShowPieces = chbPieces_->isChecked();
    options.ShowEntries = chbEntries_->isChecked();
    options.ShowLoans = chbLoans_->isChecked();
    options.ShowUsages = chbUsages_->isChecked();
    options.ShowDiscards = chbDiscards_->isChecked();
    options.ShowStorage = chbStorage_->isChecked();
}

namespace {

using A = TTextAlign;

// A piece column of a bulk article: kept in place, printing nothing.
TColumnLayout PieceColumn(bool pieces, TColumnLayout column) {
    // For a bulk article "_pieceno" becomes an uncaptioned computed label named
    // "lblNoPiece_pieceno" that nothing fills. It keeps the 12 or 8 mm of the original, so in the
    // loan list the worker column starts at the same place for both kinds of article.
    if (pieces) return column;
    return ElementColumn("", TColumnKind::Computed, "lblNoPiece" + column.FieldName, column.WidthMm);
}

// Builds the composite report for one card. Each Add method appends its own part, so the order of
// calls in Build is the order of the parts. The parts live in this object, which therefore has to
// outlast the preview.
class TStockCardParts {
public:
    // Dereferences StockCard without a test; the caller must have checked that the card and its
    // article exist.
    TStockCardParts(const TqrpOptionsSkladovaKarta& options, const TModel_Article& article)
        : options_(options), article_(article), card_(*options.StockCard), parts_("Skladová karta"),
          pieces_(IsPieceTracked(article)) {
        // A tool crib that cannot be found leaves the text empty, and the report is still built.
        auto crib = TmgrToolCrib::Instance().GetById(card_.ToolCribId);
        cribText_ = crib ? FormatToolCribNo(crib->Number) : std::string();
        // These two lines are passed to every list part through List, so each list names its tool
        // crib and article.
        header_ = {{"Výdejna:", cribText_},
                   {"Materiál:", FormatArticleNo(article.Number) + ": " + article.CombinedName()}};
    }

    // Storage comes right after the pieces here, although its check box is the last of the six in
    // the dialog. Two flags also depend on the article: pieces print only for a piece-tracked one,
    // usages only for a bulk one. With all flags set, either kind gets the header and five lists.
    // Calling this twice on one object would append the parts twice.
    TCompositeParts& Build() {
        AddHeader();
        if (options_.ShowPieces && pieces_) AddPieces();
        if (options_.ShowStorage) AddStorage();
        if (options_.ShowEntries) AddVouchers("Příjem materiálu", {vtEntry}, EntryColumns());
        if (options_.ShowLoans) AddLoans();
        if (options_.ShowUsages && !pieces_) AddUsages();
        if (options_.ShowDiscards) AddDiscards();
        return parts_;
    }

private:
    void AddHeader() {
        // An article without a unit of measure prints an empty value.
        const std::string unit = article_.UnitOfMeasure() != nullptr ? article_.UnitOfMeasure()->Name : std::string();
        // The lifespan is printed as a whole number of weeks, so 52 gives "52 [týdny]".
        parts_.AddHeader("TUL-100-skk", "Skladová karta",
                         {{"Výdejna:", cribText_}, {"", FormatArticleNo(article_.Number)}, {"", article_.Name}}, 1,
                         {{"Materiál",
                           {{"Název:", article_.Name},
                            {"Výrobce:", article_.Manufacturer},
                            {"Model:", article_.ModelName},
                            {"Typ:", article_.TypeSpec},
                            {"Měrná j.:", unit},
                            {"Cena za MJ:", FormatFloat("0.00", article_.Price)},
                            {"Evidence jednotlivých kusů:", YesNo(pieces_)},
                            {"Životnost.:", std::to_string(article_.Lifespan) + " [týdny]"},
                            {"Druh evidence:", article_.SortName()},
                            {"Poznámka:", article_.Note}}}});
    }

    TFramedReport& List(const std::string& name) { return parts_.AddList("Skladová karta", header_, name); }

    // Limits the list to pieces of this article in the card's tool crib. Build calls it only for
    // piece-tracked articles.
    void AddPieces() {
        TFilter_Piece filter;
        filter.ArticleId = article_.Id;
        filter.ToolCribId = card_.ToolCribId;
        TFramedReport& part = List("Kusy");
        part.Report().SetOwnedDataSet(TmgrPiece::Instance().List(filter));
        AddColumns(part.Report(), FitColumns({FieldColumn("Číslo", "_pieceno", 12, A::Center),
                                              FieldColumn("Stav", "_piecestate", 22),
                                              FieldColumn("Inventární číslo", "pice_asset_no", 30),
                                              FieldColumn("Sériové číslo", "pice_serial_no", 30),
                                              FieldColumn("Poznámka", "pice_note", 60, A::Left, true),
                                              FieldColumn("Datum expirace/revize", "pice_exp_dt", 30)},
                                             part.Width()));
    }

    void AddStorage() {
        TFilter_Storage filter;
        filter.ToolCribId = card_.ToolCribId;
        filter.ArticleId = article_.Id;
        // Leaves out places with a zero amount. The test is "not equal" rather than "greater
        // than", so a negative amount would still be listed.
        filter.SetAmountCriterion(FloatExpression(TExpressionOperator::NotEqual(), 0.0));
        TFramedReport& part = List("Uložení materiálu");
        part.Report().SetOwnedDataSet(TmgrStorage::Instance().List(filter));
        AddColumns(part.Report(), {FieldColumn("Místo", "stpl_nm", 45), FieldColumn("Množství", "stor_am", 25, A::Right),
                                   FieldColumn("MJ", "uom_abbr", 12),
                                   PieceColumn(pieces_, FieldColumn("Kus", "_pieceno", 12, A::Center))});
    }

    // The piece column is last, so a bulk article simply gets empty space at the end of the line.
    std::vector<TColumnLayout> EntryColumns() const {
        return {FieldColumn("Č. dokladu", "_voucherno", 20), FieldColumn("Datum", "vouc_eff_dt", 20),
                FieldColumn("Typ příjmu", "vcst_nm", 40), FieldColumn("Přijato", "vouc_in_am", 22, A::Right),
                FieldColumn("MJ", "uom_abbr", 12), PieceColumn(pieces_, FieldColumn("Kus", "_pieceno", 12, A::Center))};
    }

    // Ties the vouchers to this card by both tool crib and article, then adds each requested type.
    // Loans pass two types, short-term and long-term, to have them in one list.
    TFilter_Voucher Filter(std::initializer_list<int> types) const {
        TFilter_Voucher filter;
        filter.ToolCribId = card_.ToolCribId;
        filter.ArticleId = article_.Id;
        for (int type : types) filter.AddType(type);
        return filter;
    }

    // Shared by the four voucher lists. It returns the part so that the loan and usage lists can
    // attach a handler for their computed columns. The discards flag selects the listing behind
    // the "discard_reason" column; both listings are requested with the newest date first.
    TFramedReport& AddVouchers(const std::string& name, std::initializer_list<int> types,
                               const std::vector<TColumnLayout>& columns, bool discards = false) {
        TFramedReport& part = List(name);
        const TFilter_Voucher filter = Filter(types);
        part.Report().SetOwnedDataSet(discards ? TmgrVoucher::Instance().GetDiscardListing(filter, vloDateNewest)
                                               : TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest));
        AddColumns(part.Report(), columns);
        return part;
    }

    // Lists both kinds of loan. The return mark, the amount still to be returned and the worker
    // are not table fields, so they are filled in for each line just before it prints.
    void AddLoans() {
        TFramedReport& part = AddVouchers(
            "Výpůjčky", {vtShortTermLoan, vtLongTermLoan},
            {ElementColumn("V", TColumnKind::Icon, "imgReturned", 5), FieldColumn("Č. dokladu", "_voucherno", 17),
                        FieldColumn("Datum", "vouc_eff_dt", 17), FieldColumn("Typ dokladu", "_vouchertype", 22),
                        FieldColumn("Vydáno", "vouc_out_am", 17, A::Right),
                        ElementColumn("Zbývá vrátit", TColumnKind::Computed, "lblPending", 18, A::Right),
                        FieldColumn("MJ", "uom_abbr", 8), FieldColumn("Termín", "vouc_exp_dt", 17),
                        PieceColumn(pieces_, FieldColumn("Kus", "_pieceno", 8, A::Center)),
                        ElementColumn("Pracovník", TColumnKind::Computed, "lblWorker", 40)});
        // Taken only after AddVouchers has given the table to the report. The handler keeps this
        // bare pointer, so the report must not be given another table afterwards.
        const TMemTable* data = part.Report().DataSet();
        // Runs before each detail line and reads the table's current record. An empty table has no
        // record to read, so the texts are cleared and the picture hidden instead.
        part.Report().FindBand(TBandKind::Detail)->BeforePrint = [data](TBand& band, bool&) {
            const bool empty = data->IsEmpty();
            band.Get<TReportLabel>("lblPending").Caption = empty ? std::string() : AmountText(PendingAmount(*data));
            band.Get<TReportLabel>("lblWorker").Caption = empty ? std::string() : Trim(WorkerName(*data));
            auto& returned = band.Get<TReportImage>("imgReturned");
            returned.PictureId = kPictureReturned;
            // Visibility is set on every line, both ways; otherwise the mark of a returned loan
            // would carry over to the next line.
            returned.Visible = !empty && IsLoanReturned(*data);
        };
    }

    // Lists issues to consumption. There is no piece column, not even a blank one, because Build
    // skips this list for piece-tracked articles.
    void AddUsages() {
        TFramedReport& part = AddVouchers("Výdeje do spotřeby", {vtUsage},
                                          {FieldColumn("Č. dokladu", "_voucherno", 20), FieldColumn("Datum", "vouc_eff_dt", 20),
                                           FieldColumn("Vydáno", "vouc_out_am", 22, A::Right),
                                           FieldColumn("MJ", "uom_abbr", 12),
                                           ElementColumn("Pracovník", TColumnKind::Computed, "lblWorker", 50)});
        const TMemTable* data = part.Report().DataSet();
        // Fills the worker for each line from the current record, in the same way as the loan list
        // does.
        part.Report().FindBand(TBandKind::Detail)->BeforePrint = [data](TBand& band, bool&) {
            band.Get<TReportLabel>("lblWorker").Caption = data->IsEmpty() ? std::string() : Trim(WorkerName(*data));
        };
    }

    // The columns are put together step by step because a piece-tracked article has two more of
    // them, the piece and its asset number, between the unit and the reason.
    void AddDiscards() {
        std::vector<TColumnLayout> columns = {FieldColumn("Č. dokladu", "_voucherno", 20),
                                              FieldColumn("Datum", "vouc_eff_dt", 20),
                                              FieldColumn("Vyřazeno", "vouc_disc_am", 22, A::Right),
                                              FieldColumn("MJ", "uom_abbr", 12)};
        const TColumnLayout piece = FieldColumn("Kus", "_pieceno", 12, A::Center);
        const TColumnLayout asset = FieldColumn("Inventární číslo", "pice_asset_no", 30);
        TColumnLayout reason = FieldColumn("Odůvodnění", "discard_reason", 60, A::Left, true);
        // For a bulk article the reason becomes 60 + 12 + 30 = 102 mm wide plus two column gaps,
        // since each dropped column also frees the gap beside it. Changing the piece or asset
        // width above adjusts this by itself.
        if (pieces_) {
            columns.push_back(piece);
            columns.push_back(asset);
        } else {
            // The reason moves left to where the piece column starts and keeps its right edge.
            reason.WidthMm += piece.WidthMm + asset.WidthMm + 2 * kColumnGapMm;
        }
        columns.push_back(reason);
        AddVouchers("Likvidace materiálu", {vtDiscard}, columns, true);
    }

    // The options, article and card are references to the caller's objects; nothing here copies or
    // frees them.
    const TqrpOptionsSkladovaKarta& options_;
    const TModel_Article& article_;
    const TModel_ArticleRecord& card_;
    TCompositeParts parts_;
    // Fixed at construction and used by both Build and the column helpers, so the choice of lists
    // and of columns cannot disagree.
    bool pieces_;
    std::string cribText_;
    std::vector<TCaptionValue> header_;
};

class TReportSkladovaKarta : public TPrintedReport {
public:
    TReportSkladovaKarta()
        : TPrintedReport("TUL-100-skk", "Skladová karta", TReportOptionsClass::Of<TqrpOptionsSkladovaKarta>(), DialogClassOf<TdlgReportOptionsSkladovaKarta>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsSkladovaKarta&>(baseOptions);
        // The dialog already blocks this case, but the check is repeated because the builder
        // dereferences both pointers and Execute can be called without the dialog.
        if (options.StockCard == nullptr || options.StockCard->Article() == nullptr)
            throw EVELDException("Není vybrána skladová karta");
        // A local variable keeps the builder, and with it the composite parts, alive throughout
        // Preview.
        TStockCardParts parts(options, *options.StockCard->Article());
        parts.Build().Preview();
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateSkladovaKartaReport() { return std::make_unique<TReportSkladovaKarta>(); }

}  // namespace tulma
