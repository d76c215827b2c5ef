#include "u_admin_References.h"

#include <map>
#include <unordered_set>

#include "model/u_model_VoucherTypes.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Records.h"

namespace tulma::admin {
namespace {

using T = TTableId;

struct TReference {
    TTableId From;
    const char* Field;
    TTableId To;
    bool Required;
};

// Every reference between the tables; the target is always the row identity of To.
const std::vector<TReference>& References() {
    static const std::vector<TReference> references = {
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
    };
    return references;
}

// The identities present in each target table, gathered once per check.
class TIdentitySets {
public:
    explicit TIdentitySets(TdmDatabase& database) : database_(database) {}

    bool Contains(TTableId id, int64_t value) {
        auto found = sets_.find(id);
        if (found == sets_.end()) found = sets_.emplace(id, Collect(database_.Table(id))).first;
        return found->second.count(value) > 0;
    }

private:
    static std::unordered_set<int64_t> Collect(const TMemTable& table) {
        std::unordered_set<int64_t> values;
        for (int row = 0; row < table.RecordCount(); ++row)
            if (!table.CellIsNull(row, 0)) values.insert(table.CellInteger(row, 0));
        return values;
    }

    TdmDatabase& database_;
    std::map<TTableId, std::unordered_set<int64_t>> sets_;
};

void CheckReference(TdmDatabase& database, const TReference& reference, TIdentitySets& identities,
                    std::vector<std::string>& findings) {
    const TMemTable& table = database.Table(reference.From);
    const int field = table.FieldByName(reference.Field).Index();
    const std::string target = RecordKindAccusative(reference.To);
    for (int row = 0; row < table.RecordCount(); ++row) {
        const bool empty = table.CellIsNull(row, field) || (!reference.Required && table.CellInteger(row, field) == -1);
        if (empty) {
            if (reference.Required)
                findings.push_back(RecordName(table, reference.From, row + 1) + ": nemá vyplněný odkaz na " + target +
                                   " (" + reference.Field + ").");
            continue;
        }
        const int64_t value = table.CellInteger(row, field);
        if (!identities.Contains(reference.To, value))
            findings.push_back(RecordName(table, reference.From, row + 1) + ": odkazuje na neexistující " + target + " " +
                               std::to_string(value) + " (" + reference.Field + ").");
    }
}

// The letter of each subtype, by identity.
std::map<int64_t, std::string> SubtypeLetters(const TMemTable& subtypes) {
    std::map<int64_t, std::string> letters;
    const int idField = subtypes.FieldByName("vcst_id").Index();
    const int typeField = subtypes.FieldByName("vcst_type").Index();
    for (int row = 0; row < subtypes.RecordCount(); ++row)
        if (!subtypes.CellIsNull(row, idField))
            letters[subtypes.CellInteger(row, idField)] = std::string(subtypes.CellText(row, typeField));
    return letters;
}

// A voucher's letter must be a voucher type, and its subtype must belong to that type.
void CheckVoucherTypes(TdmDatabase& database, std::vector<std::string>& findings) {
    const TMemTable& vouchers = database.mdVoucher();
    const std::map<int64_t, std::string> subtypeLetters = SubtypeLetters(database.mdVoucherSubtype());
    const int typeField = vouchers.FieldByName("vouc_type").Index();
    const int subtypeField = vouchers.FieldByName("vcst_id").Index();
    for (int row = 0; row < vouchers.RecordCount(); ++row) {
        const std::string letter(vouchers.CellText(row, typeField));
        if (TDefineTables_Voucher::VoucherCodeToType(letter) == vtNone) {
            findings.push_back(RecordName(vouchers, T::Voucher, row + 1) + ": neznámý typ dokladu „" + letter + "“.");
            continue;
        }
        if (vouchers.CellIsNull(row, subtypeField)) continue;
        const int64_t subtype = vouchers.CellInteger(row, subtypeField);
        auto found = subtypeLetters.find(subtype);
        if (found != subtypeLetters.end() && found->second != letter)
            findings.push_back(RecordName(vouchers, T::Voucher, row + 1) + ": podtyp dokladu " + std::to_string(subtype) +
                               " patří k typu „" + found->second + "“, doklad je typu „" + letter + "“.");
    }
}

}  // namespace

std::vector<std::string> FindBrokenReferences(TdmDatabase& database) {
    std::vector<std::string> findings;
    TIdentitySets identities(database);
    for (const auto& reference : References()) CheckReference(database, reference, identities, findings);
    CheckVoucherTypes(database, findings);
    return findings;
}

}  // namespace tulma::admin
