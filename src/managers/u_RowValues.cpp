/*
 * Turns name and text pairs into table rows, leaving the opening and posting of each row to
 * AppendRow.
 */
#include "managers/u_RowValues.h"

#include "managers/u_mgr_Parent.h"
#include "store/u_MemTable.h"

namespace tulma {

void AppendValues(TMemTable& table, const TRowValues& values) {
    AppendRow(table, [&](TMemTable& row) {
        for (const auto& [field, text] : values) row.FieldByName(field).SetAsString(text);
    });
}

void AppendAllValues(TMemTable& table, const std::vector<TRowValues>& rows) {
    // Rows go in one by one, so an error leaves the earlier ones in place.
    for (const auto& values : rows) AppendValues(table, values);
}

}  // namespace tulma
