// The add-to-cart, cart posting, cart review and return dialogs' rules, without any widget.
#include <gtest/gtest.h>

#include "foundation/u_Clock.h"
#include "foundation/u_FormatSettings.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/stockcard/u_prs_AddToCart.h"
#include "screens/presenters/stockcard/u_prs_CartPosting.h"
#include "screens/presenters/stockcard/u_prs_CartReview.h"
#include "screens/presenters/stockcard/u_prs_ReturnVoucher.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"
#include "support/u_StockCardFixture.h"

namespace tulma::testsupport {
namespace {

// Shared helpers for tests that drive a dialog's rules directly. What a dialog says to the user is
// recorded by Interaction(), and a yes/no question is answered from a queue the test fills
// beforehand, so QueueAnswer has to come before the call that asks.
class VoucherDialogs : public TStockCardFixture {
protected:
    // Turns a refusal into text that can be compared: the message of an EVELDException, or an
    // empty string when the action runs through. An exception of another type is not caught here
    // and fails the test.
    std::string ErrorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return {};
    }
    // Gives the recorded messages of one kind as a list, so comparing it with a one-element vector
    // also proves that nothing else of that kind was shown since the last ClearMessages.
    std::vector<std::string> Errors() { return Interaction().TextsOf(TMessageKind::Error); }
    std::vector<std::string> Warnings() { return Interaction().TextsOf(TMessageKind::Warning); }
    // Rewrites the subtypes without the given voucher letter and reloads the data.
    void DropSubtypesOf(const std::string& letter) {
        std::vector<TRecordXml> rows;
        const std::vector<std::pair<std::string, std::string>> all{{"P", "Příjem"}, {"K", "Krátkodobá"},
                                                                   {"D", "Dlouhodobá"}, {"S", "Výdej"},
                                                                   {"N", "Vrácení"}, {"L", "Likvidace"}};
        // The id and prefix come from the position in the full list, not from the rows kept, so
        // the remaining subtypes keep their ids. Without "K" the ids are 1, 3, 4, 5 and 6.
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].first != letter)
                rows.push_back({{"id", std::to_string(i + 1)}, {"type", all[i].first}, {"name", all[i].second},
                                {"prefix", std::to_string(i + 1)}});
        // The table has to be written before the reload, because the reload is what brings the
        // shortened list into the loaded data the dialogs look at.
        WriteTable(TTableId::VoucherSubtype, rows);
        ReloadDatabase();
    }
};

// --- Add to cart

struct TRefusedAmount {
    const char* Typed;
    TMessageKind Kind;
    const char* Message;
};

TEST_F(VoucherDialogs, AddToCartRefusesQuantitiesInOrderAndKeepsTheItem) {
    // With two pieces of stock, the cases reach different checks: below zero, zero after rounding
    // to three decimals (0,0004 shows as 0.000), more than is there (2.5 against 2), and text that
    // is no number.
    Receive(kGloves, kShelfA, 2);
    const TRefusedAmount cases[] = {
        {"-1", TMessageKind::Warning, "Do košíku nelze vložit záporné množství!"},
        {"0,0004", TMessageKind::Error, "Do košíku nelze vložit nulové množství!"},
        {"2.5", TMessageKind::Error, "Na místě není k dispozici požadované množství materiálu, pouze 2.000!"},
        {"abc", TMessageKind::Error, "'abc' není platné číslo"},
    };
    for (const TRefusedAmount& c : cases) {
        // A new item for each case, so the -1 and 0 checked below are its starting values and show
        // that a refused Confirm wrote nothing into it.
        TModel_CartItem item;
        item.ArticleId = kGloves;
        TprsAddToCart dialog(1, item);
        // Cleared after the dialog is built, so that the comparison below sees just what Confirm
        // reported.
        Interaction().ClearMessages();
        EXPECT_FALSE(dialog.Confirm(c.Typed)) << c.Typed;
        EXPECT_EQ(Interaction().TextsOf(c.Kind), std::vector<std::string>{c.Message}) << c.Typed;
        EXPECT_EQ(item.PlaceId, -1);
        EXPECT_EQ(item.Amount, 0);
    }
}

TEST_F(VoucherDialogs, AddToCartShowsTheAvailableAmountInTheCurrentDecimalSeparator) {
    Receive(kGloves, kShelfA, 2);
    TFormatSettings comma = FormatSettings();
    comma.DecimalSeparator = ',';
    // The format settings are shared by the whole program, so the change reaches the dialog
    // without being passed to it and would reach later tests too if it stayed.
    SetFormatSettings(comma);
    TModel_CartItem item;
    item.ArticleId = kGloves;
    TprsAddToCart dialog(1, item);
    EXPECT_FALSE(dialog.Confirm("2,5"));
    // The program's own settings go back before the messages are compared. The check above is an
    // EXPECT, not an ASSERT, so its failure does not skip this line.
    SetFormatSettings(ProgramFormatSettings());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Na místě není k dispozici požadované množství materiálu, pouze 2,000!"});
}

TEST_F(VoucherDialogs, AddToCartOffersFreeAmountsOfRowsHoldingStockAndTakesTheCurrentPlace) {
    Receive(kGloves, kShelfA, 5);
    Receive(kGloves, kShelfB, 4);
    // Amounts in the cart count as taken: 5 received less 2 in the cart leaves 3 free on shelf A,
    // while shelf B keeps its 4.
    PutInCart(kGloves, kShelfA, 2);
    Receive(kGloves, kUnplaced, 0);  // a row with nothing on it is not offered
    TModel_CartItem item;
    item.ArticleId = kGloves;
    TprsAddToCart dialog(1, item);
    ASSERT_EQ(dialog.Storage().RecordCount(), 2);
    EXPECT_FALSE(dialog.FocusStartsInAmount());
    EXPECT_EQ(dialog.PlaceName(), "Regál A");
    EXPECT_DOUBLE_EQ(dialog.AvailableAmount(), 3);
    EXPECT_EQ(dialog.AvailableText(), "3.000");
    // Rows count from 1, and the dialog opened on the first. The Refresh that follows must keep
    // the chosen row instead of jumping back to shelf A.
    dialog.SetCurrentRow(2);
    EXPECT_EQ(dialog.PlaceName(), "Regál B");
    dialog.Refresh();
    EXPECT_EQ(dialog.PlaceName(), "Regál B");
    // The limit belongs to the current row: 4 is exactly what shelf B has free and passes, whereas
    // shelf A with 3 would refuse it.
    EXPECT_TRUE(dialog.Confirm("4"));
    EXPECT_EQ(item.PlaceId, kShelfB);
    EXPECT_DOUBLE_EQ(item.Amount, 4);
}

TEST_F(VoucherDialogs, AddToCartWithoutStorageRowsRefusesAnyQuantityWithZero) {
    // No screws are received in this test, so the dialog has no row to choose from. It still
    // opens, puts the focus in the amount and measures the quantity against zero.
    TModel_CartItem item;
    item.ArticleId = kScrews;
    TprsAddToCart dialog(1, item);
    EXPECT_TRUE(dialog.FocusStartsInAmount());
    EXPECT_TRUE(dialog.AvailableIsLow());
    EXPECT_FALSE(dialog.Confirm("1"));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Na místě není k dispozici požadované množství materiálu, pouze 0.000!"});
}

// --- Cart postings

TEST_F(VoucherDialogs, PostingDialogRefusesToOpenWithoutCartCribOrSubtype) {
    // The constructor itself throws, so a dialog lacking what it needs never comes into being. The
    // temporary object in the lambda is enough to try it.
    EXPECT_EQ(ErrorOf([] { TprsCartPosting(vtUsage, nullptr); }), "Nebyl nalezen objekt košíku!");
    TModel_Cart foreign;
    // The cart exists but names a tool crib that cannot be found, which is reported differently
    // from a missing cart.
    foreign.ToolCribId = 99;
    EXPECT_EQ(ErrorOf([&] { TprsCartPosting(vtUsage, &foreign); }), "Nebyl nalezen objekt výdejny!");
    DropSubtypesOf("K");
    TModel_Cart cart;
    cart.ToolCribId = 1;
    EXPECT_EQ(ErrorOf([&] { TprsCartPosting(vtShortTermLoan, &cart); }), "Není definován typ dokladu!");
    // The same cart and the same shortened data open for a long-term loan, so a dialog asks just
    // for a subtype of its own voucher type and a gap in another type does not block it.
    EXPECT_EQ(ErrorOf([&] { TprsCartPosting(vtLongTermLoan, &cart); }), "");
}

TEST_F(VoucherDialogs, ShortTermLoanNeedsBothAWorkerAndADueDate) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TprsCartPosting dialog(vtShortTermLoan, TmgrCart::Instance().CurrentCart());
    EXPECT_EQ(dialog.Caption(), "Krátkodobá výpůjčka");
    EXPECT_TRUE(dialog.Subtypes().Greyed());
    EXPECT_EQ(dialog.ToolCribText(), "1");
    EXPECT_EQ(dialog.Items().RecordCount(), 1);
    EXPECT_FALSE(dialog.CanConfirm());
    // Enter records the number shown when the field gets the focus, and Leave compares the new
    // text with it. The pair must be called in this order, or the lookup on leaving has nothing to
    // compare with.
    dialog.Worker().Enter("");
    dialog.Worker().Leave("99");
    EXPECT_EQ(dialog.Worker().Colour(), TEntryColour::NotFound);
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.Worker().Enter("99");
    dialog.Worker().Leave("12");
    EXPECT_EQ(dialog.Worker().Colour(), TEntryColour::Found);
    EXPECT_EQ(dialog.Worker().NameText(), "Novák Jan");
    // A worker alone is not enough for a short-term loan; the due date set next is the last thing
    // missing.
    EXPECT_FALSE(dialog.CanConfirm());
    const TDateTime due = TDateTime::EncodeDate(2024, 3, 20);
    dialog.SetDueDate(due);
    ASSERT_TRUE(dialog.CanConfirm());
    dialog.SetNote("  k opravě  ");
    // Confirm hands over ownership of a voucher of the class that fits the dialog's type. The
    // pointer from dynamic_cast is borrowed and lives as long as this unique_ptr.
    std::unique_ptr<TModel_Voucher> voucher = dialog.Confirm();
    auto* loan = dynamic_cast<TModel_ShortTermLoanVoucher*>(voucher.get());
    ASSERT_NE(loan, nullptr);
    EXPECT_EQ(loan->ShortTermLoanExpires, due);
    // Blanks around the note are cut off on the way into the voucher, while those inside it stay.
    EXPECT_EQ(loan->Note, "k opravě");
    ASSERT_NE(loan->Worker(), nullptr);
    EXPECT_EQ(loan->Worker()->Id, kNovak);
    ASSERT_NE(loan->Subtype(), nullptr);
    EXPECT_EQ(loan->Subtype()->VoucherType, vtShortTermLoan);
    ASSERT_NE(loan->ToolCrib(), nullptr);
    EXPECT_EQ(loan->ToolCrib()->Id, 1);
}

TEST_F(VoucherDialogs, TypedDueDateSetsTheDateOrTurnsRed) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TprsCartPosting dialog(vtShortTermLoan, TmgrCart::Instance().CurrentCart());
    // The worker is filled in first so that CanConfirm depends on the date alone in the loop
    // below.
    dialog.Worker().Enter("");
    dialog.Worker().Leave("12");
    struct TTyped {
        const char* Text;
        TDateTime Date;  // zero: no due date
        TEntryColour Colour;
    };
    // A two-digit year is taken into the 2000s, so 5.1.27 is 5 January 2027, but three digits are
    // refused, as are a day the month lacks and a date without dots. An empty text is no mistake
    // and keeps the normal colour, yet it gives no date and so cannot be confirmed.
    const TTyped cases[] = {
        {"24.12.2026", TDateTime::EncodeDate(2026, 12, 24), TEntryColour::Normal},
        {" 5.1.2027 ", TDateTime::EncodeDate(2027, 1, 5), TEntryColour::Normal},
        {"31.02.2027", {}, TEntryColour::NotFound},
        {"5.1.27", TDateTime::EncodeDate(2027, 1, 5), TEntryColour::Normal},
        {"5.1.202", {}, TEntryColour::NotFound},
        {"24122026", {}, TEntryColour::NotFound},
        {"zítra", {}, TEntryColour::NotFound},
        {"", {}, TEntryColour::Normal},
    };
    // One dialog goes through the cases in order, so a refused text must also wipe the date before
    // it: 31.02.2027 follows 5.1.2027 and has to leave a zero date, not the January one.
    for (const TTyped& typed : cases) {
        dialog.SetDueDateText(typed.Text);
        EXPECT_EQ(dialog.DueDate(), typed.Date) << typed.Text;
        EXPECT_EQ(dialog.DueDateColour(), typed.Colour) << typed.Text;
        EXPECT_EQ(dialog.CanConfirm(), !typed.Date.IsZero()) << typed.Text;
    }
}

TEST_F(VoucherDialogs, LeavingTheWorkerNumberUnchangedLooksNothingUp) {
    TprsWorkerEntry entry;
    entry.Enter("");
    entry.Leave("12");
    ASSERT_TRUE(entry.HasWorker());
    // The text is the same on entering and on leaving, so the worker found before stays as it is.
    entry.Enter("12");
    entry.Leave("12");
    EXPECT_TRUE(entry.HasWorker());
    entry.Enter("12");
    // A changed text that matches nobody drops the earlier worker instead of leaving it behind a
    // number that no longer belongs to it.
    entry.Leave("0");
    EXPECT_FALSE(entry.HasWorker());
    EXPECT_EQ(entry.Colour(), TEntryColour::NotFound);
}

TEST_F(VoucherDialogs, AScannedCodeInTheWorkerNumberIsRefusedAndKeepsTheWorker) {
    struct TScanned {
        const char* Text;
        const char* Warning;
    };
    // The letter before the colon tells what was scanned, in either case, and blanks around the
    // code are left out of the warning. "A:" has a known letter but nothing after it, so it is
    // reported as an invalid code, not as material.
    const TScanned cases[] = {
        {"A:13", "Načtený kód \"A:13\" označuje materiál, zde se zadává číslo pracovníka."},
        {"p:13/1", "Načtený kód \"p:13/1\" označuje kus materiálu, zde se zadává číslo pracovníka."},
        {" M:13 ", "Načtený kód \"M:13\" označuje místo uložení, zde se zadává číslo pracovníka."},
        {"A:", "Načtený kód \"A:\" není platný kód TULMA."},
    };
    for (const TScanned& scanned : cases) {
        TprsWorkerEntry entry;
        entry.Enter("");
        // A known worker is set first, because the point is that a wrong scan gives a warning and
        // puts number 12 back, unlike a wrong number, which clears the worker.
        entry.Leave("12");
        ASSERT_TRUE(entry.HasWorker());
        Interaction().ClearMessages();
        entry.Enter("12");
        entry.Leave(scanned.Text);
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Warning), std::vector<std::string>{scanned.Warning});
        ASSERT_TRUE(entry.HasWorker()) << scanned.Text;
        EXPECT_EQ(entry.Worker()->Id, kNovak) << scanned.Text;
        EXPECT_EQ(entry.NumberText(), "12") << scanned.Text;
    }
    // A number longer than a worker number is not cut to one.
    TprsWorkerEntry entry;
    entry.Enter("");
    // Cut to four digits this would read 0012 and find worker 12, so the loan would go to the
    // wrong person. It has to count as not found.
    entry.Leave("00120");
    EXPECT_FALSE(entry.HasWorker());
    EXPECT_EQ(entry.Colour(), TEntryColour::NotFound);
}

TEST_F(VoucherDialogs, DeclinedDiscardQuestionKeepsTheDialogAndItsEntries) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    TprsCartPosting dialog(vtDiscard, TmgrCart::Instance().CurrentCart());
    EXPECT_FALSE(dialog.CanConfirm());
    // Blanks alone do not count as a reason, so the dialog stays unconfirmable.
    dialog.SetReason("   ");
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.SetReason(" rozbité ");
    ASSERT_TRUE(dialog.CanConfirm());
    // The answer is queued before Confirm, which asks the question. On No it returns a null
    // pointer and no voucher is made.
    Interaction().QueueAnswer(false);
    EXPECT_EQ(dialog.Confirm(), nullptr);
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_EQ(Interaction().Messages()[0].Text,
              "Likvidace materiálu je nevratná operace.\n\nSkutečně chcete zlikvidovat vybrané položky?");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);  // No is the default answer
    // The dialog keeps the reason just as typed, blanks included, so the user can go on editing.
    // Trimming happens only in the voucher made by the second Confirm.
    EXPECT_EQ(dialog.Reason(), " rozbité ");
    Interaction().QueueAnswer(true);
    std::unique_ptr<TModel_Voucher> voucher = dialog.Confirm();
    auto* discard = dynamic_cast<TModel_DiscardVoucher*>(voucher.get());
    ASSERT_NE(discard, nullptr);
    EXPECT_EQ(discard->DiscardReason, "rozbité");
}

TEST_F(VoucherDialogs, EmptyingTheCartFromThePostingDialogCancelsIt) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    // Putting the same article from the same place in twice makes two cart lines, not one of 3.
    // That is why one line is left after the first deletion below.
    PutInCart(kGloves, kShelfA, 2);
    TprsCartPosting dialog(vtUsage, TmgrCart::Instance().CurrentCart());
    {
        // The review works on the same cart through its id and goes out of scope before the
        // posting dialog looks again, as when a detail window is closed over it.
        TprsCartReview review(dialog.CartId());
        Interaction().QueueAnswer(true);
        EXPECT_TRUE(review.DeleteItem());
    }
    // AfterCartDetail reads the cart lines again and tells whether the posting can go on: true
    // with one line left, false with a warning once the cart is empty.
    EXPECT_TRUE(dialog.AfterCartDetail());
    EXPECT_EQ(dialog.Items().RecordCount(), 1);
    {
        TprsCartReview review(dialog.CartId());
        Interaction().QueueAnswer(true);
        EXPECT_TRUE(review.DeleteAll());
        EXPECT_TRUE(review.Items().IsEmpty());
    }
    EXPECT_FALSE(dialog.AfterCartDetail());
    EXPECT_EQ(Warnings(), std::vector<std::string>{"Vyprázdnili jste košík, operace byla stornována!"});
}

// --- Cart review

TEST_F(VoucherDialogs, CartReviewNamesThePieceInItsQuestionAndReleasesOnYesOnly) {
    const int32_t piece = ReceivePiece(kDrill, kShelfA);
    PutInCart(kDrill, kShelfA, 1, piece);
    TprsCartReview review(TmgrCart::Instance().CurrentCart()->Id);
    ASSERT_TRUE(review.HasPiece());
    EXPECT_EQ(review.PieceStatePicture(), "PISTAT_INCART");
    Interaction().QueueAnswer(false);
    EXPECT_FALSE(review.DeleteItem());
    // After No the piece is still held by the cart. It becomes available again only with the
    // deletion confirmed below.
    EXPECT_EQ(StateOf(piece), TPieceState::InCart);
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(review.DeleteItem());
    const auto& messages = Interaction().Messages();
    // Both questions were recorded, the declined one and the accepted one. The text names the
    // article number padded to ten digits and the piece number padded to three: 102 and 1 give
    // 0000000102/001.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].Text, "Opravdu chcete odebrat položku 0000000102/001 ?");
    EXPECT_EQ(StateOf(piece), TPieceState::Available);
    EXPECT_EQ(CartCount(), 0);
    EXPECT_TRUE(review.Changed());
}

// --- Return

TEST_F(VoucherDialogs, ReturnProposesTheRemainderAndRefusesMore) {
    Receive(kGloves, kShelfA, 10);
    PutInCart(kGloves, kShelfA, 5);
    // The loan is put together in memory and never posted. The dialog works from its fields: 5
    // lent less 2 already returned leaves 3 to propose.
    TModel_LongTermLoanVoucher loan;
    loan.AmountOut = 5;
    loan.AmountReturned = 2;
    loan.SetArticle(TmgrArticle::Instance().GetById(kGloves));
    loan.SetToolCrib(TmgrToolCrib::Instance().GetById(1));
    loan.SetWorker(TmgrWorker::Instance().GetById(kNovak));
    // The dialog fills these two objects when confirmed, so they are declared before it and
    // outlive it.
    TModel_ReturnVoucher returned;
    TReturnDiscard discard;
    TprsReturnVoucher dialog(returned, loan, &discard);
    EXPECT_EQ(dialog.ProposedAmountText(), "3.000");
    EXPECT_EQ(dialog.WorkerText(), "0012: Novák Jan");
    EXPECT_EQ(dialog.Place().Names(), std::vector<std::string>{"Regál A"});
    EXPECT_TRUE(dialog.PlaceLabelRed());
    // The gloves lie on one place only: it is proposed.
    EXPECT_EQ(dialog.Place().PlaceId(), kShelfA);
    EXPECT_EQ(dialog.Place().Text(), "Regál A");
    EXPECT_TRUE(dialog.CanConfirm());
    // Clearing the text drops the chosen place at once, and entering the name of a known place
    // brings it back.
    dialog.Place().Edited("");
    EXPECT_FALSE(dialog.CanConfirm());  // no place
    dialog.Place().Return("Regál A");
    EXPECT_TRUE(dialog.CanConfirm());
    // More than the 3 still out is refused, though more than that was lent in the first place.
    dialog.SetAmountText("3,5");
    EXPECT_FALSE(dialog.CanConfirm());
    for (const char* none : {"0", "0,0004", "-1"}) {
        dialog.SetAmountText(none);
        EXPECT_FALSE(dialog.CanConfirm()) << none;  // shown as 0.000: nothing to return
    }
    // A partial return is allowed, and the point works as decimal separator just like the comma
    // above.
    dialog.SetAmountText("2.5");
    ASSERT_TRUE(dialog.CanConfirm());
    dialog.Confirm();
    EXPECT_DOUBLE_EQ(returned.AmountIn, 2.5);
    EXPECT_EQ(returned.StoragePlaceId, kShelfA);
    ASSERT_NE(returned.Subtype(), nullptr);
    EXPECT_EQ(returned.Subtype()->VoucherType, vtReturn);
    EXPECT_FALSE(discard.Discard);
}

// With the article on two places of the crib the clerk chooses; nothing is proposed.
TEST_F(VoucherDialogs, ReturnProposesNoPlaceWhenTheArticleLiesOnSeveral) {
    Receive(kGloves, kShelfA, 10);
    Receive(kGloves, kShelfB, 10);
    TModel_LongTermLoanVoucher loan;
    // One piece is out and a return amount is proposed, so what is missing is the place: both
    // shelves are offered, -1 means none is chosen, and CanConfirm stays false.
    loan.AmountOut = 1;
    loan.SetArticle(TmgrArticle::Instance().GetById(kGloves));
    loan.SetToolCrib(TmgrToolCrib::Instance().GetById(1));
    TModel_ReturnVoucher returned;
    TReturnDiscard discard;
    TprsReturnVoucher dialog(returned, loan, &discard);
    EXPECT_EQ(dialog.Place().Names().size(), 2u);
    EXPECT_EQ(dialog.Place().PlaceId(), -1);
    EXPECT_FALSE(dialog.CanConfirm());
}

TEST_F(VoucherDialogs, ReturnWithDiscardNeedsAReasonButNoPlace) {
    TModel_ShortTermLoanVoucher loan;
    loan.AmountOut = 1;
    loan.SetArticle(TmgrArticle::Instance().GetById(kGloves));
    loan.SetToolCrib(TmgrToolCrib::Instance().GetById(1));
    TModel_ReturnVoucher returned;
    TReturnDiscard discard;
    TprsReturnVoucher dialog(returned, loan, &discard);
    EXPECT_FALSE(dialog.DiscardDetailsVisible());
    // Discarding swaps one requirement for another. The place is no longer needed, so its label is
    // not red, but confirming now waits for a reason.
    dialog.SetDiscarding(true);
    EXPECT_TRUE(dialog.DiscardDetailsVisible());
    EXPECT_FALSE(dialog.PlaceLabelRed());
    EXPECT_FALSE(dialog.CanConfirm());
    dialog.SetDiscardReason("  zlomené ");
    ASSERT_TRUE(dialog.CanConfirm());
    dialog.Confirm();
    EXPECT_TRUE(discard.Discard);
    // An id is compared with a voucher type here, which holds because the discard subtype in the
    // test data has the same number as its type.
    EXPECT_EQ(discard.SubtypeId, vtDiscard);
    EXPECT_EQ(discard.Reason, "zlomené");
    // No place is written on a discarding return; the field keeps the -1 that stands for none.
    EXPECT_EQ(returned.StoragePlaceId, -1);
}

TEST_F(VoucherDialogs, ReturnOfAnIssueHasNoDiscardAndAPieceReturnsWhole) {
    TModel_UsageVoucher usage;
    usage.AmountOut = 1;
    usage.SetArticle(TmgrArticle::Instance().GetById(kDrill));
    auto piece = std::make_unique<TModel_Piece>();
    piece->Number = 3;
    // The voucher takes over the piece, so the local pointer is empty from here on.
    usage.SetPiece(std::move(piece));
    TModel_ReturnVoucher returned;
    // The null third argument leaves the dialog nowhere to put discard details. Discarding is then
    // not offered, and SetDiscarding(true) has no effect.
    TprsReturnVoucher dialog(returned, usage, nullptr);
    EXPECT_FALSE(dialog.DiscardOffered());
    dialog.SetDiscarding(true);
    EXPECT_FALSE(dialog.Discarding());
    EXPECT_FALSE(dialog.AmountEditable());
    // With a piece on the voucher the amount is fixed, so the typed 0.5 is ignored and the whole
    // 1.000 remains.
    dialog.SetAmountText("0.5");
    EXPECT_EQ(dialog.ProposedAmountText(), "1.000");
    EXPECT_TRUE(dialog.HasPiece());
}

TEST_F(VoucherDialogs, ReturnDialogCannotOpenWithoutReturnOrDiscardSubtypes) {
    TModel_UsageVoucher usage;
    TModel_ReturnVoucher returned;
    for (const char* letter : {"N", "L"}) {
        // The table is rewritten from the full list on each pass, so the second pass has "N" back
        // and lacks just "L". The dialog refuses then too, although this return offers no discard.
        DropSubtypesOf(letter);
        EXPECT_EQ(ErrorOf([&] { TprsReturnVoucher(returned, usage, nullptr); }), "Není definován typ dokladu!") << letter;
    }
}

// The posting runs from the dialog: what the store says may simply be repeated keeps the dialog open with
// the store's message alone; anything else is the caller's to show, as before.
TEST_F(VoucherDialogs, OnlyRepeatableStoreFailuresKeepThePostingDialogOpen) {
    Receive(kGloves, kShelfA, 5);
    PutInCart(kGloves, kShelfA, 1);
    const int vouchers = VoucherCount();  // the receipt
    const std::string conflict = "Data mezitím změnilo jiné pracoviště; zkontrolujte údaje a akci opakujte.";
    const std::string outage = "Spojení s databází „tulma“ na serveru /run/postgresql:5432 bylo přerušeno";
    struct TCase {
        const char* Name;
        // Throws in place of the real posting, so each kind of failure can be raised without a
        // second desk or a broken connection.
        std::function<void()> Fail;
        bool KeptOpen;
        std::string Shown;
    };
    const TCase cases[] = {
        {"another desk's change", [] { throw EConcurrentChange(); }, true, conflict},
        {"lost connection", [&outage] { throw EDatabaseError(outage, ""); }, true, outage},
        {"refused by a rule", [] { throw EVELDException("Nedostatečné množství"); }, false, ""},
    };
    for (const TCase& test : cases) {
        Interaction().ClearMessages();
        TprsCartPosting dialog(vtUsage, TmgrCart::Instance().CurrentCart());
        // Post calls this function to do the saving. The lambda holds a reference to the current
        // case, which is valid because the dialog ends with the same pass of the loop.
        dialog.Posting = [&test](TModel_Voucher&) { test.Fail(); };
        TModel_UsageVoucher voucher;
        if (test.KeptOpen) {
            // False means the dialog stays open: the message has been shown once by the dialog
            // itself, and the cart line is still there for another try.
            EXPECT_FALSE(dialog.Post(voucher)) << test.Name;
            EXPECT_EQ(Errors(), std::vector<std::string>{test.Shown}) << test.Name;
            EXPECT_EQ(dialog.Items().RecordCount(), 1) << test.Name;
        } else {
            // A broken rule is passed on to the caller unseen by the user. A message here as well
            // would make the same error appear twice.
            EXPECT_THROW(dialog.Post(voucher), EVELDException) << test.Name;
            EXPECT_TRUE(Errors().empty()) << test.Name;
        }
    }
    // None of the failed postings may leave a voucher behind, so the count is still the one taken
    // after the receipt.
    EXPECT_EQ(VoucherCount(), vouchers);
}

}  // namespace
}  // namespace tulma::testsupport
