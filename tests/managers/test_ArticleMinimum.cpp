// Stock card minimums: the rule that makes a card short (its available amount, not its total, below the
// minimum), the alerts' list of short cards, and the checks of setting a minimum.
#include <gtest/gtest.h>

#include <limits>

#include "managers/u_mgr_Alerts.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "store/u_dmDatabase.h"
#include "test_PostingFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

TEST(MinimumRule, AvailableBelowTheMinimumIsShortEqualIsNot) {
    struct TCase {
        double Available, Minimum;
        bool Short;
    };
    // The comparison has a tolerance: 9.9996 is only 0.0004 below 10 and is not short, while 9.999
    // is 0.001 below and is. A minimum of 0 does not switch the rule off, since -1 is short of it.
    for (const TCase& c : {TCase{9.999, 10, true}, TCase{10, 10, false}, TCase{10.0004, 10, false},
                           TCase{9.9996, 10, false}, TCase{11, 10, false}, TCase{0, 0, false}, TCase{-1, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.Available) + " / " + std::to_string(c.Minimum));
        EXPECT_EQ(IsBelowMinimum(c.Available, c.Minimum), c.Short);
    }
    EXPECT_DOUBLE_EQ(MissingAmount(7, 10), 3);
    EXPECT_DOUBLE_EQ(MissingAmount(10, 10), 0);
    EXPECT_DOUBLE_EQ(AmountToOrder(7, 10, std::nullopt), 3) << "no order amount: what is missing";
    // Only 3 are missing, but a given order amount is ordered as it stands.
    EXPECT_DOUBLE_EQ(AmountToOrder(7, 10, 50.0), 50);
    EXPECT_DOUBLE_EQ(AmountToOrder(7, 10, 0.0), 3) << "an order amount of 0 is none";
    // With 12 available nothing is missing, so the order amount of 50 does not come into play.
    EXPECT_DOUBLE_EQ(AmountToOrder(12, 10, 50.0), 0);
}

// Crib 1 holds 10 gloves and 4 screws, crib 2 holds 3 gloves.
class Minimums : public TPostingFixture {
protected:
    // Runs before each test body, so every test starts with this stock and no minimums. A posting
    // without a crib argument goes to crib 1.
    Minimums() {
        Receive(kGloves, kShelfA, 10);
        Receive(kScrews, kShelfA, 4);
        Receive(kGloves, kStore2, 3, 2);
    }
    // A minimum belongs to a stock card, not to an article, so it is addressed by the card's id.
    // The lookup is dereferenced unchecked: the article must have a card in that crib.
    static int32_t CardId(int32_t article, int32_t crib = 1) {
        return TmgrArticleRecord::Instance().GetByCribAndArticle(crib, article)->Id;
    }
    // Leaving out the order amount passes "none" explicitly, which also removes one set earlier
    // for the same card.
    static void Set(int32_t article, double minimum, std::optional<double> order = std::nullopt, int32_t crib = 1) {
        TmgrArticleMinimum::Instance().SetMinimum({CardId(article, crib), minimum, order});
    }
    static std::vector<std::string> Column(TMemTable& table, const char* field) {
        std::vector<std::string> values;
        for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
        return values;
    }
};

TEST_F(Minimums, ACardWithoutMinimumNeverAlertsAndOneAtItsMinimumIsNotShort) {
    EXPECT_EQ(TmgrAlerts::Instance().CountShortCards(), 0);
    Set(kGloves, 10);
    EXPECT_EQ(TmgrAlerts::Instance().CountShortCards(), 0) << "available 10, minimum 10";
    Set(kGloves, 10.5);
    EXPECT_EQ(TmgrAlerts::Instance().CountShortCards(), 1);
}

// A short card is an alert of its own: the login opens the alerts window for it alone.
TEST_F(Minimums, AShortCardAloneIsAnAlert) {
    // The other two sources of alerts must be empty, otherwise the final HasAlerts could be true
    // for a reason other than the short card.
    ASSERT_EQ(TmgrAlerts::Instance().CountOverdueLoans(), 0);
    ASSERT_EQ(TmgrAlerts::Instance().CountExpiringPieces(), 0);
    EXPECT_FALSE(TmgrAlerts::Instance().HasAlerts());
    Set(kGloves, 10);
    EXPECT_FALSE(TmgrAlerts::Instance().HasAlerts());
    Set(kGloves, 11);
    EXPECT_TRUE(TmgrAlerts::Instance().HasAlerts());
}

TEST_F(Minimums, ACardInACartDropsItsAvailableAmountBelowTheMinimum) {
    Set(kGloves, 10);
    // The cart takes 1 from the available amount and leaves the total. 10 - 1 = 9 is below the
    // minimum of 10, so 1 is missing.
    AddToCart(kGloves, kShelfA, 1);
    auto shortCards = TmgrAlerts::Instance().ShortCards();
    ASSERT_EQ(shortCards->RecordCount(), 1) << "the total stays 10, the available amount is 9";
    EXPECT_EQ(shortCards->FieldByName("artr_avail_am").AsFloat(), 9);
    EXPECT_EQ(shortCards->FieldByName("_missing_am").AsFloat(), 1);
    EXPECT_EQ(shortCards->FieldByName("_order_am").AsFloat(), 1);
    EXPECT_DOUBLE_EQ(shortCards->FieldByName("_order_value").AsFloat(), 45.5);
}

TEST_F(Minimums, ShortCardsAreListedByCribThenArticleNumberWithWhatToOrder) {
    // The screws are set first although their number 104 is higher than the gloves' 101, so the
    // expected order cannot come from the order of these calls. Missing are 5 - 4 = 1 screw, 12 -
    // 10 = 2 gloves in crib 1 and 4 - 3 = 1 in crib 2. Only the screws have an order amount, hence
    // 100 in place of 1.
    Set(kScrews, 5, 100.0);
    Set(kGloves, 12);
    Set(kGloves, 4, std::nullopt, 2);
    auto all = TmgrAlerts::Instance().ShortCards();
    EXPECT_EQ(Column(*all, "tocr_no"), (std::vector<std::string>{"1", "1", "2"}));
    EXPECT_EQ(Column(*all, "artc_no"), (std::vector<std::string>{"101", "104", "101"}));
    EXPECT_EQ(Column(*all, "_missing_am"), (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(Column(*all, "_order_am"), (std::vector<std::string>{"2", "100", "1"}));
    // The optional argument narrows both the count and the list to one crib.
    EXPECT_EQ(TmgrAlerts::Instance().CountShortCards(2), 1);
    EXPECT_EQ(Column(*TmgrAlerts::Instance().ShortCards(2), "artr_avail_am"), (std::vector<std::string>{"3"}));
}

TEST_F(Minimums, SettingReplacesClearingRemovesAndBothSurviveAReload) {
    Set(kGloves, 12, 20.0);
    Set(kGloves, 15);
    ReloadDatabase();
    auto minimum = TmgrArticleMinimum::Instance().GetByStockCard(CardId(kGloves));
    ASSERT_TRUE(minimum);
    EXPECT_EQ(minimum->Minimum, 15);
    EXPECT_FALSE(minimum->OrderAmount) << "the second setting has no order amount";
    // One row for the card shows that the second setting replaced the first and did not add
    // another.
    EXPECT_EQ(Database().Table(TTableId::ArticleMinimum).RecordCount(), 1);
    // The map is keyed by the stock card's id, so a card without a minimum simply has no entry.
    const auto byCard = TmgrArticleMinimum::Instance().MinimumsByCard();
    ASSERT_EQ(byCard.size(), 1u);
    EXPECT_EQ(byCard.at(CardId(kGloves)).Minimum, 15);
    TmgrArticleMinimum::Instance().ClearMinimum(CardId(kGloves));
    ReloadDatabase();
    EXPECT_FALSE(TmgrArticleMinimum::Instance().GetByStockCard(CardId(kGloves)));
}

TEST_F(Minimums, RefusedValuesChangeNothing) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    struct TCase {
        TStockMinimum Minimum;
        const char* Message;
    };
    const int32_t card = CardId(kGloves);
    // NaN compares false with everything, so a plain "less than 0" test would let it through; the
    // check has to catch it as well. Id 999 belongs to no card.
    for (const TCase& c : {TCase{{card, -1, std::nullopt}, "Minimální množství nesmí být záporné!"},
                           TCase{{card, kNaN, std::nullopt}, "Minimální množství nesmí být záporné!"},
                           TCase{{card, 5, -2.0}, "Objednávané množství nesmí být záporné!"},
                           TCase{{999, 5, std::nullopt}, "Chyba integrity dat!"}}) {
        SCOPED_TRACE(c.Message);
        try {
            TmgrArticleMinimum::Instance().SetMinimum(c.Minimum);
            // Reports an accepted value without leaving the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << "accepted";
        } catch (const EVELDException& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
    EXPECT_EQ(Database().Table(TTableId::ArticleMinimum).RecordCount(), 0);
}

}  // namespace
