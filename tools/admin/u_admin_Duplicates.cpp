#include "u_admin_Duplicates.h"

#include <map>

#include "foundation/u_TextUtils.h"
#include "model/u_model_StoragePlace.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Records.h"

namespace tulma::admin {
namespace {

using T = TTableId;

struct TUniqueKey {
    TTableId Table;
    std::vector<const char*> Fields;
    const char* What;  // the key's Czech name in a finding
};

// Natural keys beside the identities; a record whose first key field is empty takes no part. Article
// numbers are compared by their value with the other lookup checks; place names and worker numbers may
// repeat.
const std::vector<TUniqueKey>& NaturalKeys() {
    static const std::vector<TUniqueKey> keys = {
        {T::ArticleRecord, {"tocr_id", "artc_id"}, "dvojice výdejna a materiál"},
        {T::Piece, {"artc_id", "pice_no"}, "číslo kusu materiálu"},
        {T::Storage, {"stpl_id", "artc_id", "pice_id"}, "uložení materiálu (kusu) na místě"},
        {T::UserHist, {"user_uid"}, "přihlašovací jméno"},
        {T::Voucher, {"vouc_no"}, "číslo dokladu"},
        {T::VoucherNote, {"vouc_id", "vcnt_type"}, "poznámka dokladu téhož druhu"},
        {T::ArticleMinimum, {"artr_id"}, "minimum skladové karty"},
    };
    return keys;
}

// A cell's text form as the table file holds it, read without moving the current record.
std::string CellAsText(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return {};
    switch (table.Fields(field).DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return std::to_string(table.CellInteger(row, field));
        case TFieldType::Float: return FloatToText(table.CellFloat(row, field));
        case TFieldType::Date: return TDateTime(table.CellFloat(row, field)).ShortDateText();
        case TFieldType::String: return std::string(table.CellText(row, field));
    }
    return {};
}

// The key value as a finding shows it: the value alone for one field, "field=value, ..." for several.
std::string KeyText(const TMemTable& table, const std::vector<int>& fields, int row) {
    if (fields.size() == 1) return "„" + CellAsText(table, row, fields.front()) + "“";
    std::string text;
    for (int field : fields)
        text += (text.empty() ? "" : ", ") + table.Fields(field).FieldName() + "=" + CellAsText(table, row, field);
    return text;
}

std::string RecordList(const std::vector<int>& recNos) {
    std::string text;
    for (int recNo : recNos) text += (text.empty() ? "" : ", ") + std::to_string(recNo);
    return text;
}

void FindRepeated(const TMemTable& table, TTableId id, const std::vector<const char*>& fieldNames, const std::string& what,
                  std::vector<std::string>& findings) {
    std::vector<int> fields;
    for (const char* name : fieldNames) fields.push_back(table.FieldByName(name).Index());
    // Key values in their text forms, joined by a separator no value holds, with their record numbers.
    std::map<std::string, std::vector<int>> records;
    std::vector<std::string> order;
    for (int row = 0; row < table.RecordCount(); ++row) {
        if (table.CellIsNull(row, fields.front())) continue;
        std::string key;
        for (int field : fields) key += CellAsText(table, row, field) + '\x1f';
        auto& list = records[key];
        if (list.empty()) order.push_back(key);
        list.push_back(row + 1);
    }
    for (const auto& key : order) {
        const std::vector<int>& recNos = records[key];
        if (recNos.size() < 2) continue;
        findings.push_back(RecordKindName(id) + ": " + what + " " + KeyText(table, fields, recNos.front() - 1) +
                           " se opakuje v záznamech " + RecordList(recNos) + " (" + table.TableName() + ").");
    }
}

void FindMissingIdentities(const TMemTable& table, TTableId id, std::vector<std::string>& findings) {
    for (int row = 0; row < table.RecordCount(); ++row)
        if (table.CellIsNull(row, 0))
            findings.push_back(RecordName(table, id, row + 1) + ": nemá vyplněnou identitu (" +
                               table.Fields(0).FieldName() + ").");
}

// Every tool crib has exactly one place named "Neumístěno": stock without a place of its own lies there.
void FindUnplacedPlaces(TdmDatabase& database, std::vector<std::string>& findings) {
    const TMemTable& cribs = database.mdToolcrib();
    const TMemTable& places = database.mdStoragePlace();
    const int placeCrib = places.FieldByName("tocr_id").Index();
    const int placeName = places.FieldByName("stpl_nm").Index();
    std::map<int64_t, std::vector<int>> unplaced;
    for (int row = 0; row < places.RecordCount(); ++row)
        if (!places.CellIsNull(row, placeCrib) && places.CellText(row, placeName) == TModel_StoragePlace::UnplacedName)
            unplaced[places.CellInteger(row, placeCrib)].push_back(row + 1);
    const std::string name = std::string("„") + TModel_StoragePlace::UnplacedName + "“";
    for (int row = 0; row < cribs.RecordCount(); ++row) {
        if (cribs.CellIsNull(row, 0)) continue;
        const std::vector<int>& recNos = unplaced[cribs.CellInteger(row, 0)];
        if (recNos.empty())
            findings.push_back(RecordName(cribs, T::Toolcrib, row + 1) + ": nemá skladové místo " + name + " (" +
                               places.TableName() + ").");
        else if (recNos.size() > 1)
            findings.push_back(RecordName(cribs, T::Toolcrib, row + 1) + ": má více skladových míst " + name +
                               ", v záznamech " + RecordList(recNos) + " (" + places.TableName() + ").");
    }
}

}  // namespace

std::vector<std::string> FindDuplicateKeys(TdmDatabase& database) {
    std::vector<std::string> findings;
    for (const auto& schema : TableSchemas()) {
        if (!HasIdentity(schema.Id)) continue;
        TMemTable& table = database.Table(schema.Id);
        FindMissingIdentities(table, schema.Id, findings);
        FindRepeated(table, schema.Id, {schema.Fields.front().Name}, "identita", findings);
    }
    for (const auto& key : NaturalKeys()) FindRepeated(database.Table(key.Table), key.Table, key.Fields, key.What, findings);
    FindUnplacedPlaces(database, findings);
    return findings;
}

}  // namespace tulma::admin
