/*
 * Checks the layout of the start buttons, the login and password rules and the question asked on
 * closing, all without a window. Apart from the layout, the tests run on the demonstration
 * database, with the user "demo" whose password is "demo" too, and read the shown messages back
 * from Interaction(). The close tests log that user in, fill a cart from storage rows and pass a
 * callback in place of the dialog. They then compare the answer with what is left of the cart and
 * of the amounts reserved on the stock cards.
 */
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "screens/presenters/main/u_prs_ChangePassword.h"
#include "screens/presenters/main/u_prs_CloseQuery.h"
#include "screens/presenters/main/u_prs_Login.h"
#include "screens/presenters/main/u_StartButtonsLayout.h"
#include "store/u_dmDatabase.h"
#include "presenters/u_DemoData.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The buttons keep a step of 89 whatever the width: 324, 413, 502, 591 in the wide window and 3 *
// 89 = 267 for the last one in the narrow window. Where centring would give a negative position,
// the group starts at 0 instead of being squeezed.
TEST(StartButtons, StandCentredAndNeverLeftOfTheCorner) {
    const auto wide = StartButtonsLayout(1000, 600);
    EXPECT_EQ(wide.Left, (std::array<int, 4>{324, 413, 502, 591}));
    EXPECT_EQ(wide.Top, 257);
    const auto narrow = StartButtonsLayout(300, 50);
    EXPECT_EQ(narrow.Left[0], 0);
    EXPECT_EQ(narrow.Left[3], 267);
    EXPECT_EQ(narrow.Top, 0);
}

using LoginPresenter = TDemoDatabase;

TEST_F(LoginPresenter, TheButtonNeedsBothFieldsNotBlank) {
    EXPECT_FALSE(TLoginPresenter::CanLogin("", ""));
    EXPECT_FALSE(TLoginPresenter::CanLogin("demo", "   "));
    EXPECT_FALSE(TLoginPresenter::CanLogin("  ", "demo"));
    EXPECT_TRUE(TLoginPresenter::CanLogin("demo", "x"));
}

TEST_F(LoginPresenter, LogsInWithTrimmedTextsAndShowsTheErrorOtherwise) {
    EXPECT_FALSE(TLoginPresenter::TryLogin("demo", "wrong"));
    const auto errors = Interaction().TextsOf(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Uživatelské jméno nebo heslo je nesprávné");
    EXPECT_TRUE(Interaction().Messages()[0].Flag);  // centred
    // Both texts carry blanks here, so the login succeeds only if the name and the password are
    // trimmed alike.
    EXPECT_TRUE(TLoginPresenter::TryLogin(" demo ", " demo"));
    EXPECT_EQ(TLoginPresenter::CurrentLogin(), "demo");
}

TEST_F(LoginPresenter, ChangePasswordShowsItsThreeMessages) {
    LoginDemo();
    // The arguments are the login, the current password, the new one and its repetition. A
    // mismatch of the last two has them cleared, while a wrong current password leaves them for
    // another try.
    EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "demo", "  ", "  "), TChangePasswordOutcome::KeepOpen);
    EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "demo", "abc", "abd"), TChangePasswordOutcome::KeepOpenClearNew);
    EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "bad", "abc", "abc"), TChangePasswordOutcome::KeepOpen);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Heslo nemůže být prázdné", "Nové heslo se liší od hesla pro kontrolu, zadejte znovu",
                                        "Uživatelské jméno nebo heslo je nesprávné"}));
    EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "demo", "nove", "nove"), TChangePasswordOutcome::Changed);
    // Login throws on a wrong password, so passing without an exception proves that the new one is
    // stored.
    EXPECT_NO_THROW(TmgrLogin::Instance().Login("demo", "nove"));
}

TEST_F(LoginPresenter, ANewPasswordTheLoginCouldNotTakeIsRefusedAndTheOldOneStays) {
    // The login dialog trims what is typed, so a password with blanks at its ends could never be entered.
    LoginDemo();
    for (const char* typed : {" nove", "nove ", " nove "}) {
        Interaction().ClearMessages();
        EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "demo", typed, typed), TChangePasswordOutcome::KeepOpenClearNew)
            << "'" << typed << "'";
        EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
                  std::vector<std::string>{"Heslo nesmí začínat ani končit mezerou."});
        // The old password still opens the login, so the refused one was not stored. It also keeps
        // "demo" valid as the current password for the next round.
        EXPECT_TRUE(TLoginPresenter::TryLogin("demo", "demo")) << "'" << typed << "'";
    }
    // Blanks inside a password are allowed, because trimming at the login takes off only those at
    // the ends.
    EXPECT_EQ(TChangePasswordPresenter::Confirm("demo", "demo", "no ve", "no ve"), TChangePasswordOutcome::Changed);
    EXPECT_TRUE(TLoginPresenter::TryLogin(" demo", " no ve "));
}

// The close query over the demonstration: a cart of the demo user, filled with bulk material from
// storage rows that have free stock.
class CloseQuery : public TDemoDatabase {
protected:
    // Logging in here gives UserId() a current user; without one it would have nothing to read.
    CloseQuery() { LoginDemo(); }
    int asked = 0;
    bool askedAboutCart = false;

    // The answers are copied into the callback, since it runs after this method has returned. What
    // was asked is written to the fixture through this; askedAboutCart keeps the last question
    // only.
    TCloseQueryPresenter::TAsk Answer(bool yes, bool emptyCart) {
        return [=, this](bool aboutCart) {
            ++asked;
            askedAboutCart = aboutCart;
            return TCloseAnswer{yes, emptyCart};
        };
    }
    int32_t UserId() const { return TmgrLogin::Instance().CurrentUser()->Id; }

    // Puts items bulk items of one unit each into the user's cart; answers the articles' available totals.
    double FillCart(int items) {
        TModel_Cart& cart = TmgrCart::Instance().GetCurrentCart(ToolCribId(), UserId());
        TMemTable& storage = GetDatabase().mdStorage();
        int added = 0;
        for (storage.First(); !storage.Eof() && added < items; storage.Next()) {
            // A row with a piece number is a single piece, not bulk material; null or zero means
            // there is none.
            if (!storage.FieldByName("pice_id").IsNull() && storage.FieldByName("pice_id").AsInteger() > 0) continue;
            // The free stock is what is stored less what carts already hold. A row with 5 stored
            // and 4.5 in carts has 0.5 free, too little for an item of one unit.
            if (storage.FieldByName("stor_am").AsFloat() - storage.FieldByName("stor_cart_am").AsFloat() < 1) continue;
            TModel_CartItem item;
            item.ArticleId = storage.FieldByName("artc_id").AsInteger();
            item.PlaceId = storage.FieldByName("stpl_id").AsInteger();
            item.Amount = 1;
            // The loop walks a table of the database that AddItem works on, so the row is
            // remembered and set again, also after an exception, before Next() moves on.
            const int recNo = storage.RecNo();
            // A row whose item is refused is passed over and not counted; the check after the loop
            // demands the full number.
            try {
                TmgrCart::Instance().AddItem(cart, item);
                ++added;
            } catch (const std::exception&) {
            }
            storage.SetRecNo(recNo);
        }
        EXPECT_EQ(added, items);
        return ReservedInCarts();
    }
    // Sums the cards of all articles, so amounts in other carts are included. The tests therefore
    // compare totals before and after rather than expect zero.
    static double ReservedInCarts() {
        double total = 0;
        TMemTable& cards = GetDatabase().mdArticleRecord();
        for (cards.First(); !cards.Eof(); cards.Next()) total += cards.FieldByName("artr_cart_am").AsFloat();
        return total;
    }
};

TEST_F(CloseQuery, WithoutCartOnlyTheCloseQuestionDecides) {
    EXPECT_FALSE(TCloseQueryPresenter::MayClose(Answer(false, true)));
    // The callback would also empty a cart, but with none there the question does not mention one.
    EXPECT_TRUE(TCloseQueryPresenter::MayClose(Answer(true, true)));
    EXPECT_FALSE(askedAboutCart);
}

TEST_F(CloseQuery, KeepingACartOfThreeItemsKeepsItsReservations) {
    const double reserved = FillCart(3);
    EXPECT_TRUE(TCloseQueryPresenter::MayClose(Answer(true, false)));
    EXPECT_TRUE(askedAboutCart);
    EXPECT_DOUBLE_EQ(ReservedInCarts(), reserved);
    EXPECT_NE(TmgrCart::Instance().GetByUser(UserId()), nullptr);
}

TEST_F(CloseQuery, EmptyingACartReleasesItsReservationsBeforeTheEnd) {
    const double reserved = FillCart(3);
    EXPECT_GE(reserved, 3.0);
    EXPECT_TRUE(TCloseQueryPresenter::MayClose(Answer(true, true)));
    EXPECT_EQ(TmgrCart::Instance().GetByUser(UserId()), nullptr);
    // Three items of one unit each are released, and what other carts hold stays reserved. The
    // tolerance covers the rounding of summed fractions.
    EXPECT_NEAR(ReservedInCarts(), reserved - 3.0, 1e-9);
}

TEST_F(CloseQuery, NoKeepsTheCartWhateverTheCartAnswer) {
    FillCart(1);
    EXPECT_FALSE(TCloseQueryPresenter::MayClose(Answer(false, true)));
    EXPECT_NE(TmgrCart::Instance().GetByUser(UserId()), nullptr);
}

TEST_F(CloseQuery, ACartWithoutItemsIsDeletedOnYes) {
    // Called for its effect: afterwards the user has a cart, still without items.
    TmgrCart::Instance().GetCurrentCart(ToolCribId(), UserId());
    ASSERT_NE(TmgrCart::Instance().GetByUser(UserId()), nullptr);
    // The callback does not ask for emptying, yet the cart goes: with no items there is nothing to
    // keep or ask about.
    EXPECT_TRUE(TCloseQueryPresenter::MayClose(Answer(true, false)));
    EXPECT_FALSE(askedAboutCart);
    EXPECT_EQ(TmgrCart::Instance().GetByUser(UserId()), nullptr);
}

TEST_F(CloseQuery, AFailingClearKeepsTheProgramOpen) {
    FillCart(2);
    // A commit that fails makes Clear roll back after its first change.
    GetDatabase().SetCommitFaultHook([](const TCommitStep&) { throw tulma::Exception("Disk je plný"); });
    const bool mayClose = TCloseQueryPresenter::MayClose(Answer(true, true));
    // The hook is taken off before the checks, as a failing ASSERT would leave the test with it
    // still set.
    GetDatabase().SetCommitFaultHook({});
    EXPECT_FALSE(mayClose);
    const auto errors = Interaction().TextsOf(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind from position 0 tests how the text begins; what follows the heading is left open.
    EXPECT_EQ(errors[0].rfind("Nelze provést změny!", 0), 0u) << errors[0];
    EXPECT_NE(TmgrCart::Instance().GetByUser(UserId()), nullptr);
}

}  // namespace
