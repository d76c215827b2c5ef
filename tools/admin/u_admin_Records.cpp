/*
 * Builds the Czech wording by which a message names a table or one of its records, from one fixed
 * list indexed by table id plus the record's identity or position.
 */
#include "u_admin_Records.h"

#include <array>

#include "store/u_MemTable.h"

namespace tulma::admin {
namespace {

struct TKindNames {
    std::string Name;
    std::string Accusative;
};

// In table order.
const std::array<TKindNames, kTableCount>& KindNames() {
    // The position in this list is the table id itself, so a new entry must stand where its id
    // falls: one put out of order compiles and misnames the tables after it. Being static, the
    // strings outlive the call.
    static const std::array<TKindNames, kTableCount> names = {{
        {"Materiál", "materiál"},
        {"Skladová karta", "skladovou kartu"},
        {"Košík", "košík"},
        {"Položka košíku", "položku košíku"},
        {"Kategorie", "kategorii"},
        {"Organizační jednotka", "organizační jednotku"},
        {"Druh vazby", "druh vazby"},
        {"Oprávnění", "oprávnění"},
        {"Kus", "kus"},
        {"Uložení", "uložení"},
        {"Skladové místo", "skladové místo"},
        {"Přesun", "přesun"},
        {"Výdejna", "výdejnu"},
        {"Měrná jednotka", "měrnou jednotku"},
        {"Uživatel", "uživatele"},
        {"Přidělené oprávnění", "přidělené oprávnění"},
        {"Doklad", "doklad"},
        {"Poznámka dokladu", "poznámku dokladu"},
        {"Podtyp dokladu", "podtyp dokladu"},
        {"Dávka dokladů", "dávku dokladů"},
        {"Vazba dokladů", "vazbu dokladů"},
        {"Pracovník", "pracovníka"},
        {"Minimum zásoby", "minimum zásoby"},
    }};
    return names;
}

}  // namespace

const std::string& RecordKindName(TTableId id) { return KindNames()[static_cast<size_t>(id)].Name; }
const std::string& RecordKindAccusative(TTableId id) { return KindNames()[static_cast<size_t>(id)].Accusative; }

bool HasIdentity(TTableId id) { return id != TTableId::VoucherNote; }

std::string RecordName(const TMemTable& table, TTableId id, int recNo) {
    const std::string& kind = RecordKindName(id);
    // Record numbers start at 1 and cell rows at 0, so record 3 is read from row 2: identity 57
    // there gives "Doklad 57", an empty one "Doklad (záznam 3)". HasIdentity is asked first, so
    // the first column of a note is not taken for an identity.
    if (HasIdentity(id) && !table.CellIsNull(recNo - 1, 0))
        return kind + " " + std::to_string(table.CellInteger(recNo - 1, 0));
    return kind + " (záznam " + std::to_string(recNo) + ")";
}

}  // namespace tulma::admin
