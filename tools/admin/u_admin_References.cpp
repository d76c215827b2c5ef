/*
 * Checks a loaded database in two passes that append to one list of findings. The first walks
 * every relation from TableRelations() and looks each filled value up among the identities of the
 * target table. The second compares each voucher's letter with the known voucher types and with
 * the letter of its subtype. The database is only read, and a finding never stops the check, so
 * one run reports all of them.
 */
#include "u_admin_References.h"

#include <map>
#include <unordered_set>

#include "model/u_model_VoucherTypes.h"
#include "store/u_TableSchema.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Records.h"

namespace tulma::admin {
namespace {

using T = TTableId;

// The identities present in each target table, gathered once per check.
class TIdentitySets {
public:
    explicit TIdentitySets(TdmDatabase& database) : database_(database) {}

    bool Contains(TTableId id, int64_t value) {
        auto found = sets_.find(id);
        // A target table is scanned at the first question about it, and later relations to the
        // same table reuse the set. Rows added after that would not be seen, so an instance must
        // not outlive a change of the data.
        if (found == sets_.end()) found = sets_.emplace(id, Collect(database_.Table(id))).first;
        return found->second.count(value) > 0;
    }

private:
    static std::unordered_set<int64_t> Collect(const TMemTable& table) {
        std::unordered_set<int64_t> values;
        // A row without an identity cannot be the target of a reference, so it is left out instead
        // of being entered under some default number.
        for (int row = 0; row < table.RecordCount(); ++row)
            if (!table.CellIsNull(row, 0)) values.insert(table.CellInteger(row, 0));
        return values;
    }

    TdmDatabase& database_;
    std::map<TTableId, std::unordered_set<int64_t>> sets_;
};

void CheckReference(TdmDatabase& database, const TRelation& reference, TIdentitySets& identities,
                    std::vector<std::string>& findings) {
    const TMemTable& table = database.Table(reference.From);
    const int field = table.FieldByName(reference.Field).Index();
    const std::string target = RecordKindAccusative(reference.To);
    for (int row = 0; row < table.RecordCount(); ++row) {
        // The null test comes first, so the number is read only from a filled cell. An optional -1
        // counts as empty, while a required -1 goes on to the lookup and is reported as
        // nonexistent unless some row has the identity -1.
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
    // If two subtypes share an identity, the later row's letter replaces the earlier one.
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
            // With an unknown letter the subtype comparison has nothing valid to compare with, so
            // such a voucher gets one finding here and not two.
            continue;
        }
        if (vouchers.CellIsNull(row, subtypeField)) continue;
        const int64_t subtype = vouchers.CellInteger(row, subtypeField);
        auto found = subtypeLetters.find(subtype);
        // A subtype missing from the map gives no finding here, because this test is about the
        // letter and not about existence. If subtype 5 is stored under a different letter than the
        // voucher that names it, the finding quotes both letters.
        if (found != subtypeLetters.end() && found->second != letter)
            findings.push_back(RecordName(vouchers, T::Voucher, row + 1) + ": podtyp dokladu " + std::to_string(subtype) +
                               " patří k typu „" + found->second + "“, doklad je typu „" + letter + "“.");
    }
}

}  // namespace

std::vector<std::string> FindBrokenReferences(TdmDatabase& database) {
    std::vector<std::string> findings;
    // Shared by all relations, so two relations that point at the same table cost one scan of it.
    TIdentitySets identities(database);
    for (const TRelation& reference : TableRelations()) CheckReference(database, reference, identities, findings);
    CheckVoucherTypes(database, findings);
    return findings;
}

}  // namespace tulma::admin
