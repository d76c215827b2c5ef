/*
 * Tests storing vouchers and reading them back: numbering, ids, effective dates, notes, relations
 * between vouchers, and the indexes by article and worker. Most tests describe a voucher as a
 * TVoucherPlan and pass it to the fixture's Store, which returns the number assigned; others call
 * single steps of the voucher manager directly. Ids and numbers depend on the rows already
 * present, so the order of the Store calls within a test determines the expected values. The last
 * test shows that a failed commit takes back rows, notes, relations and index entries together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Parent.h"
#include "test_VoucherFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class VoucherStore : public TVoucherStoreTest {
protected:
    // The message of the EVELDException that storing plan raises, or "" when it stores.
    static std::string StoreError(const TVoucherPlan& plan) {
        try {
            Store(plan);
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return {};
    }

    // A row with a fixed number, as vouchers of earlier years lie in the table.
    static void StoreNumbered(int32_t number, int subtype = stEntry1) {
        // Follows the steps of storing a voucher one by one, so that a number can be slipped in
        // between. The date comes first because it supplies the year and month of the row.
        auto voucher = Prepare({.Subtype = subtype});
        Vouchers().PrepareEffectiveDate(*voucher);
        Vouchers().EnsureVoucherId(*voucher);
        // Set before EnsureVoucherNumber, which then finds a number and keeps it. Set afterwards,
        // it would overwrite a number drawn from the sequence.
        voucher->Number = number;
        Vouchers().EnsureVoucherNumber(*voucher);
        Vouchers().InsertVoucherRow(*voucher);
    }
};

}  // namespace

TEST_F(VoucherStore, NumbersRunPerYearAndPrefixAndAPrefixThatExtendsAnotherSharesItsRange) {
    struct Step { TVoucherType type; int subtype; TDateTime date; int32_t expected; };
    // A number consists of two year digits, the subtype prefix and a sequence that fills the
    // remaining places, with the leading zero of the year lost in the integer. Prefix "12" in 2005
    // covers 5120000 to 5129999, which is part of the range 5100000 to 5199999 of prefix "1". The
    // next number is one above the highest in the range, so after 5120000 prefix "1" goes on with
    // 5120001 and not 5100002. The steps must run in this order, as each number depends on the
    // rows stored before it.
    const std::vector<Step> steps = {
        {vtEntry, stEntry1, Day(2005, 1, 3), 5100000},               // 05 1 00000: the sequence starts with zeros
        {vtEntry, stEntry1, Day(2005, 6, 30), 5100001},
        {vtUsage, stUsage2, Day(2005, 2, 1), 5200000},               // another prefix has its own range
        {vtEntry, stEntry1, Day(2006, 1, 2), 6100000},               // a new year restarts
        {vtShortTermLoan, stShortLoan12, Day(2005, 7, 1), 5120000},  // "12" lies inside the range of "1"
        {vtEntry, stEntry1, Day(2005, 7, 2), 5120001},               // ... so "1" continues after it
        {vtShortTermLoan, stShortLoan12, Day(2005, 7, 3), 5120002},
        {vtEntry, stEntry1, Day(2006, 3, 1), 6100001},
    };
    for (const Step& step : steps)
        EXPECT_EQ(Store({.Type = step.type, .Subtype = step.subtype, .Date = step.date}), step.expected);
}

TEST_F(VoucherStore, AUsedUpOrUnusableRangeCannotBeNumbered) {
    // This is the last number of prefix "1" in 2005. One more would be 5200000, which belongs to
    // prefix "2", so the range counts as used up. The range for 2004 is still empty and can be
    // numbered.
    StoreNumbered(5199999);
    EXPECT_EQ(StoreError({.Subtype = stEntry1, .Date = Day(2005, 5, 5)}), "Nelze přidělit číslo dokladu");
    EXPECT_EQ(StoreError({.Subtype = stEntry1, .Date = Day(2004, 5, 5)}), "");

    // A six-digit prefix leaves room for exactly one voucher a year.
    EXPECT_EQ(Store({.Type = vtLongTermLoan, .Subtype = stLongLoan6, .Date = Day(2005, 1, 1), .Worker = 1}), 5123456);
    // Year 05 and prefix 123456 leave no digit for a sequence, so the first loan took 5123456 and
    // the second finds nothing free, even with another date in that year.
    EXPECT_EQ(StoreError({.Type = vtLongTermLoan, .Subtype = stLongLoan6, .Date = Day(2005, 2, 1), .Worker = 1}),
              "Nelze přidělit číslo dokladu");

    EXPECT_EQ(StoreError({.Subtype = stEntryLetters}), "Nelze přidělit číslo dokladu");

    // The year is filled in, so that a missing year cannot be the reason for the exception.
    TModel_EntryVoucher withoutSubtype;
    withoutSubtype.EffectiveYear = 2005;
    EXPECT_THROW(Vouchers().AssignVoucherNumber(withoutSubtype), EVELDException);
}

TEST_F(VoucherStore, AYearEndingInZerosWithAZeroPrefixStillGetsPositiveNumbers) {
    // Year 00, an empty prefix and a sequence starting at zero would give the number 0. The
    // sequence starts at 1 in this case, so the two vouchers get 1 and 2.
    WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Bez předčíslí"}, {"prefix", ""}}});
    ReloadDatabase();
    EXPECT_EQ(Store({.Date = Day(2000, 4, 1)}), 1);
    EXPECT_EQ(Store({.Date = Day(2000, 4, 2)}), 2);
}

TEST_F(VoucherStore, EffectiveDateDefaultsToTheClockAndGivesYearAndMonth) {
    // Sets the clock to a known moment, so the defaulted date can be compared exactly and the year
    // and month are known in advance.
    SetNow(TDateTime::EncodeDateTime(2024, 11, 5, 14, 30, 0));
    TModel_UsageVoucher undated;
    Vouchers().PrepareEffectiveDate(undated);
    EXPECT_EQ(undated.EffectiveDate.Value(), Now().Value());
    EXPECT_EQ(undated.EffectiveYear, 2024);
    EXPECT_EQ(undated.EffectiveMonth, 11);

    TModel_UsageVoucher dated;
    // A date that is already set is kept, and only the year and month are derived from it.
    dated.EffectiveDate = Day(2019, 2, 28);
    Vouchers().PrepareEffectiveDate(dated);
    EXPECT_EQ(dated.EffectiveDate.Value(), Day(2019, 2, 28).Value());
    EXPECT_EQ(dated.EffectiveYear, 2019);
    EXPECT_EQ(dated.EffectiveMonth, 2);
}

TEST_F(VoucherStore, IdsAreHighestPlusOneAndKeptOnceSet) {
    TModel_EntryVoucher voucher;
    Vouchers().EnsureVoucherId(voucher);
    EXPECT_EQ(voucher.Id, 1);
    // This row takes id 1, the highest id in the table from here on.
    StoreNumbered(5100007);
    voucher.Id = 40;
    Vouchers().EnsureVoucherId(voucher);
    EXPECT_EQ(voucher.Id, 40);
    // Unlike EnsureVoucherId, AssignVoucherId replaces an id that is already set. The 40 was never
    // stored, so the highest id is still 1 and the result is 2.
    Vouchers().AssignVoucherId(voucher);
    EXPECT_EQ(voucher.Id, 2);
}

TEST_F(VoucherStore, EveryTypeReadsBackAsItsOwnClassWithItsFields) {
    // The position in this list determines the id: the plan at index 0 becomes voucher 1, the one
    // at index 5 voucher 6. The plans name no date, so the year 2005 and month 3 expected below
    // come from the fixture. Amounts such as 4.25 and 0.75 show that fractions survive storing.
    const std::vector<TVoucherPlan> plans = {
        {.Type = vtEntry, .Article = 2, .Subtype = stEntry1, .Piece = 1, .Amount = 1, .Note = "nový kus"},
        {.Type = vtShortTermLoan, .Subtype = stShortLoan12, .Worker = 1, .Amount = 3, .Due = Day(2005, 3, 20),
         .End = Day(2005, 3, 18), .Returned = 3},
        {.Type = vtLongTermLoan, .Subtype = stLongLoan6, .Worker = 2, .Amount = 2},
        {.Type = vtUsage, .Subtype = stUsage2, .Worker = 2, .Amount = 4.25, .Returned = 1.5},
        {.Type = vtReturn, .Subtype = stReturn4, .Worker = 1, .Amount = 1.5},
        {.Type = vtDiscard, .Subtype = stDiscard3, .Amount = 0.75, .Reason = "prasklé"},
    };
    for (const TVoucherPlan& plan : plans) Store(plan);
    SCOPED_TRACE("read from the Voucher table and from a listing");

    TMemTable& table = Database().mdVoucher();
    // Sorting by system id puts the listing in the same order as the table, so one record number
    // selects the same voucher in both.
    auto listing = Vouchers().GetVoucherListing(TFilter_Voucher(), vloSystemId);
    ASSERT_EQ(listing->RecordCount(), static_cast<int>(plans.size()));
    for (size_t i = 0; i < plans.size(); ++i) {
        const TVoucherPlan& plan = plans[i];
        table.SetRecNo(static_cast<int>(i) + 1);
        listing->SetRecNo(static_cast<int>(i) + 1);
        // VoucherFromRow reads the current row of whichever table it is given. Running the same
        // checks on both sources shows that a listing carries the columns needed to rebuild a
        // voucher.
        for (TMemTable* source : {&table, listing.get()}) {
            auto voucher = Vouchers().VoucherFromRow(*source);
            ASSERT_TRUE(voucher) << i;
            EXPECT_EQ(voucher->VoucherType(), plan.Type);
            EXPECT_EQ(voucher->Id, static_cast<int>(i) + 1);
            EXPECT_EQ(voucher->Note, plan.Note);
            EXPECT_EQ(voucher->EffectiveYear, 2005);
            EXPECT_EQ(voucher->EffectiveMonth, 3);
            EXPECT_EQ(voucher->UserId, 1);
            EXPECT_FALSE(voucher->Valid);  // never written, so it reads false
            ASSERT_NE(voucher->Article(), nullptr);
            EXPECT_EQ(voucher->Article()->Id, plan.Article);
            EXPECT_EQ(voucher->Subtype()->Id, plan.Subtype);
            EXPECT_EQ(voucher->ToolCrib()->Number, 7);
            EXPECT_EQ(voucher->PieceId(), plan.Piece);
            // The casts are separate conditions and not an else chain, because one voucher can
            // belong to several of these classes and then has to pass the checks of each. A cast
            // that fails simply skips fields the type does not have.
            if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(voucher.get())) {
                EXPECT_DOUBLE_EQ(dispense->AmountOut, plan.Amount);
                EXPECT_DOUBLE_EQ(dispense->AmountReturned, plan.Returned);
                ASSERT_NE(dispense->Worker(), nullptr);
                EXPECT_EQ(dispense->Worker()->Id, plan.Worker);
            }
            if (auto* loan = dynamic_cast<TModel_LoanVoucher*>(voucher.get())) {
                // For a plan without an end date this compares two unset dates, so an open loan
                // must read back as open.
                EXPECT_EQ(loan->LoanEnd.Value(), plan.End.Value());
            }
            if (auto* shortTerm = dynamic_cast<TModel_ShortTermLoanVoucher*>(voucher.get())) {
                EXPECT_EQ(shortTerm->ShortTermLoanExpires.Value(), plan.Due.Value());
            }
            if (auto* ret = dynamic_cast<TModel_ReturnVoucher*>(voucher.get())) {
                EXPECT_DOUBLE_EQ(ret->AmountIn, plan.Amount);
                ASSERT_NE(ret->Worker(), nullptr);
                EXPECT_EQ(ret->Worker()->Id, plan.Worker);
            }
            if (auto* discard = dynamic_cast<TModel_DiscardVoucher*>(voucher.get())) {
                EXPECT_DOUBLE_EQ(discard->AmountDiscarded, plan.Amount);
                EXPECT_EQ(discard->DiscardReason, plan.Reason);
            }
        }
    }

    // The columns that only some types carry.
    table.SetRecNo(1);
    // Row 1 is the receipt, which has no worker, so its column stays null.
    EXPECT_TRUE(table.FieldByName("wrkr_id").IsNull());
    EXPECT_EQ(table.FieldByName("vouc_type").AsString(), "P");
    // Row 3 is the long-term loan, planned with neither an end date nor a piece.
    table.SetRecNo(3);
    EXPECT_TRUE(table.FieldByName("vouc_end_dt").IsNull());   // an open loan has no end date
    EXPECT_TRUE(table.FieldByName("pice_id").IsNull());        // no piece: null, not -1
    EXPECT_TRUE(table.FieldByName("vouc_valid").IsNull());
    EXPECT_TRUE(table.FieldByName("btch_id").IsNull());
    EXPECT_TRUE(table.FieldByName("stpl_id").IsNull());
}

TEST_F(VoucherStore, RowsWithoutAKnownTypeGiveNoVoucher) {
    Store({});
    TMemTable& table = Database().mdVoucher();
    // The type letter is compared exactly: "P" marks a receipt, but "p" is as unknown as "X" or an
    // empty column. An unknown letter gives no voucher and raises no exception.
    for (const char* letter : {"", "p", "X"}) {
        table.Edit();
        table.FieldByName("vouc_type").SetAsString(letter);
        table.Post();
        EXPECT_FALSE(Vouchers().VoucherFromRow(table)) << letter;
    }
    TMemTable empty;
    empty.CopyStructure(table);
    // The opened copy has the columns but no current row, which must also give no voucher.
    empty.Open();
    EXPECT_FALSE(Vouchers().VoucherFromRow(empty));
}

TEST_F(VoucherStore, VouchersAreFoundAndLocatedByNumber) {
    Store({.Date = Day(2005, 1, 1)});
    // The two vouchers have different prefixes, so their numbers come from separate ranges, while
    // their ids run on as 1 and 2.
    const int32_t second = Store({.Type = vtUsage, .Subtype = stUsage2, .Worker = 1});
    auto voucher = Vouchers().GetVoucherByNumber(second);
    ASSERT_TRUE(voucher);
    EXPECT_EQ(voucher->Id, 2);
    EXPECT_EQ(voucher->VoucherType(), vtUsage);
    EXPECT_FALSE(Vouchers().GetVoucherByNumber(4711));

    auto listing = Vouchers().GetVoucherListing(TFilter_Voucher(), vloSystemId);
    EXPECT_TRUE(Vouchers().LocateVoucherNumber(listing.get(), second));
    EXPECT_EQ(listing->RecNo(), 2);
    EXPECT_FALSE(Vouchers().LocateVoucherNumber(listing.get(), 4711));
    // A failed search leaves the listing on the row found before, so a caller does not lose its
    // position.
    EXPECT_EQ(listing->RecNo(), 2);
    // A missing listing is allowed here and counts as not found.
    EXPECT_FALSE(Vouchers().LocateVoucherNumber(nullptr, second));
}

TEST_F(VoucherStore, InsertedRowsAreFoundThroughBothIndexes) {
    Store({.Type = vtUsage, .Article = 1, .Subtype = stUsage2, .Worker = 2});
    Store({.Type = vtEntry, .Article = 3});
    Store({.Type = vtReturn, .Article = 1, .Subtype = stReturn4, .Worker = 2});
    Store({.Type = vtShortTermLoan, .Article = 3, .Subtype = stShortLoan12, .Worker = 1});
    // Sorting the results keeps the checks independent of the order in which FindAll returns its
    // matches.
    auto sorted = [](std::vector<int> v) { std::sort(v.begin(), v.end()); return v; };
    // Rows 1 and 3 share article 1 and worker 2, while rows 2 and 4 share article 3. Row 2 names
    // no worker, so it is found by article only.
    EXPECT_EQ(sorted(Database().VoucherArticleIndex().FindAll("1")), (std::vector<int>{1, 3}));
    EXPECT_EQ(sorted(Database().VoucherArticleIndex().FindAll("3")), (std::vector<int>{2, 4}));
    EXPECT_EQ(sorted(Database().VoucherWorkerIndex().FindAll("2")), (std::vector<int>{1, 3}));
    EXPECT_EQ(sorted(Database().VoucherWorkerIndex().FindAll("1")), (std::vector<int>{4}));
    EXPECT_EQ(Database().VoucherWorkerIndex().Count(), 3);  // the receipt has no worker
}

TEST_F(VoucherStore, AVoucherLackingCribArticleOrSubtypeIsRefusedUntouched) {
    // Each pass starts from a complete voucher and takes away just one part, so each of the three
    // is shown to be required by itself. Id and number are set by hand, as the Ensure steps are
    // not run here.
    for (int missing = 0; missing < 3; ++missing) {
        auto voucher = Prepare({});
        voucher->Id = 9;
        voucher->Number = 5100000;
        if (missing == 0) voucher->SetToolCrib(nullptr);
        if (missing == 1) voucher->SetArticle(nullptr);
        if (missing == 2) voucher->SetSubtype(nullptr);
        try {
            Vouchers().InsertVoucherRow(*voucher);
            ADD_FAILURE() << missing;
        } catch (const EVELDException& error) {
            EXPECT_EQ(error.Message(), "Chyba integrity dat!");
        }
    }
    // Neither a row nor an index entry may remain after the three refusals.
    EXPECT_TRUE(Database().mdVoucher().IsEmpty());
    EXPECT_EQ(Database().VoucherArticleIndex().Count(), 0);
}

TEST_F(VoucherStore, NotesAreCreatedReplacedReadAndDeletedByBlankText) {
    TmgrVoucher& v = Vouchers();
    TMemTable& notes = Database().mdVoucherNote();
    // Blank text for a note that does not exist creates no row.
    v.SetVoucherNote(5, "L", "   ");
    EXPECT_TRUE(notes.IsEmpty());
    v.SetVoucherNote(5, "L", "rez");
    v.SetVoucherNote(5, "X", "jiný druh");
    v.SetVoucherNote(6, "L", "zlomené");
    // A note is identified by voucher id and kind together, so this replaces "rez" and leaves kind
    // "X" of voucher 5 and kind "L" of voucher 6 alone. Four texts were set, but three rows exist.
    v.SetVoucherNote(5, "L", "koroze");
    EXPECT_EQ(notes.RecordCount(), 3);
    EXPECT_EQ(v.GetVoucherNote(5, "L"), "koroze");
    EXPECT_EQ(v.GetVoucherNote(5, "X"), "jiný druh");
    EXPECT_EQ(v.GetVoucherNote(6, "L"), "zlomené");
    EXPECT_EQ(v.GetVoucherNote(7, "L"), "");
    // Blank text deletes the existing row and does not store an empty note. Reading it afterwards
    // gives the same empty string as a note that never existed.
    v.SetVoucherNote(5, "L", "  ");
    EXPECT_EQ(notes.RecordCount(), 2);
    EXPECT_EQ(v.GetVoucherNote(5, "L"), "");
    EXPECT_EQ(v.GetVoucherNote(5, "X"), "jiný druh");
}

TEST_F(VoucherStore, ADiscardKeepsItsReasonAsANoteAndABlankReasonAsNone) {
    Store({.Type = vtDiscard, .Subtype = stDiscard3, .Reason = "opotřebené"});
    Store({.Type = vtDiscard, .Subtype = stDiscard3, .Reason = " "});
    // Two discards but one note: the reason goes to the note table under kind "L", and a reason
    // made up of spaces writes no row.
    EXPECT_EQ(Database().mdVoucherNote().RecordCount(), 1);
    EXPECT_EQ(Vouchers().GetVoucherNote(1, "L"), "opotřebené");
}

TEST_F(VoucherStore, RelationsTakeTheNextIdAndTheReturnToIssueKind) {
    // The existing relation has id 4, so the next one must get 5.
    WriteTable(TTableId::VouchersRltd, {{{"id", "4"}, {"rltd-id", "1"}, {"rlts-id", "2"}, {"modl-id", "1"}}});
    ReloadDatabase();
    TModel_ReturnVoucher ret;
    ret.Id = 12;
    TModel_UsageVoucher issue;
    issue.Id = 10;
    // Only the ids of the two objects are used, and neither voucher has to be stored. The return
    // goes into vouc_id_rltd and the issue it refers to into vouc_id_rlts, so swapping the
    // arguments would reverse the relation.
    Vouchers().AddVoucherRelation(ret, issue);
    TMemTable& relations = Database().mdVouchersRltd();
    ASSERT_EQ(relations.RecordCount(), 2);
    relations.SetRecNo(2);
    EXPECT_EQ(relations.FieldByName("vcrl_id").AsInteger(), 5);
    EXPECT_EQ(relations.FieldByName("vouc_id_rltd").AsInteger(), 12);
    EXPECT_EQ(relations.FieldByName("vouc_id_rlts").AsInteger(), 10);
    EXPECT_EQ(relations.FieldByName("modl_id").AsInteger(), 1);
}

TEST_F(VoucherStore, AChangeThatFailsToCommitLeavesTheCommittedVouchersNotesAndIndexes) {
    Store({.Type = vtUsage, .Subtype = stUsage2, .Worker = 1});
    // The first voucher must be committed before the hook is set, as it forms the state that the
    // failed change has to return to.
    Database().Commit();
    const std::string vouchersBefore = ReadTableFile("Voucher.xml");

    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    // The changes inside touch vouchers, notes, relations and both indexes before the commit
    // fails, so each of these has something to take back.
    EXPECT_THROW(ChangeAndCommit([] {
                     Store({.Type = vtDiscard, .Subtype = stDiscard3, .Reason = "rozbité"});
                     Store({.Type = vtShortTermLoan, .Subtype = stShortLoan12, .Worker = 1});
                     TModel_ReturnVoucher ret;
                     ret.Id = 2;
                     TModel_UsageVoucher issue;
                     issue.Id = 1;
                     Vouchers().AddVoucherRelation(ret, issue);
                 }),
                 std::exception);
    Database().SetCommitFaultHook({});

    EXPECT_EQ(ReadTableFile("Voucher.xml"), vouchersBefore);
    EXPECT_EQ(Database().mdVoucher().RecordCount(), 1);
    EXPECT_TRUE(Database().mdVoucherNote().IsEmpty());
    EXPECT_TRUE(Database().mdVouchersRltd().IsEmpty());
    EXPECT_EQ(Database().VoucherArticleIndex().Count(), 1);
    // The loan that was taken back also belonged to worker 1. An index entry left behind would
    // show up here as a second match.
    EXPECT_EQ(Database().VoucherWorkerIndex().FindAll("1"), (std::vector<int>{1}));
}
