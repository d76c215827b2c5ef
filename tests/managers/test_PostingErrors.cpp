/*
 * Drives postings into refusals and failed commits and checks that the tables stay as they were.
 * The usual pattern is to take a Snapshot, run the posting inside MessageOf, compare the message
 * and then compare the tables again. Many cases share one database within a test, so a refusal
 * that left something behind would also spoil the cases after it. Some tests then repeat the
 * action with valid values, to show that the refusal did not block it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "managers/u_StockInvariant.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "test_PostingFixture.h"

using namespace tulma;
using namespace tulma::testsupport;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Any comparison with NaN is false, so a check written only as amount < 0 would let it through.
// The tables of cases below hold the postings to refusing it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Crib 1 holds 10 gloves on shelf A and a drill (piece) on shelf A.
class PostingErrors : public TPostingFixture {
protected:
    // Runs before each test and makes two receipts, so vouchers 1 and 2 already exist when a test
    // begins.
    PostingErrors() {
        Receive(kGloves, kShelfA, 10);
        drill = ReceivePiece(kDrill, kShelfA);
    }
    static TmgrVoucher& Vouchers() { return TmgrVoucher::Instance(); }
    // Builds a receipt without posting it, so that a test can give it a bad place or amount or
    // attach a piece first. The crib is fixed to 1, which is what makes a place of crib 2 wrong.
    static std::unique_ptr<TModel_EntryVoucher> Receipt(int32_t article, int32_t place, double amount) {
        auto voucher = std::make_unique<TModel_EntryVoucher>();
        voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(1));
        voucher->SetArticle(TmgrArticle::Instance().GetById(article));
        voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
        voucher->AmountIn = amount;
        voucher->StoragePlaceId = place;
        return voucher;
    }
    // Replaces the voucher file by these vouchers and reloads everything.
    void StoreVouchers(const std::vector<TRecordXml>& vouchers) {
        // The write reaches only the table file, and the reload brings it into memory. Stock is
        // left as it was, so gloves can still be put in a cart afterwards.
        WriteTable(TTableId::Voucher, vouchers);
        ReloadDatabase();
    }
    // A minimal voucher that serves to occupy a number. Its year has to agree with the leading 24
    // of the number for the numbering tests.
    static TRecordXml StoredVoucher(int id, const char* type, int64_t number, int subtype) {
        return {{"id", std::to_string(id)}, {"type", type}, {"number", std::to_string(number)}, {"date", "1.3.2024"},
                {"year", "2024"}, {"month", "3"}, {"artc-id", "4"}, {"tocr-id", "1"},
                {"vcst-id", std::to_string(subtype)}};
    }
    int32_t drill = -1;
};

TEST_F(PostingErrors, RefusedReceiptsLeaveNothingBehind) {
    const std::string before = Snapshot();
    struct Case {
        int32_t article, place;
        double amount;
        const char* message;
    };
    const Case cases[] = {
        {kGoggles, kShelfA, -1, "Nelze přijmout záporné množství!"},
        {kGoggles, -1, 1, "Není uvedeno místo, na které se má materiál uložit!"},
        {kGoggles, 99, 1, "Záznam byl změněn jiným uživatelem!"},
        {kGoggles, kStore2, 1, "Záznam byl změněn jiným uživatelem!"},  // a place of crib 2
        // Written to the table file, these could not be read back.
        {kGoggles, kShelfA, kNaN, "Nelze přijmout záporné množství!"},
        {kGoggles, kShelfA, kInf, "Nelze přijmout záporné množství!"},
        {kGoggles, kShelfA, -kInf, "Nelze přijmout záporné množství!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { Vouchers().PostMaterialEntry(*Receipt(c.article, c.place, c.amount), 89); }),
                  c.message);
        EXPECT_TRUE(SameTables(before, Snapshot())) << c.message;  // not even the new pair's stock card
    }
    EXPECT_FALSE(CardOf(kGoggles));
}

TEST_F(PostingErrors, APieceThatIsAlreadyStoredCannotBeReceivedAgain) {
    const std::string before = Snapshot();
    // Tries both the shelf where the drill already lies and another one, as neither may take it a
    // second time.
    for (int32_t place : {kShelfA, kShelfB}) {
        auto voucher = Receipt(kDrill, place, 1);
        auto piece = std::make_unique<TModel_Piece>();
        // The id of the drill in stock is what makes this a second receipt of the same piece.
        piece->Id = drill;
        voucher->SetPiece(std::move(piece));
        EXPECT_EQ(AnyMessageOf([&] { Vouchers().PostMaterialEntry(*voucher, 2490); }), "Chyba integrity dat!");
        EXPECT_TRUE(SameTables(before, Snapshot()));
    }
}

TEST_F(PostingErrors, AnInvalidWorkerGetsNothing) {
    AddToCart(kGloves, kShelfA, 2);
    const std::string before = Snapshot();
    // These are the three cart postings that name a worker. A refusal keeps the cart and its
    // reservation, so all three run on the same cart.
    const std::function<void()> postings[] = {[&] { IssueCart(kDvorak); }, [&] { LendShortCart(kDvorak); },
                                              [&] { LendLongCart(kDvorak); }};
    for (const auto& posting : postings) {
        EXPECT_EQ(MessageOf(posting), "Pracovník není platný a nemůže tedy čerpat z výdejny");
        EXPECT_TRUE(SameTables(before, Snapshot()));
    }
}

TEST_F(PostingErrors, RefusedReturnsChangeNothing) {
    AddToCart(kGloves, kShelfA, 4);
    LendLongCart();
    const int32_t loan = LastVoucherId();
    const std::string before = Snapshot();
    struct Case {
        double amount;
        int32_t place;
        bool discard;
        const char* reason;
        const char* message;
    };
    // Four gloves are out, so 4.0004 is refused even though it is only 0.0004 too much. A reason
    // of spaces counts as none, and a place is required as soon as nothing is discarded.
    const Case cases[] = {
        {0, kShelfA, false, "", "Nelze vrátit záporné nebo nulové množství!"},
        {-1, kShelfA, false, "", "Nelze vrátit záporné nebo nulové množství!"},
        {4.001, kShelfA, false, "", "Nelze vrátit více, než bylo půjčeno!"},
        {4.0004, kShelfA, false, "", "Nelze vrátit více, než bylo půjčeno!"},  // more, if within the tolerance
        {kInf, kShelfA, false, "", "Nelze vrátit více, než bylo půjčeno!"},
        {kNaN, kShelfA, false, "", "Nelze vrátit záporné nebo nulové množství!"},
        {-kInf, kShelfA, false, "", "Nelze vrátit záporné nebo nulové množství!"},
        {kNaN, -1, true, "Rozbité", "Nelze vrátit záporné nebo nulové množství!"},
        {1, -1, true, "   ", "Důvod likvidace musí být uveden!"},
        {1, -1, false, "", "Není uvedeno místo, na které se má materiál uložit!"},
        {1, kStore2, false, "", "Záznam byl změněn jiným uživatelem!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { Return(loan, c.amount, c.place, c.discard, c.reason); }), c.message);
        EXPECT_TRUE(SameTables(before, Snapshot())) << c.message;
    }
    // A discard quantity other than the returned one (the posting itself always copies it).
    TModel_ReturnVoucher returned;
    returned.AmountIn = 2;
    returned.StoragePlaceId = -1;
    TModel_DiscardVoucher discard;
    discard.DiscardReason = "Rozbité";
    discard.AmountDiscarded = 1.999;
    // CheckReturn is called directly, since it only checks and posts nothing. A difference of
    // 0.001 is refused, while the 0.0004 tried next passes and MessageOf gives an empty text.
    EXPECT_EQ(MessageOf([&] { Vouchers().CheckReturn(returned, *IssueVoucher(loan), &discard); }),
              "Likvidované množství se nesmí lišit od vráceného!");
    discard.AmountDiscarded = 2.0004;
    EXPECT_EQ(MessageOf([&] { Vouchers().CheckReturn(returned, *IssueVoucher(loan), &discard); }), "");
}

TEST_F(PostingErrors, ALentPieceComesBackWhole) {
    AddToCart(kDrill, kShelfA, 1, drill);
    LendLongCart();
    const std::string before = Snapshot();
    // Half a drill is less than the one lent, so the limit on the quantity would allow it; a piece
    // needs a rule of its own. The loan stays open and takes the whole drill afterwards.
    EXPECT_EQ(MessageOf([&] { Return(LastVoucherId(), 0.5, kShelfB); }), "Neočekávaná hodnota");
    EXPECT_TRUE(SameTables(before, Snapshot()));
    Return(LastVoucherId(), 1, kShelfB);
    EXPECT_EQ(StateOf(drill), TPieceState::Available);
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
}

TEST_F(PostingErrors, AReturnOfExactlyWhatIsOutNeverFailsOnRounding) {
    Receive(kScrews, kShelfA, 1);
    AddToCart(kScrews, kShelfA, 0.3);
    LendShortCart();
    const int32_t loan = LastVoucherId();
    Return(loan, 0.1, kShelfA);
    Return(loan, 0.2, kShelfA);  // 0.3 - 0.1 is a little less than 0.2 in binary
    // The loan must also be closed, although 0.1 + 0.2 in binary is slightly more than 0.3.
    // Testing the sum for equality would leave it open for good.
    EXPECT_NE(VoucherField(loan, "vouc_end_dt"), "∅");
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
}

TEST_F(PostingErrors, AGoneOrEmptyCartIsNotPosted) {
    AddToCart(kGloves, kShelfA, 2);
    // Filled before Clear, which removes the cart these values are read from.
    TModel_Cart gone;  // a copy of the cart object, kept after its cart is emptied
    gone.Id = Cart().Id;
    gone.ToolCribId = Cart().ToolCribId;
    gone.UserId = Cart().UserId;
    TmgrCart::Instance().Clear(Cart());
    const TModel_Cart* empty = &Cart();  // the clerk's new cart, still without items
    // Taken after the clerk's new cart exists, so that its creation does not show up as a change
    // made by a posting.
    const std::string before = Snapshot();
    for (const TModel_Cart* cart : {static_cast<const TModel_Cart*>(&gone), empty}) {
        for (TVoucherType type : {vtUsage, vtShortTermLoan, vtLongTermLoan, vtDiscard}) {
            EXPECT_EQ(MessageOf([&] { PostCart(*CartTemplate(type), *cart); }), "Košík je prázdný.")
                << type << " " << cart->Id;
            EXPECT_TRUE(SameTables(before, Snapshot())) << type;
        }
    }
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Info).empty());
}

TEST_F(PostingErrors, AnExhaustedNumberRangeMidCartRollsTheWholePostingBack) {
    // One issue number of the year is left.
    StoreVouchers({StoredVoucher(1, "S", 24499998, vtUsage)});
    AddToCart(kGloves, kShelfA, 1);
    AddToCart(kGloves, kShelfA, 2);
    const std::string before = Snapshot();
    EXPECT_EQ(MessageOf([&] { IssueCart(); }), "Nelze přidělit číslo dokladu");
    EXPECT_TRUE(SameTables(before, Snapshot()));
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Info).empty());
    EXPECT_EQ(TmgrCart::Instance().CountItems(Cart().Id), 2);

    // A receipt is refused before it changes anything, even for a new crib/article pair.
    StoreVouchers({StoredVoucher(1, "P", 24199999, vtEntry)});
    const std::string receipts = Snapshot();
    EXPECT_EQ(MessageOf([&] { Receive(kGoggles, kShelfA, 1); }), "Nelze přidělit číslo dokladu");
    EXPECT_TRUE(SameTables(receipts, Snapshot()));
    EXPECT_THAT(CheckStockInvariant(), IsEmpty());
}

TEST_F(PostingErrors, APrefixThatExtendsAnotherSharesItsRange) {
    WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Příjem"}, {"prefix", "1"}},
                                          {{"id", "2"}, {"type", "K"}, {"name", "Výpůjčka"}, {"prefix", "12"}}});
    // Has to come after the write of the subtypes, because its reload is what loads them. The
    // empty list also removes the constructor's two receipts, so numbering begins anew.
    StoreVouchers({});
    Receive(kGloves, kShelfA, 1);
    AddToCart(kGloves, kShelfA, 1);
    LendShortCart();
    Receive(kGloves, kShelfA, 1);
    // Prefix 1 covers 24100000 to 24199999, and the loan's 24120000 lies inside it. The next
    // receipt follows the highest number in that range and becomes 24120001, not 24100001.
    EXPECT_THAT(VoucherNumbers(), ElementsAre(24100000, 24120000, 24120001));
}

// Every posting whose commit fails leaves the tables, in memory and on disk, as after the last commit.
TEST_F(PostingErrors, AFailedCommitRollsEveryPostingBack) {
    AddToCart(kGloves, kShelfA, 3);
    LendShortCart();
    const int32_t loan = LastVoucherId();
    Interaction().ClearMessages();  // the loan's own message; no failed posting may add one
    struct Case {
        const char* name;
        std::function<void()> prepare, post;
    };
    const Case cases[] = {
        {"receipt", [] {}, [&] { Receive(kGoggles, kShelfB, 5); }},
        {"receipt of a piece", [] {}, [&] { ReceivePiece(kDrill, kShelfB); }},
        {"usage", [&] { AddToCart(kGloves, kShelfA, 2); }, [&] { IssueCart(); }},
        {"short-term loan", [&] { AddToCart(kDrill, kShelfA, 1, drill); }, [&] { LendShortCart(); }},
        {"long-term loan", [&] { AddToCart(kGloves, kShelfA, 1); }, [&] { LendLongCart(); }},
        {"discard", [&] { AddToCart(kDrill, kShelfA, 1, drill); }, [&] { DiscardCart(); }},
        {"return", [] {}, [&] { Return(loan, 1, kShelfB); }},
        {"return with discard", [] {}, [&] { Return(loan, 3, -1, true); }},
    };
    for (const Case& c : cases) {
        // Runs before the snapshot and while commits still work, so only the posting itself meets
        // the failure.
        c.prepare();
        const std::string before = Snapshot();
        FailCommits();
        EXPECT_THROW(c.post(), std::exception) << c.name;
        // Commits must work again before the next case prepares its cart.
        FailCommits(false);
        EXPECT_TRUE(SameTables(before, Snapshot())) << c.name;
        EXPECT_TRUE(SameTables(before, ReloadedSnapshot())) << c.name;
        EXPECT_THAT(CheckStockInvariant(), IsEmpty()) << c.name;
        // A rolled back posting leaves its cart filled. It is emptied here because later cases
        // need the same drill and gloves free; the receipts and returns have no cart to clear.
        if (TmgrCart::Instance().GetByUser(kClerk)) TmgrCart::Instance().Clear(Cart());
    }
    EXPECT_TRUE(Interaction().TextsOf(TMessageKind::Info).empty());
}

}  // namespace
