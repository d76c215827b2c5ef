// The code tables: article registration and sorts, piece states, voucher types.
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "model/u_model_Article.h"
#include "model/u_model_Piece.h"
#include "model/u_model_VoucherTypes.h"

namespace tulma {
namespace {

// Reading and writing are not symmetric: 7 reads as arUnknown, which is written back as 0, and 0
// reads as arBulk. An article with an unknown code therefore becomes a bulk one once it is stored
// again.
TEST(ArticleCodes, RegistrationReadsAndWritesTheStoredCodes) {
    struct Case {
        int stored;
        TArticleRegistration object;
        int writtenBack;
    };
    // 0 is also what a null field reads as.
    for (Case c : {Case{0, arBulk, 0}, Case{1, arPieces, 1}, Case{7, arUnknown, 0}, Case{-1, arUnknown, 0}}) {
        EXPECT_EQ(TModel_Article::RegistrationFromCode(c.stored), c.object) << c.stored;
        EXPECT_EQ(TModel_Article::RegistrationToCode(c.object), c.writtenBack) << c.stored;
    }
    EXPECT_EQ(TModel_Article::RegistrationName(arBulk), "hromadně evidovaný");
    EXPECT_EQ(TModel_Article::RegistrationName(arPieces), "kusově evidovaný");
}

TEST(ArticleCodes, SortNamesAndPieceRequirement) {
    std::vector<std::string> names{"předem"};
    // The names are appended and what the list already holds stays in front. They follow the
    // stored codes 0 to 4, so in a list that starts empty the position of a name equals its code.
    TModel_Article::SortNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"předem", "Bez revize", "S revizí", "OOP bez expirace",
                                               "OOP s expirací", "ostatní"}));
    struct Case {
        int stored;
        TArticleSort sort;
        const char* name;
        bool requiresPieces;
    };
    // Only codes 1 and 3, the sorts with a revision or an expiry, require pieces. Codes outside 0
    // to 4 are accepted on reading and get a placeholder name.
    for (Case c : {Case{0, asNoRevision, "Bez revize", false}, Case{1, asRevision, "S revizí", true},
                   Case{2, asPpeNoExpiry, "OOP bez expirace", false}, Case{3, asPpeExpiry, "OOP s expirací", true},
                   Case{4, asOther, "ostatní", false}, Case{9, asUnknown, "xxxxxxxxxxx", false},
                   Case{-3, asUnknown, "xxxxxxxxxxx", false}}) {
        EXPECT_EQ(TModel_Article::SortFromCode(c.stored), c.sort) << c.stored;
        EXPECT_EQ(TModel_Article::SortNameOf(c.stored), c.name) << c.stored;
        EXPECT_EQ(TModel_Article::RequiresPieces(c.stored), c.requiresPieces) << c.stored;
    }
    TModel_Article article;
    article.Sort = TModel_Article::SortFromCode(9);
    EXPECT_EQ(article.SortName(), "xxxxxxxxxxx");
}

TEST(PieceStates, StatesRoundTripThroughTheirStoredCodes) {
    struct Case {
        TPieceState state;
        int code;
        const char* name;
        const char* picture;
    };
    // The codes are stored values and do not follow the order of the states here: a piece in a
    // cart is 4, a discarded one -99. Renumbering them would change the meaning of existing rows.
    for (Case c : {Case{TPieceState::Available, 1, "Ve výdejně", "PISTAT_AVAILABLE"},
                   Case{TPieceState::InCart, 4, "V košíku", "PISTAT_INCART"},
                   Case{TPieceState::Borrowed, 2, "Zapůjčený", "PISTAT_BORROWED"},
                   Case{TPieceState::Broken, 3, "Porouchaný", "PISTAT_BROKEN"},
                   Case{TPieceState::Discarded, -99, "Vyřazený", "PISTAT_DISCARDED"}}) {
        EXPECT_EQ(TModel_Piece::StateToCode(c.state), c.code) << c.name;
        EXPECT_EQ(TModel_Piece::CodeToState(c.code), c.state) << c.name;
        EXPECT_EQ(TModel_Piece::PieceStateName(c.state), c.name);
        EXPECT_EQ(TModel_Piece::PieceStatePicture(c.state), c.picture);
    }
}

TEST(PieceStates, UnknownCodesAndStatesFallBack) {
    // The codes tried include the neighbours of valid ones, such as 5 after 4 and -98 beside -99.
    // -1 is also what None is written as, so None survives a round trip.
    for (int code : {0, -1, 5, 99, -98}) EXPECT_EQ(TModel_Piece::CodeToState(code), TPieceState::None) << code;
    EXPECT_EQ(TModel_Piece::StateToCode(TPieceState::None), -1);
    // The casts make values outside the enumerators, so the conversions need a fallback for them
    // as well as for None.
    EXPECT_EQ(TModel_Piece::StateToCode(static_cast<TPieceState>(17)), -1);
    EXPECT_EQ(TModel_Piece::PieceStateName(TPieceState::None), "");
    EXPECT_EQ(TModel_Piece::PieceStateName(static_cast<TPieceState>(-4)), "");
}

TEST(VoucherTypes, LettersRoundTripAndUnknownLettersGiveNoType) {
    const char letters[] = {'P', 'K', 'D', 'S', 'N', 'L'};
    const char* names[] = {"Příjemka", "Kr. výpůjčka", "Dl. výpůjčka", "Výdejka", "Vrácenka", "Likvidace"};
    // Types count from 1 but the arrays and the list of names from 0: type 3 is 'D' at position 2.
    for (int type = 1; type <= 6; ++type) {
        EXPECT_EQ(TDefineTables_Voucher::VoucherTypeToCode(type), letters[type - 1]);
        EXPECT_EQ(TDefineTables_Voucher::VoucherCodeToType(letters[type - 1]), type);
        EXPECT_EQ(TDefineTables_Voucher::VoucherTypeNames()[static_cast<size_t>(type - 1)], names[type - 1]);
    }
    // Letters are matched exactly, so 'p' is not taken for 'P'.
    for (char letter : {'p', 'k', 'X', ' ', '\0'}) EXPECT_EQ(TDefineTables_Voucher::VoucherCodeToType(letter), vtNone);
    // The string form goes by the first character: "NX" reads as 'N', and an empty string gives no
    // type.
    EXPECT_EQ(TDefineTables_Voucher::VoucherCodeToType(std::string()), vtNone);
    EXPECT_EQ(TDefineTables_Voucher::VoucherCodeToType(std::string("NX")), vtReturn);
}

// Writing is stricter than reading: an unknown letter quietly reads as vtNone, but a type just
// outside 1 to 6 raises an exception instead of storing a letter that means nothing.
TEST(VoucherTypes, TypesWithoutALetterAreRefused) {
    for (int type : {0, 7, -1}) {
        try {
            TDefineTables_Voucher::VoucherTypeToCode(type);
            // Reached only when the call did not throw. The loop goes on, so one run reports every
            // type that was wrongly accepted.
            ADD_FAILURE() << type;
        } catch (const EVELDException& e) {
            EXPECT_STREQ(e.what(), "Neočekávaná hodnota");
        }
    }
}

}  // namespace
}  // namespace tulma
