// TMemTable: the in-memory table every manager reads and changes, and the result tables handed to
// screens, reports and exports. Typed nullable fields, a current record, append/edit/post/cancel/delete
// with after-post and after-delete hooks, Locate, structure and record copies, multi-field sorting and
// per-field display formats. Values are held column by column for compactness.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "foundation/u_DateTime.h"

namespace tulma {

// The capacity to reserve for records rows that will grow afterwards: an eighth more, at least 64 more, so
// the first appends after a load find room and the regrowth that comes much later stays geometric.
inline int GrowthRoom(int records) { return records + records / 8 + 64; }

enum class TFieldType { Integer, Smallint, Float, Date, String };

enum class TTableState { Inactive, Browse, Edit, Insert };

// A value handed to Locate: null, a whole number, a floating number, a date or a text.
using TLocateValue = std::variant<std::monostate, int64_t, double, TDateTime, std::string>;

enum class TLocateOptions {
    Exact,                   // every field equals its value exactly (texts case-sensitively)
    CaseInsensitivePrefix,   // texts: the value is a prefix of the field text, ignoring letter case
};

class TMemTable;
struct TCellView;

// Told of every change to a table's posted records (rows 0-based), before the after-post or after-delete
// hook of the change runs. The data store keeps its change log and its indexes in step through it.
class TRowObserver {
public:
    virtual ~TRowObserver() = default;
    // A new record was posted as row (the last one).
    virtual void RowAppended(const TMemTable& table, int row) = 0;
    // An edit is about to replace row; its old values can still be read. RowChanged follows.
    virtual void RowChanging(const TMemTable& table, int row) = 0;
    virtual void RowChanged(const TMemTable& table, int row) = 0;
    // Row is about to be removed; the rows after it then move one place up.
    virtual void RowDeleting(const TMemTable& table, int row) = 0;
    // Many rows changed at once (emptied, sorted, copied in bulk): every row is to be taken as new.
    virtual void RowsReplaced(const TMemTable& table) = 0;
};

// One field (column) of a table, read and written on the table's current record (or on its pending
// record while the table is in Edit or Insert state). A TField reference stays valid as long as its table.
class TField {
public:
    const std::string& FieldName() const { return name_; }
    TFieldType DataType() const { return type_; }
    // The maximum length in characters of a String field; 0 for other types.
    int Size() const { return size_; }
    int Index() const { return index_; }
    bool IsNumeric() const { return type_ == TFieldType::Integer || type_ == TFieldType::Smallint || type_ == TFieldType::Float; }

    bool IsNull() const;
    // Null reads as 0, the zero date, an empty text, false.
    std::string AsString() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsFloat() const;
    TDateTime AsDateTime() const;
    // A String field is true when its first character is T, t, Y or y; a number is true when not 0.
    bool AsBoolean() const;

    // Text assignment: an empty text gives null (for every type); otherwise the text must parse
    // (integer: decimal digits with optional sign; Float: "." as decimal separator; Date: day.month.year)
    // or Exception naming the value and the field is raised. A String(n) keeps its first n characters.
    void SetAsString(std::string_view value);
    void SetAsInteger(int64_t value);
    void SetAsFloat(double value);
    void SetAsDateTime(TDateTime value);
    void SetAsBoolean(bool value);  // "T" / "F" on a String field, 1 / 0 on a number
    void Clear();
    // Assigns source's visible value (a field of any table, of any type) as the setter of source's type
    // given that value would: SetAsInteger for Integer and Smallint, SetAsFloat for Float, SetAsDateTime for
    // Date, SetAsString for String; a null source clears this field. Raises as that setter, changing
    // nothing. Every copy between fields and tables assigns this way.
    void AssignValue(const TField& source);
    // When source has this field's type (or both are integer types): AssignValue unless source is null, and
    // true. Returns false, changing nothing, for other types.
    bool AssignFrom(const TField& source);

    // Display settings for grids and reports. DisplayFormat is a number template such as ",0.000" or
    // ",0.00" (numeric fields) or a date/time pattern; EditMask a mask for text fields.
    std::string DisplayFormat;
    std::string EditMask;
    std::string DisplayLabel;  // column caption; empty means the field name
    int DisplayWidth = 0;      // characters; 0 = not set
    bool AlignRight = false;
    bool Visible = true;
    // The value as a grid shows it: AsString formatted with DisplayFormat ("," = thousands grouping with
    // the user's separator, "." decimals) or the date pattern; null shows as an empty text.
    std::string DisplayText() const;

private:
    friend class TMemTable;
    // Stores value through the one conversion (StoreValue); the table must be in Edit or Insert state.
    void Store(const TCellView& value);
    TField(TMemTable& table, std::string name, TFieldType type, int size, int index)
        : table_(&table), name_(std::move(name)), type_(type), size_(size), index_(index) {}

    TMemTable* table_;
    std::string name_;
    TFieldType type_;
    int size_;
    int index_;
};

class TMemTable {
public:
    explicit TMemTable(std::string tableName = {});
    ~TMemTable();
    TMemTable(const TMemTable&) = delete;
    TMemTable& operator=(const TMemTable&) = delete;

    const std::string& TableName() const { return tableName_; }

    // Definition. Fields are added before the table is opened (or while it is empty).
    TField& AddField(std::string name, TFieldType type, int size = 0);
    void Open();
    void Close();
    bool Active() const;

    // Whole table.
    void EmptyTable();
    // Makes room for this many records in all, so a load of a known size does not regrow the columns.
    void Reserve(int records);
    // Makes room in the text columns for about an eighth more text than they hold, unless they have it:
    // after a load, so the appends that follow copy no column's text.
    void ReserveTextRoom();
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    // Whether the table differs from its stored form. The table itself never sets or reads it; its owner
    // does (the data store marks a table changed after every post and delete, clean after a load or store).
    bool Changed = false;
    void DisableControls() { ++disableCount_; }
    void EnableControls() { if (disableCount_ > 0) --disableCount_; }
    bool ControlsDisabled() const { return disableCount_ > 0; }

    // Navigation. RecNo is 1-based; 0 on an empty table.
    void First();
    void Next();
    void Prior();
    void Last();
    // True after moving past the last record and on an empty table.
    bool Eof() const;
    bool Bof() const;
    int RecNo() const;
    // Makes record n (1..RecordCount) current; a number outside the table raises Exception.
    void SetRecNo(int recNo);

    // Editing. Append and Edit open a pending record; Post stores it and leaves it current; Cancel drops
    // it (an appended record disappears). Delete removes the current record; the following record, or the
    // new last one, becomes current.
    void Append();
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    TTableState State() const { return state_; }

    // Hooks, called with the table after every Post and every Delete.
    std::function<void(TMemTable&)> AfterPost;
    std::function<void(TMemTable&)> AfterDelete;
    // Not owned; none by default.
    TRowObserver* RowObserver = nullptr;

    // Fields. FieldByName of a missing name raises Exception naming it; FindField gives nullptr.
    TField& FieldByName(std::string_view name);
    const TField& FieldByName(std::string_view name) const;
    TField* FindField(std::string_view name);
    const TField* FindField(std::string_view name) const;
    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField& Fields(int index) { return *fields_.at(static_cast<size_t>(index)); }
    const TField& Fields(int index) const { return *fields_.at(static_cast<size_t>(index)); }

    // Locate: fields separated by ";", one value per field. Moves to the first matching record in table
    // order and returns true; returns false and leaves the current record unchanged when none matches.
    bool Locate(std::string_view fieldNames, const std::vector<TLocateValue>& values,
                TLocateOptions options = TLocateOptions::Exact);
    bool Locate(std::string_view fieldName, const TLocateValue& value, TLocateOptions options = TLocateOptions::Exact) {
        return Locate(fieldName, std::vector<TLocateValue>{value}, options);
    }

    // Result tables. CopyStructure gives a table without fields the source's fields (with their display
    // settings), opens it and empties it. A table that has fields keeps its TField objects, so references to
    // them stay valid: when its fields are the source's (names, types and sizes, in order) it takes their
    // display settings and is emptied; otherwise Exception is raised and nothing changes.
    void CopyStructure(const TMemTable& source);
    // Appends every record of the source, each field taking the value of the source field of the same name
    // (null when the source has none) as TField::AssignValue converts it. A value a field cannot hold raises
    // that Exception and appends nothing.
    void CopyRecords(const TMemTable& source);
    // Makes this table, which has source's fields (names, types and sizes, in order), hold exactly source's
    // posted rows: the columns are copied as they lie in memory, with no conversion and no hooks, so a
    // snapshot of a large table costs a memory copy. A pending edit of source is not copied. Raises
    // Exception, changing nothing, when the fields differ.
    // Columns that are short of room grow by an eighth beyond source's rows, so the next snapshot of a
    // growing table copies into the memory of this one.
    void CopyColumnsOf(const TMemTable& source);
    // Appends the posted rows of each source in turn after this table's own, the columns copied as they
    // lie in memory in the same way, several columns at once on threads of their own for many rows (a load
    // joins the tables it read a large file into in pieces). A pending record of this table is posted
    // first; the last row appended becomes current. Raises Exception, changing nothing, when a source's
    // fields differ, a source is this table, or a text column would outgrow its 4 GB.
    void AppendColumnsOf(const std::vector<const TMemTable*>& sources);
    // Gives each column room for rows records and for textBytes[i] bytes of texts (String columns) with
    // the memory touched, so a later CopyColumnsOf into the empty table takes no page faults.
    void PrepareRoom(size_t rows, const std::vector<size_t>& textBytes);
    // The bytes the texts of each column take (0 for other types), for PrepareRoom.
    std::vector<size_t> TextBytes() const;
    // Appends the source's current record (its visible values, also while it is being edited) the same
    // way; an error appends nothing.
    void CopyCurrentRecord(const TMemTable& source);
    // Assigns every non-null value of record row (0-based) of source to the field at the same position of
    // this table's pending record (Edit or Insert state), as TField::AssignValue does. This table needs at
    // least as many fields as source; a row outside source raises Exception. A value a field cannot hold
    // raises; the fields before it keep their new values (the caller cancels the pending record).
    void AssignPendingFrom(const TMemTable& source, int row);
    // Stable ascending sort on the named fields (separated by ";"), nulls first. With caseInsensitive, texts
    // come in Czech alphabetical order ignoring case (CzechSortKey), and only rows alike in every field so
    // are ordered by their texts' bytes; otherwise texts compare by their bytes. Sorting resets the current
    // record to the first.
    void SortOn(std::string_view fieldNames, bool caseInsensitive = true);
    // Moves the last record to row (0-based), the records from row on one place down: a deleted record put
    // back where it stood. Resets the current record to the first.
    void MoveLastRecordTo(int row);
    // Sets the display format (numeric fields, right-aligned) or edit mask (others) and the width (0 keeps).
    void SetFieldFormat(std::string_view fieldName, std::string format, int width, bool numeric);

    // Bulk reads for writers that walk every record (the data store's table writer): the posted value of a
    // field (0-based index) in a record (0-based row) without moving the current record. Null reads as in
    // TField. A row or field outside the table raises Exception.
    bool CellIsNull(int row, int field) const;
    int64_t CellInteger(int row, int field) const;   // Integer and Smallint fields
    double CellFloat(int row, int field) const;      // Float and Date fields (a date as its day number)
    std::string_view CellText(int row, int field) const;  // String fields; valid until the table changes
    // Reads by record number for grids and row readers: the posted value of field (0-based index) in
    // record recNo (1-based, as RecNo), read and converted as the TField read of the same name does it
    // (raising the same errors), without moving the current record; a pending edit is not seen. A record
    // or field outside the table raises Exception.
    bool IsNullAt(int recNo, int field) const;
    std::string AsStringAt(int recNo, int field) const;
    int32_t AsIntegerAt(int recNo, int field) const;
    int64_t AsInt64At(int recNo, int field) const;
    double AsFloatAt(int recNo, int field) const;
    TDateTime AsDateTimeAt(int recNo, int field) const;
    bool AsBooleanAt(int recNo, int field) const;
    // As TField::DisplayText shows the value: what a grid paints for a cell.
    std::string DisplayTextAt(int recNo, int field) const;

    // Storage for TField; not for callers.
    struct Storage;
    // The columns themselves, for the store's own bulk readers and writers (see u_MemTableColumns.h).
    const Storage& ColumnStorage() const { return *storage_; }

private:
    friend class TField;
    void CheckBrowsable() const;
    void CheckActive() const;
    // Posts a pending record before a navigation or another edit, so moving away never drops a change.
    void PostPending();
    void RebuildNameIndex();
    int FieldIndexOf(std::string_view name) const;  // -1 when the table has no such field
    TCellView PostedValue(int recNo, int field) const;
    // Whether this table's fields have the names, types and sizes of source's, in the same order.
    bool HasFieldsOf(const TMemTable& source) const;

    // Field names in ASCII lower case with their positions, sorted, for FieldByName without string copies.
    std::vector<std::pair<std::string, int>> nameIndex_;
    int insertReturn_ = -1;  // the current record before Append, restored by Cancel

    std::string tableName_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::unique_ptr<Storage> storage_;
    TTableState state_ = TTableState::Inactive;
    int current_ = -1;      // 0-based index of the current record, -1 when none
    bool eof_ = true;
    bool bof_ = true;
    int disableCount_ = 0;
};

}  // namespace tulma
