/*
 * Checks the XML files a database leaves on disk: their element layout, their exact bytes for a
 * large table, and the values that come back from them. Each test starts with ReloadDatabase,
 * fills tables through Append and Post, then calls Commit and Checkpoint before it looks at a file
 * or loads the data again. The layout test compares against a table of literal names, while the
 * large-table test builds its expected text with TTableFileFormat. The last two tests reload the
 * database as well, so they cover reading along with writing.
 */
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>

#include "store/u_TableFile.h"
#include "support/u_TestDatabase.h"

namespace tulma {
namespace {

using testsupport::TTestDatabase;

// What every table file looks like when written: its name, root and record tags and the field elements of
// a record in writing order. Other programs and older data directories rely on exactly this layout.
struct TExpectedFile {
    // Picks the table in the database; the other members are plain text compared with what the
    // file holds.
    TTableId Table;
    const char* FileName;
    const char* RootTag;
    const char* RecordTag;
    const char* FieldTags;  // separated by single spaces
};

// The names are spelled out here instead of being taken from the schema, so a renamed, reordered
// or added field makes the test fail. A table without a row here is not checked. Tags are not
// uniform: Voucher.xml holds voucher elements but StorageMove.xml holds move, and the first field
// of VoucherNote is vouc-id, not id.
const TExpectedFile kExpectedFiles[] = {
        {TTableId::Article, "Article.xml", "articles", "article", "id name number note model manufacturer typespec type-code uom-id price sort_code lifespan"},
        {TTableId::ArticleRecord, "ArticleRecord.xml", "articlerecords", "record", "id avail-am cart-am total-am artc-id tocr-id"},
        {TTableId::Cart, "Cart.xml", "carts", "cart", "id user-id tocr-id"},
        {TTableId::CartItem, "CartItem.xml", "cartitems", "cartitem", "id amount artc-id pice-id stpl-id cart-id"},
        {TTableId::Category, "Category.xml", "categories", "category", "id name desc"},
        {TTableId::Department, "Department.xml", "departments", "department", "id abbrev name"},
        {TTableId::Model, "Model.xml", "models", "model", "id name"},
        {TTableId::Permdef, "Permdef.xml", "permdefs", "permdef", "id code desc"},
        {TTableId::Piece, "Piece.xml", "pieces", "piece", "id number asset-no serial-no note state-code artc-id tocr-id exp-date exp-no"},
        {TTableId::Storage, "Storage.xml", "storages", "storage", "id amount cart-am artc-id note pice-id stpl-id"},
        {TTableId::StoragePlace, "StoragePlace.xml", "storageplaces", "place", "id name desc maxload volume tocr-id"},
        {TTableId::StorageMove, "StorageMove.xml", "storagemoves", "move", "id amount artc-id pice-id source dest date user-id"},
        {TTableId::Toolcrib, "Toolcrib.xml", "toolcribs", "toolcrib", "id number desc"},
        {TTableId::Uom, "UOM.xml", "uoms", "unit", "id name abbrev pieces default"},
        {TTableId::UserHist, "UserHist.xml", "userhistory", "user", "id uid pwd name desc valid"},
        {TTableId::UserPerm, "UserPerm.xml", "userperms", "userperm", "id perm-id tocr-id user-id"},
        {TTableId::Voucher, "Voucher.xml", "vouchers", "voucher", "id type number date year month in-am valid user-id artc-id pice-id tocr-id vcst-id btch-id stpl-id out-am ret-am disc-am note end-date wrkr-id exp-date"},
        {TTableId::VoucherNote, "VoucherNote.xml", "vouchernotes", "note", "vouc-id type text"},
        {TTableId::VoucherSubtype, "VoucherSubtype.xml", "vouchersubtypes", "subtype", "id type name prefix"},
        {TTableId::VouchersBatch, "VouchersBatch.xml", "vouchersbatches", "batch", "id"},
        {TTableId::VouchersRltd, "VouchersRltd.xml", "vouchersrelated", "rel", "id rltd-id rlts-id modl-id"},
        {TTableId::Worker, "Worker.xml", "workers", "worker", "id firstname lastname number external foreman dept-id valid"},
        {TTableId::ArticleMinimum, "ArticleMinimum.xml", "articleminimums", "minimum", "id artr-id min-am order-am"},
};

class TableFiles : public TTestDatabase {};

TEST_F(TableFiles, EveryTableIsWrittenInItsFixedLayout) {
    ReloadDatabase();
    for (const TExpectedFile& expected : kExpectedFiles) {
        TMemTable& table = Database().Table(expected.Table);
        table.Append();
        // Only the first field gets a value. The full tag list is still expected below, so fields
        // left null must appear as elements too.
        table.Fields(0).SetAsInteger(1);
        table.Post();
    }
    // One commit and one checkpoint cover the records of all the tables; the files are read after
    // both.
    Database().Commit();
    Database().Checkpoint();

    for (const TExpectedFile& expected : kExpectedFiles) {
        SCOPED_TRACE(expected.FileName);
        pugi::xml_document document;
        // A file that does not parse ends the test here, since the checks below would only see
        // empty nodes.
        ASSERT_TRUE(document.load_string(ReadTableFile(expected.FileName).c_str()));
        pugi::xml_node root = document.document_element();
        EXPECT_STREQ(root.name(), expected.RootTag);
        pugi::xml_node record = root.first_child();
        EXPECT_STREQ(record.name(), expected.RecordTag);
        EXPECT_FALSE(record.next_sibling()) << "one record";
        std::string tags;
        // With its default options pugixml drops text that is only whitespace, so the line breaks
        // and indentation between elements do not show up as children. Joining the names with
        // spaces makes one comparison cover missing, extra and reordered fields.
        for (pugi::xml_node field = record.first_child(); field; field = field.next_sibling())
            tags += (tags.empty() ? "" : " ") + std::string(field.name());
        EXPECT_EQ(tags, expected.FieldTags);
    }
}

// A large table is composed in pieces by several threads, in memory of pieces already written: the file
// must still be exactly its records' texts in table order, whatever falls on a piece's edge.
TEST_F(TableFiles, LargeTableIsWrittenRecordByRecordInOrder) {
    ReloadDatabase();
    TMemTable& vouchers = Database().Table(TTableId::Voucher);
    constexpr int kRecords = 20000;  // more pieces than are composed at once
    for (int i = 1; i <= kRecords; ++i) {
        vouchers.Append();
        vouchers.FieldByName("vouc_id").SetAsInteger(i);
        vouchers.FieldByName("vouc_in_am").SetAsFloat(i * 0.25);
        // Records vary in length and content: every seventh has no date, every third has a note
        // with characters to escape and a two-byte letter. Record 21 has the note but no date.
        if (i % 7 != 0) vouchers.FieldByName("vouc_eff_dt").SetAsFloat(45000.0 + i % 400);
        if (i % 3 == 0) vouchers.FieldByName("vouc_note").SetAsString("a<b & \"č\" " + std::to_string(i));
        vouchers.Post();
    }
    Database().Commit();
    Database().Checkpoint();

    // The expected text is composed in one thread, row after row, from the table still in memory.
    // Rows count from 0 here, while SetRecNo below counts from 1.
    std::string expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vouchers>\n";
    const TTableFileFormat format(SchemaOf(TTableId::Voucher), vouchers);
    for (int row = 0; row < kRecords; ++row) format.AppendRecordElement(expected, row);
    expected += "</vouchers>\n";
    const std::string written = ReadTableFile("Voucher.xml");
    // Sizes are compared first, and the contents as a plain bool, so a mismatch does not print
    // both whole files.
    ASSERT_EQ(written.size(), expected.size());
    EXPECT_TRUE(written == expected);

    ReloadDatabase();
    TMemTable& loaded = Database().Table(TTableId::Voucher);
    ASSERT_EQ(loaded.RecordCount(), kRecords);
    // Record 19998 lies near the end and is divisible by 3, so it has a note; its number in the
    // text shows that order and escaping survived the reload.
    loaded.SetRecNo(19998);
    EXPECT_EQ(loaded.FieldByName("vouc_note").AsString(), "a<b & \"č\" 19998");
}

// A strong password hash takes up to 127 characters: the account table's file must keep one whole, as a data
// directory exported from a database holds them; a longer text keeps its first 128 as every String field.
TEST_F(TableFiles, AStoredPasswordOf128CharactersSurvivesTheFileAndALongerOneIsCut) {
    ReloadDatabase();
    // The prefix is 31 characters long, so 97 x's bring the text to exactly 128.
    const std::string full = "$argon2id$v=19$m=65536,t=2,p=1$" + std::string(128 - 31, 'x');
    TMemTable& accounts = Database().Table(TTableId::UserHist);
    for (int id : {1, 2}) {
        accounts.Append();
        accounts.FieldByName("user_id").SetAsInteger(id);
        // The second text has 130 characters; losing the final yz leaves the same 128 as the
        // first, so one expected value serves both records.
        accounts.FieldByName("user_pwd").SetAsString(id == 1 ? full : full + "yz");
        accounts.Post();
    }
    Database().Commit();
    Database().Checkpoint();
    ReloadDatabase();
    TMemTable& loaded = Database().Table(TTableId::UserHist);
    ASSERT_EQ(loaded.RecordCount(), 2);
    for (int recNo : {1, 2}) {
        loaded.SetRecNo(recNo);
        EXPECT_EQ(loaded.FieldByName("user_pwd").AsString(), full) << recNo;
    }
}

}  // namespace
}  // namespace tulma
