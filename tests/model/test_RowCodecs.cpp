/*
 * Checks the codecs that carry entities between objects and table rows, using in-memory tables and
 * the schema descriptions. In a round trip a TMemTable is defined from SchemaOf, a row is opened
 * with Append or Edit, the codec writes into it, Post stores it, and values are read back. Other
 * tests ask for a column position by member pointer or by referenced table and compare it with the
 * schema, or with a listing whose columns stand in their own order. Failures are compared by exact
 * message text, which ErrorOf takes from the thrown exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/u_Exceptions.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_TableSchema.h"

using namespace tulma;

namespace {

// Turns a raised Exception into its message so that a test can compare the text. An action that
// raises nothing gives "(no error)", which makes the comparison fail readably; exceptions not
// derived from Exception pass through to the test framework.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

TEST(RowCodecs, EveryTableCodecFitsItsTable) { EXPECT_NO_THROW(CheckTableCodecs()); }

TEST(RowCodecs, AMisspeltOrMistypedFieldFailsWhenTheCodecIsMade) {
    using C = TRowCodec<TModel_Worker>;
    EXPECT_EQ(ErrorOf([] { C(TTableId::Worker, {C::Text("wrkr_frist_nm", &TModel_Worker::FirstName)}); }),
              "Tabulka mdWorker nemá pole wrkr_frist_nm");
    // The column exists here, but a text field is bound to it. The type check runs while the codec
    // is constructed, before a row is touched.
    EXPECT_EQ(ErrorOf([] { C(TTableId::Worker, {C::Text("wrkr_no", &TModel_Worker::FirstName)}); }),
              "Pole wrkr_no tabulky mdWorker má jiný typ");
}

TEST(RowCodecs, AnEntityWrittenAndReadBackKeepsItsValuesAndRelations) {
    TMemTable table;
    DefineTable(SchemaOf(TTableId::Article), table);
    TModel_Article article;
    article.Id = 5;
    article.Number = 1234567890;
    article.Name = "Vrták";
    article.Registration = arPieces;
    article.Sort = asOther;
    article.Price = 12.5;
    auto unit = std::make_unique<TModel_UnitOfMeasure>();
    unit->Id = 3;
    article.SetUnitOfMeasure(std::move(unit));
    table.Append();
    ArticleCodec().Write(article, table);
    table.Post();
    // The test sets only Sort; the codec fills this description column itself from SortName().
    EXPECT_EQ(table.FieldByName("artc_sort_desc").AsString(), article.SortName());

    TModel_Article read;
    ArticleCodec().Read(table, 1, read);
    EXPECT_EQ(read.Number, article.Number);
    EXPECT_EQ(read.Name, "Vrták");
    EXPECT_EQ(read.Registration, arPieces);
    EXPECT_EQ(read.Sort, asOther);
    ASSERT_NE(read.UnitOfMeasure(), nullptr);
    EXPECT_EQ(read.UnitOfMeasure()->Id, 3);
    TModel_Article withoutRelations;
    // The last argument switches relations off, so the unit stays null although the same row gave
    // one above.
    ArticleCodec().Read(table, 1, withoutRelations, false);
    EXPECT_EQ(withoutRelations.UnitOfMeasure(), nullptr);
}

TEST(RowCodecs, AnUpdateWritesOnlyChangedFieldsAndNeverTheInsertOnlyOnes) {
    TMemTable table;
    DefineTable(SchemaOf(TTableId::Piece), table);
    TModel_Piece stored;
    stored.Id = 1;
    stored.ArticleId = 2;
    stored.Note = "stará";
    table.Append();
    PieceCodec().Write(stored, table);
    table.Post();

    TModel_Piece changed;
    PieceCodec().Read(table, 1, changed);
    changed.Note = "nová";
    changed.ArticleId = 9;  // changes only through the stock operations
    changed.State = TPieceState::Discarded;
    table.Edit();
    // Three members differ from stored, yet only the note reaches the row: artc_id stays 2 and the
    // state code stays that of the stored piece.
    PieceCodec().WriteChanged(changed, stored, table);
    table.Post();
    EXPECT_EQ(table.FieldByName("pice_note").AsString(), "nová");
    EXPECT_EQ(table.FieldByName("artc_id").AsInteger(), 2);
    EXPECT_EQ(table.FieldByName("pice_state_cd").AsInteger(), TModel_Piece::StateToCode(stored.State));
}

// The name of the field at a position of the table description.
std::string FieldAt(TTableId table, int position) {
    // A negative position becomes a huge size_t in the cast, so at() throws instead of reading
    // outside the list.
    return SchemaOf(table).Fields.at(static_cast<size_t>(position)).Name;
}

TEST(RowCodecs, AColumnIsFoundByTheMemberItHoldsOrTheTableItNames) {
    struct TCase {
        TTableId Table;
        int Position;
        const char* Field;
    };
    using V = TModel_Voucher;
    // The positions are computed while this list is built, so a lookup that raises ends the test
    // before the first trace is set.
    for (const TCase& c : {
             TCase{TTableId::Article, ArticleCodec().Column(&TModel_Article::Number), "artc_no"},  // a coded member
             TCase{TTableId::Article, ArticleCodec().Column(&TModel_Article::Id), "artc_id"},      // declared in a base
             TCase{TTableId::Voucher, VoucherCodec().Column(&TModel_ShortTermLoanVoucher::ShortTermLoanExpires),
                   "vouc_exp_dt"},  // declared in a voucher class
             TCase{TTableId::Voucher, VoucherCodec().Column(&V::VoucherType), "vouc_type"},  // a getter
             TCase{TTableId::Voucher, VoucherCodec().Column(TTableId::Worker), "wrkr_id"},
             TCase{TTableId::ArticleMinimum, StockMinimumCodec().Column(&TStockMinimum::OrderAmount), "armn_order_am"},
             TCase{TTableId::UserPerm, RelationColumn(TTableId::UserPerm, TTableId::Permdef), "perm_id"},
         }) {
        SCOPED_TRACE(c.Field);
        EXPECT_EQ(FieldAt(c.Table, c.Position), c.Field);
    }
}

TEST(RowCodecs, AColumnOfAListingIsItsOwnPosition) {
    TMemTable listing;
    listing.AddField("artc_nm", TFieldType::String, 50);
    listing.AddField("artr_id", TFieldType::Integer);
    listing.AddField("artc_id", TFieldType::Integer);
    listing.Open();
    // Positions count from zero in the order of the AddField calls: artr_id was added second and
    // gives 1, artc_id third and gives 2.
    EXPECT_EQ(ArticleRecordCodec().Column(listing, &TModel_ArticleRecord::Id), 1);
    EXPECT_EQ(ArticleRecordCodec().Column(listing, TTableId::Article), 2);
}

TEST(RowCodecs, AMemberNoFieldHoldsAndAnAmbiguousOrMissingRelationRaise) {
    EXPECT_EQ(ErrorOf([] { VoucherCodec().Column(&TModel_DiscardVoucher::DiscardReason); }),
              "Žádné pole tabulky mdVoucher nedrží tento údaj");
    // Several fields of this table refer to a storage place, so the codec refuses to pick one of
    // them.
    EXPECT_EQ(ErrorOf([] { StorageMoveCodec().Column(TTableId::StoragePlace); }),
              "Tabulka mdStorageMove odkazuje na tabulku mdStoragePlace více poli");
    EXPECT_EQ(ErrorOf([] { ArticleCodec().Column(TTableId::Worker); }), "Tabulka mdArticle neodkazuje na tabulku mdWorker");
}

}  // namespace
