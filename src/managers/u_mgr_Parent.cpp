/*
 * Carries the write steps the managers share: filling a row through a callback, and committing or
 * rolling back the store around a change. The row functions post but do not commit, so a change to
 * a stored table needs ChangeAndCommit around it at some level.
 */
#include "managers/u_mgr_Parent.h"

#include "managers/u_mgr_RowLookup.h"
#include "store/u_dmDatabase.h"

namespace tulma {

void ChangeAndCommit(const std::function<void()>& change) {
    try {
        change();
        GetDatabase().Commit();
    } catch (...) {
        // A failing rollback throws its own error out of this handler, replacing the original one.
        GetDatabase().Rollback();
        throw;
    }
}

namespace {

void FillAndPost(TMemTable& table, const std::function<void(TMemTable&)>& assign) {
    try {
        assign(table);
        table.Post();
    } catch (...) {
        // Without the cancel, the table would be left with a half-filled pending record.
        table.Cancel();
        throw;
    }
}

}  // namespace

void AppendRow(TMemTable& table, const std::function<void(TMemTable&)>& assign) {
    table.Append();
    FillAndPost(table, assign);
}

void EditCurrentRow(TMemTable& table, const std::function<void(TMemTable&)>& assign) {
    table.Edit();
    FillAndPost(table, assign);
}

int32_t NextIntegerValue(const TMemTable& table, std::string_view fieldName) {
    const int field = table.FieldByName(fieldName).Index();
    // A stored table's identity: the data store keeps its highest value.
    if (field == 0)
        if (std::optional<TTableId> stored = GetDatabase().IdOf(table)) return GetDatabase().NextId(*stored);
    // Starting from 0 makes negative values count as none. The values -4, null and 7 give 8, and
    // gaps below the highest value are not filled.
    int64_t highest = 0;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (table.CellIsNull(row, field)) continue;
        int64_t value = table.CellInteger(row, field);
        if (value > highest) highest = value;
    }
    return static_cast<int32_t>(highest + 1);
}

TMemTable& StoredTable(TTableId table) { return GetDatabase().Table(table); }

int StoredRecordOf(TTableId table, int64_t id) { return GetDatabase().RecordOfId(table, id); }

bool DeleteStored(TTableId table, int64_t id) {
    TMemTable& rows = StoredTable(table);
    // Delete acts on the current record, so the table has to be moved to the row first.
    if (!MoveToRecord(rows, StoredRecordOf(table, id))) return false;
    rows.Delete();
    return true;
}

}  // namespace tulma
