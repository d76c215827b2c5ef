// The voucher family: types fixed by class, copy rules between classes, display property lists.
#include <gtest/gtest.h>

#include <functional>

#include "model/u_model_Voucher.h"

namespace tulma {
namespace {

using Keys = std::vector<std::string>;

// The first list is taken by value and extended, so the caller's list, such as a shared constant,
// stays unchanged.
Keys Concat(Keys a, const Keys& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Keys of a voucher that owns no objects. With objects present their keys are inserted before
// VoucherType, which stays the last base key; keys of derived classes follow after it.
const Keys kVoucherKeys = {"VoucherNote", "VoucherDate", "VoucherNumber", "VoucherAmountIn", "VoucherAmountOut",
                           "VoucherType"};

// Gives a new worker on each call, because SetWorker takes over ownership. The id and the name are
// compared by the tests below.
std::unique_ptr<TModel_Worker> SampleWorker() {
    auto worker = std::make_unique<TModel_Worker>();
    worker->Id = 9;
    worker->FirstName = "Jan";
    worker->LastName = "Novák";
    return worker;
}

// Fills the shared fields and every owned object of a voucher.
void Fill(TModel_Voucher& voucher) {
    voucher.Id = 11;
    voucher.Note = "pozn.";
    voucher.Number = 5;
    voucher.AmountIn = 2.5;
    voucher.AmountOut = 1.5;
    voucher.EffectiveDate = TDateTime::EncodeDate(2024, 2, 29);
    voucher.EffectiveMonth = 2;
    voucher.EffectiveYear = 2024;
    voucher.UserId = 3;
    // This flag and the storage place 44 below differ from what a copy must hold, true and 0, so
    // the copy tests can tell a reset value from one carried over.
    voucher.Valid = false;
    voucher.StoragePlaceId = 44;
    auto article = std::make_unique<TModel_Article>();
    article->Number = 123;
    article->Name = "Vrták";
    voucher.SetArticle(std::move(article));
    auto piece = std::make_unique<TModel_Piece>();
    piece->Id = 31;
    piece->Number = 7;
    piece->AssetNumber = "INV-1";
    piece->SerialNumber = "SN9";
    voucher.SetPiece(std::move(piece));
    auto subtype = std::make_unique<TModel_VoucherSubtype>();
    subtype->Name = "Běžná";
    voucher.SetSubtype(std::move(subtype));
    auto crib = std::make_unique<TModel_ToolCrib>();
    crib->Number = 2;
    voucher.SetToolCrib(std::move(crib));
}

// The user lookup is installed globally, not per voucher. Clearing it after each test keeps the
// creator keys out of tests that compare exact key lists.
class VoucherCreatorLookup : public ::testing::Test {
protected:
    void TearDown() override { SetVoucherUserLookup({}); }
};

TEST(Vouchers, EachClassCarriesItsType) {
    EXPECT_EQ(TModel_Voucher().VoucherType(), vtNone);
    EXPECT_EQ(TModel_EntryVoucher().VoucherType(), vtEntry);
    EXPECT_EQ(TModel_ShortTermLoanVoucher().VoucherType(), vtShortTermLoan);
    EXPECT_EQ(TModel_LongTermLoanVoucher().VoucherType(), vtLongTermLoan);
    EXPECT_EQ(TModel_UsageVoucher().VoucherType(), vtUsage);
    EXPECT_EQ(TModel_ReturnVoucher().VoucherType(), vtReturn);
    EXPECT_EQ(TModel_DiscardVoucher().VoucherType(), vtDiscard);
}

TEST(Vouchers, CopyAcrossClassesKeepsItsOwnTypeAndNoStoragePlace) {
    TModel_ShortTermLoanVoucher source;
    Fill(source);
    source.SetWorker(SampleWorker());
    source.AmountReturned = 1;
    source.LoanEnd = TDateTime::EncodeDate(2024, 3, 5);
    source.ShortTermLoanExpires = TDateTime::EncodeDate(2024, 3, 1);

    // The template argument decides the class and with it the voucher type. Values come from the
    // source, including the worker, the returned amount and the loan end, which both loan classes
    // carry.
    auto copy = CreateCopy<TModel_LongTermLoanVoucher>(&source);
    EXPECT_EQ(copy->VoucherType(), vtLongTermLoan);
    EXPECT_EQ(copy->StoragePlaceId, 0);
    EXPECT_TRUE(copy->Valid);
    EXPECT_EQ(copy->Id, 11);
    EXPECT_EQ(copy->Note, "pozn.");
    EXPECT_EQ(copy->Number, 5);
    EXPECT_DOUBLE_EQ(copy->AmountIn, 2.5);
    EXPECT_DOUBLE_EQ(copy->AmountOut, 1.5);
    EXPECT_EQ(copy->EffectiveDate, source.EffectiveDate);
    EXPECT_EQ(copy->EffectiveMonth, 2);
    EXPECT_EQ(copy->EffectiveYear, 2024);
    EXPECT_EQ(copy->UserId, 3);
    EXPECT_DOUBLE_EQ(copy->AmountReturned, 1);
    EXPECT_EQ(copy->LoanEnd, source.LoanEnd);
    EXPECT_EQ(copy->PieceId(), 31);
    ASSERT_NE(copy->Worker(), nullptr);
    // Different addresses show that the owned objects are duplicated; each voucher holds its
    // objects through its own unique_ptr, so sharing one would lead to a double delete.
    EXPECT_NE(copy->Worker(), source.Worker());
    EXPECT_EQ(copy->Worker()->Id, 9);
    EXPECT_NE(copy->Article(), source.Article());
    EXPECT_NE(copy->Piece(), source.Piece());
    EXPECT_NE(copy->Subtype(), source.Subtype());
    EXPECT_NE(copy->ToolCrib(), source.ToolCrib());
    EXPECT_EQ(copy->Subtype()->Name, "Běžná");
}

TEST(Vouchers, EveryCopyStartsWithANewObjectsValidFlagAndNoStoragePlace) {
    // The factories hide the concrete class behind the base pointer, so one loop can check every
    // class in the list through the same virtual calls.
    std::vector<std::function<std::unique_ptr<TModel_Voucher>()>> makers = {
        [] { return std::make_unique<TModel_Voucher>(); },
        [] { return std::make_unique<TModel_EntryVoucher>(); },
        [] { return std::make_unique<TModel_UsageVoucher>(); },
        [] { return std::make_unique<TModel_LongTermLoanVoucher>(); },
        [] { return std::make_unique<TModel_ShortTermLoanVoucher>(); },
        [] { return std::make_unique<TModel_ReturnVoucher>(); },
        [] { return std::make_unique<TModel_DiscardVoucher>(); },
    };
    for (const auto& make : makers) {
        auto source = make();
        Fill(*source);
        // CloneModel returns a more general model pointer, hence the cast. Comparing the voucher
        // type afterwards shows that the clone has the source's class and was not cut down to the
        // base.
        auto copy = source->CloneModel();
        auto* voucher = dynamic_cast<TModel_Voucher*>(copy.get());
        ASSERT_NE(voucher, nullptr);
        EXPECT_EQ(voucher->VoucherType(), source->VoucherType());
        EXPECT_EQ(voucher->StoragePlaceId, 0) << source->ClassName();
        EXPECT_TRUE(voucher->Valid) << source->ClassName();
    }
}

TEST(Vouchers, WorkerIsCopiedOnlyWithinItsBranch) {
    TModel_UsageVoucher usage;
    usage.SetWorker(SampleWorker());
    usage.AmountReturned = 2;
    // The worker travels from a usage voucher to a loan voucher, but not to a return voucher,
    // although that class has a worker of its own.
    EXPECT_NE(CreateCopy<TModel_LongTermLoanVoucher>(&usage)->Worker(), nullptr);
    EXPECT_EQ(CreateCopy<TModel_ReturnVoucher>(&usage)->Worker(), nullptr);

    TModel_ReturnVoucher ret;
    ret.SetWorker(SampleWorker());
    EXPECT_NE(CreateCopy<TModel_ReturnVoucher>(&ret)->Worker(), nullptr);
    // The opposite direction drops the worker too, and the returned amount starts at 0.
    auto usageFromReturn = CreateCopy<TModel_UsageVoucher>(&ret);
    EXPECT_EQ(usageFromReturn->Worker(), nullptr);
    EXPECT_DOUBLE_EQ(usageFromReturn->AmountReturned, 0);

    TModel_ShortTermLoanVoucher shortLoan;
    shortLoan.ShortTermLoanExpires = TDateTime::EncodeDate(2024, 1, 1);
    // A usage voucher has no due date to give, so Assign must leave the one already set in the
    // target instead of clearing it.
    shortLoan.Assign(usage);
    EXPECT_EQ(shortLoan.ShortTermLoanExpires, TDateTime::EncodeDate(2024, 1, 1));
}

TEST(Vouchers, DiscardTakesTheReturnedQuantity) {
    TModel_ReturnVoucher ret;
    ret.AmountIn = 2.5;
    ret.AmountOut = 1;
    // The returned quantity moves instead of being copied: AmountIn 2.5 becomes AmountDiscarded,
    // and AmountIn and AmountOut are both 0 afterwards, even though the source had 1 in AmountOut.
    auto discard = CreateCopy<TModel_DiscardVoucher>(&ret);
    EXPECT_DOUBLE_EQ(discard->AmountDiscarded, 2.5);
    EXPECT_DOUBLE_EQ(discard->AmountIn, 0);
    EXPECT_DOUBLE_EQ(discard->AmountOut, 0);
    EXPECT_EQ(discard->VoucherType(), vtDiscard);

    discard->DiscardReason = "Poškozeno";
    // Between two discard vouchers nothing is converted: the discarded amount 2.5 is kept as it is
    // and not replaced by AmountIn, which is 0 here.
    auto again = CreateCopy<TModel_DiscardVoucher>(discard.get());
    EXPECT_EQ(again->DiscardReason, "Poškozeno");
    EXPECT_DOUBLE_EQ(again->AmountDiscarded, 2.5);

    TModel_EntryVoucher entry;
    entry.AmountIn = 4;
    // The conversion belongs to return vouchers. From an entry voucher the 4 stays in AmountIn and
    // nothing counts as discarded.
    auto fromEntry = CreateCopy<TModel_DiscardVoucher>(&entry);
    EXPECT_DOUBLE_EQ(fromEntry->AmountIn, 4);
    EXPECT_DOUBLE_EQ(fromEntry->AmountDiscarded, 0);
}

TEST(Vouchers, BaseKeysInOrderWithAllObjects) {
    TModel_EntryVoucher voucher;
    Fill(voucher);
    // Replaces the 2.5 from Fill with a value above a thousand, so the text also shows the
    // grouping: 1234.5 becomes "1 234.500".
    voucher.AmountIn = 1234.5;
    TValueList list = voucher.GetProperties();
    TModel_Article article;
    TModel_Piece piece;
    // The nested keys are taken from an empty article and piece, so this holds only while their
    // key lists do not depend on the filled values. The keys of each object come before its
    // summary key, VoucherArticle or VoucherPiece.
    Keys expected = Concat(Concat(Concat({"VoucherNote", "VoucherDate", "VoucherNumber", "VoucherAmountIn",
                                          "VoucherAmountOut", "VoucherSubtype"},
                                         article.GetProperties().Keys()),
                                  Concat({"VoucherArticle"}, piece.GetProperties().Keys())),
                           {"VoucherPiece", "VoucherToolcrib", "VoucherType"});
    EXPECT_EQ(list.Keys(), expected);
    EXPECT_EQ(list.TextOf("VoucherDate"), "29.02.2024");
    // Numbers are padded with zeros to a fixed width: voucher 5 to two and six digits around the
    // dash, article 123 to ten digits and piece 7 to three.
    EXPECT_EQ(list.TextOf("VoucherNumber"), "00-000005");
    EXPECT_EQ(list.TextOf("VoucherAmountIn"), "1 234.500");
    EXPECT_EQ(list.TextOf("VoucherAmountOut"), "1.500");
    EXPECT_EQ(list.TextOf("VoucherSubtype"), "Běžná");
    EXPECT_EQ(list.TextOf("VoucherArticle"), "0000000123: Vrták");
    EXPECT_EQ(list.TextOf("VoucherPiece"), "007: INV-1; SN9");
    EXPECT_EQ(list.TextOf("VoucherToolcrib"), "2");
    EXPECT_EQ(list.TextOf("VoucherType"), "Příjemka");
}

TEST(Vouchers, BareVoucherHasNoObjectKeysAndNoPiece) {
    TModel_Voucher voucher;
    // Without a piece the id is -1, so callers can ask for it without checking the pointer first.
    EXPECT_EQ(voucher.PieceId(), -1);
    TValueList list = voucher.GetProperties();
    EXPECT_EQ(list.Keys(), kVoucherKeys);
    // An unset date still has its key, with empty text; only the keys of missing objects are left
    // out.
    EXPECT_EQ(list.TextOf("VoucherDate"), "");
    EXPECT_EQ(list.TextOf("VoucherType"), "");
}

TEST(Vouchers, EachClassAppendsItsOwnKeys) {
    // The worker is listed the other way round from the article and the piece: its summary key
    // comes first and its own keys follow.
    const Keys workerKeys = Concat({"VoucherWorker"}, SampleWorker()->GetProperties().Keys());
    const Keys loanKeys = {"LoanEnd", "LoanState", "LoanStateBitmap"};
    struct Case {
        std::function<std::unique_ptr<TModel_Voucher>()> make;
        Keys appended;
    };
    // Worker keys appear only when a worker is set: the long-term loan here has none and lists
    // just its amount and loan keys, and the return voucher is tried both with and without one.
    Case cases[] = {
        {[] { return std::make_unique<TModel_EntryVoucher>(); }, {}},
        {[] {
             auto v = std::make_unique<TModel_UsageVoucher>();
             v->SetWorker(SampleWorker());
             return v;
         },
         Concat({"VoucherAmountReturned"}, workerKeys)},
        {[] { return std::make_unique<TModel_LongTermLoanVoucher>(); }, Concat({"VoucherAmountReturned"}, loanKeys)},
        {[] {
             auto v = std::make_unique<TModel_ShortTermLoanVoucher>();
             v->SetWorker(SampleWorker());
             return v;
         },
         Concat(Concat(Concat({"VoucherAmountReturned"}, workerKeys), loanKeys), {"ShortTermLoanExpires"})},
        {[] {
             auto v = std::make_unique<TModel_ReturnVoucher>();
             v->SetWorker(SampleWorker());
             return v;
         },
         workerKeys},
        {[] { return std::make_unique<TModel_ReturnVoucher>(); }, {}},
        {[] { return std::make_unique<TModel_DiscardVoucher>(); }, {"DiscardReason", "VoucherAmountDiscarded"}},
    };
    for (const auto& c : cases) {
        auto voucher = c.make();
        // The exact match relies on no creator lookup being installed, since creator keys would
        // otherwise stand between the base keys and the appended ones.
        EXPECT_EQ(voucher->GetProperties().Keys(), Concat(kVoucherKeys, c.appended)) << voucher->ClassName();
    }
}

TEST(Vouchers, LoanStateFollowsTheLoanEnd) {
    TModel_ShortTermLoanVoucher loan;
    loan.SetWorker(SampleWorker());
    // The loan end is still unset here, and the state text and the picture both follow from that.
    // The list is a snapshot, so it is fetched again after the loan changes below.
    TValueList out = loan.GetProperties();
    EXPECT_EQ(out.TextOf("LoanEnd"), "");
    EXPECT_EQ(out.TextOf("LoanState"), "vypůjčeno");
    // The text alone could not tell a picture from a plain string, so the type of the stored value
    // is checked as well.
    ASSERT_NE(dynamic_cast<const TPicture*>(out.Find("LoanStateBitmap")), nullptr);
    EXPECT_EQ(out.TextOf("LoanStateBitmap"), "LOANSTATE_PENDING");
    EXPECT_EQ(out.TextOf("VoucherWorker"), "Novák Jan");
    EXPECT_EQ(out.TextOf("ShortTermLoanExpires"), "");

    loan.LoanEnd = TDateTime::EncodeDate(2024, 4, 2);
    loan.ShortTermLoanExpires = TDateTime::EncodeDate(2024, 4, 1);
    TValueList back = loan.GetProperties();
    EXPECT_EQ(back.TextOf("LoanEnd"), "02.04.2024");
    EXPECT_EQ(back.TextOf("LoanState"), "vráceno");
    EXPECT_EQ(back.TextOf("LoanStateBitmap"), "LOANSTATE_RETURNED");
    EXPECT_EQ(back.TextOf("ShortTermLoanExpires"), "01.04.2024");
}

TEST(Vouchers, ShortTermLoanIsOverdueOnlyPastItsDueDate) {
    const TDateTime due = TDateTime::EncodeDate(2024, 4, 10);
    const TDateTime now = TDateTime::EncodeDateTime(2024, 4, 15, 8, 0, 0);
    struct Case {
        const char* name;
        TDateTime expires, loanEnd, now;
        bool overdue;
    };
    // A loan still out is measured against the given time, a returned one against its loan end.
    // The limits differ: out and due exactly now is overdue, but returned exactly at the due time
    // is not. Due on 10 April and returned on the 12th stays overdue whatever the current time,
    // and without a due date a loan is not overdue.
    for (Case c : {Case{"no due date", TDateTime(), TDateTime(), now, false},
                   Case{"still out, due date passed", due, TDateTime(), now, true},
                   Case{"still out, due exactly now", due, TDateTime(), due, true},
                   Case{"still out, due later", due, TDateTime(), due.AddDays(-1), false},
                   Case{"returned on time", due, due, now, false},
                   Case{"returned late", due, due.AddDays(2), now, true}}) {
        TModel_ShortTermLoanVoucher loan;
        loan.ShortTermLoanExpires = c.expires;
        loan.LoanEnd = c.loanEnd;
        EXPECT_EQ(loan.IsOverdueAt(c.now), c.overdue) << c.name;
    }
}

TEST_F(VoucherCreatorLookup, CreatorKeysComeFromTheInstalledLookup) {
    // The lookup hands over a newly created user that the caller owns, and null for an id it does
    // not know.
    SetVoucherUserLookup([](int32_t id) -> std::unique_ptr<TModel_User> {
        if (id != 3) return nullptr;
        auto user = std::make_unique<TModel_User>();
        user->Login = "malaj";
        return user;
    });
    TModel_DiscardVoucher voucher;
    voucher.UserId = 3;
    TValueList list = voucher.GetProperties();
    // The creator keys come after the base keys and before those of the derived class.
    EXPECT_EQ(list.Keys(), Concat(Concat(kVoucherKeys, {"CreatorUserID", "CreatorName", "CreatorDescription",
                                                        "CreatorValid"}),
                                  {"DiscardReason", "VoucherAmountDiscarded"}));
    EXPECT_EQ(list.TextOf("CreatorUserID"), "malaj");

    voucher.UserId = 4;
    // For an unknown user the lookup gives null, and the creator key is left out instead of being
    // shown blank.
    EXPECT_EQ(voucher.GetProperties().IndexOf("CreatorUserID"), -1);
}

}  // namespace
}  // namespace tulma
