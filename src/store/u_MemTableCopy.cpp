// Copying of TMemTable: structure, whole tables, single records and rows into a pending record, every
// value through the one conversion of the column storage.
#include "foundation/u_Exceptions.h"
#include "foundation/u_ParallelRuns.h"
#include "store/u_MemTable.h"
#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

// Yields a leading space plus the name, or nothing for an unnamed table, so messages read "Tabulka
// X má" or "Tabulka má" without a double space.
std::string Named(const std::string& tableName) { return tableName.empty() ? std::string() : " " + tableName; }

// These settings take no part in HasFieldsOf and are not among the arguments of AddField, so
// CopyStructure has to carry them over separately.
void CopyDisplaySettings(const TField& from, TField& to) {
    to.DisplayFormat = from.DisplayFormat;
    to.EditMask = from.EditMask;
    to.DisplayLabel = from.DisplayLabel;
    to.DisplayWidth = from.DisplayWidth;
    to.AlignRight = from.AlignRight;
    to.Visible = from.Visible;
}

}  // namespace

// Compares position by position, so the same fields in another order do not match. CopyColumnsOf
// and AppendColumnsOf rely on this to pair columns by index without converting values.
bool TMemTable::HasFieldsOf(const TMemTable& source) const {
    if (fields_.size() != source.fields_.size()) return false;
    for (size_t i = 0; i < fields_.size(); ++i) {
        const TField& mine = *fields_[i];
        const TField& theirs = *source.fields_[i];
        if (mine.FieldName() != theirs.FieldName() || mine.DataType() != theirs.DataType() || mine.Size() != theirs.Size())
            return false;
    }
    return true;
}

// Ends with an open table without records; its former records are dropped even when the fields
// already match. Passing the table itself changes nothing.
void TMemTable::CopyStructure(const TMemTable& source) {
    if (&source == this) return;
    if (!fields_.empty() && !HasFieldsOf(source))
        throw Exception("Tabulka" + Named(tableName_) + " už má jiná pole, strukturu tabulky" + Named(source.tableName_) +
                        " nepřevezme");
    // Leaving Edit or Insert before the table is emptied abandons a pending record instead of
    // posting it.
    state_ = TTableState::Inactive;
    EmptyTable();
    if (fields_.empty())
        for (const auto& field : source.fields_) AddField(field->FieldName(), field->DataType(), field->Size());
    // Index i names the same field on both sides here: either HasFieldsOf matched them or they
    // were just added in source order.
    for (size_t i = 0; i < fields_.size(); ++i) CopyDisplaySettings(*source.fields_[i], *fields_[i]);
    Open();
}

// Appends every posted record of source, matching fields by name and converting each value. A
// pending record of this table is posted first; one pending in source is not copied.
void TMemTable::CopyRecords(const TMemTable& source) {
    CheckActive();
    PostPending();
    const size_t before = storage_->rows;
    if (&source == this) {
        // A table copied onto itself is read only up to its former row count, so 3 records become
        // 6 and the loop ends. Each row is loaded into cells of its own before any push, because
        // appending text can move the arena it is read from.
        std::vector<TPendingCell> row(fields_.size());
        for (size_t r = 0; r < before; ++r) {
            for (size_t i = 0; i < fields_.size(); ++i) storage_->columns[i].Load(r, row[i]);
            for (size_t i = 0; i < fields_.size(); ++i) storage_->columns[i].PushBack(row[i]);
            ++storage_->rows;
        }
    } else {
        // For each field of this table, its index in source; a negative entry means source lacks
        // the field, and the new records get null there.
        std::vector<int> map(fields_.size(), -1);
        for (size_t i = 0; i < fields_.size(); ++i) map[i] = source.FieldIndexOf(fields_[i]->FieldName());
        for (auto& column : storage_->columns) column.Reserve(before + source.storage_->rows);
        TPendingCell cell;
        const TPendingCell null;
        try {
            for (size_t r = 0; r < source.storage_->rows; ++r) {
                for (size_t i = 0; i < fields_.size(); ++i) {
                    TColumn& column = storage_->columns[i];
                    if (map[i] < 0) {
                        column.PushBack(null);
                        continue;
                    }
                    StoreValue(cell, *fields_[i], source.storage_->columns[static_cast<size_t>(map[i])].View(r));
                    column.PushBack(cell);
                }
                ++storage_->rows;
            }
        } catch (...) {
            // Columns of a record cut short hold one value more than the complete ones.
            for (auto& column : storage_->columns) column.Truncate(before);
            // With 3 records before and a failure in the second new one, some columns hold 5
            // values and others 4; all are cut back to 3 and the count follows.
            storage_->rows = before;
            throw;
        }
    }
    // The cursor goes to the last record, index 4 of 5. A table still empty keeps its cursor and
    // flags.
    if (storage_->rows > 0) {
        current_ = static_cast<int>(storage_->rows) - 1;
        eof_ = bof_ = false;
    }
    // Both are notified once for the whole copy, the observer before AfterPost, and not at all
    // when source has no records.
    if (source.storage_->rows > 0 && RowObserver) RowObserver->RowsReplaced(*this);
    if (source.storage_->rows > 0 && AfterPost) AfterPost(*this);
}

// Replaces all records with those of source by copying the column vectors as they are, with no
// conversion per value. It calls neither RowObserver nor AfterPost.
void TMemTable::CopyColumnsOf(const TMemTable& source) {
    if (&source == this) return;
    if (!HasFieldsOf(source))
        throw Exception("Tabulka" + Named(tableName_) + " má jiná pole než tabulka" + Named(source.tableName_));
    CheckActive();
    // The records are about to be replaced, so a pending record is discarded rather than posted.
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) state_ = TTableState::Browse;
    auto copy = [](auto& to, const auto& from) {
        // Clearing before reserve spares moving old elements that would be overwritten anyway. The
        // extra eighth leaves room to grow: 800 elements reserve 900.
        if (to.capacity() < from.size()) {
            to.clear();
            to.reserve(from.size() + from.size() / 8);
        }
        to.assign(from.begin(), from.end());
    };
    for (size_t i = 0; i < fields_.size(); ++i) {
        TColumn& to = storage_->columns[i];
        const TColumn& from = source.storage_->columns[i];
        copy(to.integers, from.integers);
        copy(to.integerNulls, from.integerNulls);
        copy(to.reals, from.reals);
        copy(to.offsets, from.offsets);
        copy(to.lengths, from.lengths);
        copy(to.arena, from.arena);
        // The arena is copied with its unused bytes, since the offsets point into it as it stands,
        // so the count of those bytes must come along.
        to.garbage = from.garbage;
    }
    storage_->rows = source.storage_->rows;
    current_ = storage_->rows > 0 ? 0 : -1;
    eof_ = bof_ = storage_->rows == 0;
}

// Appends the posted records of the sources in list order, column by column. The checks on fields
// and text size come before PostPending, so a refused call changes nothing.
void TMemTable::AppendColumnsOf(const std::vector<const TMemTable*>& sources) {
    CheckActive();
    size_t rows = 0;
    for (const TMemTable* source : sources) {
        if (source == this) throw Exception("Tabulka" + Named(tableName_) + " nemůže připojit sama sebe");
        if (!HasFieldsOf(*source))
            throw Exception("Tabulka" + Named(tableName_) + " má jiná pole než tabulka" + Named(source->tableName_));
        rows += source->storage_->rows;
    }
    std::vector<size_t> textBytes(fields_.size());
    for (size_t i = 0; i < fields_.size(); ++i) {
        textBytes[i] = storage_->columns[i].arena.size();
        for (const TMemTable* source : sources) textBytes[i] += source->storage_->columns[i].arena.size();
        // Offsets are 32-bit, so the summed arenas, garbage included, are measured against the
        // largest uint32_t.
        if (textBytes[i] > kNullLength)
            throw Exception("Tabulka" + Named(tableName_) + ": texty pole " + fields_[i]->FieldName() +
                            " by přesáhly 4 GB");
    }
    PostPending();
    // The room is taken here, so the columns live in this thread's memory rather than in that of threads
    // which end (whose freed memory would stay resident behind them); the text arenas get the room
    // ReserveTextRoom would give after a load, so the appends that follow copy no text.
    for (size_t i = 0; i < fields_.size(); ++i) {
        TColumn& to = storage_->columns[i];
        // The row count is read after PostPending, so a record just posted is included.
        to.Reserve(storage_->rows + rows);
        if (to.arena.capacity() < textBytes[i]) to.arena.reserve(textBytes[i] + textBytes[i] / 8 + 4096);
    }
    auto append = [](auto& to, const auto& from) { to.insert(to.end(), from.begin(), from.end()); };
    auto join = [&](size_t i) {
        TColumn& to = storage_->columns[i];
        for (const TMemTable* source : sources) {
            const TColumn& from = source->storage_->columns[i];
            // No test of the type is needed: HasFieldsOf has matched the types, and a vector the
            // type does not use adds nothing.
            append(to.integers, from.integers);
            append(to.integerNulls, from.integerNulls);
            append(to.reals, from.reals);
            append(to.lengths, from.lengths);
            // A text's offset is its place in this table's arena, where source's arena now follows.
            const uint32_t shift = static_cast<uint32_t>(to.arena.size());
            // Only offsets appended in this pass are shifted; earlier ones already fit this arena.
            // With 100 bytes present, source offsets 0 and 7 become 100 and 107. A null's offset
            // shifts too, without effect, as its length marks it.
            const size_t first = to.offsets.size();
            append(to.offsets, from.offsets);
            for (size_t row = first; row < to.offsets.size(); ++row) to.offsets[row] += shift;
            to.arena.append(from.arena);
            to.garbage += from.garbage;
        }
    };
    // Columns are independent of each other; a small join is not worth the threads.
    constexpr size_t kRowsWorthThreads = 65536;
    const size_t columns = fields_.size();
    const size_t parts = rows < kRowsWorthThreads ? 1 : std::min<size_t>(ParallelThreads(), columns);
    RunInParallel(parts, [&](size_t part) {
        // Parts take columns in strides: with 5 columns and 2 parts, one joins 0, 2 and 4, the
        // other 1 and 3. No column is shared, so no lock is needed.
        for (size_t i = part; i < columns; i += parts) join(i);
    });
    storage_->rows += rows;
    if (storage_->rows > 0) {
        current_ = static_cast<int>(storage_->rows) - 1;
        eof_ = bof_ = false;
    }
}

// Empties the table and readies its columns for rows records, with textBytes indexed by column as
// TextBytes returns it.
void TMemTable::PrepareRoom(size_t rows, const std::vector<size_t>& textBytes) {
    EmptyTable();
    auto touch = [](auto& vector, size_t size) {
        // The resize writes to the memory, which reserve alone would not do; clear then drops the
        // elements but keeps the capacity, so the columns still hold no rows.
        vector.resize(size);
        vector.clear();
    };
    for (size_t i = 0; i < storage_->columns.size(); ++i) {
        TColumn& column = storage_->columns[i];
        if (IsIntegerType(column.type)) {
            touch(column.integers, rows);
            touch(column.integerNulls, rows);
        } else if (IsRealType(column.type)) {
            touch(column.reals, rows);
        } else {
            touch(column.offsets, rows);
            touch(column.lengths, rows);
            touch(column.arena, i < textBytes.size() ? textBytes[i] : 0);
        }
    }
}

// One entry per column, 0 for those without text. Bytes left behind by overwritten texts are
// counted too.
std::vector<size_t> TMemTable::TextBytes() const {
    std::vector<size_t> bytes;
    for (const auto& column : storage_->columns) bytes.push_back(column.arena.size());
    return bytes;
}

void TMemTable::CopyCurrentRecord(const TMemTable& source) {
    CheckActive();
    PostPending();
    // A source without records still has something to copy while in Insert state, namely its
    // pending record.
    if (source.RecordCount() == 0 && source.state_ != TTableState::Insert) return;
    Append();
    try {
        for (const auto& field : fields_) {
            const TField* from = source.FindField(field->FieldName());
            // Fields that source lacks or holds as null are not assigned and keep what Append gave
            // them.
            if (from != nullptr && !from->IsNull()) field->AssignValue(*from);
        }
    } catch (...) {
        // A value that cannot be converted removes the half-filled record before the exception
        // goes on to the caller.
        Cancel();
        throw;
    }
    Post();
}

// Pairs fields by position, not by name, and skips nulls, so those pending cells keep their
// values. If a Store raises, the fields before it stay assigned.
void TMemTable::AssignPendingFrom(const TMemTable& source, int row) {
    const size_t count = source.fields_.size();
    // The cast turns a negative row into a huge number, so this one test rejects both ends of the
    // range. The message counts from 1.
    if (static_cast<size_t>(row) >= source.storage_->rows)
        throw Exception("Tabulka " + source.TableName() + ": záznam " + std::to_string(row + 1) + " neexistuje");
    if (count > fields_.size()) Fields(static_cast<int>(count) - 1);  // raises for the missing field
    const size_t r = static_cast<size_t>(row);
    for (size_t i = 0; i < count; ++i) {
        const TCellView value = source.storage_->columns[i].View(r);
        if (!value.null) fields_[i]->Store(value);
    }
}

}  // namespace tulma
