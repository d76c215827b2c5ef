/*
 * Maps the rows of the database tables to the entities of the model and back, one field at a time.
 * Each accessor builds a table's field list once, in a function-local static, and hands out a
 * reference to it; a list entry names the column and says how to read it, write it and tell
 * whether two entities agree on it. Plain values use the ready-made entries of TRowCodec, while
 * the helpers at the top build entries for codes, strict flags and members that only some voucher
 * classes have. Related entities are reached through an entity's getter and setter.
 * CheckTableCodecs forces all the lists to be built in one go.
 */
#include "model/u_model_TableCodecs.h"

#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

using U = TFieldUse;

// A column holding a value the entity keeps in another form (a code, a number as text); member names what
// the column holds (nullptr: a value derived from other members).
template <class E, class TMember, class TRead, class TWrite, class TSame>
TFieldMap<E> Coded(const char* field, TMember member, TFieldType type, TRead read, TWrite write, TSame same,
                   U use = U::ReadWrite) {
    // The braces fill the map by position, so the order field, type, use, read, write, same has to
    // match the declaration of TFieldMap. A nullptr for read is passed through for columns that
    // are not read into the entity.
    TFieldMap<E> map{field, type, use, read, write, same};
    // The compile-time test holds for data members and member functions alike: VoucherCodec passes
    // the getter VoucherType, VoucherSubtypeCodec a data member of that name. For nullptr, as with
    // artc_sort_desc, the call is not compiled and Member keeps its default.
    if constexpr (std::is_member_pointer_v<TMember>) map.Member = ToMemberOf<E>(member);
    return map;
}

// The flags of a worker: true only for the exact text "T", written "T" / "F".
TFieldMap<TModel_Worker> ExactFlag(const char* field, bool TModel_Worker::*member) {
    // Starts from the ordinary flag entry and swaps only its reader, so writing and comparing stay
    // the same as for other flags.
    TFieldMap<TModel_Worker> map = TRowCodec<TModel_Worker>::Flag(field, member);
    // The null test comes first, so a null cell gives false without its text being asked for; a
    // lower-case "t" gives false too. The member pointer is captured by value because the reader
    // outlives this call.
    map.Read = [member](const TCell& c, TModel_Worker& w) { w.*member = !c.IsNull() && c.Text() == "T"; };
    return map;
}

// The worker of a voucher that has one (usage, loans, returns); nullptr for the others.
const TModel_Worker* WorkerOf(const TModel_Voucher& voucher) {
    // One cast covers usage and both loans, which share this base. A return voucher keeps a worker
    // of its own outside that base and needs the second cast.
    if (auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(&voucher)) return dispense->Worker();
    if (auto* ret = dynamic_cast<const TModel_ReturnVoucher*>(&voucher)) return ret->Worker();
    return nullptr;
}

// Mirrors WorkerOf. For a voucher class without a worker neither branch runs, and the worker
// passed in is freed with the parameter.
void SetWorkerOf(TModel_Voucher& voucher, std::unique_ptr<TModel_Worker> worker) {
    if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(&voucher)) dispense->SetWorker(std::move(worker));
    else if (auto* ret = dynamic_cast<TModel_ReturnVoucher*>(&voucher)) ret->SetWorker(std::move(worker));
}

// A member of one voucher class: read into and written from vouchers of that class only; the others
// write the empty value of the column (a cleared date, a 0 amount).
template <class TClass, class TValue>
TFieldMap<TModel_Voucher> ClassMember(const char* field, TFieldType type, TValue TClass::*member) {
    TFieldMap<TModel_Voucher> map{field, type, U::ReadWrite,
            [member](const TCell& c, TModel_Voucher& v) {
                // The codec sees only the common base, so the real class is found at run time.
                // TClass may itself be a base: TModel_LoanVoucher matches both long-term and
                // short-term loans.
                auto* object = dynamic_cast<TClass*>(&v);
                // A column that the voucher's class has no member for is skipped on reading,
                // whatever value the row holds.
                if (object == nullptr) return;
                // The branch is picked at compile time from the member's type, so a member is
                // either a double or a date; another type would need a branch here and in the
                // writer and comparer.
                if constexpr (std::is_same_v<TValue, double>) object->*member = c.Float();
                else object->*member = c.Date();
            },
            [member](TField& f, const TModel_Voucher& v) {
                auto* object = dynamic_cast<const TClass*>(&v);
                if constexpr (std::is_same_v<TValue, double>) {
                    f.SetAsFloat(object != nullptr ? object->*member : 0.0);
                } else if (object == nullptr || (object->*member).IsZero()) {
                    // A zero date is stored as null, just like the date of a class that lacks the
                    // member. A loan still out, with LoanEnd 0, therefore has a null vouc_end_dt.
                    f.Clear();
                } else {
                    f.SetAsDateTime(object->*member);
                }
            },
            [member](const TModel_Voucher& a, const TModel_Voucher& b) {
                auto* x = dynamic_cast<const TClass*>(&a);
                auto* y = dynamic_cast<const TClass*>(&b);
                // With at least one pointer null, x == y is true only when both are. Two receipts
                // thus agree on vouc_end_dt, while a receipt and a loan differ whatever LoanEnd
                // holds.
                if (x == nullptr || y == nullptr) return x == y;
                // Amounts are compared exactly, without a tolerance, and dates by their underlying
                // value.
                if constexpr (std::is_same_v<TValue, double>) return x->*member == y->*member;
                else return (x->*member).Value() == (y->*member).Value();
            }};
    map.Member = ToMemberOf<TModel_Voucher>(member);
    return map;
}

}  // namespace

// The article number is an integer in the entity but text in artc_no: 42 is written as "42", and
// null or text that is not a number reads as 0. The sort feeds two columns, its code and its name.
// Since artc_sort_desc has no reader and compares by Sort, a changed sort marks both columns as
// different.
const TRowCodec<TModel_Article>& ArticleCodec() {
    using C = TRowCodec<TModel_Article>;
    using A = TModel_Article;
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    // The language makes this initialization thread-safe, and if the constructor throws, the next
    // call tries again. The other accessors work the same way.
    static const C codec(TTableId::Article, {
        C::Integer("artc_id", &A::Id),
        Coded<A>("artc_no", &A::Number, TFieldType::String,
                 [](const TCell& c, A& a) { a.Number = c.IsNull() ? 0 : StrToInt64Default(c.Text(), 0); },
                 [](TField& f, const A& a) { f.SetAsString(std::to_string(a.Number)); },
                 [](const A& x, const A& y) { return x.Number == y.Number; }),
        C::Text("artc_nm", &A::Name),
        C::Text("artc_manufacturer", &A::Manufacturer),
        C::Text("artc_model", &A::ModelName),
        C::Text("artc_typespec", &A::TypeSpec),
        C::Text("artc_note", &A::Note),
        Coded<A>("artc_type_cd", &A::Registration, TFieldType::Integer,
                 [](const TCell& c, A& a) { a.Registration = A::RegistrationFromCode(static_cast<int>(c.Integer())); },
                 [](TField& f, const A& a) { f.SetAsInteger(A::RegistrationToCode(a.Registration)); },
                 [](const A& x, const A& y) { return x.Registration == y.Registration; }),
        C::Related("uom_id", &A::UnitOfMeasure, &A::SetUnitOfMeasure),
        C::Float("artc_price", &A::Price),
        Coded<A>("artc_sort_cd", &A::Sort, TFieldType::Integer,
                 [](const TCell& c, A& a) { a.Sort = A::SortFromCode(static_cast<int>(c.Integer())); },
                 [](TField& f, const A& a) { f.SetAsInteger(a.Sort); },
                 [](const A& x, const A& y) { return x.Sort == y.Sort; }),
        Coded<A>("artc_sort_desc", nullptr, TFieldType::String, nullptr,
                 [](TField& f, const A& a) { f.SetAsString(a.SortName()); },
                 [](const A& x, const A& y) { return x.Sort == y.Sort; }, U::WriteOnly),
        C::Integer("artc_lifespan", &A::Lifespan),
    });
    return codec;
}

// The crib is held as a bare id, the article as an object. The three amounts are mapped
// independently; none is calculated from the others here.
const TRowCodec<TModel_ArticleRecord>& ArticleRecordCodec() {
    using C = TRowCodec<TModel_ArticleRecord>;
    using R = TModel_ArticleRecord;
    static const C codec(TTableId::ArticleRecord, {
        C::Integer("artr_id", &R::Id),
        C::Integer("tocr_id", &R::ToolCribId),
        C::Related("artc_id", &R::Article, &R::SetArticle),
        C::Float("artr_cart_am", &R::CartAmount),
        C::Float("artr_avail_am", &R::AvailableAmount),
        C::Float("artr_total_am", &R::TotalAmount),
    });
    return codec;
}

// The items are not part of this row; they point back to the cart through cart_id in
// CartItemCodec.
const TRowCodec<TModel_Cart>& CartCodec() {
    using C = TRowCodec<TModel_Cart>;
    static const C codec(TTableId::Cart, {
        C::Integer("cart_id", &TModel_Cart::Id),
        C::Integer("tocr_id", &TModel_Cart::ToolCribId),
        C::Integer("user_id", &TModel_Cart::UserId),
    });
    return codec;
}

// Cart, article, piece and place are bare ids, so reading an item creates no related entities. The
// piece alone is optional, for items that are a plain quantity of an article.
const TRowCodec<TModel_CartItem>& CartItemCodec() {
    using C = TRowCodec<TModel_CartItem>;
    using I = TModel_CartItem;
    static const C codec(TTableId::CartItem, {
        C::Integer("citm_id", &I::Id),
        C::Integer("cart_id", &I::CartId),
        C::Integer("artc_id", &I::ArticleId),
        C::OptionalId("pice_id", &I::PieceId),
        C::Integer("stpl_id", &I::PlaceId),
        C::Float("citm_am", &I::Amount),
    });
    return codec;
}

const TRowCodec<TModel_Department>& DepartmentCodec() {
    using C = TRowCodec<TModel_Department>;
    static const C codec(TTableId::Department, {
        C::Integer("dept_id", &TModel_Department::Id),
        C::Text("dept_nm", &TModel_Department::Name),
        C::Text("dept_abbr", &TModel_Department::Abbreviation),
    });
    return codec;
}

// Changing State, ArticleId or ToolCribId on a piece and then updating it leaves those three
// columns as they were, because they are marked insert-only. The state passes through CodeToState
// and StateToCode, which must stay a matching pair.
const TRowCodec<TModel_Piece>& PieceCodec() {
    using C = TRowCodec<TModel_Piece>;
    using P = TModel_Piece;
    static const C codec(TTableId::Piece, {
        C::Integer("pice_id", &P::Id),
        C::Integer("artc_id", &P::ArticleId, U::InsertOnly),
        C::Integer("tocr_id", &P::ToolCribId, U::InsertOnly),
        C::Integer("pice_no", &P::Number),
        Coded<P>("pice_state_cd", &P::State, TFieldType::Integer,
                 [](const TCell& c, P& p) { p.State = P::CodeToState(static_cast<int>(c.Integer())); },
                 [](TField& f, const P& p) { f.SetAsInteger(P::StateToCode(p.State)); },
                 [](const P& x, const P& y) { return x.State == y.State; }, U::InsertOnly),
        C::Text("pice_asset_no", &P::AssetNumber),
        C::Text("pice_serial_no", &P::SerialNumber),
        C::Text("pice_note", &P::Note),
        C::Date("pice_exp_dt", &P::ExpiryDate),
        C::Integer("pice_toexp_no", &P::ExpiryWarningDays),
    });
    return codec;
}

// The minimum hangs on artr_id, the key of ArticleRecordCodec, and so applies to an article in one
// crib, not to the article everywhere. An absent order amount is kept distinct from an order
// amount of 0.
const TRowCodec<TStockMinimum>& StockMinimumCodec() {
    using C = TRowCodec<TStockMinimum>;
    using M = TStockMinimum;
    static const C codec(TTableId::ArticleMinimum, {
        C::Integer("armn_id", &M::Id),
        C::Integer("artr_id", &M::StockCardId),
        C::Float("armn_min_am", &M::Minimum),
        C::OptionalFloat("armn_order_am", &M::OrderAmount),
    });
    return codec;
}

// Reading a row leaves Note as the object had it, since stor_note is write-only. Changing
// CartAmount on the object has no effect on the stored row.
const TRowCodec<TModel_Storage>& StorageCodec() {
    using C = TRowCodec<TModel_Storage>;
    using S = TModel_Storage;
    static const C codec(TTableId::Storage, {
        C::Integer("stor_id", &S::Id),
        C::Related("stpl_id", &S::Place, &S::SetPlace),
        C::Related("artc_id", &S::Article, &S::SetArticle),
        C::Related("pice_id", &S::Piece, &S::SetPiece),
        C::Float("stor_am", &S::Amount),
        C::Float("stor_cart_am", &S::CartAmount, U::ReadOnly),
        C::Text("stor_note", &S::Note, U::WriteOnly),
    });
    return codec;
}

// Both places refer to the same kind of entity, so only the column name and its getter and setter
// pair tell source from destination; mixing up the pairs would still compile but reverse the move.
const TRowCodec<TModel_StorageMove>& StorageMoveCodec() {
    using C = TRowCodec<TModel_StorageMove>;
    using M = TModel_StorageMove;
    static const C codec(TTableId::StorageMove, {
        C::Integer("stmv_id", &M::Id),
        C::Float("stmv_am", &M::Amount),
        C::Related("artc_id", &M::Article, &M::SetArticle),
        C::Related("pice_id", &M::Piece, &M::SetPiece),
        C::Related("stpl_id_src", &M::SourcePlace, &M::SetSourcePlace),
        C::Related("stpl_id_dest", &M::DestinationPlace, &M::SetDestinationPlace),
        C::OptionalId("user_id", &M::UserId),
        C::Date("stmv_mov_dt", &M::MovedAt),
    });
    return codec;
}

// A place can be renamed or described anew by an update, but a different crib set on the object is
// not written to an existing row.
const TRowCodec<TModel_StoragePlace>& StoragePlaceCodec() {
    using C = TRowCodec<TModel_StoragePlace>;
    using P = TModel_StoragePlace;
    static const C codec(TTableId::StoragePlace, {
        C::Integer("stpl_id", &P::Id),
        C::Text("stpl_nm", &P::Name),
        C::Text("stpl_desc", &P::Description),
        C::Related("tocr_id", &P::ToolCrib, &P::SetToolCrib, U::InsertOnly),
    });
    return codec;
}

// Id is the key that other tables refer to through tocr_id; Number is the separate figure shown to
// users, and the two need not be equal.
const TRowCodec<TModel_ToolCrib>& ToolCribCodec() {
    using C = TRowCodec<TModel_ToolCrib>;
    static const C codec(TTableId::Toolcrib, {
        C::Integer("tocr_id", &TModel_ToolCrib::Id),
        C::Integer("tocr_no", &TModel_ToolCrib::Number),
        C::Text("tocr_desc", &TModel_ToolCrib::Description),
    });
    return codec;
}

// Setting IsDefault on an object and saving it does not change the row, whereas CountsPieces is
// saved.
const TRowCodec<TModel_UnitOfMeasure>& UnitOfMeasureCodec() {
    using C = TRowCodec<TModel_UnitOfMeasure>;
    using M = TModel_UnitOfMeasure;
    static const C codec(TTableId::Uom, {
        C::Integer("uom_id", &M::Id),
        C::Text("uom_nm", &M::Name),
        C::Text("uom_abbr", &M::Abbreviation),
        C::Flag("uom_pieces", &M::CountsPieces),
        C::Flag("uom_default", &M::IsDefault, U::ReadOnly),
    });
    return codec;
}

// The digest is parsed as a 64-bit number and then narrowed to 32 bits: "-123" reads as -123, but
// "3000000000" lies outside the range and wraps to -1294967296.
const TRowCodec<TModel_User>& UserCodec() {
    using C = TRowCodec<TModel_User>;
    using M = TModel_User;
    static const C codec(TTableId::UserHist, {
        C::Integer("user_id", &M::Id),
        C::Text("user_uid", &M::Login),
        C::Text("user_desc", &M::Description),
        C::Text("user_nm", &M::Name),
        // The digest is stored as the decimal text of a signed 32-bit value; other text (a strong hash
        // included, which the login checks in the row itself) reads as 0 instead of failing the whole read.
        Coded<M>("user_pwd", &M::PasswordDigest, TFieldType::String,
                 [](const TCell& c, M& u) { u.PasswordDigest = static_cast<int32_t>(StrToInt64Default(c.Text(), 0)); },
                 [](TField& f, const M& u) { f.SetAsString(std::to_string(u.PasswordDigest)); },
                 [](const M& x, const M& y) { return x.PasswordDigest == y.PasswordDigest; }),
        C::Flag("user_valid", &M::Valid),
    });
    return codec;
}

// Reading fills only the definition. On a new object UserId stays -1 and ToolCribIds empty until
// the caller sets them.
const TRowCodec<TModel_UserPermission>& PermissionCodec() {
    using C = TRowCodec<TModel_UserPermission>;
    using M = TModel_UserPermission;
    static const C codec(TTableId::Permdef, {
        C::Integer("perm_id", &M::Id),
        C::Text("perm_cd", &M::Code),
        C::Text("perm_desc", &M::Description),
    });
    return codec;
}

// The voucher passed in must already be of the right class, because vouc_type has no reader and
// ClassMember skips what the class lacks. Writing a usage voucher, for instance, stores its own
// AmountReturned, 0 in vouc_disc_am and null in vouc_end_dt and vouc_exp_dt. StoragePlaceId and
// DiscardReason have no column here.
const TRowCodec<TModel_Voucher>& VoucherCodec() {
    using C = TRowCodec<TModel_Voucher>;
    using V = TModel_Voucher;
    static const C codec(TTableId::Voucher, {
        C::Integer("vouc_id", &V::Id),
        Coded<V>("vouc_type", &V::VoucherType, TFieldType::String, nullptr,
                 [](TField& f, const V& v) {
                     // Round brackets matter: they give one copy of the letter, while braces would
                     // build a two-character string starting with character code 1.
                     f.SetAsString(std::string(1, TDefineTables_Voucher::VoucherTypeToCode(v.VoucherType())));
                 },
                 [](const V& x, const V& y) { return x.VoucherType() == y.VoucherType(); }, U::InsertOnly),
        C::Integer("vouc_no", &V::Number),
        C::Date("vouc_eff_dt", &V::EffectiveDate),
        C::Integer("vouc_eff_year", &V::EffectiveYear),
        C::Integer("vouc_eff_month", &V::EffectiveMonth),
        C::Float("vouc_in_am", &V::AmountIn),
        C::Float("vouc_out_am", &V::AmountOut),
        ClassMember("vouc_ret_am", TFieldType::Float, &TModel_DispenseVoucher::AmountReturned),
        ClassMember("vouc_disc_am", TFieldType::Float, &TModel_DiscardVoucher::AmountDiscarded),
        ClassMember("vouc_end_dt", TFieldType::Date, &TModel_LoanVoucher::LoanEnd),
        ClassMember("vouc_exp_dt", TFieldType::Date, &TModel_ShortTermLoanVoucher::ShortTermLoanExpires),
        C::Flag("vouc_valid", &V::Valid, U::ReadOnly),
        C::Integer("user_id", &V::UserId),
        C::Text("vouc_note", &V::Note),
        C::Related("tocr_id", &V::ToolCrib, &V::SetToolCrib),
        C::Related("artc_id", &V::Article, &V::SetArticle),
        C::Related("pice_id", &V::Piece, &V::SetPiece),
        C::Related("vcst_id", &V::Subtype, &V::SetSubtype),
        C::Related<TModel_Worker>("wrkr_id", WorkerOf, SetWorkerOf),
    });
    return codec;
}

// Unlike a voucher's, a subtype's type is an ordinary member, so it is read from the row as well
// as written.
const TRowCodec<TModel_VoucherSubtype>& VoucherSubtypeCodec() {
    using C = TRowCodec<TModel_VoucherSubtype>;
    using S = TModel_VoucherSubtype;
    static const C codec(TTableId::VoucherSubtype, {
        C::Integer("vcst_id", &S::Id),
        Coded<S>("vcst_type", &S::VoucherType, TFieldType::String,
                 [](const TCell& c, S& s) {
                     // Trimming makes sure that the first character is the letter and not padding;
                     // anything after that letter is ignored.
                     const std::string type = Trim(c.Text());
                     // A blank type stops the read with an exception. The test must come before
                     // front(), which is undefined on an empty string.
                     if (type.empty()) throw EVELDException("Neočekávaná hodnota");
                     s.VoucherType = TDefineTables_Voucher::VoucherCodeToType(type.front());
                 },
                 [](TField& f, const S& s) {
                     f.SetAsString(std::string(1, TDefineTables_Voucher::VoucherTypeToCode(s.VoucherType)));
                 },
                 [](const S& x, const S& y) { return x.VoucherType == y.VoucherType; }),
        C::Text("vcst_nm", &S::Name),
        C::Text("vcst_prefix", &S::Prefix),
    });
    return codec;
}

// Because the three flags use ExactFlag, a worker whose wrkr_valid is null reads as not valid,
// even though the text columns of the row are read normally.
const TRowCodec<TModel_Worker>& WorkerCodec() {
    using C = TRowCodec<TModel_Worker>;
    using W = TModel_Worker;
    static const C codec(TTableId::Worker, {
        C::Integer("wrkr_id", &W::Id),
        C::Integer("wrkr_no", &W::Number),
        C::Text("wrkr_first_nm", &W::FirstName),
        C::Text("wrkr_last_nm", &W::LastName),
        C::Related("dept_id", &W::Department, &W::SetDepartment),
        ExactFlag("wrkr_external_ind", &W::External),
        ExactFlag("wrkr_foreman_ind", &W::Foreman),
        ExactFlag("wrkr_valid", &W::Valid),
    });
    return codec;
}

// The returned references are dropped, as the calls matter only for building the statics. A new
// codec has to be added here as well, or a mistake in its field list shows up only when the table
// is first used.
void CheckTableCodecs() {
    ArticleCodec();
    ArticleRecordCodec();
    CartCodec();
    CartItemCodec();
    DepartmentCodec();
    PieceCodec();
    StockMinimumCodec();
    StorageCodec();
    StorageMoveCodec();
    StoragePlaceCodec();
    ToolCribCodec();
    UnitOfMeasureCodec();
    UserCodec();
    PermissionCodec();
    VoucherCodec();
    VoucherSubtypeCodec();
    WorkerCodec();
}

}  // namespace tulma
