/*
 * Describes the data store's tables as constant data: their fields, the XML elements those are
 * stored in, the values a load starts from, and the relations between tables. BuildSchemas fills
 * one array, built once and handed out by TableSchemas and SchemaOf; DefineTable turns an entry
 * into the columns of a TMemTable, and SchemaFieldIndex finds a column's position by name. Field
 * order therefore decides column numbers, and entry order decides what SchemaOf returns. Elements,
 * defaults and relations refer to fields by plain text, so a misspelt name still compiles.
 */
#include "store/u_TableSchema.h"

#include "foundation/u_Exceptions.h"

namespace tulma {

// The position is the code stored in artc_sort_cd, so reordering the names would give existing
// records another meaning. The first one is also the load default of artc_sort_desc, a field of
// size 20, which a new name has to fit. The array is made of literals and needs no code to run at
// start-up, so BuildSchemas can read it however early it is called.
const std::array<const char*, 5> ArticleSortNames = {"Bez revize", "S revizí", "OOP bez expirace",
                                                     "OOP s expirací", "ostatní"};

// A code outside the list gives an empty text instead of an error: 4 gives the last name, while 5
// and -1 give nothing.
std::string ArticleSortName(int code) {
    if (code < 0 || code >= static_cast<int>(ArticleSortNames.size())) return {};
    return ArticleSortNames[static_cast<size_t>(code)];
}

namespace {

// Short names that keep the entries below readable. In those entries only Str fields carry a size;
// the other types have 0 there.
constexpr TFieldType Int = TFieldType::Integer;
constexpr TFieldType Small = TFieldType::Smallint;
constexpr TFieldType Flt = TFieldType::Float;
constexpr TFieldType Dat = TFieldType::Date;
constexpr TFieldType Str = TFieldType::String;
// The read rule belongs to the element, not to the field's type: Amount stands only beside Flt
// fields, yet stpl_maxload and stpl_volume are Flt too and go without it. A new element for an
// amount has to name the rule itself.
constexpr TReadRule Amount = TReadRule::Amount;
// Used for the article's lifespan alone; pice_toexp_no is also an integer with the default 0, but
// its element names no rule.
constexpr TReadRule Int0 = TReadRule::Int0;

// Each entry ends in three lists. The first holds the fields in column order, beginning with the
// one the identity look-ups read as column 0; in VoucherNote that is the voucher's identity. The
// second pairs element tags with fields in the order they are written, which may differ: Article
// has artc_no before artc_nm as columns, but name before number as elements. The third holds load
// defaults as text, set before a record's elements are read, so a piece without exp-date gets
// 1.1.2050.
std::array<TTableSchema, kTableCount> BuildSchemas() {
    // The entries must stand in the order of TTableId, because SchemaOf uses the id as a position.
    // An entry too many does not compile, but one too few leaves an empty schema at the end
    // without a word, so kTableCount, TTableId and this list change together. File names and tags
    // are matched with what is on disk and keep their spelling, such as UOM.xml or the underscore
    // in sort_code. Two fields have no element: artc_sort_desc and perm_mod. Where end-date and
    // exp-date of a voucher name the Text rule, it is to reach the flag behind it.
    return {{
        {TTableId::Article, "mdArticle", "Article.xml", "Article", "Article", "articles", "article", false,
         {{"artc_id", Int, 0}, {"artc_no", Str, 10}, {"artc_nm", Str, 50}, {"artc_manufacturer", Str, 30},
          {"artc_model", Str, 30}, {"artc_typespec", Str, 200}, {"artc_note", Str, 400}, {"artc_type_cd", Int, 0},
          {"uom_id", Int, 0}, {"artc_price", Flt, 0}, {"artc_sort_cd", Small, 0}, {"artc_sort_desc", Str, 20},
          {"artc_lifespan", Int, 0}},
         {{"id", "artc_id"}, {"name", "artc_nm"}, {"number", "artc_no"}, {"note", "artc_note"},
          {"model", "artc_model"}, {"manufacturer", "artc_manufacturer"}, {"typespec", "artc_typespec"},
          {"type-code", "artc_type_cd"}, {"uom-id", "uom_id"}, {"price", "artc_price", Amount},
          {"sort_code", "artc_sort_cd", TReadRule::ArticleSortCode}, {"lifespan", "artc_lifespan", Int0}},
         {{"artc_lifespan", "0"}, {"artc_sort_cd", "0"}, {"artc_sort_desc", ArticleSortNames[0]}}},
        {TTableId::ArticleRecord, "mdArticleRecord", "ArticleRecord.xml", "ArticleRecord", "ArticleRecord",
         "articlerecords", "record", false,
         {{"artr_id", Int, 0}, {"artr_avail_am", Flt, 0}, {"artr_cart_am", Flt, 0}, {"artr_total_am", Flt, 0},
          {"artc_id", Int, 0}, {"tocr_id", Int, 0}},
         {{"id", "artr_id"}, {"avail-am", "artr_avail_am", Amount}, {"cart-am", "artr_cart_am", Amount},
          {"total-am", "artr_total_am", Amount}, {"artc-id", "artc_id"}, {"tocr-id", "tocr_id"}},
         {}},
        {TTableId::Cart, "mdCart", "Cart.xml", "Cart", "Cart", "carts", "cart", true,
         {{"cart_id", Int, 0}, {"user_id", Int, 0}, {"tocr_id", Int, 0}},
         {{"id", "cart_id"}, {"user-id", "user_id"}, {"tocr-id", "tocr_id"}},
         {}},
        {TTableId::CartItem, "mdCartItem", "CartItem.xml", "CartItem", "CartItem", "cartitems", "cartitem", true,
         {{"citm_id", Int, 0}, {"citm_am", Flt, 0}, {"artc_id", Int, 0}, {"pice_id", Int, 0}, {"stpl_id", Int, 0},
          {"cart_id", Int, 0}},
         {{"id", "citm_id"}, {"amount", "citm_am", Amount}, {"artc-id", "artc_id"}, {"pice-id", "pice_id"},
          {"stpl-id", "stpl_id"}, {"cart-id", "cart_id"}},
         {}},
        {TTableId::Category, "mdCategory", "Category.xml", "Category", "Category", "categories", "category", true,
         {{"catg_id", Int, 0}, {"catg_nm", Str, 20}, {"catg_desc", Str, 100}},
         {{"id", "catg_id"}, {"name", "catg_nm"}, {"desc", "catg_desc"}},
         {}},
        {TTableId::Department, "mdDepartment", "Department.xml", "Department", "Department", "departments",
         "department", true,
         {{"dept_id", Int, 0}, {"dept_abbr", Str, 5}, {"dept_nm", Str, 30}},
         {{"id", "dept_id"}, {"abbrev", "dept_abbr"}, {"name", "dept_nm"}},
         {}},
        {TTableId::Model, "mdModel", "Model.xml", "Model", "Model", "models", "model", true,
         {{"modl_id", Int, 0}, {"modl_nm", Str, 30}},
         {{"id", "modl_id"}, {"name", "modl_nm"}},
         {}},
        {TTableId::Permdef, "mdPermdef", "Permdef.xml", "PermDef", "Permdef", "permdefs", "permdef", true,
         {{"perm_id", Int, 0}, {"perm_cd", Str, 30}, {"perm_desc", Str, 200}, {"perm_mod", Str, 10}},
         {{"id", "perm_id"}, {"code", "perm_cd"}, {"desc", "perm_desc"}},
         {}},
        {TTableId::Piece, "mdPiece", "Piece.xml", "Piece", "Piece", "pieces", "piece", true,
         {{"pice_id", Int, 0}, {"pice_no", Int, 0}, {"pice_asset_no", Str, 20}, {"pice_serial_no", Str, 20},
          {"pice_note", Str, 200}, {"pice_state_cd", Int, 0}, {"pice_exp_dt", Dat, 0}, {"pice_toexp_no", Int, 0},
          {"artc_id", Int, 0}, {"tocr_id", Int, 0}},
         {{"id", "pice_id"}, {"number", "pice_no"}, {"asset-no", "pice_asset_no"}, {"serial-no", "pice_serial_no"},
          {"note", "pice_note"}, {"state-code", "pice_state_cd"}, {"artc-id", "artc_id"}, {"tocr-id", "tocr_id"},
          {"exp-date", "pice_exp_dt"}, {"exp-no", "pice_toexp_no"}},
         {{"pice_exp_dt", "1.1.2050"}, {"pice_toexp_no", "0"}}},
        {TTableId::Storage, "mdStorage", "Storage.xml", "Storage", "Storage", "storages", "storage", true,
         {{"stor_id", Int, 0}, {"stor_am", Flt, 0}, {"stor_cart_am", Flt, 0}, {"artc_id", Int, 0},
          {"stor_note", Str, 200}, {"pice_id", Int, 0}, {"stpl_id", Int, 0}},
         {{"id", "stor_id"}, {"amount", "stor_am", Amount}, {"cart-am", "stor_cart_am", Amount},
          {"artc-id", "artc_id"}, {"note", "stor_note"}, {"pice-id", "pice_id"}, {"stpl-id", "stpl_id"}},
         {}},
        {TTableId::StoragePlace, "mdStoragePlace", "StoragePlace.xml", "StoragePlace", "StoragePlace",
         "storageplaces", "place", true,
         {{"stpl_id", Int, 0}, {"stpl_desc", Str, 200}, {"stpl_maxload", Flt, 0}, {"stpl_nm", Str, 20},
          {"tocr_id", Int, 0}, {"stpl_volume", Flt, 0}},
         {{"id", "stpl_id"}, {"name", "stpl_nm"}, {"desc", "stpl_desc"}, {"maxload", "stpl_maxload"},
          {"volume", "stpl_volume"}, {"tocr-id", "tocr_id"}},
         {}},
        {TTableId::StorageMove, "mdStorageMove", "StorageMove.xml", "StorageMove", "StorageMove", "storagemoves",
         "move", true,
         {{"stmv_id", Int, 0}, {"stmv_am", Flt, 0}, {"artc_id", Int, 0}, {"pice_id", Int, 0},
          {"stpl_id_src", Int, 0}, {"stpl_id_dest", Int, 0}, {"stmv_mov_dt", Dat, 0}, {"user_id", Int, 0}},
         {{"id", "stmv_id"}, {"amount", "stmv_am", Amount}, {"artc-id", "artc_id"}, {"pice-id", "pice_id"},
          {"source", "stpl_id_src"}, {"dest", "stpl_id_dest"}, {"date", "stmv_mov_dt"}, {"user-id", "user_id"}},
         {}},
        {TTableId::Toolcrib, "mdToolcrib", "Toolcrib.xml", "Toolcrib", "Toolcrib", "toolcribs", "toolcrib", true,
         {{"tocr_id", Int, 0}, {"tocr_no", Int, 0}, {"tocr_desc", Str, 200}},
         {{"id", "tocr_id"}, {"number", "tocr_no"}, {"desc", "tocr_desc"}},
         {}},
        {TTableId::Uom, "mdUom", "UOM.xml", "UOM", "Uom", "uoms", "unit", true,
         {{"uom_id", Int, 0}, {"uom_nm", Str, 20}, {"uom_abbr", Str, 5}, {"uom_pieces", Str, 1},
          {"uom_default", Str, 1}},
         {{"id", "uom_id"}, {"name", "uom_nm"}, {"abbrev", "uom_abbr"}, {"pieces", "uom_pieces"},
          {"default", "uom_default"}},
         {}},
        {TTableId::UserHist, "mdUserHist", "UserHist.xml", "UserHist", "UserHist", "userhistory", "user", true,
         {{"user_id", Int, 0}, {"user_uid", Str, 10}, {"user_pwd", Str, 128}, {"user_nm", Str, 30},
          {"user_desc", Str, 200}, {"user_valid", Str, 1}},
         {{"id", "user_id"}, {"uid", "user_uid"}, {"pwd", "user_pwd"}, {"name", "user_nm"}, {"desc", "user_desc"},
          {"valid", "user_valid"}},
         {}},
        {TTableId::UserPerm, "mdUserPerm", "UserPerm.xml", "UserPerm", "UserPerm", "userperms", "userperm", true,
         {{"uprm_id", Int, 0}, {"perm_id", Int, 0}, {"tocr_id", Int, 0}, {"user_id", Int, 0}},
         {{"id", "uprm_id"}, {"perm-id", "perm_id"}, {"tocr-id", "tocr_id"}, {"user-id", "user_id"}},
         {}},
        {TTableId::Voucher, "mdVoucher", "Voucher.xml", "Voucher", "Voucher", "vouchers", "voucher", true,
         {{"vouc_id", Int, 0}, {"vouc_type", Str, 1}, {"vouc_no", Int, 0}, {"vouc_eff_dt", Dat, 0},
          {"vouc_eff_year", Int, 0}, {"vouc_eff_month", Int, 0}, {"vouc_in_am", Flt, 0}, {"vouc_valid", Str, 1},
          {"user_id", Int, 0}, {"artc_id", Int, 0}, {"pice_id", Int, 0}, {"tocr_id", Int, 0}, {"vcst_id", Int, 0},
          {"btch_id", Int, 0}, {"stpl_id", Int, 0}, {"vouc_out_am", Flt, 0}, {"vouc_ret_am", Flt, 0},
          {"vouc_disc_am", Flt, 0}, {"vouc_end_dt", Dat, 0}, {"wrkr_id", Int, 0}, {"vouc_exp_dt", Dat, 0},
          {"vouc_note", Str, 200}},
         {{"id", "vouc_id"}, {"type", "vouc_type"}, {"number", "vouc_no"}, {"date", "vouc_eff_dt"},
          {"year", "vouc_eff_year"}, {"month", "vouc_eff_month"}, {"in-am", "vouc_in_am", Amount},
          {"valid", "vouc_valid", TReadRule::NotRead}, {"user-id", "user_id"}, {"artc-id", "artc_id"},
          {"pice-id", "pice_id"}, {"tocr-id", "tocr_id"}, {"vcst-id", "vcst_id"}, {"btch-id", "btch_id"},
          {"stpl-id", "stpl_id"}, {"out-am", "vouc_out_am", Amount}, {"ret-am", "vouc_ret_am", Amount},
          {"disc-am", "vouc_disc_am", Amount}, {"note", "vouc_note"},
          {"end-date", "vouc_end_dt", TReadRule::Text, true}, {"wrkr-id", "wrkr_id"},
          {"exp-date", "vouc_exp_dt", TReadRule::Text, true}},
         {}},
        {TTableId::VoucherNote, "mdVoucherNote", "VoucherNote.xml", "VoucherNote", "VoucherNote", "vouchernotes",
         "note", true,
         {{"vouc_id", Int, 0}, {"vcnt_type", Str, 1}, {"vcnt_text", Str, 200}},
         {{"vouc-id", "vouc_id"}, {"type", "vcnt_type"}, {"text", "vcnt_text"}},
         {}},
        {TTableId::VoucherSubtype, "mdVoucherSubtype", "VoucherSubtype.xml", "VoucherSubtype", "VoucherSubtype",
         "vouchersubtypes", "subtype", true,
         {{"vcst_id", Int, 0}, {"vcst_type", Str, 1}, {"vcst_nm", Str, 20}, {"vcst_prefix", Str, 6}},
         {{"id", "vcst_id"}, {"type", "vcst_type"}, {"name", "vcst_nm"}, {"prefix", "vcst_prefix"}},
         {}},
        {TTableId::VouchersBatch, "mdVouchersBatch", "VouchersBatch.xml", "VouchersBatch", "VouchersBatch",
         "vouchersbatches", "batch", true,
         {{"btch_id", Int, 0}},
         {{"id", "btch_id"}},
         {}},
        {TTableId::VouchersRltd, "mdVouchersRltd", "VouchersRltd.xml", "VouchersRltd", "VouchersRltd",
         "vouchersrelated", "rel", true,
         {{"vcrl_id", Int, 0}, {"vouc_id_rltd", Int, 0}, {"vouc_id_rlts", Int, 0}, {"modl_id", Int, 0}},
         {{"id", "vcrl_id"}, {"rltd-id", "vouc_id_rltd"}, {"rlts-id", "vouc_id_rlts"}, {"modl-id", "modl_id"}},
         {}},
        {TTableId::Worker, "mdWorker", "Worker.xml", "Worker", "Worker", "workers", "worker", true,
         {{"wrkr_id", Int, 0}, {"wrkr_first_nm", Str, 15}, {"wrkr_last_nm", Str, 30}, {"wrkr_no", Int, 0},
          {"wrkr_external_ind", Str, 1}, {"wrkr_foreman_ind", Str, 1}, {"dept_id", Int, 0}, {"wrkr_valid", Str, 1}},
         {{"id", "wrkr_id"}, {"firstname", "wrkr_first_nm"}, {"lastname", "wrkr_last_nm"}, {"number", "wrkr_no"},
          {"external", "wrkr_external_ind"}, {"foreman", "wrkr_foreman_ind"}, {"dept-id", "dept_id"},
          {"valid", "wrkr_valid"}},
         {}},
        // A stock card's minimum amount and the amount ordered when it runs short (null: none set).
        {TTableId::ArticleMinimum, "mdArticleMinimum", "ArticleMinimum.xml", "ArticleMinimum", "ArticleMinimum",
         "articleminimums", "minimum", true,
         {{"armn_id", Int, 0}, {"artr_id", Int, 0}, {"armn_min_am", Flt, 0}, {"armn_order_am", Flt, 0}},
         {{"id", "armn_id"}, {"artr-id", "artr_id"}, {"min-am", "armn_min_am", Amount}, {"order-am", "armn_order_am"}},
         {}},
    }};
}

}  // namespace

// The array is built on the first call, which C++ makes happen once even when several threads
// arrive together, and it lasts until the program ends. References to a schema may therefore be
// kept, as TTableFileFormat does with its schema pointer.
const std::array<TTableSchema, kTableCount>& TableSchemas() {
    static const std::array<TTableSchema, kTableCount> schemas = BuildSchemas();
    return schemas;
}

// The id's number is the position and is not checked: TTableId has to count from 0 in the order of
// BuildSchemas, and a value outside it reads past the array.
const TTableSchema& SchemaOf(TTableId id) { return TableSchemas()[static_cast<size_t>(id)]; }

// Each row gives the table holding the reference, the field that holds it and the table it points
// to. The target is spelled out because the field name does not always tell it: stpl_id_src and
// stpl_id_dest both lead to StoragePlace, vouc_id_rltd and vouc_id_rlts both to Voucher. A new
// field naming rows of another table needs its own row here, or uses through it stay out of the
// answer to whether a row is still in use.
const std::vector<TRelation>& TableRelations() {
    using T = TTableId;
    // Rows follow the schema order of the holding table, and a table with several such fields has
    // one row for each: StorageMove has five. Category appears on neither side.
    static const std::vector<TRelation> relations = {
        {T::Article, "uom_id", T::Uom, false},
        {T::ArticleRecord, "artc_id", T::Article, true},
        {T::ArticleRecord, "tocr_id", T::Toolcrib, true},
        {T::Cart, "user_id", T::UserHist, true},
        {T::Cart, "tocr_id", T::Toolcrib, true},
        {T::CartItem, "artc_id", T::Article, true},
        {T::CartItem, "pice_id", T::Piece, false},
        {T::CartItem, "stpl_id", T::StoragePlace, true},
        {T::CartItem, "cart_id", T::Cart, true},
        {T::Piece, "artc_id", T::Article, true},
        {T::Piece, "tocr_id", T::Toolcrib, false},
        {T::Storage, "artc_id", T::Article, true},
        {T::Storage, "pice_id", T::Piece, false},
        {T::Storage, "stpl_id", T::StoragePlace, true},
        {T::StoragePlace, "tocr_id", T::Toolcrib, true},
        {T::StorageMove, "artc_id", T::Article, true},
        {T::StorageMove, "pice_id", T::Piece, false},
        {T::StorageMove, "stpl_id_src", T::StoragePlace, true},
        {T::StorageMove, "stpl_id_dest", T::StoragePlace, true},
        {T::StorageMove, "user_id", T::UserHist, false},
        {T::UserPerm, "perm_id", T::Permdef, true},
        {T::UserPerm, "tocr_id", T::Toolcrib, true},
        {T::UserPerm, "user_id", T::UserHist, true},
        {T::Voucher, "user_id", T::UserHist, false},
        {T::Voucher, "artc_id", T::Article, true},
        {T::Voucher, "pice_id", T::Piece, false},
        {T::Voucher, "tocr_id", T::Toolcrib, true},
        {T::Voucher, "vcst_id", T::VoucherSubtype, true},
        {T::Voucher, "btch_id", T::VouchersBatch, false},
        {T::Voucher, "stpl_id", T::StoragePlace, false},
        {T::Voucher, "wrkr_id", T::Worker, false},
        {T::VoucherNote, "vouc_id", T::Voucher, true},
        {T::VouchersRltd, "vouc_id_rltd", T::Voucher, true},
        {T::VouchersRltd, "vouc_id_rlts", T::Voucher, true},
        {T::VouchersRltd, "modl_id", T::Model, true},
        {T::Worker, "dept_id", T::Department, false},
        {T::ArticleMinimum, "artr_id", T::ArticleRecord, true},
    };
    return relations;
}

// Gives the field's place in the schema, which is also its column number in a table made by
// DefineTable: in Article, artc_id is 0 and artc_nm is 2. Case counts in the comparison. The walk
// takes time with each call, so a caller working through many rows does better to ask once and
// keep the number.
int SchemaFieldIndex(const TTableSchema& schema, std::string_view field) {
    for (size_t i = 0; i < schema.Fields.size(); ++i)
        if (field == schema.Fields[i].Name) return static_cast<int>(i);
    // Reached only when no name matched. Raising here, with the table and the field in the
    // message, keeps a misspelt name from travelling on as a column number.
    throw Exception("Tabulka " + std::string(schema.TableName) + " nemá pole " + std::string(field));
}

// Expects a table without fields: columns are numbered in the order they are added, and any
// already there would shift them away from what SchemaFieldIndex returns and from the identity's
// place at 0.
void DefineTable(const TTableSchema& schema, TMemTable& table) {
    for (const auto& field : schema.Fields) table.AddField(field.Name, field.Type, field.Size);
    // Opened only after the last field is added, so the table starts with its full set of columns.
    table.Open();
}

}  // namespace tulma
