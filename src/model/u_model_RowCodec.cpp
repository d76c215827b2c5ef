/*
 * Decides whether a cell's text counts as true, and finds the one field linking two tables by
 * scanning the relation list.
 */
#include "model/u_model_RowCodec.h"

namespace tulma {

bool TCell::Boolean() const {
    if (IsNull()) return false;
    const std::string_view text = Table.CellText(Row, Field);
    // front() needs a non-empty view, so emptiness is tested first; "Yes" gives true, "1" gives
    // false.
    return !text.empty() && std::string_view("TtYy").find(text.front()) != std::string_view::npos;
}

int RelationColumn(TTableId from, TTableId to) {
    const char* field = nullptr;
    for (const TRelation& relation : TableRelations()) {
        if (relation.From != from || relation.To != to) continue;
        if (field != nullptr)
            throw Exception("Tabulka " + std::string(SchemaOf(from).TableName) + " odkazuje na tabulku " +
                            SchemaOf(to).TableName + " více poli");
        // Remembered rather than returned at once, so the scan can still meet a second link.
        field = relation.Field;
    }
    if (field == nullptr)
        throw Exception("Tabulka " + std::string(SchemaOf(from).TableName) + " neodkazuje na tabulku " +
                        SchemaOf(to).TableName);
    return SchemaFieldIndex(SchemaOf(from), field);
}

}  // namespace tulma
