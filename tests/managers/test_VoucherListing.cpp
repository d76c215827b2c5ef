/*
 * Stores seven vouchers through the fixture and checks what the voucher manager lists from them:
 * row order, joined and display columns, filter conditions and independence from the live tables.
 * The usual path runs from a TFilter_Voucher and an order through GetVoucherListing to a result
 * table, which IdsOf reduces to vouc_id values for comparison. GetDiscardListing is both tested
 * itself and used as a reference for the same filters. Expected values depend on the storing order
 * in the constructor, because that order gives the ids 1 to 7. The last test describes a TListing
 * directly, without the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "managers/u_mgr_Listing.h"
#include "store/u_TableSchema.h"
#include "test_VoucherFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// A midnight value shared by the three short-term loans, so that only their end dates decide which
// of them is late.
const TDateTime kDueDay = Day(2024, 3, 14);  // the day before the fixture's "now" (15.03.2024 10:00)

// Seven vouchers covering every type, both workers, the piece, open, late and timely loans.
class VoucherListing : public TVoucherStoreTest {
protected:
    // The number joins a two-digit year with six digits that start with the subtype's prefix,
    // filled up with zeros: prefix "12" gives 05-120000, and the next such voucher of 2005 takes
    // 05-120001. Voucher 5 belongs to 2004 and so gets 04-120000, although it is stored later.
    // Number criteria see the same value as an integer, 05-120001 being 5120001.
    VoucherListing() {
        // Two hours earlier than voucher 1 on the same day. If the table kept the hour, vouchers 3
        // and 6 would sort before voucher 1 by date.
        const TDateTime march10Morning = TDateTime::EncodeDateTime(2005, 3, 10, 8, 0, 0);
        // 1: 05-100000
        Store({.Type = vtEntry, .Article = 1, .Subtype = stEntry1, .Date = TDateTime::EncodeDateTime(2005, 3, 10, 10, 0, 0),
               .Amount = 5, .Note = "Šroub M8 dodávka"});
        // 2: 05-200000
        Store({.Type = vtUsage, .Article = 3, .Subtype = stUsage2, .Date = Day(2005, 1, 5), .Worker = 1, .Amount = 2,
               .Note = "výdej"});
        // 3: 05-120000, out and overdue
        Store({.Type = vtShortTermLoan, .Article = 2, .Subtype = stShortLoan12, .Date = march10Morning, .Worker = 2,
               .Piece = 1, .Due = kDueDay});
        // 4: 05-120001, returned today, after its due date
        Store({.Type = vtShortTermLoan, .Article = 1, .Subtype = stShortLoan12, .Date = Day(2005, 2, 1), .Worker = 1,
               .Due = kDueDay, .End = Day(2024, 3, 15), .Returned = 1});
        // 5: 04-120000, returned on its due date
        Store({.Type = vtShortTermLoan, .Article = 1, .Subtype = stShortLoan12, .Date = Day(2004, 12, 31), .Worker = 2,
               .Due = kDueDay, .End = kDueDay, .Returned = 1});
        // 6: 05-123456, issued by user 2
        Store({.Type = vtLongTermLoan, .Article = 3, .Subtype = stLongLoan6, .Date = march10Morning, .Worker = 2,
               .Amount = 3, .User = 2});
        // 7: 06-300000
        Store({.Type = vtDiscard, .Article = 1, .Subtype = stDiscard3, .Date = Day(2006, 1, 1), .Reason = "koroze"});
    }

    // Orders by id unless told otherwise, so a filter test can write its expected vouchers as an
    // ascending list.
    static std::vector<int> Listed(const TFilter_Voucher& filter, int order = vloSystemId) {
        auto listing = Vouchers().GetVoucherListing(filter, order);
        return IdsOf(*listing);
    }
    static std::vector<int> Sorted(std::vector<int> ids) {
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

using TFilterSetup = std::function<void(TFilter_Voucher&)>;

const TExpressionOperator& Eq() { return TExpressionOperator::Equal(); }
const TExpressionOperator& Between() { return TExpressionOperator::Between(); }

}  // namespace

// Number order follows the year first: 04-120000 (voucher 5) comes before 05-100000 (voucher 1),
// and 06-300000 (voucher 7) is last. Newest-first is the exact reverse of oldest-first, so
// vouchers of the same day then run by descending id: 6, 3, 1.
TEST_F(VoucherListing, EachOrderSortsTheListing) {
    struct Case { int order; std::vector<int> ids; };
    const std::vector<Case> cases = {
        {vloSystemId, {1, 2, 3, 4, 5, 6, 7}},
        {vloDateOldest, {5, 2, 4, 1, 3, 6, 7}},    // the table keeps days: equal days (1, 3, 6) by id
        {vloDateNewest, {7, 6, 3, 1, 4, 2, 5}},
        {vloNumber, {5, 1, 3, 4, 6, 2, 7}},
        {vloArticleNumber, {1, 4, 5, 7, 3, 2, 6}}, // "100" < "20" < "3" as texts, then by id
        {42, {1, 2, 3, 4, 5, 6, 7}},               // scan order
    };
    for (const Case& c : cases) {
        auto listing = Vouchers().GetVoucherListing(TFilter_Voucher(), c.order);
        // Checked before IdsOf, which moves the cursor itself. A new listing must already stand on
        // its first row.
        EXPECT_EQ(listing->RecNo(), 1) << c.order;
        EXPECT_EQ(IdsOf(*listing), c.ids) << c.order;
    }
}

TEST_F(VoucherListing, ArticleNumbersSortAsTextsRegardlessOfLetterCase) {
    TMemTable& articles = Database().mdArticle();
    const std::vector<std::string> numbers = {"b7", "A9", "a10"};
    // Relies on the fixture writing the articles in id order, so that record 1 is article 1 and
    // receives "b7". The edits stay in the loaded table; nothing is committed.
    for (int recNo = 1; recNo <= 3; ++recNo) {
        articles.SetRecNo(recNo);
        articles.Edit();
        articles.FieldByName("artc_no").SetAsString(numbers[static_cast<size_t>(recNo - 1)]);
        articles.Post();
    }
    // Article 3 "a10", article 2 "A9", article 1 "b7"; a case-sensitive sort would put "A9" first.
    EXPECT_EQ(Listed(TFilter_Voucher(), vloArticleNumber), (std::vector<int>{2, 6, 3, 1, 4, 5, 7}));
}

// With the listing ordered by id, record n is voucher n, which is why SetRecNo(1) and SetRecNo(3)
// reach the receipt and the piece loan.
TEST_F(VoucherListing, RowsCarryTheirJoinedAndDisplayColumns) {
    auto listing = Vouchers().GetVoucherListing(TFilter_Voucher(), vloSystemId);
    auto text = [&](const char* field) { return listing->FieldByName(field).AsString(); };
    auto isNull = [&](const char* field) { return listing->FieldByName(field).IsNull(); };

    listing->SetRecNo(1);  // a receipt of a bulk article
    EXPECT_EQ(text("_voucherno"), "05-100000");
    EXPECT_EQ(text("_vouchertype"), "Příjemka");
    EXPECT_EQ(text("vcst_nm"), "Příjem");
    EXPECT_EQ(listing->FieldByName("tocr_no").AsInteger(), 7);
    EXPECT_EQ(text("artc_no"), "100");
    // The display column pads the article number with zeros to ten places, while artc_no keeps the
    // stored text "100".
    EXPECT_EQ(text("_artno"), "0000000100");
    EXPECT_EQ(text("artc_nm"), "Šroub M8");
    EXPECT_EQ(text("artc_manufacturer"), "Acme");
    EXPECT_DOUBLE_EQ(listing->FieldByName("artc_price").AsFloat(), 2.5);
    EXPECT_EQ(listing->FieldByName("artc_lifespan").AsInteger(), 52);
    EXPECT_EQ(text("artc_sort_desc"), ArticleSortName(1));
    EXPECT_EQ(text("uom_abbr"), "ks");
    EXPECT_DOUBLE_EQ(listing->FieldByName("vouc_in_am").AsFloat(), 5.0);
    EXPECT_EQ(text("vouc_note"), "Šroub M8 dodávka");
    // A voucher without a piece or worker keeps its row; the columns joined from those tables are
    // null instead of holding zero or empty text.
    for (const char* empty : {"pice_id", "pice_no", "_pieceno", "pice_asset_no", "wrkr_id", "wrkr_last_nm", "_workerno"})
        EXPECT_TRUE(isNull(empty)) << empty;

    listing->SetRecNo(3);  // a short-term loan of a piece
    EXPECT_EQ(text("_voucherno"), "05-120000");
    EXPECT_EQ(text("_vouchertype"), "Kr. výpůjčka");
    EXPECT_EQ(text("_artno"), "0000000020");
    EXPECT_EQ(listing->FieldByName("pice_no").AsInteger(), 5);
    EXPECT_EQ(text("_pieceno"), "005");
    EXPECT_EQ(text("pice_asset_no"), "A1");
    EXPECT_EQ(text("pice_serial_no"), "S1");
    EXPECT_EQ(text("wrkr_last_nm"), "Dvořák");
    EXPECT_EQ(text("wrkr_first_nm"), "Petr");
    EXPECT_EQ(listing->FieldByName("wrkr_no").AsInteger(), 7);
    EXPECT_EQ(text("_workerno"), "0007");
    EXPECT_TRUE(isNull("uom_abbr"));  // the article has no unit
    EXPECT_EQ(listing->FieldByName("vouc_exp_dt").AsDateTime().Value(), kDueDay.Value());
    // The reason column belongs to GetDiscardListing alone of the two listings, so FindField has
    // to return null here.
    EXPECT_EQ(listing->FindField("discard_reason"), nullptr);

    for (const char* amount : {"vouc_in_am", "vouc_out_am", "vouc_ret_am", "vouc_disc_am"}) {
        const TField& field = listing->FieldByName(amount);
        EXPECT_EQ(field.DisplayFormat, ",0.000") << amount;
        EXPECT_EQ(field.DisplayWidth, 13) << amount;
        EXPECT_TRUE(field.AlignRight) << amount;
    }
    EXPECT_EQ(listing->FieldByName("artc_price").DisplayFormat, ",0.00");
    EXPECT_EQ(listing->FieldByName("artc_price").DisplayWidth, 14);

    // No voucher belongs to crib 99. The empty result still has its columns, but the amount format
    // is expected to be unset, unlike in a listing with rows.
    TFilter_Voucher nothing;
    nothing.ToolCribId = 99;
    auto empty = Vouchers().GetVoucherListing(nothing, vloSystemId);
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_EQ(empty->FieldByName("vouc_in_am").DisplayFormat, "");
}

// A voucher that names no piece stays listed, while one that names a piece or article no longer in
// its table drops out. The deletions build on each other, so each expected list is the previous
// one minus the vouchers just orphaned.
TEST_F(VoucherListing, VouchersOfMissingArticlesOrPiecesAreLeftOut) {
    TMemTable& vouchers = Database().mdVoucher();
    vouchers.SetRecNo(2);
    vouchers.Edit();
    vouchers.FieldByName("pice_id").SetAsInteger(-1);  // -1 names no piece
    vouchers.Post();
    EXPECT_EQ(Listed(TFilter_Voucher()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));

    // Piece 1 is used by voucher 3 alone, so exactly that row disappears.
    ASSERT_TRUE(Database().mdPiece().Locate("pice_id", TLocateValue{int64_t{1}}));
    Database().mdPiece().Delete();
    EXPECT_EQ(Listed(TFilter_Voucher()), (std::vector<int>{1, 2, 4, 5, 6, 7}));

    // Article 3 is used by vouchers 2 and 6. Asking for it by id afterwards must not bring them
    // back.
    ASSERT_TRUE(Database().mdArticle().Locate("artc_id", TLocateValue{int64_t{3}}));
    Database().mdArticle().Delete();
    EXPECT_EQ(Listed(TFilter_Voucher()), (std::vector<int>{1, 4, 5, 7}));
    TFilter_Voucher byArticle;
    byArticle.ArticleId = 3;
    EXPECT_TRUE(Listed(byArticle).empty());
}

// Compares GetVoucherListing with GetDiscardListing, whose ids serve as the walked reference, for
// each pairing of article and worker conditions. Both listings use id order, so a difference means
// that rows were lost, added or repeated.
TEST_F(VoucherListing, IndexPathsGiveTheRowsOfAFullWalkBeforeAndAfterReload) {
    auto compare = [&](const char* when) {
        for (int article = 1; article <= 4; ++article) {
            // Here -1 means no worker condition, and worker 3 does not exist, which covers a
            // lookup that finds nothing.
            for (int worker : {-1, 1, 2, 3}) {
                TFilter_Voucher filter;
                // The fourth round stands for no article condition, so a failure message naming
                // article 4 means an unfiltered article.
                filter.ArticleId = article == 4 ? -1 : article;
                filter.WorkerId = worker;
                auto walked = Vouchers().GetDiscardListing(filter, vloSystemId);
                EXPECT_EQ(Listed(filter), IdsOf(*walked)) << when << " article " << article << " worker " << worker;
            }
        }
    };
    compare("inserted");
    // Store inserts without committing, so the rows must be committed before the reload or they
    // would be missing from the tables read back.
    Database().Commit();
    ReloadDatabase();
    compare("reloaded");

    // A fixed expectation beside the comparison: two listings that agreed on the same wrong rows
    // would still fail here.
    TFilter_Voucher worker2;
    worker2.WorkerId = 2;
    EXPECT_EQ(Listed(worker2), (std::vector<int>{3, 5, 6}));
}

// Checks the joined article number itself, not just the voucher ids, since a join that reached the
// wrong record could still give the right number of rows.
TEST_F(VoucherListing, JoinsFindTheirRowsWhereverDeletionsMovedThem) {
    auto articleNumbers = [&](const TFilter_Voucher& filter) {
        auto listing = Vouchers().GetVoucherListing(filter, vloSystemId);
        std::vector<std::string> numbers;
        for (listing->First(); !listing->Eof(); listing->Next()) numbers.push_back(listing->FieldByName("artc_no").AsString());
        return numbers;
    };
    TFilter_Voucher all;
    EXPECT_EQ(articleNumbers(all), (std::vector<std::string>{"100", "3", "20", "100", "100", "3", "100"}));

    // Article 2 goes, so article 3 now lies in the second record.
    ASSERT_TRUE(Database().mdArticle().Locate("artc_id", TLocateValue{int64_t{2}}));
    // After this an article's id no longer equals its record position. Voucher 3, the one loan of
    // article 2, drops out, and vouchers 2 and 6 must still show "3".
    Database().mdArticle().Delete();
    EXPECT_EQ(articleNumbers(all), (std::vector<std::string>{"100", "3", "100", "100", "3", "100"}));
    // The same check under a worker condition: of vouchers 3, 5 and 6 the first has lost its
    // article, which leaves "100" and "3".
    TFilter_Voucher worker2;
    worker2.WorkerId = 2;
    EXPECT_EQ(articleNumbers(worker2), (std::vector<std::string>{"100", "3"}));
}

// AddType adds to the accepted types, so both kinds are listed. Newest-first puts the discard of
// 2006 ahead of the receipt of 2005.
TEST_F(VoucherListing, TheDiscardListingCarriesTheDiscardReason) {
    TFilter_Voucher discards;
    discards.AddType(vtDiscard);
    discards.AddType(vtEntry);
    auto listing = Vouchers().GetDiscardListing(discards, vloDateNewest);
    ASSERT_EQ(IdsOf(*listing), (std::vector<int>{7, 1}));
    // IdsOf has returned the cursor to the first row, which is the discard. The receipt after it
    // has a null reason.
    EXPECT_EQ(listing->FieldByName("discard_reason").AsString(), "koroze");
    listing->Next();
    EXPECT_TRUE(listing->FieldByName("discard_reason").IsNull());
}

TEST_F(VoucherListing, FilterConditionsSelectTheirVouchers) {
    // Criteria compare dates as plain numbers, so a date is passed by its Value. A voucher stored
    // at 10:00 still equals the midnight of its day, because the table keeps days.
    auto date = [](TDateTime d) { return d.Value(); };
    struct Case { const char* what; TFilterSetup setup; std::vector<int> ids; };
    // Several rules are easy to miss here. Ranges include both ends. A voucher without a return
    // date counts as later than the given day, yet one without a due date never satisfies "due
    // after". Amounts compare with a tolerance: 5.0004 still equals 5, 5.0006 does not. Text
    // conditions ignore accents and letter case, and "contains" with an empty text selects
    // nothing. Overdue takes voucher 3, still out, and voucher 4, returned a day late, but not
    // voucher 5, returned on the due day.
    const std::vector<Case> cases = {
        {"nothing", [](TFilter_Voucher&) {}, {1, 2, 3, 4, 5, 6, 7}},
        {"short-term loans", [](TFilter_Voucher& f) { f.AddType(vtShortTermLoan); }, {3, 4, 5}},
        {"receipts and discards", [](TFilter_Voucher& f) { f.AddType(vtEntry); f.AddType(vtDiscard); }, {1, 7}},
        {"other crib", [](TFilter_Voucher& f) { f.ToolCribId = 2; }, {}},
        {"article", [](TFilter_Voucher& f) { f.ArticleId = 1; }, {1, 4, 5, 7}},
        {"worker", [](TFilter_Voucher& f) { f.WorkerId = 2; }, {3, 5, 6}},
        {"article and worker", [](TFilter_Voucher& f) { f.ArticleId = 1; f.WorkerId = 2; }, {5}},
        {"user", [](TFilter_Voucher& f) { f.UserId = 2; }, {6}},
        {"number", [](TFilter_Voucher& f) { f.SetNumberCriterion(IntegerExpression(Eq(), 5120001)); }, {4}},
        {"number range", [](TFilter_Voucher& f) { f.SetNumberCriterion(IntegerExpression(Between(), 5100000, 5120000)); }, {1, 3}},
        {"number not", [](TFilter_Voucher& f) { f.SetNumberCriterion(IntegerExpression(TExpressionOperator::NotEqual(), 5100000)); }, {2, 3, 4, 5, 6, 7}},
        {"year", [](TFilter_Voucher& f) { f.SetYearCriterion(IntegerExpression(Eq(), 2005)); }, {1, 2, 3, 4, 6}},
        {"later year", [](TFilter_Voucher& f) { f.SetYearCriterion(IntegerExpression(TExpressionOperator::GreaterOrEqual(), 2006)); }, {7}},
        {"months", [](TFilter_Voucher& f) { f.SetMonthCriterion(IntegerExpression(Between(), 1, 2)); }, {2, 4, 7}},
        {"issued on a day, whatever the hour", [&](TFilter_Voucher& f) { f.SetDateCriterion(FloatExpression(Eq(), date(Day(2005, 3, 10)))); }, {1, 3, 6}},
        {"issued before", [&](TFilter_Voucher& f) { f.SetDateCriterion(FloatExpression(TExpressionOperator::Less(), date(Day(2005, 1, 1)))); }, {5}},
        {"no return date", [](TFilter_Voucher& f) { f.SetReturnDateCriterion(std::make_unique<TExpression>(TExpressionOperator::NotGiven())); }, {1, 2, 3, 6, 7}},
        {"a return date", [](TFilter_Voucher& f) { f.SetReturnDateCriterion(std::make_unique<TExpression>(TExpressionOperator::Given())); }, {4, 5}},
        {"returned after, open ones count as later", [&](TFilter_Voucher& f) { f.SetReturnDateCriterion(FloatExpression(TExpressionOperator::Greater(), date(kDueDay))); }, {1, 2, 3, 4, 6, 7}},
        {"returned from, open ones count as later", [&](TFilter_Voucher& f) { f.SetReturnDateCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), date(Day(2024, 3, 15)))); }, {1, 2, 3, 4, 6, 7}},
        {"returned on", [&](TFilter_Voucher& f) { f.SetReturnDateCriterion(FloatExpression(Eq(), date(kDueDay))); }, {5}},
        {"a due date", [](TFilter_Voucher& f) { f.SetDueDateCriterion(std::make_unique<TExpression>(TExpressionOperator::Given())); }, {3, 4, 5}},
        {"no due date", [](TFilter_Voucher& f) { f.SetDueDateCriterion(std::make_unique<TExpression>(TExpressionOperator::NotGiven())); }, {1, 2, 6, 7}},
        {"due after", [&](TFilter_Voucher& f) { f.SetDueDateCriterion(FloatExpression(TExpressionOperator::Greater(), date(kDueDay))); }, {}},
        {"amount in within tolerance", [](TFilter_Voucher& f) { f.SetAmountInCriterion(FloatExpression(Eq(), 5.0004)); }, {1}},
        {"amount in beyond tolerance", [](TFilter_Voucher& f) { f.SetAmountInCriterion(FloatExpression(Eq(), 5.0006)); }, {}},
        {"amount in not", [](TFilter_Voucher& f) { f.SetAmountInCriterion(FloatExpression(TExpressionOperator::NotEqual(), 5.0004)); }, {2, 3, 4, 5, 6, 7}},
        {"amount out above", [](TFilter_Voucher& f) { f.SetAmountOutCriterion(FloatExpression(TExpressionOperator::Greater(), 1.0)); }, {2, 6}},
        {"amount returned", [](TFilter_Voucher& f) { f.SetAmountReturnedCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), 1.0)); }, {4, 5}},
        {"note contains without accents", [](TFilter_Voucher& f) { f.SetNoteCriterion(TextExpression(TExpressionOperator::Contains(), "sroub")); }, {1}},
        {"note begins", [](TFilter_Voucher& f) { f.SetNoteCriterion(TextExpression(TExpressionOperator::BeginsWith(), "VÝ")); }, {2}},
        {"note equals", [](TFilter_Voucher& f) { f.SetNoteCriterion(TextExpression(Eq(), "Vydej")); }, {2}},
        {"note contains nothing", [](TFilter_Voucher& f) { f.SetNoteCriterion(TextExpression(TExpressionOperator::Contains(), "")); }, {}},
        {"overdue", [](TFilter_Voucher& f) { f.ExpiredOnly = true; }, {3, 4}},
        {"article filter", [](TFilter_Voucher& f) {
             auto articles = std::make_unique<TFilter_Article>();
             // "vrt" matches "Vrták", article 2, which voucher 3 alone uses.
             articles->SetNameCriterion(TextExpression(TExpressionOperator::Contains(), "vrt"));
             // The voucher filter takes ownership of the nested filter, so articles must not be
             // used after the move.
             f.SetArticleFilter(std::move(articles));
         }, {3}},
    };
    for (const Case& c : cases) {
        // A new filter for each case, because conditions accumulate and would carry over into the
        // next one.
        TFilter_Voucher filter;
        c.setup(filter);
        EXPECT_EQ(Listed(filter), c.ids) << c.what;
    }
}

// A late return alone does not make a loan overdue: voucher 4 ended after its due date, yet it is
// not listed while the clock stands before that date. Voucher 5 is listed at neither time, having
// come back on the due day.
TEST_F(VoucherListing, OverdueDependsOnTheClock) {
    TFilter_Voucher overdue;
    overdue.ExpiredOnly = true;
    SetNow(TDateTime::EncodeDateTime(2024, 3, 13, 23, 0, 0));
    EXPECT_EQ(Listed(overdue), (std::vector<int>{}));
    SetNow(TDateTime::EncodeDateTime(2024, 3, 14, 0, 0, 0));  // at the due moment the loan is due
    EXPECT_EQ(Listed(overdue), (std::vector<int>{3, 4}));
}

// VoucherRowMatches takes no row argument; it tests the row on which the shared voucher table
// stands. The loop therefore has to move that same table, and the id must be read before the next
// step.
TEST_F(VoucherListing, RowMatchingWorksOnTheCurrentVoucherRow) {
    TFilter_Voucher loans;
    loans.AddType(vtShortTermLoan);
    loans.AddType(vtLongTermLoan);
    TMemTable& vouchers = Database().mdVoucher();
    std::vector<int> passing;
    for (vouchers.First(); !vouchers.Eof(); vouchers.Next())
        if (Vouchers().VoucherRowMatches(loans)) passing.push_back(vouchers.FieldByName("vouc_id").AsInteger());
    EXPECT_EQ(passing, (std::vector<int>{3, 4, 5, 6}));
}

// Storing an eighth voucher does not reach the listing, and deleting a listing row does not reach
// the table: 7 - 1 = 6 rows in one, 7 + 1 = 8 in the other.
TEST_F(VoucherListing, AListingIsASnapshot) {
    auto listing = Vouchers().GetVoucherListing(TFilter_Voucher(), vloSystemId);
    Store({.Type = vtEntry});
    listing->First();
    listing->Delete();
    EXPECT_EQ(listing->RecordCount(), 6);
    EXPECT_EQ(Database().mdVoucher().RecordCount(), 8);
}

namespace {

// A plain TEST, since describing a listing needs the table schema but no loaded data. A misspelled
// field is reported at once, by table and field name, before any listing is run.
TEST(ListingDescription, AFieldTheTableLacksFailsWhenTheListingIsDescribed) {
    tulma::TListing listing(tulma::TTableId::Storage);
    // Join returns the place of the joined table, which Take needs to know whose fields are meant.
    const int place = listing.Join(tulma::TTableId::StoragePlace, "stpl_id");
    try {
        listing.Take(place, {"stpl_name"});
        FAIL() << "no error";
    } catch (const tulma::Exception& error) {
        EXPECT_EQ(error.Message(), "Tabulka mdStoragePlace nemá pole stpl_name");
    }
    // The join field is checked as well: it has to exist on the side being joined from.
    EXPECT_THROW(listing.Join(tulma::TTableId::Uom, "uom_id"), tulma::Exception) << "mdStorage has no uom_id";
}

}  // namespace
