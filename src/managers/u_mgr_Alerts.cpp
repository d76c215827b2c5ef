/*
 * Answers what needs a clerk's attention by scanning the data store's tables in memory: loans past
 * their due day, pieces near or past expiry, and stock cards below their minimum. Each list is
 * made in two steps. A Choose function tests raw cells row by row and keeps the passing rows with
 * their sort keys, then InOrder sorts them and a TListing joins and computes the display columns
 * for those records. The counts and HasAlerts run the first step alone, so they follow the same
 * tests as the lists. Rows are 0-based while record numbers are 1-based, and a lookup result of 0
 * means that no record was found.
 */
#include "managers/u_mgr_Alerts.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_Article.h"
#include "model/u_model_Piece.h"
#include "model/u_model_TableCodecs.h"
#include "model/u_model_Voucher.h"
#include "model/u_model_VoucherTypes.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Both dates are cut to their day before being subtracted, so a difference counts calendar days
// and not periods of 24 hours.
int WholeDay(TDateTime value) { return static_cast<int>(value.DatePart().Value()); }

// A record (0-based row) chosen for a listing with the keys it is ordered by.
struct TChosen {
    // Row belongs to the table the listing is based on: Voucher, Piece or ArticleMinimum. The keys
    // are copied out of the tables here, so sorting touches no table cell.
    int Row;
    // For short cards this holds the crib number instead of a date.
    double Date;      // due date or expiry date
    int64_t Number1;  // voucher number, or article number
    int64_t Number2;  // 0, or piece number
};

// Sorts the caller's vector in place and returns the 1-based record numbers that TListing::Build
// takes.
std::vector<int> InOrder(std::vector<TChosen>& chosen) {
    std::sort(chosen.begin(), chosen.end(), [](const TChosen& a, const TChosen& b) {
        // std::sort does not keep the order of equal elements. Row as the last key makes every
        // comparison decisive, so rows with equal keys come out in table order each time.
        return std::tie(a.Date, a.Number1, a.Number2, a.Row) < std::tie(b.Date, b.Number1, b.Number2, b.Row);
    });
    std::vector<int> recNos;
    recNos.reserve(chosen.size());
    for (const TChosen& c : chosen) recNos.push_back(c.Row + 1);
    return recNos;
}

// The overdue short-term loans among the Voucher rows looked at (every row, or a worker's through the index),
// at most limit of them (-1: all).
std::vector<TChosen> ChooseOverdueLoans(int32_t toolCribId, int32_t workerId, int limit = -1) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& v = db.mdVoucher();
    // Positions in the table description, the same for every walk of the run.
    static const int type = VoucherCodec().Column(&TModel_Voucher::VoucherType),
                     crib = VoucherCodec().Column(TTableId::Toolcrib),
                     due = VoucherCodec().Column(&TModel_ShortTermLoanVoucher::ShortTermLoanExpires),
                     end = VoucherCodec().Column(&TModel_LoanVoucher::LoanEnd),
                     article = VoucherCodec().Column(TTableId::Article), worker = VoucherCodec().Column(TTableId::Worker),
                     number = VoucherCodec().Column(&TModel_Voucher::Number);
    // The finder is made once per call and asked for each row that passes the earlier tests; Find
    // returns 0 for an unknown id.
    const TRecordFinder articles(db.mdArticle(), "artc_id");
    // Read once, so every voucher of the walk is judged against the same moment.
    const TDateTime now = dmCommon().CurrentDateTime();
    const char shortTermLoan = TDefineTables_Voucher::VoucherTypeToCode(vtShortTermLoan);

    std::vector<TChosen> chosen;
    // A negative limit never counts as full, so the walk then covers the whole table.
    auto full = [&] { return limit >= 0 && static_cast<int>(chosen.size()) >= limit; };
    auto consider = [&](int row) {
        // The voucher type is stored as a letter. An empty cell has no first character, so it must
        // be refused before front() is called.
        const std::string_view letter = v.CellText(row, type);
        if (letter.empty() || letter.front() != shortTermLoan) return;
        // With a crib asked for, a voucher without a crib is left out; -1 skips the test
        // altogether. The worker test below works the same way.
        if (toolCribId != -1 && (v.CellIsNull(row, crib) || v.CellInteger(row, crib) != toolCribId)) return;
        if (workerId != -1 && (v.CellIsNull(row, worker) || v.CellInteger(row, worker) != workerId)) return;
        const TDateTime dueDate(v.CellFloat(row, due));
        if (!IsLoanOverdueOn(dueDate, TDateTime(v.CellFloat(row, end)), now)) return;
        // A loan whose article is not in the catalog is dropped here, before counting, so the
        // count and the list agree.
        if (v.CellIsNull(row, article) || articles.Find(v.CellInteger(row, article)) == 0) return;
        // The key is the due day without its time. Two loans due on the same day at 8:00 and 15:00
        // therefore compare equal and are ordered by voucher number.
        chosen.push_back({row, dueDate.DatePart().Value(), v.CellInteger(row, number), 0});
    };
    // For one worker the index gives the candidate vouchers and the table is not walked. Each
    // still passes through consider, which tests the worker's id again along with the other
    // conditions. The index holds record numbers, hence the step down by one.
    if (workerId != -1) {
        for (int recNo : db.VoucherWorkerIndex().FindAll(std::to_string(workerId))) consider(recNo - 1);
    } else {
        // The limit is tested before each row, so a limit of 1 ends the walk right after the first
        // overdue loan.
        for (int row = 0, count = v.RecordCount(); row < count && !full(); ++row) consider(row);
    }
    return chosen;
}

// The pieces in the crib whose expiry question would be asked now, at most limit of them (-1: all).
std::vector<TChosen> ChooseExpiringPieces(int32_t toolCribId, int limit = -1) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& p = db.mdPiece();
    const TMemTable& a = db.mdArticle();
    using P = TModel_Piece;
    static const int state = PieceCodec().Column(&P::State), crib = PieceCodec().Column(&P::ToolCribId),
                     article = PieceCodec().Column(&P::ArticleId), expiry = PieceCodec().Column(&P::ExpiryDate),
                     warning = PieceCodec().Column(&P::ExpiryWarningDays), number = PieceCodec().Column(&P::Number);
    static const int sort = ArticleCodec().Column(&TModel_Article::Sort),
                     articleNo = ArticleCodec().Column(&TModel_Article::Number);
    const TRecordFinder articles(a, "artc_id");
    // The state is compared as its stored code, so the rows need no decoding into pieces.
    const int64_t inCrib = TModel_Piece::StateToCode(TPieceState::Available);
    const TDateTime now = dmCommon().CurrentDateTime();

    TModel_Piece rule;  // the piece's own expiry rule, fed the two cells it reads
    std::vector<TChosen> chosen;
    // Stops as soon as limit pieces are chosen; a negative limit walks the whole table.
    for (int row = 0, count = p.RecordCount(); row < count && (limit < 0 || static_cast<int>(chosen.size()) < limit);
         ++row) {
        if (p.CellIsNull(row, state) || p.CellInteger(row, state) != inCrib) continue;
        if (toolCribId != -1 && (p.CellIsNull(row, crib) || p.CellInteger(row, crib) != toolCribId)) continue;
        // A piece without an article id and one whose article is not found both give 0 and are
        // skipped, because the article's sort decides whether an expiry applies at all.
        const int articleRecNo = p.CellIsNull(row, article) ? 0 : articles.Find(p.CellInteger(row, article));
        if (articleRecNo == 0 || a.CellIsNull(articleRecNo - 1, sort)) continue;
        if (!TModel_Article::PiecesCarryExpiry(static_cast<int>(a.CellInteger(articleRecNo - 1, sort)))) continue;
        // The same rule object serves every row, so both fields must be set afresh before it is
        // asked; otherwise it would judge by the previous piece's values.
        rule.ExpiryDate = TDateTime(p.CellFloat(row, expiry));
        rule.ExpiryWarningDays = static_cast<int32_t>(p.CellInteger(row, warning));
        if (!rule.IsAboutToExpireAt(now)) continue;
        // The article number is stored as text and is turned into a number for the key, so article
        // 9 comes before article 10. Text that is no number sorts as 0.
        chosen.push_back({row, rule.ExpiryDate.DatePart().Value(), StrToInt64Default(a.CellText(articleRecNo - 1, articleNo), 0),
                          p.CellInteger(row, number)});
    }
    return chosen;
}

// The minimum rows whose stock card is short, with their crib and article existing.
std::vector<TChosen> ChooseShortCards(int32_t toolCribId) {
    // Walks the minimum rows and not the stock cards, so a card without a minimum row is never
    // considered. The chosen rows are ArticleMinimum rows, which is the base table of
    // ShortCardListing.
    TdmDatabase& db = GetDatabase();
    const TMemTable& m = db.Table(TTableId::ArticleMinimum);
    const TMemTable& cards = db.mdArticleRecord();
    const TMemTable& a = db.mdArticle();
    const TMemTable& cribs = db.mdToolcrib();
    using R = TModel_ArticleRecord;
    static const int card = StockMinimumCodec().Column(&TStockMinimum::StockCardId),
                     minimum = StockMinimumCodec().Column(&TStockMinimum::Minimum);
    static const int avail = ArticleRecordCodec().Column(&R::AvailableAmount),
                     crib = ArticleRecordCodec().Column(&R::ToolCribId), article = ArticleRecordCodec().Column(TTableId::Article);
    static const int articleNo = ArticleCodec().Column(&TModel_Article::Number),
                     cribNo = ToolCribCodec().Column(&TModel_ToolCrib::Number);
    const TRecordFinder articles(a, "artc_id");
    const TRecordFinder cribFinder(cribs, "tocr_id");
    std::vector<TChosen> chosen;
    for (int row = 0, count = m.RecordCount(); row < count; ++row) {
        // A minimum row without a card or without an amount sets no limit to compare with.
        if (m.CellIsNull(row, card) || m.CellIsNull(row, minimum)) continue;
        const int cardRecNo = db.RecordOfId(TTableId::ArticleRecord, m.CellInteger(row, card));
        if (cardRecNo == 0) continue;
        // From here on the card is addressed by its 0-based row.
        const int c = cardRecNo - 1;
        if (toolCribId != -1 && (cards.CellIsNull(c, crib) || cards.CellInteger(c, crib) != toolCribId)) continue;
        if (!IsBelowMinimum(TCell{cards, c, avail}.Float(), m.CellFloat(row, minimum))) continue;
        const int articleRecNo = cards.CellIsNull(c, article) ? 0 : articles.Find(cards.CellInteger(c, article));
        if (articleRecNo == 0) continue;
        // A card whose crib is not found stays in the list with 0 as its crib key, while a missing
        // article drops the row just above.
        const int cribRecNo = cards.CellIsNull(c, crib) ? 0 : cribFinder.Find(cards.CellInteger(c, crib));
        // The crib number goes into the Date key, so InOrder sorts by crib first and by article
        // number within the crib.
        chosen.push_back({row, cribRecNo == 0 ? 0.0 : static_cast<double>(TCell{cribs, cribRecNo - 1, cribNo}.Integer()),
                          StrToInt64Default(a.CellText(articleRecNo - 1, articleNo), 0), 0});
    }
    return chosen;
}

// The joins form a chain: the minimum row leads to its card, the card to its crib and article, and
// the article to its unit. The last argument of Join names the table whose key column is followed.
TListing ShortCardListing() {
    TListing listing(TTableId::ArticleMinimum, "ShortCards");
    const int card = listing.Join(TTableId::ArticleRecord, "artr_id");
    listing.Take(card, {"tocr_id", "artr_avail_am"});
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id", card), {"tocr_no", "tocr_desc"});
    const int article = listing.Join(TTableId::Article, "artc_id", card);
    listing.Take(article, {"artc_no", "artc_nm", "artc_price"});
    listing.Take(listing.Join(TTableId::Uom, "uom_id", article), {"uom_abbr"});
    ComputeArticleNames(listing, article);
    // The positions in this list are the indexes the lambdas below use: 0 available, 1 minimum, 2
    // order amount, 3 price. Reordering it changes what all three computed columns mean.
    const std::vector<TListing::TInput> amounts = {{card, "artr_avail_am"}, {TListing::kBase, "armn_min_am"},
                                                   {TListing::kBase, "armn_order_am"}, {article, "artc_price"}};
    // An order amount that was never entered is passed as nullopt, which keeps it apart from an
    // entered 0.
    auto order = [](const TListingInputs& in) {
        return AmountToOrder(in.Float(0), in.Float(1), in.IsNull(2) ? std::nullopt : std::optional<double>(in.Float(2)));
    };
    listing.Compute("_missing_am", TFieldType::Float, 0, amounts,
                    [](const TListingInputs& in, TField& f) { f.SetAsFloat(MissingAmount(in.Float(0), in.Float(1))); });
    listing.Compute("_order_am", TFieldType::Float, 0, amounts,
                    [order](const TListingInputs& in, TField& f) { f.SetAsFloat(order(in)); });
    // The order amount is worked out again from the same inputs and multiplied by the price; 5 to
    // order at a price of 20.00 gives 100.00.
    listing.Compute("_order_value", TFieldType::Float, 0, amounts,
                    [order](const TListingInputs& in, TField& f) { f.SetAsFloat(order(in) * in.Float(3)); });
    listing.Format({"artr_avail_am", "armn_min_am", "armn_order_am", "_missing_am", "_order_am"}, ",0.000", 13);
    return listing.Format({"artc_price", "_order_value"}, ",0.00", 14);
}

// The moment is handed in and captured by value, so every row's days overdue are counted to the
// same day.
TListing OverdueLoanListing(TDateTime now) {
    TListing listing(TTableId::Voucher, "OverdueLoans");
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id"), {"tocr_no"});
    const int article = listing.Join(TTableId::Article, "artc_id");
    listing.Take(article, {"artc_no", "artc_nm"});
    listing.Take(listing.Join(TTableId::Uom, "uom_id", article), {"uom_abbr"});
    const int piece = listing.Join(TTableId::Piece, "pice_id");
    listing.Take(piece, {"pice_no", "pice_asset_no"});
    const int worker = listing.Join(TTableId::Worker, "wrkr_id");
    listing.Take(worker, {"wrkr_no", "wrkr_last_nm", "wrkr_first_nm"});
    // A voucher without a number leaves the column unset, where formatting it would show a number
    // that does not exist. The worker number below is treated the same way.
    listing.Compute("_voucherno", TFieldType::String, 9, {{TListing::kBase, "vouc_no"}}, [](const TListingInputs& in, TField& f) {
        if (!in.IsNull(0)) f.SetAsString(FormatVoucherNo(static_cast<int>(in.Integer(0))));
    });
    ComputeArticleNames(listing, article);
    ComputePieceNo(listing, piece);
    listing.Compute("_workerno", TFieldType::String, 4, {{worker, "wrkr_no"}}, [](const TListingInputs& in, TField& f) {
        if (!in.IsNull(0)) f.SetAsString(FormatWorkerNo(static_cast<int>(in.Integer(0))));
    });
    // The names are joined with one blank, and Trim removes that blank when either name is empty.
    listing.Compute("_worker_nm", TFieldType::String, 60, {{worker, "wrkr_last_nm"}, {worker, "wrkr_first_nm"}},
                    [](const TListingInputs& in, TField& f) {
                        f.SetAsString(Trim(std::string(in.Text(0)) + " " + std::string(in.Text(1))));
                    });
    // What is still out: 5 issued and 2 returned leave 3.
    listing.Compute("_pending_am", TFieldType::Float, 0, {{TListing::kBase, "vouc_out_am"}, {TListing::kBase, "vouc_ret_am"}},
                    [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(0) - in.Float(1)); });
    listing.Compute("_days_overdue", TFieldType::Integer, 0, {{TListing::kBase, "vouc_exp_dt"}},
                    [now](const TListingInputs& in, TField& f) { f.SetAsInteger(DaysOverdue(TDateTime(in.Float(0)), now)); });
    return listing.Format({"vouc_out_am", "vouc_ret_am", "_pending_am"}, ",0.000", 13);
}

// The base table is the piece itself, so its own columns need no join and ComputePieceNo is given
// kBase.
TListing ExpiringPieceListing(TDateTime now) {
    TListing listing(TTableId::Piece, "ExpiringPieces");
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id"), {"tocr_no"});
    const int article = listing.Join(TTableId::Article, "artc_id");
    listing.Take(article, {"artc_no", "artc_nm", "artc_sort_desc"});
    ComputeArticleNames(listing, article);
    ComputePieceNo(listing, TListing::kBase);
    // The sign of DaysOverdue is turned round: an expiry three days ahead gives 3, today gives 0
    // and two days ago gives -2.
    listing.Compute("_days_to_exp", TFieldType::Integer, 0, {{TListing::kBase, "pice_exp_dt"}},
                    [now](const TListingInputs& in, TField& f) { f.SetAsInteger(-DaysOverdue(TDateTime(in.Float(0)), now)); });
    // The rows built here have already passed IsAboutToExpireAt, so a piece that has not expired
    // yet must be inside its warning period and two texts are enough.
    listing.Compute("_exp_state", TFieldType::String, 10, {{TListing::kBase, "pice_exp_dt"}},
                    [now](const TListingInputs& in, TField& f) {
                        TModel_Piece rule;
                        rule.ExpiryDate = TDateTime(in.Float(0));
                        f.SetAsString(rule.IsExpiredAt(now) ? "Prošlá" : "Blíží se");
                    });
    return listing;
}

}  // namespace

// Due on the 10th at 23:00 and now the 11th at 1:00 gives 1, although only two hours have passed.
// A due day still ahead gives a negative number.
int DaysOverdue(TDateTime due, TDateTime now) { return WholeDay(now) - WholeDay(due); }

// Build receives the records already sorted, and the listing sets no order of its own.
std::unique_ptr<TMemTable> TmgrAlerts::OverdueLoans(int32_t toolCribId, int32_t workerId) {
    std::vector<TChosen> chosen = ChooseOverdueLoans(toolCribId, workerId);
    return OverdueLoanListing(dmCommon().CurrentDateTime()).Build(InOrder(chosen));
}

// Needs neither sorting nor joins, so it costs just the scan, or the index lookup for a single
// worker.
int TmgrAlerts::CountOverdueLoans(int32_t toolCribId, int32_t workerId) {
    return static_cast<int>(ChooseOverdueLoans(toolCribId, workerId).size());
}

std::unique_ptr<TMemTable> TmgrAlerts::ExpiringPieces(int32_t toolCribId) {
    std::vector<TChosen> chosen = ChooseExpiringPieces(toolCribId);
    return ExpiringPieceListing(dmCommon().CurrentDateTime()).Build(InOrder(chosen));
}

// The order comes from the crib and article keys that ChooseShortCards filled in.
std::unique_ptr<TMemTable> TmgrAlerts::ShortCards(int32_t toolCribId) {
    std::vector<TChosen> chosen = ChooseShortCards(toolCribId);
    return ShortCardListing().Build(InOrder(chosen));
}

int TmgrAlerts::CountShortCards(int32_t toolCribId) { return static_cast<int>(ChooseShortCards(toolCribId).size()); }

// The tests run from left to right and stop at the first hit. The first two end their scan at one
// row; the short cards have no limit, so their full scan comes last and is reached when the others
// found nothing.
bool TmgrAlerts::HasAlerts() {
    return !ChooseOverdueLoans(-1, -1, 1).empty() || !ChooseExpiringPieces(-1, 1).empty() || !ChooseShortCards(-1).empty();
}

int TmgrAlerts::CountExpiringPieces(int32_t toolCribId) {
    return static_cast<int>(ChooseExpiringPieces(toolCribId).size());
}

}  // namespace tulma
