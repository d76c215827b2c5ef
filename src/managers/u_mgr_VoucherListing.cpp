// The voucher listings of TmgrVoucher: which Voucher rows pass a TFilter_Voucher, and the listing table of
// the passing rows with their joined and display columns in one of the five orders.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Voucher.h"
#include "store/u_TableSchema.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Positions of the Voucher columns the filter and the listing read, looked up once per listing.
struct TVoucherColumns {
    explicit TVoucherColumns(const TMemTable& t)
        : id(Of(t, "vouc_id")), type(Of(t, "vouc_type")), number(Of(t, "vouc_no")), date(Of(t, "vouc_eff_dt")),
          year(Of(t, "vouc_eff_year")), month(Of(t, "vouc_eff_month")), amountIn(Of(t, "vouc_in_am")),
          amountOut(Of(t, "vouc_out_am")), amountReturned(Of(t, "vouc_ret_am")), endDate(Of(t, "vouc_end_dt")),
          dueDate(Of(t, "vouc_exp_dt")), note(Of(t, "vouc_note")), user(Of(t, "user_id")),
          article(Of(t, "artc_id")), piece(Of(t, "pice_id")), crib(Of(t, "tocr_id")), subtype(Of(t, "vcst_id")),
          worker(Of(t, "wrkr_id")) {}
    static int Of(const TMemTable& t, std::string_view name) { return t.FieldByName(name).Index(); }

    int id, type, number, date, year, month, amountIn, amountOut, amountReturned, endDate, dueDate, note, user,
        article, piece, crib, subtype, worker;
};

std::optional<int64_t> IdAt(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return std::nullopt;
    return table.CellInteger(row, field);
}

// An id condition: -1 passes every row; any other id only rows holding exactly that id.
bool MatchesId(int32_t wanted, const TMemTable& table, int row, int field) {
    if (wanted == -1) return true;
    auto id = IdAt(table, row, field);
    return id && *id == wanted;
}

TDateTime DateAt(const TMemTable& table, int row, int field) { return TDateTime(table.CellFloat(row, field)); }

// Overdue: a due date that now has reached, and the loan still out or completed only after the due date.
bool IsOverdue(TDateTime due, TDateTime end, TDateTime now) {
    if (due.IsZero() || now.Value() < due.Value()) return false;
    return end.IsZero() || end.Value() > due.Value();
}

// The conditions of the voucher filter, in their order, on record row (0-based) of the Voucher table; the
// article filter is left to the caller because it reads the Article table's current row.
bool MatchesVoucherRow(const TMemTable& v, int row, const TVoucherColumns& c, const TFilter_Voucher& f,
                       TDateTime now) {
    if (f.VoucherTypes != 0 && !f.IncludesType(TDefineTables_Voucher::VoucherCodeToType(std::string(v.CellText(row, c.type)))))
        return false;
    if (!MatchesId(f.ToolCribId, v, row, c.crib) || !MatchesId(f.ArticleId, v, row, c.article) ||
        !MatchesId(f.WorkerId, v, row, c.worker) || !MatchesId(f.UserId, v, row, c.user))
        return false;

    // Each column is read only for a condition that is present.
    auto integerPasses = [&](const TExpression* e, int field) { return !e || MatchesInteger(e, v.CellInteger(row, field), true); };
    auto amountPasses = [&](const TExpression* e, int field) { return !e || MatchesFloat(e, v.CellFloat(row, field), true); };
    auto datePasses = [&](const TExpression* e, int field, const TDateMatchRules& rules) {
        return !e || MatchesDate(e, DateAt(v, row, field), rules);
    };
    const TDateMatchRules issueRules{};
    const TDateMatchRules returnRules{.NotEqualApplies = true, .GivenOperatorsApply = true, .ZeroIsLatest = true};
    const TDateMatchRules dueRules{.NotEqualApplies = true, .GivenOperatorsApply = true, .ZeroIsLatest = false};
    if (!integerPasses(f.NumberCriterion(), c.number) || !integerPasses(f.YearCriterion(), c.year) ||
        !integerPasses(f.MonthCriterion(), c.month) || !datePasses(f.DateCriterion(), c.date, issueRules))
        return false;
    if (!datePasses(f.ReturnDateCriterion(), c.endDate, returnRules) ||
        !datePasses(f.DueDateCriterion(), c.dueDate, dueRules))
        return false;
    if (!amountPasses(f.AmountInCriterion(), c.amountIn) || !amountPasses(f.AmountOutCriterion(), c.amountOut) ||
        !amountPasses(f.AmountReturnedCriterion(), c.amountReturned))
        return false;
    if (f.NoteCriterion() != nullptr && !MatchesText(f.NoteCriterion(), v.CellText(row, c.note))) return false;

    if (f.ExpiredOnly && !IsOverdue(DateAt(v, row, c.dueDate), DateAt(v, row, c.endDate), now)) return false;
    return true;
}

// The article filter, on the Article table's current row.
bool MatchesArticleFilter(const TFilter_Voucher& f) {
    return f.ArticleFilter() == nullptr || TmgrArticle::Instance().RowMatches(*f.ArticleFilter());
}

// --- Listing structure ---------------------------------------------------------------------------------

std::unique_ptr<TMemTable> NewListing(const TMemTable& vouchers, bool withDiscardReason) {
    auto listing = std::make_unique<TMemTable>("VoucherListing");
    listing->CopyStructure(vouchers);
    AddField(*listing, "vcst_nm", TFieldType::String, 20);
    AddField(*listing, "tocr_no", TFieldType::Integer);
    AddField(*listing, "artc_no", TFieldType::String, 10);
    AddField(*listing, "artc_nm", TFieldType::String, 50);
    AddField(*listing, "artc_price", TFieldType::Float);
    AddField(*listing, "artc_lifespan", TFieldType::Integer);
    AddField(*listing, "artc_sort_desc", TFieldType::String, 20);
    AddField(*listing, "artc_manufacturer", TFieldType::String, 30);
    AddField(*listing, "pice_no", TFieldType::Integer);
    AddField(*listing, "pice_asset_no", TFieldType::String, 20);
    AddField(*listing, "pice_serial_no", TFieldType::String, 20);
    AddField(*listing, "wrkr_last_nm", TFieldType::String, 25);
    AddField(*listing, "wrkr_first_nm", TFieldType::String, 15);
    AddField(*listing, "wrkr_no", TFieldType::Integer);
    AddField(*listing, "uom_abbr", TFieldType::String, 5);
    AddField(*listing, "_voucherno", TFieldType::String, 9);
    AddField(*listing, "_vouchertype", TFieldType::String, 12);
    AddField(*listing, "_workerno", TFieldType::String, 4);
    AddField(*listing, "_artno", TFieldType::String, GetSettings().ArtNoMaskLength());
    AddField(*listing, "_pieceno", TFieldType::String, 3);
    if (withDiscardReason) AddField(*listing, "discard_reason", TFieldType::String, 200);
    listing->Open();
    return listing;
}

void SetListingFormats(TMemTable& listing) {
    for (const char* amount : {"vouc_in_am", "vouc_out_am", "vouc_ret_am", "vouc_disc_am"})
        SetFieldFormat(listing, amount, ",0.000", 13, true);
    SetFieldFormat(listing, "artc_price", ",0.00", 14, true);
}

// --- Joins ---------------------------------------------------------------------------------------------

// Finds records by identity for one listing. Identities are unique and rows are appended with the next
// one, so the record of identity n usually is record n: that record is tried first, and only when it does
// not hold the identity (after deletions, or for an identity that is missing) is every identity of the
// table mapped, once.
class TIdRows {
public:
    TIdRows(const TMemTable& table, std::string keyField)
        : table_(table), keyField_(std::move(keyField)), field_(table.FieldByName(keyField_).Index()) {}

    // The record number of the record with this identity, or 0.
    int Find(int64_t id) const {
        if (!lookup_) {
            if (id >= 1 && id <= table_.RecordCount()) {
                const int row = static_cast<int>(id) - 1;
                if (!table_.CellIsNull(row, field_) && table_.CellInteger(row, field_) == id) return row + 1;
            }
            lookup_.emplace(table_, keyField_);
        }
        return lookup_->Find(id);
    }

private:
    const TMemTable& table_;
    std::string keyField_;
    int field_;
    mutable std::optional<TRowLookup> lookup_;
};

// The joined tables with their look-ups by identity, built once per listing.
struct TListingJoins {
    explicit TListingJoins(TdmDatabase& db)
        : articles(db.mdArticle()), pieces(db.mdPiece()), workers(db.mdWorker()), subtypes(db.mdVoucherSubtype()),
          cribs(db.mdToolcrib()), units(db.mdUom()), articleRows(articles, "artc_id"), pieceRows(pieces, "pice_id"),
          workerRows(workers, "wrkr_id"), subtypeRows(subtypes, "vcst_id"), cribRows(cribs, "tocr_id"),
          unitRows(units, "uom_id") {}

    // The 0-based row of the record with this id in a look-up's table, or -1 (also for a null id).
    static int RowOf(const TIdRows& lookup, std::optional<int64_t> id) { return id ? lookup.Find(*id) - 1 : -1; }

    TMemTable& articles;
    TMemTable& pieces;
    TMemTable& workers;
    TMemTable& subtypes;
    TMemTable& cribs;
    TMemTable& units;
    TIdRows articleRows, pieceRows, workerRows, subtypeRows, cribRows, unitRows;
};

// A passing voucher row and the row of its article (both 0-based).
struct TSelectedRow {
    int voucher;
    int article;
};

// The listing's fields by name, looked up once.
struct TListingFields {
    explicit TListingFields(TMemTable& l)
        : subtypeName(l.FieldByName("vcst_nm")), cribNo(l.FieldByName("tocr_no")), articleNo(l.FieldByName("artc_no")),
          articleName(l.FieldByName("artc_nm")), price(l.FieldByName("artc_price")),
          lifespan(l.FieldByName("artc_lifespan")), sortName(l.FieldByName("artc_sort_desc")),
          manufacturer(l.FieldByName("artc_manufacturer")), pieceNo(l.FieldByName("pice_no")),
          assetNo(l.FieldByName("pice_asset_no")), serialNo(l.FieldByName("pice_serial_no")),
          lastName(l.FieldByName("wrkr_last_nm")), firstName(l.FieldByName("wrkr_first_nm")),
          workerNo(l.FieldByName("wrkr_no")), unit(l.FieldByName("uom_abbr")), voucherNoText(l.FieldByName("_voucherno")),
          typeText(l.FieldByName("_vouchertype")), workerNoText(l.FieldByName("_workerno")),
          articleNoText(l.FieldByName("_artno")), pieceNoText(l.FieldByName("_pieceno")),
          discardReason(l.FindField("discard_reason")) {}

    TField &subtypeName, &cribNo, &articleNo, &articleName, &price, &lifespan, &sortName, &manufacturer, &pieceNo,
        &assetNo, &serialNo, &lastName, &firstName, &workerNo, &unit, &voucherNoText, &typeText, &workerNoText,
        &articleNoText, &pieceNoText;
    TField* discardReason;
};

void SetText(TField& field, const TMemTable& table, int row, int column) {
    if (!table.CellIsNull(row, column)) field.SetAsString(table.CellText(row, column));
}

void SetInteger(TField& field, const TMemTable& table, int row, int column) {
    if (!table.CellIsNull(row, column)) field.SetAsInteger(table.CellInteger(row, column));
}

// Fills the joined and display columns of the listing row of a voucher.
class TListingRowWriter {
public:
    TListingRowWriter(const TMemTable& vouchers, const TVoucherColumns& columns, const TListingJoins& joins,
                      TMemTable& listing)
        : vouchers_(vouchers), c_(columns), joins_(joins), f_(listing),
          articleCol_(joins.articles), pieceCol_(joins.pieces), workerCol_(joins.workers),
          subtypeName_(TVoucherColumns::Of(joins.subtypes, "vcst_nm")),
          cribNo_(TVoucherColumns::Of(joins.cribs, "tocr_no")), unitAbbr_(TVoucherColumns::Of(joins.units, "uom_abbr")) {}

    void Write(const TSelectedRow& selected, const std::unordered_map<int64_t, std::string>* discardReasons) {
        const int row = selected.voucher;
        if (!vouchers_.CellIsNull(row, c_.number)) f_.voucherNoText.SetAsString(FormatVoucherNo(static_cast<int>(vouchers_.CellInteger(row, c_.number))));
        const std::string_view type = vouchers_.CellText(row, c_.type);
        if (!type.empty()) f_.typeText.SetAsString(TDefineTables_Voucher::VoucherTypeName(TDefineTables_Voucher::VoucherCodeToType(std::string(type))));

        const int subtype = TListingJoins::RowOf(joins_.subtypeRows, IdAt(vouchers_, row, c_.subtype));
        if (subtype >= 0) SetText(f_.subtypeName, joins_.subtypes, subtype, subtypeName_);
        const int crib = TListingJoins::RowOf(joins_.cribRows, IdAt(vouchers_, row, c_.crib));
        if (crib >= 0) SetInteger(f_.cribNo, joins_.cribs, crib, cribNo_);

        WriteArticle(selected.article);
        const int piece = TListingJoins::RowOf(joins_.pieceRows, IdAt(vouchers_, row, c_.piece));
        if (piece >= 0) WritePiece(piece);
        const int worker = TListingJoins::RowOf(joins_.workerRows, IdAt(vouchers_, row, c_.worker));
        if (worker >= 0) WriteWorker(worker);

        if (discardReasons != nullptr && f_.discardReason != nullptr) {
            auto reason = discardReasons->find(vouchers_.CellInteger(row, c_.id));
            if (reason != discardReasons->end()) f_.discardReason->SetAsString(reason->second);
        }
    }

private:
    struct TArticleColumns {
        explicit TArticleColumns(const TMemTable& t)
            : no(TVoucherColumns::Of(t, "artc_no")), name(TVoucherColumns::Of(t, "artc_nm")),
              price(TVoucherColumns::Of(t, "artc_price")), lifespan(TVoucherColumns::Of(t, "artc_lifespan")),
              sort(TVoucherColumns::Of(t, "artc_sort_cd")), manufacturer(TVoucherColumns::Of(t, "artc_manufacturer")),
              unit(TVoucherColumns::Of(t, "uom_id")) {}
        int no, name, price, lifespan, sort, manufacturer, unit;
    };
    struct TPieceColumns {
        explicit TPieceColumns(const TMemTable& t)
            : no(TVoucherColumns::Of(t, "pice_no")), asset(TVoucherColumns::Of(t, "pice_asset_no")),
              serial(TVoucherColumns::Of(t, "pice_serial_no")) {}
        int no, asset, serial;
    };
    struct TWorkerColumns {
        explicit TWorkerColumns(const TMemTable& t)
            : last(TVoucherColumns::Of(t, "wrkr_last_nm")), first(TVoucherColumns::Of(t, "wrkr_first_nm")),
              no(TVoucherColumns::Of(t, "wrkr_no")) {}
        int last, first, no;
    };

    void WriteArticle(int row) {
        const TMemTable& a = joins_.articles;
        SetText(f_.articleNo, a, row, articleCol_.no);
        SetText(f_.articleName, a, row, articleCol_.name);
        if (!a.CellIsNull(row, articleCol_.price)) f_.price.SetAsFloat(a.CellFloat(row, articleCol_.price));
        SetInteger(f_.lifespan, a, row, articleCol_.lifespan);
        if (!a.CellIsNull(row, articleCol_.sort))
            f_.sortName.SetAsString(ArticleSortName(static_cast<int>(a.CellInteger(row, articleCol_.sort))));
        SetText(f_.manufacturer, a, row, articleCol_.manufacturer);
        f_.articleNoText.SetAsString(FormatArticleNo(StrToInt64Default(a.CellText(row, articleCol_.no), 0)));
        const int unit = TListingJoins::RowOf(joins_.unitRows, IdAt(a, row, articleCol_.unit));
        if (unit >= 0) SetText(f_.unit, joins_.units, unit, unitAbbr_);
    }

    void WritePiece(int row) {
        const TMemTable& p = joins_.pieces;
        SetInteger(f_.pieceNo, p, row, pieceCol_.no);
        SetText(f_.assetNo, p, row, pieceCol_.asset);
        SetText(f_.serialNo, p, row, pieceCol_.serial);
        if (!p.CellIsNull(row, pieceCol_.no)) f_.pieceNoText.SetAsString(FormatPieceNo(static_cast<int>(p.CellInteger(row, pieceCol_.no))));
    }

    void WriteWorker(int row) {
        const TMemTable& w = joins_.workers;
        SetText(f_.lastName, w, row, workerCol_.last);
        SetText(f_.firstName, w, row, workerCol_.first);
        SetInteger(f_.workerNo, w, row, workerCol_.no);
        if (!w.CellIsNull(row, workerCol_.no)) f_.workerNoText.SetAsString(FormatWorkerNo(static_cast<int>(w.CellInteger(row, workerCol_.no))));
    }

    const TMemTable& vouchers_;
    const TVoucherColumns& c_;
    const TListingJoins& joins_;
    TListingFields f_;
    TArticleColumns articleCol_;
    TPieceColumns pieceCol_;
    TWorkerColumns workerCol_;
    int subtypeName_, cribNo_, unitAbbr_;
};

// --- Orders --------------------------------------------------------------------------------------------

int CompareNullable(bool nullA, bool nullB) { return nullA == nullB ? 0 : (nullA ? -1 : 1); }

template <class T>
int CompareValues(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Sorts the passing rows as the listing order asks: nulls first, texts by their search forms and then as they
// are, equal keys in scan order. An unknown order keeps scan order.
void SortSelected(std::vector<TSelectedRow>& rows, int order, const TMemTable& v, const TVoucherColumns& c,
                  const TMemTable& articles) {
    auto integerKey = [&](int field) {
        return [&v, field](const TSelectedRow& a, const TSelectedRow& b) {
            const bool nullA = v.CellIsNull(a.voucher, field), nullB = v.CellIsNull(b.voucher, field);
            if (nullA || nullB) return CompareNullable(nullA, nullB);
            return CompareValues(v.CellInteger(a.voucher, field), v.CellInteger(b.voucher, field));
        };
    };
    auto idKey = integerKey(c.id);
    auto sortWith = [&rows](auto compare, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [&](const TSelectedRow& a, const TSelectedRow& b) {
            return descending ? compare(b, a) < 0 : compare(a, b) < 0;
        });
    };
    switch (order) {
        case vloSystemId: sortWith(idKey, false); break;
        case vloNumber: sortWith(integerKey(c.number), false); break;
        case vloDateOldest:
        case vloDateNewest: {
            auto byDate = [&](const TSelectedRow& a, const TSelectedRow& b) {
                const bool nullA = v.CellIsNull(a.voucher, c.date), nullB = v.CellIsNull(b.voucher, c.date);
                int cmp = (nullA || nullB) ? CompareNullable(nullA, nullB)
                                           : CompareValues(v.CellFloat(a.voucher, c.date), v.CellFloat(b.voucher, c.date));
                return cmp != 0 ? cmp : idKey(a, b);
            };
            sortWith(byDate, order == vloDateNewest);
            break;
        }
        case vloArticleNumber: {
            const int no = TVoucherColumns::Of(articles, "artc_no");
            std::unordered_map<int, std::string> folded;
            for (const TSelectedRow& r : rows)
                if (!articles.CellIsNull(r.article, no)) folded.try_emplace(r.article, SearchForm(articles.CellText(r.article, no)));
            auto byArticle = [&](const TSelectedRow& a, const TSelectedRow& b) {
                const bool nullA = articles.CellIsNull(a.article, no), nullB = articles.CellIsNull(b.article, no);
                int cmp = 0;
                if (nullA || nullB) {
                    cmp = CompareNullable(nullA, nullB);
                } else if (a.article != b.article) {
                    cmp = folded.at(a.article).compare(folded.at(b.article));
                    if (cmp == 0) cmp = articles.CellText(a.article, no).compare(articles.CellText(b.article, no));
                }
                return cmp != 0 ? (cmp < 0 ? -1 : 1) : idKey(a, b);
            };
            sortWith(byArticle, false);
            break;
        }
        default: break;
    }
}

// The first note of kind "L" of every voucher, in one walk of the notes.
std::unordered_map<int64_t, std::string> DiscardReasons() {
    const TMemTable& notes = GetDatabase().mdVoucherNote();
    const int voucher = TVoucherColumns::Of(notes, "vouc_id");
    const int kind = TVoucherColumns::Of(notes, "vcnt_type");
    const int text = TVoucherColumns::Of(notes, "vcnt_text");
    std::unordered_map<int64_t, std::string> reasons;
    for (int row = 0, count = notes.RecordCount(); row < count; ++row) {
        if (notes.CellIsNull(row, voucher) || notes.CellText(row, kind) != std::string_view(&kDiscardReasonNoteKind, 1))
            continue;
        reasons.try_emplace(notes.CellInteger(row, voucher), std::string(notes.CellText(row, text)));
    }
    return reasons;
}

// The record numbers to look at: an article's or else a worker's index entries, or every record.
std::vector<int> CandidateRecords(TdmDatabase& db, const TFilter_Voucher& filter, bool useIndexes) {
    if (useIndexes && filter.ArticleId != -1) return db.VoucherArticleIndex().FindAll(std::to_string(filter.ArticleId));
    if (useIndexes && filter.WorkerId != -1) return db.VoucherWorkerIndex().FindAll(std::to_string(filter.WorkerId));
    std::vector<int> all(static_cast<size_t>(db.mdVoucher().RecordCount()));
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
    return all;
}

}  // namespace

bool TmgrVoucher::VoucherRowMatches(const TFilter_Voucher& filter) {
    const TMemTable& vouchers = GetDatabase().mdVoucher();
    if (vouchers.IsEmpty() || vouchers.RecNo() < 1) return false;
    const TVoucherColumns columns(vouchers);
    return MatchesVoucherRow(vouchers, vouchers.RecNo() - 1, columns, filter, dmCommon().CurrentDateTime()) &&
           MatchesArticleFilter(filter);
}

std::unique_ptr<TMemTable> TmgrVoucher::GetVoucherListing(const TFilter_Voucher& filter, int order) {
    return BuildListing(filter, order, true, false);
}

std::unique_ptr<TMemTable> TmgrVoucher::GetDiscardListing(const TFilter_Voucher& filter, int order) {
    return BuildListing(filter, order, false, true);
}

std::unique_ptr<TMemTable> TmgrVoucher::BuildListing(const TFilter_Voucher& filter, int order, bool useIndexes,
                                                     bool withDiscardReason) {
    TdmDatabase& db = GetDatabase();
    TMemTable& vouchers = db.mdVoucher();
    std::unique_ptr<TMemTable> listing = NewListing(vouchers, withDiscardReason);
    if (vouchers.IsEmpty()) {
        listing->First();
        return listing;
    }

    const std::vector<int> candidates = CandidateRecords(db, filter, useIndexes);
    const TVoucherColumns c(vouchers);
    const TListingJoins joins(db);
    const TDateTime now = dmCommon().CurrentDateTime();

    std::vector<TSelectedRow> selected;
    for (int recNo : candidates) {
        if (recNo < 1 || recNo > vouchers.RecordCount()) continue;
        const int row = recNo - 1;
        const int article = TListingJoins::RowOf(joins.articleRows, IdAt(vouchers, row, c.article));
        if (article < 0) continue;
        const auto piece = IdAt(vouchers, row, c.piece);
        if (piece && *piece != -1 && joins.pieceRows.Find(*piece) == 0) continue;
        if (!MatchesVoucherRow(vouchers, row, c, filter, now)) continue;
        if (filter.ArticleFilter() != nullptr) {
            joins.articles.SetRecNo(article + 1);
            if (!MatchesArticleFilter(filter)) continue;
        }
        selected.push_back({row, article});
    }
    SortSelected(selected, order, vouchers, c, joins.articles);

    const std::unordered_map<int64_t, std::string> reasons =
        withDiscardReason ? DiscardReasons() : std::unordered_map<int64_t, std::string>{};
    TListingRowWriter writer(vouchers, c, joins, *listing);
    listing->Reserve(static_cast<int>(selected.size()));
    for (const TSelectedRow& row : selected) {
        AppendRow(*listing, [&](TMemTable& target) {
            target.AssignPendingFrom(vouchers, row.voucher);
            writer.Write(row, withDiscardReason ? &reasons : nullptr);
        });
    }
    if (!listing->IsEmpty()) SetListingFormats(*listing);
    listing->First();
    return listing;
}

}  // namespace tulma
