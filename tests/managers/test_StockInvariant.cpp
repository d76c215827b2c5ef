/*
 * Runs the stock check over a small crib whose tables agree with each other, then over copies that
 * are each broken in one way, and compares the findings. The tables are built in memory as records
 * of tag and text pairs, changed by a case, written out, and loaded read-only before the check.
 * Stock cards are held against storage rows, cart items and vouchers, and pieces against their
 * state, storage row, cart item and loan. The expected texts are compared whole, so wording, order
 * and number of findings all count.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "managers/u_StockInvariant.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

namespace {

using TTables = std::map<TTableId, std::vector<TRecordXml>>;

TRecordXml Row(std::initializer_list<std::pair<std::string, std::string>> fields) { return TRecordXml(fields); }

// A consistent crib: gloves (article 1) total 8 = 3 available + 2 in a cart + 3 still out of a loan of 5;
// drills (article 2) total 3: piece 1 in the crib, piece 2 in the cart, piece 3 lent, piece 4 discarded (stored
// state codes 1, 4, 2, -99).
TTables ConsistentCrib() {
    TTables t;
    t[TTableId::Toolcrib] = {Row({{"id", "1"}, {"number", "1"}})};
    t[TTableId::StoragePlace] = {Row({{"id", "2"}, {"name", "Regál A"}, {"tocr-id", "1"}}),
                                 Row({{"id", "3"}, {"name", "Regál B"}, {"tocr-id", "1"}})};
    // Article 4 has no stock card, which is no fault as long as nothing of it is stored, in a cart
    // or lent. A later case stores some of it to break that rule.
    t[TTableId::Article] = {Row({{"id", "1"}, {"number", "1"}, {"name", "Rukavice"}, {"type-code", "0"}}),
                            Row({{"id", "2"}, {"number", "2"}, {"name", "Vrtačka"}, {"type-code", "1"}}),
                            Row({{"id", "4"}, {"number", "4"}, {"name", "Šroub"}, {"type-code", "0"}})};
    // What is lent is not stored on the card but follows from it: total less available less in
    // carts. For the drills that is 3 - 1 - 1 = 1, the loan of piece 3; the discarded piece 4 is
    // not in the total.
    t[TTableId::ArticleRecord] = {
        Row({{"id", "1"}, {"avail-am", "3"}, {"cart-am", "2"}, {"total-am", "8"}, {"artc-id", "1"}, {"tocr-id", "1"}}),
        Row({{"id", "2"}, {"avail-am", "1"}, {"cart-am", "1"}, {"total-am", "3"}, {"artc-id", "2"}, {"tocr-id", "1"}})};
    // A storage amount includes what is reserved on it. For article 1 the rows hold 4 + 1 = 5,
    // which equals 3 available and 2 in carts. Piece 2 keeps its row while it is in the cart,
    // whereas the lent piece 3 has none. A row without cart-am counts as reserving nothing.
    t[TTableId::Storage] = {
        Row({{"id", "1"}, {"amount", "4"}, {"cart-am", "2"}, {"artc-id", "1"}, {"stpl-id", "2"}}),
        Row({{"id", "2"}, {"amount", "1"}, {"artc-id", "1"}, {"stpl-id", "3"}}),
        Row({{"id", "3"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "1"}, {"stpl-id", "2"}}),
        Row({{"id", "4"}, {"amount", "1"}, {"cart-am", "1"}, {"artc-id", "2"}, {"pice-id", "2"}, {"stpl-id", "2"}})};
    t[TTableId::Piece] = {Row({{"id", "1"}, {"number", "1"}, {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}}),
                          Row({{"id", "2"}, {"number", "2"}, {"state-code", "4"}, {"artc-id", "2"}, {"tocr-id", "1"}}),
                          Row({{"id", "3"}, {"number", "3"}, {"state-code", "2"}, {"artc-id", "2"}, {"tocr-id", "1"}}),
                          Row({{"id", "4"}, {"number", "4"}, {"state-code", "-99"}, {"artc-id", "2"}, {"tocr-id", "1"}})};
    t[TTableId::Cart] = {Row({{"id", "1"}, {"user-id", "1"}, {"tocr-id", "1"}})};
    // Each item has its counterpart in cart-am of the storage row with the same article, piece and
    // place: 2 on row 1 and 1 on row 4. Changing one side alone produces a finding.
    t[TTableId::CartItem] = {
        Row({{"id", "1"}, {"amount", "2"}, {"artc-id", "1"}, {"stpl-id", "2"}, {"cart-id", "1"}}),
        Row({{"id", "2"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "2"}, {"stpl-id", "2"}, {"cart-id", "1"}})};
    t[TTableId::Voucher] = {
        Row({{"id", "1"}, {"type", "K"}, {"number", "24200000"}, {"out-am", "5"}, {"ret-am", "2"}, {"artc-id", "1"},
             {"tocr-id", "1"}}),
        Row({{"id", "2"}, {"type", "D"}, {"number", "24300000"}, {"out-am", "1"}, {"artc-id", "2"}, {"pice-id", "3"},
             {"tocr-id", "1"}}),
        // Issues to consumption and discards do not count as out.
        Row({{"id", "3"}, {"type", "S"}, {"number", "24400000"}, {"out-am", "7"}, {"artc-id", "1"}, {"tocr-id", "1"}}),
        Row({{"id", "4"}, {"type", "L"}, {"number", "24600000"}, {"disc-am", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}})};
    return t;
}

// Replaces the first field with this tag, or appends the field when the record lacks it. The cases
// need both: ret-am is present on voucher 1 but absent on voucher 2, and most storage rows have no
// cart-am.
void Set(TRecordXml& record, const std::string& tag, const std::string& value) {
    for (auto& [name, text] : record)
        if (name == tag) {
            text = value;
            return;
        }
    record.emplace_back(tag, value);
}

class StockInvariant : public TTestDatabase {
protected:
    // Writes every table of the map and reloads before checking, since the check works on the
    // loaded database. The same fixture serves many cases in turn, which relies on each map
    // holding the full set of tables, so that nothing of the previous case stays behind.
    std::vector<std::string> FindingsOf(const TTables& tables) {
        for (const auto& [id, records] : tables) WriteTable(id, records);
        ReloadDatabase(TOpenMode::ReadOnly);
        return CheckStockInvariant();
    }
};

TEST_F(StockInvariant, AConsistentCribHasNoFindings) { EXPECT_THAT(FindingsOf(ConsistentCrib()), IsEmpty()); }

TEST_F(StockInvariant, EachBrokenRuleIsReportedWithItsRecord) {
    struct Case {
        std::vector<std::string> findings;
        std::function<void(TTables&)> breakIt;
    };
    // A case has to list every finding its change causes, in the order reported. Where a change
    // touches several rules, the other amounts are chosen so that the remaining sums still agree.
    const Case cases[] = {
        {{"Skladová karta 1 (výdejna 1, materiál 1): množství ve výdejně 5.000 se liší od uloženého množství 5.500"},
         [](TTables& t) { Set(t[TTableId::Storage][1], "amount", "1.5"); }},
        {{"Skladová karta 1 (výdejna 1, materiál 1): množství v košících 2.000 se liší od množství položek košíků "
          "1.500"},
         [](TTables& t) { Set(t[TTableId::CartItem][0], "amount", "1.5"); }},
        {{"Skladová karta 1 (výdejna 1, materiál 1): množství v košících 2.000 se liší od rezervovaného množství "
          "uložení 1.000"},
         [](TTables& t) { Set(t[TTableId::Storage][0], "cart-am", "1"); }},
        {{"Skladová karta 1 (výdejna 1, materiál 1): zapůjčené množství 3.000 se liší od nevráceného množství "
          "výpůjček 4.000"},
         [](TTables& t) { Set(t[TTableId::Voucher][0], "ret-am", "1"); }},
        {{"Kus 1 (materiál 2, stav \"Ve výdejně\") má více záznamů o uložení: 2",
          "Uložení 9 kusu 1 má množství 0.000 místo 1.000"},
         [](TTables& t) {
             // The amount 0 leaves the stored sum of article 2 at 2, so the stock card stays right
             // and just the two findings about the piece appear.
             t[TTableId::Storage].push_back(Row({{"id", "9"}, {"amount", "0"}, {"artc-id", "2"}, {"pice-id", "1"},
                                                 {"stpl-id", "3"}}));
         }},
        {{"Kus 4 (materiál 2, stav \"Ve výdejně\") nemá záznam o uložení"},
         [](TTables& t) { Set(t[TTableId::Piece][3], "state-code", "1"); }},
        {{"Kus 3 (materiál 2, stav \"Zapůjčený\") má záznam o uložení", "Uložení 9 kusu 3 má množství 0.000 místo 1.000"},
         [](TTables& t) {
             // Amount 0 again keeps the card's sum unchanged; the lent piece is reported for
             // having a row at all, and the row for not holding 1.
             t[TTableId::Storage].push_back(Row({{"id", "9"}, {"amount", "0"}, {"artc-id", "2"}, {"pice-id", "3"},
                                                 {"stpl-id", "3"}}));
         }},
        {{"Kus 1 (materiál 2, stav \"V košíku\") je v košíku, ale počet jeho položek košíků je 0",
          "Uložení 3 kusu 1 má rezervováno 0.000 místo 1.000"},
         [](TTables& t) { Set(t[TTableId::Piece][0], "state-code", "4"); }},
        {{"Položka košíku 9 obsahuje kus 1, který není v košíku"},
         [](TTables& t) {
             // With amount 0 the cart sum of article 2 stays 1, so the card is not reported along
             // with the item.
             t[TTableId::CartItem].push_back(Row({{"id", "9"}, {"amount", "0"}, {"artc-id", "2"}, {"pice-id", "1"},
                                                  {"stpl-id", "2"}, {"cart-id", "1"}}));
         }},
        {{"Uložení 9 leží na neexistujícím místě 99"},
         [](TTables& t) {
             // The 2 on this row are not counted into the card of article 1, because place 99
             // leads to no crib. Otherwise the card would be reported too, with 7 stored instead
             // of 5.
             t[TTableId::Storage].push_back(Row({{"id", "9"}, {"amount", "2"}, {"artc-id", "1"}, {"stpl-id", "99"}}));
         }},
        {{"Položka košíku 9 patří neexistujícímu košíku 7"},
         [](TTables& t) {
             // A cart that does not exist gives no crib, so this item stays out of the card's cart
             // sum, which remains 2.
             t[TTableId::CartItem].push_back(
                 Row({{"id", "9"}, {"amount", "1"}, {"artc-id", "1"}, {"stpl-id", "2"}, {"cart-id", "7"}}));
         }},
        {{"Materiál 4 ve výdejně 1 nemá skladovou kartu, ale je uložen, v košíku nebo zapůjčen"},
         [](TTables& t) {
             t[TTableId::Storage].push_back(Row({{"id", "9"}, {"amount", "2"}, {"artc-id", "4"}, {"stpl-id", "2"}}));
         }},
        // Each of the following keeps every sum of the stock cards right, so only the rule itself is broken.
        {{"Uložení 3 kusu 1 má množství 2.000 místo 1.000"},
         [](TTables& t) {
             // The sums still agree: stored 2 + 1 = 3 equals available 2 plus 1 in the cart, and 4
             // - 2 - 1 leaves the 1 that is lent.
             Set(t[TTableId::Storage][2], "amount", "2");
             Set(t[TTableId::ArticleRecord][1], "avail-am", "2");
             Set(t[TTableId::ArticleRecord][1], "total-am", "4");
         }},
        {{"Uložení 3 kusu 1 má rezervováno 1.000 místo 0.000", "Uložení 4 kusu 2 má rezervováno 0.000 místo 1.000"},
         [](TTables& t) {
             // The reservation moves from piece 2 to piece 1, so the reserved sum stays 1. Just
             // the comparison of each row with the state of its piece can notice it.
             Set(t[TTableId::Storage][2], "cart-am", "1");
             Set(t[TTableId::Storage][3], "cart-am", "0");
         }},
        {{"Uložení 2 rezervuje 2.000, více než uložené množství 1.000"},
         [](TTables& t) {
             // The whole reservation of 2 moves to the row holding 1. The sum over both rows is
             // still 2, so the limit has to be checked row by row.
             Set(t[TTableId::Storage][0], "cart-am", "0");
             Set(t[TTableId::Storage][1], "cart-am", "2");
         }},
        // Less than nothing in the crib lies on some storage row as less than nothing, which reserves more.
        {{"Uložení 2 rezervuje 0.000, více než uložené množství -1.000",
          "Skladová karta 1 (výdejna 1, materiál 1): dostupné množství -1.000 je záporné"},
         [](TTables& t) {
             // Available -1 plus 2 in carts gives 1, as do the stored 2 and -1; the total 4 - (-1)
             // - 2 still leaves 3 lent. Row 1 reserves exactly the 2 it holds, which is allowed.
             Set(t[TTableId::ArticleRecord][0], "avail-am", "-1");
             Set(t[TTableId::ArticleRecord][0], "total-am", "4");
             Set(t[TTableId::Storage][0], "amount", "2");
             Set(t[TTableId::Storage][1], "amount", "-1");
         }},
        {{"Kus 3 (materiál 2, stav \"Zapůjčený\") nemá otevřenou výpůjčku"},
         [](TTables& t) {
             // The loan is now fully returned, 1 - 1 = 0, and the total 2 - 1 - 1 also leaves
             // nothing lent. The card is therefore right and the state of the piece alone is
             // wrong.
             Set(t[TTableId::Voucher][1], "ret-am", "1");
             Set(t[TTableId::ArticleRecord][1], "total-am", "2");
         }},
        {{"Uložení 3 kusu 1 leží na místě 2 výdejny 1, ne výdejny kusu 2"},
         [](TTables& t) {
             // The card sums take the crib from the storage place, not from the piece, so crib 1
             // still adds up after the piece is assigned to crib 2. The new crib has to exist for
             // the message to name its number.
             t[TTableId::Toolcrib].push_back(Row({{"id", "2"}, {"number", "2"}}));
             Set(t[TTableId::Piece][0], "tocr-id", "2");
         }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh crib, so that its damage does not carry over into the
        // next one.
        TTables tables = ConsistentCrib();
        c.breakIt(tables);
        EXPECT_EQ(FindingsOf(tables), c.findings);
    }
}

TEST_F(StockInvariant, AmountsAreComparedWithinTheTolerance) {
    TTables tables = ConsistentCrib();
    // The stored sum becomes 4 + 1.0004 = 5.0004 against 5 on the card, which passes. With 1.0006
    // the sum 5.0006 is reported, rounded to 5.001. The tolerance thus lies between these two
    // differences.
    Set(tables[TTableId::Storage][1], "amount", "1.0004");
    EXPECT_THAT(FindingsOf(tables), IsEmpty());
    Set(tables[TTableId::Storage][1], "amount", "1.0006");
    EXPECT_THAT(FindingsOf(tables), ElementsAre(HasSubstr("uloženého množství 5.001")));
}

}  // namespace
