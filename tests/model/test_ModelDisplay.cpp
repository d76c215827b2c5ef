// Display texts and display property lists of the catalog and stock entities.
#include <gtest/gtest.h>

#include "model/u_model_Article.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_User.h"
#include "model/u_model_Worker.h"

namespace tulma {
namespace {

using Keys = std::vector<std::string>;

// The article several tests share. It has no unit of measure, so tests that expect the unit's key
// must attach one. The price is chosen because its binary value lies just under 2.675 and shows
// which way the text is rounded.
std::unique_ptr<TModel_Article> SampleArticle() {
    auto article = std::make_unique<TModel_Article>();
    article->Number = 123;
    article->Name = "Vrták";
    article->Manufacturer = "Narex";
    article->ModelName = "HSS";
    article->TypeSpec = "8 mm";
    article->Price = 2.675;
    article->Sort = asRevision;
    article->Registration = arPieces;
    article->Lifespan = 26;
    return article;
}

// The id and the number differ on purpose: a display text that used the id would show 31 where 007
// is expected.
std::unique_ptr<TModel_Piece> SamplePiece() {
    auto piece = std::make_unique<TModel_Piece>();
    piece->Id = 31;
    piece->Number = 7;
    piece->AssetNumber = "INV-1";
    piece->SerialNumber = "SN9";
    piece->ExpiryWarningDays = 14;
    return piece;
}

std::unique_ptr<TModel_StoragePlace> Place(std::string name) {
    auto place = std::make_unique<TModel_StoragePlace>();
    place->Name = std::move(name);
    place->Description = "regál";
    // The place belongs to a tool crib, yet the lists of stock rows and moves name only the place,
    // so the tests also show that the crib adds no keys.
    place->SetToolCrib(std::make_unique<TModel_ToolCrib>());
    return place;
}

TEST(ModelDisplay, DisplayTexts) {
    TModel_UnitOfMeasure unit;
    unit.Name = "kus";
    unit.Abbreviation = "ks";
    EXPECT_EQ(unit.ToString(), "kus [ks]");

    TModel_ToolCrib crib;
    crib.Number = 12;
    crib.Description = "Hlavní výdejna";
    EXPECT_EQ(crib.ToString(), "12");
    EXPECT_EQ(crib.LongText(), "12 - Hlavní výdejna");

    TModel_Department department;
    department.Abbreviation = "VYR";
    department.Name = "Výroba";
    EXPECT_EQ(department.ToString(), "VYR: Výroba");

    TModel_Worker worker;
    worker.FirstName = "Jan";
    worker.LastName = "Novák";
    EXPECT_EQ(worker.CombinedName(), "Novák Jan");
    EXPECT_EQ(worker.ToString(), "Novák Jan");
    // A leading "#" marks a worker who is no longer valid; CombinedName has no such mark.
    worker.Valid = false;
    EXPECT_EQ(worker.ToString(), "#Novák Jan");

    TModel_User user;
    user.Name = "Jana Malá";
    EXPECT_EQ(user.ToString(), "Jana Malá");

    EXPECT_EQ(SampleArticle()->ToString(), "Vrták;Narex;HSS;8 mm");

    TModel_Storage storage;
    storage.Amount = 2.5;
    // Without place, article and piece their parts of the text stay empty, but the colon and both
    // spaces remain.
    EXPECT_EQ(storage.ToString(), ":  ul.množ.: 2.500");
    storage.SetPlace(Place("A1"));
    storage.SetArticle(SampleArticle());
    storage.SetPiece(SamplePiece());
    // The ten digits of the article number are followed directly by the three of the piece number:
    // 0000000123 and 007.
    EXPECT_EQ(storage.ToString(), "A1: 0000000123007 ul.množ.: 2.500");

    TModel_StorageMove move;
    move.Amount = 1;
    move.SetSourcePlace(Place("A1"));
    move.SetDestinationPlace(Place("B2"));
    move.SetArticle(SampleArticle());
    // A move without a piece shows the article number alone.
    EXPECT_EQ(move.ToString(), "A1 -> B2: 0000000123 množ.: 1.000");
}

TEST(ModelDisplay, WorkerKeysInOrderWithDepartment) {
    TModel_Worker worker;
    worker.Number = 42;
    worker.FirstName = "Jan";
    worker.LastName = "Novák";
    worker.Foreman = true;
    // Without a department its two keys are missing altogether; they are not listed with empty
    // values.
    EXPECT_EQ(worker.GetProperties().Keys(),
              (Keys{"WorkerNumber", "WorkerFirstname", "WorkerLastname", "WorkerCombinedName", "WorkerExternal",
                    "WorkerForeman", "WorkerValid"}));

    auto department = std::make_unique<TModel_Department>();
    department->Abbreviation = "VYR";
    department->Name = "Výroba";
    worker.SetDepartment(std::move(department));
    TValueList list = worker.GetProperties();
    // The department keys stand in the middle, between the combined name and the flags, and not at
    // the end of the list.
    EXPECT_EQ(list.Keys(), (Keys{"WorkerNumber", "WorkerFirstname", "WorkerLastname", "WorkerCombinedName",
                                 "DepartmentAbbr", "DepartmentName", "WorkerExternal", "WorkerForeman",
                                 "WorkerValid"}));
    EXPECT_EQ(list.TextOf("WorkerNumber"), "0042");
    EXPECT_EQ(list.TextOf("WorkerCombinedName"), "Novák Jan");
    EXPECT_EQ(list.TextOf("DepartmentName"), "Výroba");
    // The flags are kept in the list as TBoolean objects and not as text. The pointer is asserted
    // first, because a missing key or another type would give null and the next line dereferences
    // it.
    ASSERT_NE(dynamic_cast<const TBoolean*>(list.Find("WorkerForeman")), nullptr);
    EXPECT_TRUE(dynamic_cast<const TBoolean*>(list.Find("WorkerForeman"))->Value);
    EXPECT_FALSE(dynamic_cast<const TBoolean*>(list.Find("WorkerExternal"))->Value);

    // Here a prefix does not rename the keys: both the worker and the department answer "Any" with
    // an empty list.
    EXPECT_EQ(worker.GetProperties("Any").Count(), 0);
    EXPECT_EQ(worker.Department()->GetProperties("Any").Count(), 0);
}

TEST(ModelDisplay, UserKeysCarryThePrefix) {
    TModel_User user;
    user.Login = "malaj";
    user.Name = "Jana Malá";
    user.Valid = false;
    TValueList own = user.GetProperties();
    // The doubled "User" in the first key is right: the default prefix "User" is followed by the
    // key name "UserID".
    EXPECT_EQ(own.Keys(), (Keys{"UserUserID", "UserName", "UserDescription", "UserValid"}));
    EXPECT_EQ(own.TextOf("UserUserID"), "malaj");
    EXPECT_FALSE(dynamic_cast<const TBoolean*>(own.Find("UserValid"))->Value);
    // A given prefix replaces "User" and is not put in front of it, so the key is "CreatorUserID"
    // and not "CreatorUserUserID".
    EXPECT_EQ(user.GetProperties("Creator").Keys(),
              (Keys{"CreatorUserID", "CreatorName", "CreatorDescription", "CreatorValid"}));
}

TEST(ModelDisplay, ArticleKeysWithPrefixAndUnit) {
    auto article = SampleArticle();
    // For an article the prefix goes in front of the whole key, so "ArticleNumber" becomes
    // "StorageArticleNumber". No unit is attached yet, so there is no key for it.
    Keys expected = {"StorageArticleNumber", "StorageArticleName",     "StorageArticleManufacturer",
                     "StorageArticleModel",  "StorageArticleTypeSpec", "StorageArticleNote",
                     "StorageArticlePrice",  "StorageArticleSort_cd",  "StorageArticleLifespan",
                     "StorageArticleType"};
    EXPECT_EQ(article->GetProperties("Storage").Keys(), expected);

    auto unit = std::make_unique<TModel_UnitOfMeasure>();
    unit->Abbreviation = "ks";
    article->SetUnitOfMeasure(std::move(unit));
    TValueList list = article->GetProperties();
    // The unit adds a single key at the very end, holding its abbreviation.
    EXPECT_EQ(list.KeyAt(list.Count() - 1), "ArticleUnitOfMeasure");
    EXPECT_EQ(list.TextOf("ArticleUnitOfMeasure"), "ks");
    EXPECT_EQ(list.TextOf("ArticleNumber"), "0000000123");
    EXPECT_EQ(list.TextOf("ArticlePrice"), "2.67");  // "%.2f" of the binary value 2.67499...
    EXPECT_EQ(list.TextOf("ArticleSort_cd"), "S revizí");
    EXPECT_EQ(list.TextOf("ArticleLifespan"), "26");
    EXPECT_TRUE(dynamic_cast<const TBoolean*>(list.Find("ArticleType"))->Value);
    // The flag is true for piece tracking only; an unknown registration gives false and leaves the
    // key in the list.
    article->Registration = arUnknown;
    EXPECT_FALSE(dynamic_cast<const TBoolean*>(article->GetProperties().Find("ArticleType"))->Value);
}

TEST(ModelDisplay, PieceKeysAndDefaults) {
    TModel_Piece piece;
    EXPECT_EQ(piece.State, TPieceState::Available);
    // A new piece carries a date far in the future instead of an empty one.
    EXPECT_EQ(piece.ExpiryDate, TDateTime::EncodeDate(2050, 1, 1));
    EXPECT_EQ(piece.ExpiryWarningDays, 0);
    piece.Number = 1234;
    piece.ExpiryWarningDays = 30;
    TValueList list = piece.GetProperties();
    EXPECT_EQ(list.Keys(), (Keys{"PieceNumber", "PieceAssetNumber", "PieceSerialNumber", "PieceNote",
                                 "PieceExpiration", "PieceDayToExpiration"}));
    // The piece number is shown in three places: 7 is padded to "007" elsewhere, while 1234 is cut
    // to its first three digits.
    EXPECT_EQ(list.TextOf("PieceNumber"), "123");
    EXPECT_EQ(list.TextOf("PieceExpiration"), "01.01.2050");
    // This is the stored length of the warning period, not a count of days left until the expiry
    // date.
    EXPECT_EQ(list.TextOf("PieceDayToExpiration"), "30");
}

TEST(ModelDisplay, PieceExpiryIsReachedAtTheDateAndWarnedBefore) {
    TModel_Piece piece;
    piece.ExpiryDate = TDateTime::EncodeDate(2024, 6, 10);
    piece.ExpiryWarningDays = 5;
    struct Case {
        TDateTime now;
        bool expired, aboutToExpire;
    };
    // With expiry on 10 June and five days of warning, the warning starts at midnight on 5 June;
    // one second earlier neither state holds. At midnight on 10 June the piece is expired, and the
    // warning stays on beside it, so a caller that wants to tell the two apart has to ask about
    // expiry first.
    for (Case c : {Case{TDateTime::EncodeDateTime(2024, 6, 4, 23, 59, 59), false, false},
                   Case{TDateTime::EncodeDate(2024, 6, 5), false, true},
                   Case{TDateTime::EncodeDateTime(2024, 6, 9, 12, 0, 0), false, true},
                   Case{TDateTime::EncodeDate(2024, 6, 10), true, true}}) {
        EXPECT_EQ(piece.IsExpiredAt(c.now), c.expired) << c.now.DateTimeText();
        EXPECT_EQ(piece.IsAboutToExpireAt(c.now), c.aboutToExpire) << c.now.DateTimeText();
    }
}

TEST(ModelDisplay, StorageRowListsItsAmountThenItsObjectsUnderStorage) {
    TModel_Storage storage;
    storage.Amount = 1234.5;
    storage.SetArticle(SampleArticle());
    storage.SetPiece(SamplePiece());
    storage.SetPlace(Place("A1"));
    // The prefix reaches only the row's own amount, giving "XStorageAmount". The article, piece
    // and place are listed under "Storage" whatever prefix is passed.
    TValueList list = storage.GetProperties("X");
    Keys expected = {"XStorageAmount"};
    // The expected keys are taken from the objects' own lists, so this test fixes the order of the
    // groups and leaves the keys inside them to the other tests.
    for (const auto& key : SampleArticle()->GetProperties("Storage").Keys()) expected.push_back(key);
    for (const auto& key : SamplePiece()->GetProperties("Storage").Keys()) expected.push_back(key);
    expected.insert(expected.end(), {"StoragePlaceName", "StoragePlaceDescription"});
    EXPECT_EQ(list.Keys(), expected);
    // The amount has three decimals and no thousands separator.
    EXPECT_EQ(list.TextOf("XStorageAmount"), "1234.500");
    EXPECT_EQ(list.TextOf("StoragePieceNumber"), "007");
    EXPECT_EQ(list.TextOf("StoragePlaceName"), "A1");

    TModel_Storage bare;
    // Objects that are not attached add no keys, and without a prefix the amount is plain
    // "StorageAmount".
    EXPECT_EQ(bare.GetProperties().Keys(), (Keys{"StorageAmount"}));
}

TEST(ModelDisplay, StorageMoveListsItsOwnKeysThenArticlePieceAndSourcePlace) {
    TModel_StorageMove move;
    move.Amount = 2;
    move.SetSourcePlace(Place("A1"));
    move.SetDestinationPlace(Place("B2"));
    move.SetArticle(SampleArticle());
    TValueList list = move.GetProperties();
    // The article keys and the place keys come without a prefix here, unlike those of a stock row.
    // No piece is attached, so none of its keys are expected.
    Keys expected = {"StorageMoveAmount", "StorageMoveMoved"};
    for (const auto& key : SampleArticle()->GetProperties().Keys()) expected.push_back(key);
    expected.insert(expected.end(), {"PlaceName", "PlaceDescription"});
    EXPECT_EQ(list.Keys(), expected);
    // A move not yet carried out keeps its key with an empty text.
    EXPECT_EQ(list.TextOf("StorageMoveMoved"), "");
    // Both places use the same keys, and the value shows that the source place is the one listed.
    EXPECT_EQ(list.TextOf("PlaceName"), "A1");
    move.MovedAt = TDateTime::EncodeDateTime(2024, 3, 1, 10, 30, 0);
    // Only the date is shown; the time of 10:30 is dropped.
    EXPECT_EQ(move.GetProperties().TextOf("StorageMoveMoved"), "01.03.2024");
}

// The combined name shown on screens and reports leaves out the blank parts at its end only.
TEST(ArticleCombinedName, LeavesOutBlankTrailingPartsOnly) {
    // A blank part with a filled one after it keeps its separator, so "Vrták" with only a type
    // specification gives three semicolons in a row and each part stays in its position. Parts
    // made of spaces count as blank, and an article with nothing filled in gives an empty text.
    const struct {
        const char *Name, *Manufacturer, *Model, *TypeSpec, *Combined;
    } cases[] = {{"Rukavice pracovní kožené", "", "", "", "Rukavice pracovní kožené"},
                 {"Vrták", "Bosch", "", "", "Vrták;Bosch"},
                 {"Vrták", "", "HSS", "", "Vrták;;HSS"},
                 {"Vrták", "", "", "8 mm", "Vrták;;;8 mm"},
                 {"Vrták", " ", "  ", "", "Vrták"},
                 {"N", "M", "Mo", "T", "N;M;Mo;T"},
                 {"", "", "", "", ""}};
    for (const auto& c : cases) {
        TModel_Article article;
        article.Name = c.Name;
        article.Manufacturer = c.Manufacturer;
        article.ModelName = c.Model;
        article.TypeSpec = c.TypeSpec;
        EXPECT_EQ(article.CombinedName(), c.Combined) << c.Name << "|" << c.Manufacturer << "|" << c.Model;
    }
}

}  // namespace
}  // namespace tulma
