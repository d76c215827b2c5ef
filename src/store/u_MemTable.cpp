// TMemTable's life cycle, navigation and editing: field definitions and names, open and close, the
// current record, append, edit, post, cancel and delete.
#include "store/u_MemTable.h"

#include <algorithm>

#include "foundation/u_Exceptions.h"
#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

// Only A to Z change, whatever the locale; bytes of accented UTF-8 letters pass through, so names
// differing in the case of such letters are different names.
char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAsciiText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// Compares a query with an already lower-cased name, ignoring the query's ASCII letter case.
int CompareLowered(std::string_view query, std::string_view lowered) {
    size_t n = std::min(query.size(), lowered.size());
    for (size_t i = 0; i < n; ++i) {
        char a = LowerAscii(query[i]);
        // Bytes compare as unsigned, the order std::string uses when RebuildNameIndex sorts. With
        // signed char, names holding bytes above 127 would break the halving search in
        // FieldIndexOf.
        if (a != lowered[i]) return static_cast<unsigned char>(a) < static_cast<unsigned char>(lowered[i]) ? -1 : 1;
    }
    if (query.size() == lowered.size()) return 0;
    return query.size() < lowered.size() ? -1 : 1;
}

}  // namespace

TMemTable::TMemTable(std::string tableName) : tableName_(std::move(tableName)), storage_(std::make_unique<Storage>()) {}

// Defined here because Storage is only declared in the header, and unique_ptr needs the complete
// type to delete it.
TMemTable::~TMemTable() = default;

TField& TMemTable::AddField(std::string name, TFieldType type, int size) {
    // The look-up ignores ASCII case, so "Id" and "ID" count as duplicates. It runs before
    // anything is changed.
    if (FieldIndexOf(name) >= 0)
        throw Exception("Pole " + name + " je v tabulce " + tableName_ + " definováno dvakrát");
    // A pending record is posted while columns and pending cells still match; it then receives a
    // null in the new column like the other rows.
    PostPending();
    int index = static_cast<int>(fields_.size());
    // The TField constructor is private and open to this class as a friend, which make_unique
    // could not use.
    fields_.push_back(std::unique_ptr<TField>(new TField(*this, std::move(name), type, type == TFieldType::String ? size : 0, index)));
    TColumn column{};
    column.type = type;
    // Existing rows get nulls, so the new column is as long as the others; row numbers index all
    // columns alike.
    column.AppendNulls(storage_->rows);
    storage_->columns.push_back(std::move(column));
    storage_->pending.emplace_back();
    RebuildNameIndex();
    return *fields_.back();
}

void TMemTable::Open() {
    if (state_ != TTableState::Inactive) return;
    // The state has to change before First, which raises on an inactive table.
    state_ = TTableState::Browse;
    First();
}

// The records are dropped but the field definitions stay, so the table can be opened again.
void TMemTable::Close() {
    if (state_ == TTableState::Inactive) return;
    EmptyTable();
    state_ = TTableState::Inactive;
}

bool TMemTable::Active() const { return state_ != TTableState::Inactive; }

void TMemTable::Reserve(int records) {
    if (records > 0)
        for (auto& column : storage_->columns) column.Reserve(static_cast<size_t>(records));
}

void TMemTable::ReserveTextRoom() {
    for (auto& column : storage_->columns) {
        // A column with 80000 bytes of text wants 80000 + 10000 + 4096 = 94096 bytes of capacity.
        // Columns holding no text are left alone.
        const size_t wanted = column.arena.size() + column.arena.size() / 8 + 4096;
        if (!column.arena.empty() && column.arena.capacity() < wanted) column.arena.reserve(wanted);
    }
}

void TMemTable::EmptyTable() {
    // A pending record is discarded here, not posted, since its row would be removed at once.
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) state_ = TTableState::Browse;
    // Noted before the rows go, so that emptying an already empty table is not reported to the
    // observer.
    const bool hadRows = storage_->rows > 0;
    for (auto& column : storage_->columns) column.Clear();
    storage_->rows = 0;
    current_ = -1;
    eof_ = bof_ = true;
    if (hadRows && RowObserver) RowObserver->RowsReplaced(*this);
}

int TMemTable::RecordCount() const { return static_cast<int>(storage_->rows); }

void TMemTable::CheckActive() const {
    if (state_ == TTableState::Inactive) {
        std::string name = tableName_.empty() ? std::string() : " " + tableName_;
        throw Exception("Tabulka" + name + " není otevřena");
    }
}

void TMemTable::CheckBrowsable() const { CheckActive(); }

void TMemTable::PostPending() {
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) Post();
}

void TMemTable::First() {
    CheckBrowsable();
    // Posting comes before the row count is read: it may add the row that makes an empty table
    // non-empty.
    PostPending();
    current_ = storage_->rows > 0 ? 0 : -1;
    bof_ = true;
    eof_ = storage_->rows == 0;
}

void TMemTable::Next() {
    CheckBrowsable();
    PostPending();
    if (current_ >= 0 && static_cast<size_t>(current_) + 1 < storage_->rows) {
        ++current_;
        bof_ = false;
        eof_ = false;
    } else {
        // On the last record the position stays and only the end flag is set, so the last record
        // remains readable after Eof turns true.
        eof_ = true;
    }
}

void TMemTable::Prior() {
    CheckBrowsable();
    PostPending();
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void TMemTable::Last() {
    CheckBrowsable();
    PostPending();
    // An empty table gives -1, meaning no current record. Otherwise Eof stays false on the last
    // record until a further Next.
    current_ = static_cast<int>(storage_->rows) - 1;
    eof_ = storage_->rows == 0;
    bof_ = storage_->rows == 0;
}

bool TMemTable::Eof() const { return eof_ || storage_->rows == 0; }

bool TMemTable::Bof() const { return bof_ || storage_->rows == 0; }

int TMemTable::RecNo() const {
    // A record being appended shows the number it will get when posted: 6 in a table of 5 records.
    if (state_ == TTableState::Insert) return static_cast<int>(storage_->rows) + 1;
    return current_ + 1;
}

void TMemTable::SetRecNo(int recNo) {
    CheckBrowsable();
    // A pending append is posted before the range check, so with 5 records and one pending, number
    // 6 is accepted.
    PostPending();
    if (recNo < 1 || static_cast<size_t>(recNo) > storage_->rows)
        throw Exception("Záznam číslo " + std::to_string(recNo) + " v tabulce " + tableName_ + " neexistuje");
    current_ = recNo - 1;
    eof_ = bof_ = false;
}

void TMemTable::Append() {
    CheckActive();
    PostPending();
    // The pending cells are reused from record to record, so old values are wiped; this must
    // follow PostPending, which still stores them.
    for (auto& cell : storage_->pending) {
        cell.null = true;
        cell.integer = 0;
        cell.real = 0.0;
        cell.text.clear();
    }
    insertReturn_ = current_;
    state_ = TTableState::Insert;
}

void TMemTable::Edit() {
    CheckActive();
    // A second Edit keeps the values already assigned; loading the row again would lose them.
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) return;
    if (current_ < 0 || static_cast<size_t>(current_) >= storage_->rows)
        throw Exception("Tabulka " + tableName_ + " nemá aktuální záznam k úpravě");
    // The whole row is loaded, because Post writes back every column, including those the caller
    // never assigned.
    for (size_t i = 0; i < storage_->columns.size(); ++i)
        storage_->columns[i].Load(static_cast<size_t>(current_), storage_->pending[i]);
    state_ = TTableState::Edit;
}

void TMemTable::Post() {
    if (state_ == TTableState::Insert) {
        for (size_t i = 0; i < storage_->columns.size(); ++i) storage_->columns[i].PushBack(storage_->pending[i]);
        ++storage_->rows;
        current_ = static_cast<int>(storage_->rows) - 1;
        state_ = TTableState::Browse;
        // The observer is told once the row is complete in all columns and counted, so it can read
        // the new values.
        if (RowObserver) RowObserver->RowAppended(*this, current_);
    } else if (state_ == TTableState::Edit) {
        // This call must precede the Store loop, the last moment when the old values can be read,
        // for instance to find the old key of an index entry.
        if (RowObserver) RowObserver->RowChanging(*this, current_);
        for (size_t i = 0; i < storage_->columns.size(); ++i)
            storage_->columns[i].Store(static_cast<size_t>(current_), storage_->pending[i]);
        state_ = TTableState::Browse;
        if (RowObserver) RowObserver->RowChanged(*this, current_);
    } else {
        // An inactive table raises the "not open" error here, before the more general one about
        // the editing mode.
        CheckActive();
        throw Exception("Tabulka " + tableName_ + " není v režimu úprav");
    }
    state_ = TTableState::Browse;
    eof_ = bof_ = false;
    // The hook runs last, with the table back in Browse state and the observer already informed.
    if (AfterPost) AfterPost(*this);
}

// Dropping an edit needs only the state change, because assigned values live in the pending cells
// and the columns were not touched. In Browse state nothing happens.
void TMemTable::Cancel() {
    if (state_ == TTableState::Insert) {
        current_ = insertReturn_;
        if (current_ >= static_cast<int>(storage_->rows)) current_ = static_cast<int>(storage_->rows) - 1;
    }
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) state_ = TTableState::Browse;
}

void TMemTable::Delete() {
    CheckActive();
    // An unposted record has no row to erase, so deleting it is a plain Cancel, without observer
    // or AfterDelete calls.
    if (state_ == TTableState::Insert) {
        Cancel();
        return;
    }
    if (state_ == TTableState::Edit) state_ = TTableState::Browse;
    if (current_ < 0 || static_cast<size_t>(current_) >= storage_->rows)
        throw Exception("Tabulka " + tableName_ + " nemá aktuální záznam ke smazání");
    // Called before the erase, while the row's values and number still hold.
    if (RowObserver) RowObserver->RowDeleting(*this, current_);
    for (auto& column : storage_->columns) column.Erase(static_cast<size_t>(current_));
    --storage_->rows;
    if (static_cast<size_t>(current_) >= storage_->rows) {
        // No following record: the new last one becomes current and the table stands at its end, so a
        // loop "while not Eof: Delete" stops after the last record.
        current_ = static_cast<int>(storage_->rows) - 1;
        eof_ = true;
    } else {
        // The following record has moved into the freed row, so current_ already points to it
        // without being changed.
        eof_ = false;
    }
    bof_ = storage_->rows == 0;
    if (AfterDelete) AfterDelete(*this);
}

void TMemTable::RebuildNameIndex() {
    nameIndex_.clear();
    // The lower-cased names are unique, since AddField rejects duplicates; sorting the pairs
    // therefore orders them by name alone.
    for (const auto& field : fields_) nameIndex_.emplace_back(LowerAsciiText(field->FieldName()), field->Index());
    std::sort(nameIndex_.begin(), nameIndex_.end());
}

int TMemTable::FieldIndexOf(std::string_view name) const {
    size_t low = 0;
    size_t high = nameIndex_.size();
    // The match, if any, lies in [low, high). Looking for "QTY" among id, name, qty: mid 1 is
    // "name", which is smaller, so low becomes 2; mid 2 then matches.
    while (low < high) {
        size_t mid = (low + high) / 2;
        int cmp = CompareLowered(name, nameIndex_[mid].first);
        if (cmp == 0) return nameIndex_[mid].second;
        if (cmp < 0) high = mid;
        else low = mid + 1;
    }
    return -1;
}

TField* TMemTable::FindField(std::string_view name) {
    int index = FieldIndexOf(name);
    return index < 0 ? nullptr : fields_[static_cast<size_t>(index)].get();
}

const TField* TMemTable::FindField(std::string_view name) const {
    int index = FieldIndexOf(name);
    return index < 0 ? nullptr : fields_[static_cast<size_t>(index)].get();
}

TField& TMemTable::FieldByName(std::string_view name) {
    if (TField* field = FindField(name)) return *field;
    std::string where = tableName_.empty() ? std::string() : " v tabulce " + tableName_;
    throw Exception("Pole " + std::string(name) + where + " neexistuje");
}

const TField& TMemTable::FieldByName(std::string_view name) const {
    // The cast lets both versions share one look-up and one error message; the non-const version
    // changes nothing in the table.
    return const_cast<TMemTable*>(this)->FieldByName(name);
}

void TMemTable::SetFieldFormat(std::string_view fieldName, std::string format, int width, bool numeric) {
    // An unknown field raises here, before any setting is changed.
    TField& field = FieldByName(fieldName);
    if (numeric) {
        field.DisplayFormat = std::move(format);
        field.AlignRight = true;
    } else {
        field.EditMask = std::move(format);
    }
    if (width != 0) field.DisplayWidth = width;
}

}  // namespace tulma
