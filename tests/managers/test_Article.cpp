/*
 * Exercises TmgrArticle against the fixture's database: numbering, validation, deletion,
 * filtering, ordering, suggestions and rollback. Test data arrives either through AddArticle,
 * which hands back an article with its number and id filled in, or as raw rows through WriteTable,
 * which the managers see after ReloadDatabase. Refusals are checked by their message through
 * MessageOf, and Snapshot texts taken before and after show that a refused or failed call changed
 * nothing. The managers are singletons over one shared Database(), so steps inside a test build on
 * each other and cannot be reordered freely.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class Articles : public TStockFixture {
protected:
    // Moves the table's own cursor through every row and leaves it at the end, so a caller that
    // reads a single row afterwards has to position it first, as the search test does with Last()
    // and First(). An empty table gives an empty vector.
    static std::vector<std::string> Column(TMemTable& table, const char* field) {
        std::vector<std::string> values;
        for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
        return values;
    }
};

TEST_F(Articles, NewArticlesAreNumberedAfterTheHighestNumber) {
    // With no articles stored, the first one gets number 1.
    EXPECT_EQ(AddArticle("Vrták", arBulk)->Number, 1);
    AddArticle("Pilník", arBulk, 5);
    AddArticle("Kladivo", arBulk, 12);
    auto next = AddArticle("Šroub", arBulk);
    // The highest number so far is 12, so the next one is 13 and the gaps below it, such as 2 to
    // 4, stay unused. The id counts separately from the number: this is the fourth article, so it
    // is 4.
    EXPECT_EQ(next->Number, 13);
    EXPECT_EQ(next->Id, 4);
    // A number the caller gives is kept even when another article has it.
    EXPECT_EQ(AddArticle("Matice", arBulk, 5)->Number, 5);

    // After the reload the lookup by number has to work from the stored rows, not from what the
    // inserts left in memory.
    ReloadDatabase();
    auto stored = TmgrArticle::Instance().GetByNumber(13);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Šroub");
}

TEST_F(Articles, NumbersBeyondTheNumberColumnAreRefused) {
    const std::string before = Snapshot();
    TModel_Article article;
    article.Name = "Příliš dlouhé číslo";
    // One above the maximum is the smallest number that has to be refused for being too large.
    article.Number = TmgrArticle::MaxNumber + 1;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Insert(article); }), "Materiál musí mít zadáno platné číslo !");
    // The number must be checked before anything is written, or the write undone, because the
    // whole snapshot is compared.
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(Articles, InsertWithCardsCreatesEmptyCardsInEachCrib) {
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs;
    cribs.push_back(TmgrToolCrib::Instance().GetById(1));
    cribs.push_back(TmgrToolCrib::Instance().GetById(2));
    TModel_Article article;
    article.Name = "Rukavice";
    article.SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(1));
    // The second argument asks for cards and the third says in which cribs. The vector stays with
    // the caller. Insert also has to put the new id into the article, since the card lookup below
    // uses article.Id.
    TmgrArticle::Instance().Insert(article, true, &cribs);
    ReloadDatabase();

    for (int32_t crib : {1, 2}) {
        auto card = TmgrArticleRecord::Instance().GetByCribAndArticle(crib, article.Id);
        // A fatal assertion, because the lines below dereference the card; the streamed crib id
        // tells which round of the loop failed.
        ASSERT_TRUE(card) << crib;
        EXPECT_EQ(card->TotalAmount, 0);
        EXPECT_EQ(card->AvailableAmount, 0);
        EXPECT_EQ(card->CartAmount, 0);
        // The unit was set on the article before the insert and must be reachable again from the
        // card through its article. The pointer is checked before its abbreviation is read.
        ASSERT_NE(card->Article()->UnitOfMeasure(), nullptr);
        EXPECT_EQ(card->Article()->UnitOfMeasure()->Abbreviation, "ks");
    }
    // A card with amount 0 occupies no place, so creating the cards must not write storage rows.
    EXPECT_EQ(Database().mdStorage().RecordCount(), 0);
}

TEST_F(Articles, UpdateWritesOnlyTheChangedColumns) {
    // The row is written raw and without a unit, so the last check of this test can tell a column
    // left alone from one that was written.
    WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "7"}, {"name", "Vrták"}, {"price", "10"},
                                    {"type-code", "0"}, {"sort_code", "0"}}});
    ReloadDatabase();
    // A column the article object would write differently, to show that unchanged columns stay untouched.
    TMemTable& table = Database().mdArticle();
    // Edit works on the current record, so the cursor is put on the only row first. The value goes
    // straight into the table, past the manager.
    table.First();
    table.Edit();
    table.FieldByName("artc_sort_desc").SetAsString("Zvláštní");
    table.Post();

    auto article = TmgrArticle::Instance().GetById(1);
    // Price is the one property that differs from the stored row, so artc_price is the one column
    // Update should write.
    article->Price = 12.5;
    TmgrArticle::Instance().Update(*article);

    table.First();
    EXPECT_EQ(table.FieldByName("artc_price").AsFloat(), 12.5);
    EXPECT_EQ(table.FieldByName("artc_sort_desc").AsString(), "Zvláštní");
    // The article has no unit. An update that wrote all columns could put a value here instead of
    // leaving the null.
    EXPECT_TRUE(table.FieldByName("uom_id").IsNull());
}

TEST_F(Articles, RenumberingMovesTheIndexEntry) {
    auto first = AddArticle("Vrták", arBulk, 7);
    auto second = AddArticle("Pilník", arBulk, 8);
    first->Number = 70;
    TmgrArticle::Instance().Update(*first);

    // The old key has to leave the index when the new one enters, otherwise 7 would still lead to
    // the renumbered article.
    EXPECT_FALSE(TmgrArticle::Instance().GetByNumber(7));
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(70)->Name, "Vrták");
    TFilter_Article filter;
    filter.SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), 70));
    // An Equal condition on the number is answered from the index, so this checks the moved entry
    // a second time, through List.
    auto list = TmgrArticle::Instance().List(filter);
    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->FieldByName("artc_nm").AsString(), "Vrták");

    // Deleting the first row lowers the record numbers after it; the second article is still found.
    TmgrArticle::Instance().Delete(*first);
    filter.SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), 8));
    list = TmgrArticle::Instance().List(filter);
    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->FieldByName("artc_id").AsInteger(), second->Id);

    // The article is already deleted and number 8 belongs to the second article. The integrity
    // message shows that the missing row is reported before the clash of numbers.
    first->Number = 8;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*first); }), "Chyba integrity dat!");
    // An update does not treat 0 as a request for a fresh number; it is refused like any other
    // invalid one.
    second->Number = 0;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*second); }), "Materiál musí mít zadáno platné číslo !");
    auto third = AddArticle("Kladivo", arBulk, 9);
    // Adding an article keeps a given number even if it is taken, but moving an existing article
    // onto another one's number is refused.
    third->Number = 8;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*third); }), "Materiál se zadaným číslem již existuje !");
}

TEST_F(Articles, AnExactNumberIsListedThroughTheIndex) {
    // "007" is indexed under its own text, so the index answers 7 with nothing while a walk would match it.
    WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "007"}, {"name", "Vrták"}},
                                   {{"id", "2"}, {"number", "7"}, {"name", "Pilník"}}});
    ReloadDatabase();
    TFilter_Article filter;
    filter.SetNumberCriterion(Int64Expression(TExpressionOperator::Equal(), 7));
    auto exact = TmgrArticle::Instance().List(filter);
    EXPECT_EQ(Column(*exact, "artc_nm"), std::vector<std::string>{"Pilník"});

    // Between 7 and 7 asks for the same number but is not answered from the index. Every row is
    // compared by its numeric value, so the text "007" counts as 7 and both articles appear. The 2
    // requests ordering by name, as in the alphabetical test below.
    filter.SetNumberCriterion(Int64Expression(TExpressionOperator::Between(), 7, 7));
    auto walked = TmgrArticle::Instance().List(filter, 2);
    EXPECT_EQ(Column(*walked, "artc_nm"), (std::vector<std::string>{"Pilník", "Vrták"}));
}

TEST_F(Articles, RegistrationChangesAreRefusedWhileStockOrPiecesExist) {
    auto bulk = AddArticle("Lano", arBulk);
    auto pieces = AddArticle("Vrtačka", arPieces);
    AddCard(1, *bulk, 0, -1);
    // The card in crib 1 is empty, so the 0.001 in crib 2 alone must block the change. The check
    // therefore has to look at the cards of all cribs and must not round such a small amount away.
    AddCard(2, *bulk, 0.001, 2);
    // Stock of a piece-tracked article is created as individual pieces, and this one piece is what
    // blocks the opposite change.
    AddCard(1, *pieces, 1, 2);

    // The refused update leaves the new value in the object, which is why the same object can be
    // submitted again at the end without being set anew.
    bulk->Registration = arPieces;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*bulk); }),
              "Nelze změnit na kusově evidovaný mat. - existuje množství na skl. kartě!");
    pieces->Registration = arBulk;
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*pieces); }),
              "Nelze změnit na hromadně evidovaný materiál - existují kusy!");

    // With every total back at 0 the change is accepted.
    TmgrArticleRecord::Instance().AdjustAmounts(2, bulk->Id, -0.001, -0.001, 0);
    Database().Commit();
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Update(*bulk); }), "");
    EXPECT_EQ(TmgrArticle::Instance().GetById(bulk->Id)->Registration, arPieces);
}

TEST_F(Articles, AnArticleWithACardCannotBeDeleted) {
    auto article = AddArticle("Lano", arBulk);
    auto other = AddArticle("Drát", arBulk);
    // The card holds nothing and has no storage place (-1), so it is the card's mere existence
    // that forbids the deletion, not any stock on it.
    AddCard(1, *article, 0, -1);
    EXPECT_EQ(MessageOf([&] { TmgrArticle::Instance().Delete(*article); }),
              "Nelze zrušit materiál, ke kterému existuje skladová karta");
    // The article without a card is deleted in the same test, to show that the refusal depends on
    // the card.
    TmgrArticle::Instance().Delete(*other);
    ReloadDatabase();
    EXPECT_TRUE(TmgrArticle::Instance().GetById(article->Id));
    EXPECT_FALSE(TmgrArticle::Instance().GetById(other->Id));
}

TEST_F(Articles, ListFiltersInSearchFormAndFillsDisplayColumns) {
    // Length and mask together shape _artno: 12 is padded to six digits and split by the mask into
    // 000-012. Both are set before List, which fills that column.
    GetSettings().SetArtNoLen(6);
    GetSettings().SetArtNoMask("000-000");
    WriteTable(TTableId::Article,
               {{{"id", "1"}, {"number", "12"}, {"name", "Šroub M8"}, {"manufacturer", "Bossard"}, {"model", "DIN"},
                 {"typespec", "8.8"}, {"price", "1234.5"}, {"uom-id", "1"}},
                {{"id", "2"}, {"number", "3"}, {"name", "ŠROUBOVÁK"}, {"price", "99"}, {"uom-id", "9"}},
                {{"id", "3"}, {"number", "4"}, {"name", "Matice"}}});
    ReloadDatabase();
    TFilter_Article filter;
    // Name conditions ignore case and diacritics, so "sroub" finds both "Šroub M8" and "ŠROUBOVÁK"
    // but not "Matice".
    filter.SetNameCriterion(TextExpression(TExpressionOperator::Contains(), "sroub"));
    auto list = TmgrArticle::Instance().List(filter);
    // Without a sort argument the rows come by number, so 3 stands before 12 although its id is
    // higher.
    EXPECT_EQ(Column(*list, "_artno"), (std::vector<std::string>{"000-003", "000-012"}));
    // Column left the cursor at the end. Last() makes the row of number 12 current, the one with a
    // manufacturer, a model and a type specification to combine.
    list->Last();
    EXPECT_EQ(list->FieldByName("_combined_nm").AsString(), "Šroub M8;Bossard;DIN;8.8");
    EXPECT_EQ(list->FieldByName("uom_abbr").AsString(), "ks");
    EXPECT_EQ(list->FieldByName("artc_price").DisplayFormat, ",0.00");
    // Now the row of number 3 is current. Its unit id 9 has no match, which must leave the unit
    // columns null and not drop the article from the list.
    list->First();
    EXPECT_TRUE(list->FieldByName("uom_nm").IsNull()) << "unit 9 does not exist";

    // The result is the caller's: emptying it leaves the catalog alone.
    list->EmptyTable();
    EXPECT_EQ(Database().mdArticle().RecordCount(), 3);

    filter.SetNameCriterion(TextExpression(TExpressionOperator::Contains(), ""));
    EXPECT_TRUE(TmgrArticle::Instance().List(filter)->IsEmpty());
    // A result without rows still has its columns, but the price column carries no display format,
    // unlike the ",0.00" of the filled list above.
    EXPECT_TRUE(TmgrArticle::Instance().List(filter)->FieldByName("artc_price").DisplayFormat.empty());
}

TEST_F(Articles, NameOrderOfArticlesAndStockCardsIsCzechAlphabetical) {
    const std::vector<std::pair<int, std::string>> articles = {
        {1, "Šroub M8"}, {2, "Svorka"}, {3, "chladič"}, {4, "Hadice"}, {5, "Čep"}, {6, "Cívka"},
        {7, "Matice"},   {8, "MATICE"}, {9, "Řetěz"},   {10, "Rukavice"}, {11, "Žebřík"}, {12, "Zámek"}};
    std::vector<TRecordXml> articleRows;
    std::vector<TRecordXml> cardRows;
    for (const auto& [id, name] : articles) {
        // Numbers descend against the ids, so the number breaks the tie between the two "Matice".
        articleRows.push_back({{"id", std::to_string(id)}, {"number", std::to_string(100 - id)}, {"name", name}});
        // Each article gets exactly one card, all in crib 1, so the card listing has to show the
        // same twelve names as the article listing.
        cardRows.push_back({{"id", std::to_string(id)}, {"artc-id", std::to_string(id)}, {"tocr-id", "1"}});
    }
    WriteTable(TTableId::Article, articleRows);
    WriteTable(TTableId::ArticleRecord, cardRows);
    ReloadDatabase();
    // In Czech "ch" is a letter of its own after h, so "chladič" follows "Hadice". Č, Ř, Š and Ž
    // come after all words in C, R, S and Z, while accented vowels sort with the plain ones:
    // "Cívka" is before "Čep" and "Zámek" before "Žebřík". "MATICE" has number 92 and "Matice" 93,
    // which puts the capitals first.
    const std::vector<std::string> expected = {"Cívka", "Čep", "Hadice", "chladič", "MATICE", "Matice",
                                               "Rukavice", "Řetěz", "Svorka", "Šroub M8", "Zámek", "Žebřík"};
    auto listed = TmgrArticle::Instance().List(TFilter_Article(), 2);
    EXPECT_EQ(Column(*listed, "artc_nm"), expected);
    TFilter_ArticleRecord crib;
    crib.ToolCribId = 1;
    // Cards use the same sort argument and must follow the same collation as the articles,
    // including the tie broken by number.
    auto cards = TmgrArticleRecord::Instance().List(crib, 2);
    EXPECT_EQ(Column(*cards, "artc_nm"), expected);
}

TEST_F(Articles, MatchesEvaluatesEveryKindOfCondition) {
    // The article is never stored: Matches judges the object it is given, so no table has to be
    // prepared.
    TModel_Article article;
    article.Number = 42;
    article.Name = "Řezný kotouč";
    article.Manufacturer = "Bosch";
    article.Price = 2.5;
    article.Lifespan = 52;
    article.Sort = asRevision;
    article.Registration = arPieces;

    // A case holds a function that puts its condition on a filter, so one loop can run them all,
    // each on a filter of its own.
    struct Case {
        const char* what;
        std::function<void(TFilter_Article&)> set;
        bool matches;
    };
    // Registration and sort are compared by value whatever the operator, so even NotEqual 1
    // accepts this piece-tracked article. Prices are equal within a tolerance: 2.5004 is 0.0004
    // away from 2.5 and matches, 2.5005 does not. A NotEqual price is skipped as a condition,
    // which is why it accepts the very same price. Between includes its upper bound 42. The texts
    // ignore case and diacritics, so "REZ" begins "Řezný".
    const std::vector<Case> cases = {
        {"no condition", [](TFilter_Article&) {}, true},
        {"registration 1", [](TFilter_Article& f) { f.SetRegistrationCriterion(IntegerExpression(TExpressionOperator::NotEqual(), 1)); }, true},
        {"registration 0", [](TFilter_Article& f) { f.SetRegistrationCriterion(IntegerExpression(TExpressionOperator::Equal(), 0)); }, false},
        {"sort 1 whatever the operator", [](TFilter_Article& f) { f.SetSortCriterion(IntegerExpression(TExpressionOperator::Greater(), 1)); }, true},
        {"number between", [](TFilter_Article& f) { f.SetNumberCriterion(Int64Expression(TExpressionOperator::Between(), 40, 42)); }, true},
        {"number below", [](TFilter_Article& f) { f.SetNumberCriterion(Int64Expression(TExpressionOperator::Less(), 42)); }, false},
        {"price within tolerance", [](TFilter_Article& f) { f.SetPriceCriterion(FloatExpression(TExpressionOperator::Equal(), 2.5004)); }, true},
        {"price outside tolerance", [](TFilter_Article& f) { f.SetPriceCriterion(FloatExpression(TExpressionOperator::Equal(), 2.5005)); }, false},
        {"price not-equal has no effect", [](TFilter_Article& f) { f.SetPriceCriterion(FloatExpression(TExpressionOperator::NotEqual(), 2.5)); }, true},
        {"lifespan", [](TFilter_Article& f) { f.SetLifespanCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), 53)); }, false},
        {"name begins", [](TFilter_Article& f) { f.SetNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "REZ")); }, true},
        {"manufacturer equals", [](TFilter_Article& f) { f.SetManufacturerCriterion(TextExpression(TExpressionOperator::Equal(), "bosch")); }, true},
        {"note contains", [](TFilter_Article& f) { f.SetNoteCriterion(TextExpression(TExpressionOperator::Contains(), "x")); }, false},
    };
    for (const Case& c : cases) {
        // A fresh filter for each case keeps the conditions of earlier cases from adding up.
        TFilter_Article filter;
        c.set(filter);
        EXPECT_EQ(TmgrArticle::Instance().Matches(filter, article), c.matches) << c.what;
        // A copy judges the same.
        auto copy = CreateCopyOf(filter);
        EXPECT_EQ(TmgrArticle::Instance().Matches(*copy, article), c.matches) << c.what << " (copy)";
    }
}

TEST_F(Articles, DescriptionListsTheConditionsInOrder) {
    TFilter_Article filter;
    EXPECT_EQ(filter.GetDescription(), "");
    // The conditions are set in exactly the reverse of the order in which the description lists
    // them, so the text cannot simply follow the order of the calls.
    filter.SetLifespanCriterion(FloatExpression(TExpressionOperator::Between(), 10, 20));
    filter.SetPriceCriterion(FloatExpression(TExpressionOperator::Less(), 2.5));
    filter.SetSortCriterion(IntegerExpression(TExpressionOperator::Equal(), 3));
    filter.SetRegistrationCriterion(IntegerExpression(TExpressionOperator::Equal(), 1));
    filter.SetNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "Vrt"));
    filter.SetNumberCriterion(Int64Expression(TExpressionOperator::Between(), 5, 9));
    // Prices are written with two decimals (2.5 becomes 2.50), lifespans and numbers without any,
    // and the registration and sort codes are replaced by their names.
    EXPECT_EQ(TmgrArticle::Instance().GetDescription(filter),
              "Číslo je mezi 5 a 9; Název začíná na \"Vrt\"; Druh rovná se kusově evidovaný; "
              "Evidence rovná se OOP s expirací; Cena < 2.50; Životnost je mezi 10 a 20");

    TFilter_Article given;
    // A Given condition adds no words of its own but still counts as an entry, so the separator
    // before the note is written.
    given.SetNumberCriterion(Int64Expression(TExpressionOperator::Given(), 0));
    given.SetNoteCriterion(TextExpression(TExpressionOperator::Contains(), "nové"));
    EXPECT_EQ(given.GetDescription(), "; Poznámka obsahuje \"nové\"");
}

TEST_F(Articles, NameSuggestionsIgnoreLetterCase) {
    // "Šroub" and "šroub" differ only in case, so one of them has to disappear from the
    // suggestions; the spelling added first is kept.
    for (const char* name : {"ŠROUBOVÁK křížový", "šroubovák plochý", "Šroub", "šroub", "Vrták", "ŠROUBEK"})
        AddArticle(name, arBulk);
    struct Case {
        const char* prefix;
        int max;
        std::vector<std::string> names;
    };
    // A maximum of 0 means no limit, and a limit of 2 cuts the list after two names. Names come in
    // the order they were added, not alphabetically. Diacritics count here, unlike in the search
    // filters: "sroub" suggests nothing.
    const std::vector<Case> cases = {
        {"šroub", 0, {"ŠROUBOVÁK křížový", "šroubovák plochý", "Šroub", "ŠROUBEK"}},
        {"ŠROUBOVÁK", 0, {"ŠROUBOVÁK křížový", "šroubovák plochý"}},
        {"šroub", 2, {"ŠROUBOVÁK křížový", "šroubovák plochý"}},
        {"sroub", 0, {}},
        {"", 1, {"ŠROUBOVÁK křížový"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TmgrArticle::Instance().NameSuggestions(c.prefix, c.max), c.names) << c.prefix << " " << c.max;
    // The existence check follows the same rule as the suggestions: letter case is ignored, a
    // missing accent is not.
    EXPECT_TRUE(TmgrArticle::Instance().NameExists("vrták"));
    EXPECT_FALSE(TmgrArticle::Instance().NameExists("vrtak"));
}

TEST_F(Articles, LocateNumberMovesToTheRow) {
    AddArticle("Vrták", arBulk, 3);
    AddArticle("Pilník", arBulk, 4);
    auto list = TmgrArticle::Instance().List(TFilter_Article());
    EXPECT_TRUE(TmgrArticle::Instance().LocateNumber(*list, 4));
    EXPECT_EQ(list->FieldByName("artc_nm").AsString(), "Pilník");
    // A number that is not in the list must leave the current record where it was, so the row
    // found before is still the one that is read.
    EXPECT_FALSE(TmgrArticle::Instance().LocateNumber(*list, 5));
    EXPECT_EQ(list->FieldByName("artc_nm").AsString(), "Pilník");
}

TEST_F(Articles, AFailedInsertLeavesTheLastCommittedState) {
    AddArticle("Vrták", arBulk);
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs;
    cribs.push_back(TmgrToolCrib::Instance().GetById(1));
    // Taken after the first article is in and before commits start to fail, so it holds exactly
    // the state that the failed insert has to return to.
    const std::string before = Snapshot();
    FailCommits();
    TModel_Article article;
    article.Name = "Pilník";
    // The insert covers the article and its card, so both have to be undone together when the
    // commit fails.
    EXPECT_THROW(TmgrArticle::Instance().Insert(article, true, &cribs), std::exception);
    EXPECT_EQ(Snapshot(), before);
    // The first article has number 1, so the failed one would have become 2. Finding nothing shows
    // that the lookup by number was rolled back along with the rows.
    EXPECT_FALSE(TmgrArticle::Instance().GetByNumber(2));
}

}  // namespace
